// What Setup asks of the system beyond files: starting programs, the state of a disk, the busy cursor, and
// the cache tools of the desktop. The program passes the real ones, tests their recording stand-ins.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "installer/setup/setup_paths.h"
#include "platform/prompter.h"
#include "platform/registry.h"

namespace qv2::setup {

class Launcher {
public:
    virtual ~Launcher() = default;
    // Starts `program` with `arguments` in `folder` without waiting for it; false when it could not start.
    virtual bool start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                       const std::filesystem::path& folder) = 0;
};

struct DiskState {
    bool readOnly = false;       // a read-only file system: what the installer calls another drive type
    std::uint64_t freeBytes = 0; // available to this user; 0 when it cannot be known
};

class DiskProbe {
public:
    virtual ~DiskProbe() = default;
    virtual DiskState query(const std::filesystem::path& path) = 0;
};

// statvfs of the nearest existing folder on the path.
class SystemDiskProbe final : public DiskProbe {
public:
    DiskState query(const std::filesystem::path& path) override;
};

// Runs a desktop cache tool (update-desktop-database, update-mime-database) found on PATH and waits for it a
// bounded time; its output is dropped, its absence and its failures are silent.
void RunCacheTool(const std::string& tool, const std::filesystem::path& folder);

// Everything Setup works through.
struct SetupContext {
    Prompter& prompter;
    Launcher& launcher;
    DiskProbe& disk;
    RegistryStore& store;
    SetupPaths paths;
    std::filesystem::path setupFolder; // where Setup.dat and the compressed files lie
    std::filesystem::path selfFile;    // the running program, copied as the uninstaller
    bool colorScreen = true;           // the screen has 15 or more bits per pixel
    std::function<void(bool)> busy;    // the busy cursor on (true) or off; may be empty
    std::function<void(const std::string&, const std::filesystem::path&)> runTool = RunCacheTool;

    void setBusy(bool on) const {
        if (busy) busy(on);
    }
};

} // namespace qv2::setup
