// The volumes a user browses besides the home folder and "/": the mounts of disks (a block device that is
// not a loop device carrying squashfs, as snaps are) and of network file systems, read from the mount table
// once. "/", /boot and /boot/efi are left out, and a source mounted again (a bind mount) counts once.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv2 {

enum class VolumeKind { Fixed, Removable, Network };

struct MountedVolume {
    std::string mountPoint; // as the system names it (octal escapes of the table resolved)
    std::string label;      // the last component of the mount point
    VolumeKind kind;
};

// Whether the disk of a block device (/dev/sdb1) is removable.
using RemovableProbe = std::function<bool(const std::string& device)>;

// The volumes of a mount table in the /proc/self/mountinfo format, in its order.
std::vector<MountedVolume> VolumesFromMountInfo(std::string_view mountInfo, const RemovableProbe& removable);

// The system's: /proc/self/mountinfo, removable by the disk's /sys/block/.../removable flag.
std::vector<MountedVolume> MountedVolumes();
bool DeviceRemovable(const std::string& device);

} // namespace qv2
