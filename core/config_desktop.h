// What the configuration needs from the desktop: the screen's colour depth and the icons that shell icon
// locations name ("Shell32.dll,3": a file, a comma and an icon index). Core knows no windowing system, so the
// Qt program implements ConfigDesktop (mapping the locations it knows to theme icons) and installs it with
// ScopedConfigDesktop before start-up reads the configuration. Until then the default answers: a true-colour
// screen and no icons. Tests install their own.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/song_types.h"

namespace qv2 {

using IconHandle = std::uintptr_t; // 0: no icon

class ConfigDesktop {
public:
    virtual ~ConfigDesktop() = default;
    virtual int screenBitsPerPixel() { return 32; }
    // The icon at `index` of `file`, in the large or the small size; 0 or 1 when there is none.
    virtual IconHandle extractIcon(std::string_view /*file*/, int /*index*/, bool /*small*/) { return 0; }
    // The system's button face and button text colours ($00BBGGRR), which the display palette ramps between.
    virtual u32 buttonFaceColor() { return 0xC0C0C0; }
    virtual u32 buttonTextColor() { return 0x000000; }
};

ConfigDesktop& configDesktop();

class ScopedConfigDesktop {
public:
    explicit ScopedConfigDesktop(ConfigDesktop& desktop);
    ~ScopedConfigDesktop();
    ScopedConfigDesktop(const ScopedConfigDesktop&) = delete;
    ScopedConfigDesktop& operator=(const ScopedConfigDesktop&) = delete;

private:
    ConfigDesktop* saved_;
};

// Icon locations that the browser (0 and 1 the closed and open folder, 2 its window, 3), the recorder and the
// options dialog (8, 9, 10, 11) use. ReadConfiguration fills them with the built-in locations, then takes
// entries 0 and 1 from the values "3" and "4" of the system's shell icon key (HKEY_LOCAL_MACHINE) when it
// exists; the other entries stay empty.
inline ShortString<255> ShellIcons[16];

// The icon that a location names: the large or the small one, 0 when the location has no comma, its index is
// not a number or the desktop has no such icon. The icons are never released.
IconHandle LoadShellIcon(std::string_view spec, bool small);

} // namespace qv2
