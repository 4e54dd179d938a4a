// Short, stable names for devices (audio outputs, MIDI ports): they are stored in 32-byte settings and
// must find the same device again, so they are built only from what the system reports, cut to fit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qv2 {

// At most `max` bytes of `name`, never splitting a UTF-8 sequence.
std::string fitName(std::string_view name, std::size_t max);

// "first:second" in at most `max` bytes. When it is too long the first part gives way (down to a few
// bytes), then the whole is cut.
std::string joinName(std::string_view first, std::string_view second, std::size_t max);

// Makes the names unique in list order: a repeated name becomes "name 2", "name 3"... cut so that it
// still fits `max` bytes.
void makeNamesUnique(std::vector<std::string>& names, std::size_t max);

} // namespace qv2
