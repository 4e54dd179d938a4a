/*
 * Turns the text of the mount table into a list of volumes. MountedVolumes reads the table and
 * passes it to VolumesFromMountInfo with DeviceRemovable as the probe, so the filtering itself
 * depends only on its arguments. Each line is parsed, filtered by mount point, type and source,
 * and then given a kind. Failures are not reported: a malformed line is skipped, and a device that
 * cannot be looked up counts as not removable.
 */
#include "platform/mounted_volumes.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace qv2 {

namespace {

constexpr std::array<std::string_view, 5> NetworkTypes = {"nfs", "nfs4", "cifs", "smb3", "fuse.sshfs"};
constexpr std::array<std::string_view, 3> SkippedMounts = {"/", "/boot", "/boot/efi"};
// Mounts below these folders are the desktop's removable media.
constexpr std::array<std::string_view, 2> MediaFolders = {"/media/", "/run/media/"};

// The table writes a space, tab, newline and backslash in a field as \040, \011, \012, \134.
std::string unescape(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const auto octal = [&](std::size_t at) { return field[at] >= '0' && field[at] <= '7'; };
        // The length test comes first so that octal never reads past the end. For \040 the sum is
        // 0 * 64 + 4 * 8 + 0 = 32, a space; a backslash without three octal digits after it is
        // copied unchanged.
        if (field[i] == '\\' && i + 3 < field.size() && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                     (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

struct MountLine {
    std::string mountPoint;
    std::string type;
    std::string source;
};

// Fields: id, parent, major:minor, root, mount point, options, optional fields..., "-", type, source, ...
bool parseLine(const std::string& line, MountLine& out) {
    std::istringstream in(line);
    std::vector<std::string> fields;
    // Splitting at whitespace is right only while the fields are still escaped, so unescape runs
    // afterwards on the single fields.
    for (std::string f; in >> f;) fields.push_back(f);
    const auto dash = std::find(fields.begin(), fields.end(), "-");
    // The number of optional fields varies, so type and source are found from the dash, which
    // needs two fields after it.
    if (fields.size() < 6 || dash == fields.end() || fields.end() - dash < 3) return false;
    out.mountPoint = unescape(fields[4]);
    out.type = unescape(*(dash + 1));
    out.source = unescape(*(dash + 2));
    return true;
}

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

std::string lastComponent(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

std::vector<MountedVolume> VolumesFromMountInfo(std::string_view mountInfo, const RemovableProbe& removable) {
    std::vector<MountedVolume> volumes;
    std::set<std::string> sources;
    std::istringstream in{std::string(mountInfo)};
    for (std::string line; std::getline(in, line);) {
        MountLine m;
        if (!parseLine(line, m)) continue;
        if (std::find(SkippedMounts.begin(), SkippedMounts.end(), m.mountPoint) != SkippedMounts.end())
            continue;
        const bool network =
            std::find(NetworkTypes.begin(), NetworkTypes.end(), m.type) != NetworkTypes.end();
        // A loop device with another file system, such as an ext4 image, still counts as a disk.
        const bool disk =
            startsWith(m.source, "/dev/") && !(startsWith(m.source, "/dev/loop") && m.type == "squashfs");
        if (!network && !disk) continue;
        // Recorded only after the filters above, so a disk mounted at "/" and again at /mnt/data
        // is still listed for the second. Of several accepted mounts the first in the table wins.
        if (!sources.insert(m.source).second) continue; // a bind mount of a source already listed
        VolumeKind kind = VolumeKind::Fixed;
        if (network) {
            kind = VolumeKind::Network;
        } else {
            const bool media = std::any_of(MediaFolders.begin(), MediaFolders.end(),
                                           [&](std::string_view f) { return startsWith(m.mountPoint, f); });
            // The probe may be empty, and it is not called for mounts below a media folder.
            if (media || (removable && removable(m.source))) kind = VolumeKind::Removable;
        }
        volumes.push_back({m.mountPoint, lastComponent(m.mountPoint), kind});
    }
    return volumes;
}

bool DeviceRemovable(const std::string& device) {
    namespace fs = std::filesystem;
    std::error_code error;
    // Resolves symbolic links first, because /sys/class/block lists devices by their kernel names.
    const fs::path name = fs::canonical(device, error).filename();
    if (error || name.empty()) return false;
    // Resolved as well, since the class entry is a link: only in the real path is the parent of
    // sdb1 the folder of sdb.
    fs::path block = fs::canonical(fs::path("/sys/class/block") / name, error);
    if (error) return false;
    // A partition's folder lies inside its disk's.
    if (fs::exists(block / "partition", error)) block = block.parent_path();
    std::ifstream flag(block / "removable");
    char c = '0';
    // A flag file that cannot be opened or is empty makes get fail, which gives false.
    return flag.get(c) && c == '1';
}

std::vector<MountedVolume> MountedVolumes() {
    std::ifstream table("/proc/self/mountinfo");
    std::ostringstream text;
    // If the table cannot be opened nothing is inserted, and the result is an empty list.
    text << table.rdbuf();
    return VolumesFromMountInfo(text.str(), DeviceRemovable);
}

} // namespace qv2
