// Whether this process may write a hive: the stand-in's question "may we open the machine's keys with full
// access", asked by Setup before it writes machine-wide records.
#pragma once

#include "platform/registry.h"

namespace qv2 {

// True when the hive's file, or while it does not exist the nearest existing folder on its path, may be
// written by this process, and no ScopedHiveWriteDenial is in place for the hive.
bool MayWriteHive(const RegistryStore& store, RegHive hive);

// For tests, which run as root: while one lives, MayWriteHive answers false for its hive.
class ScopedHiveWriteDenial {
public:
    explicit ScopedHiveWriteDenial(RegHive hive);
    ~ScopedHiveWriteDenial();
    ScopedHiveWriteDenial(const ScopedHiveWriteDenial&) = delete;
    ScopedHiveWriteDenial& operator=(const ScopedHiveWriteDenial&) = delete;

private:
    RegHive hive_;
    bool saved_;
};

} // namespace qv2
