// What the sample editor's header controls show of the current sample, and what they write: the rate (an XM
// header's 16 bits take a higher rate halved, its relative note raised, never its low 16 bits) and the loop
// type (any type but ping-pong ends the backwards play of the sample's song-track voices).
#pragma once

#include <cstdint>
#include <string>

namespace qv2 {

struct SampleHeaderView {
    bool exists = false;         // the numbers address a sample of the mode
    std::string name;            // UTF-8
    std::size_t nameLength = 32; // the most characters the name holds (22 for an XM sample)
    bool wide = false;           // 16-bit
    bool stereo = false;
    std::uint32_t rate = 0;
    int rateItem = -1; // the rate list's item, or −1: the list shows rateText
    std::string rateText;
    int loopType = 0; // 0 none, 1 forward, 2 ping-pong
};

SampleHeaderView CurrentSampleHeader();

// The current sample's rate, as typed or chosen; false when nothing changed.
bool SetCurrentSampleRate(std::uint32_t rate);
void SetCurrentLoopType(int type);

} // namespace qv2
