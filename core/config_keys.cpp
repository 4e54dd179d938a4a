// The configuration's keys and how its values are read.
#include <cstring>

#include "core/config.h"
#include "core/config_io.h"
#include "core/config_state.h"
#include "core/config_values.h"
#include "platform/first_settings.h"

namespace qv2 {

bool ReadBytes(const RegKey& key, std::string_view name, std::span<std::byte> bytes) {
    return key.queryValue(name, bytes) == RegStatus::Success;
}

std::optional<std::string> ReadText(const RegKey& key, std::string_view name, std::size_t capacity) {
    std::string buffer(capacity, '\0');
    if (!ReadBytes(key, name, std::as_writable_bytes(std::span(buffer.data(), buffer.size()))))
        return std::nullopt;
    buffer.resize(strnlen(buffer.c_str(), capacity));
    return buffer;
}

namespace {

RegKey Opened(const RegKey& parent, std::string_view name) {
    RegKey key;
    parent.openKey(name, RegAccess::All, key);
    return key;
}

RegKey Created(const RegKey& parent, std::string_view name) {
    RegKey key;
    parent.createKey(name, key);
    return key;
}

} // namespace

void FillMissingSettings() {
    const RegKey user = registry().root(RegHive::CurrentUser);
    RegKey software; // without it no setting is kept at all, and none is written
    if (user.openKey(RegSoftwareName, RegAccess::Read, software) != RegStatus::Success) return;
    // A run without Setup, or settings that hold a few values only: each missing value takes what an
    // installation leaves, so that the program looks as an installed one does.
    WriteMissingFirstSettings(user, {Language, true, true});
    user.flush();
}

void OpenConfigurationKeys() {
    RegSoftwareKey = Opened(registry().root(RegHive::CurrentUser), RegSoftwareName);
    RegMakerKey = Created(RegSoftwareKey, RegMakerName);
    RegProgramKey = Created(RegMakerKey, AppName);
    RegColorsKey = Created(RegProgramKey, RegColorsName);
    RegFoldersKey = Created(RegProgramKey, RegFoldersName);
    RegLastFilesKey = Created(RegProgramKey, RegLastFilesName);
}

void CloseConfigurationKeys() {
    RegSoftwareKey.flush();
    for (RegKey* key :
         {&RegLastFilesKey, &RegColorsKey, &RegFoldersKey, &RegProgramKey, &RegMakerKey, &RegSoftwareKey})
        key->close();
}

} // namespace qv2
