#include "platform/registry_access.h"

#include <unistd.h>

namespace qv2 {

namespace {

bool writeDenied[2] = {false, false};

int Index(RegHive hive) {
    return hive == RegHive::CurrentUser ? 0 : 1;
}

} // namespace

bool MayWriteHive(const RegistryStore& store, RegHive hive) {
    if (writeDenied[Index(hive)]) return false;
    std::filesystem::path probe = store.hiveFile(hive);
    std::error_code ec;
    // The nearest existing entry on the path decides: the file itself, else the folder it would be made in.
    while (!std::filesystem::exists(probe, ec)) {
        if (!probe.has_relative_path() || probe == probe.parent_path()) return false;
        probe = probe.parent_path();
    }
    return ::access(probe.c_str(), W_OK) == 0;
}

ScopedHiveWriteDenial::ScopedHiveWriteDenial(RegHive hive) : hive_(hive), saved_(writeDenied[Index(hive)]) {
    writeDenied[Index(hive)] = true;
}

ScopedHiveWriteDenial::~ScopedHiveWriteDenial() {
    writeDenied[Index(hive_)] = saved_;
}

} // namespace qv2
