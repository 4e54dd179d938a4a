// The variables of the host interface: QV2GetVariable and QV2SetVariable by group and index. Unknown groups
// and indexes do nothing. Sets are checked: a value that would break the program is clamped, or the record
// ignored; the host never adopts or frees memory it did not allocate.
#pragma once

#include <cstdint>

namespace qv2 {

void GetHostVariable(std::uint32_t group, std::uint32_t index, void* buffer, std::int32_t size);
void SetHostVariable(std::uint32_t group, std::uint32_t index, const void* data, std::int32_t size);

} // namespace qv2
