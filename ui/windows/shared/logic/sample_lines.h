// Lines of the sample lists of the instrument editor and the add-samples dialog: a number, a blank and the
// sample's name (Windows-1252 bytes, as stored), with the number the line stands for.
#pragma once

#include <string>
#include <vector>

namespace qv2 {

struct SampleLine {
    std::string text;
    int data;
};

// "NN name": bank sample n as two hexadecimal digits and its name; data n.
SampleLine BankSampleLine(int sample);

// Every bank sample 0..255 that holds frames, in order (the add-samples dialog).
std::vector<SampleLine> BankSamplesWithFrames();

} // namespace qv2
