// What every file load and save shares around its reading and writing: the status text and busy cursor
// while it works, the progress bar, the audio output closed for a module load, path pieces, fixed text
// fields and the boxes that report a failure.
#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "core/engine_link.h"
#include "core/services.h"
#include "core/user_texts.h"
#include "formats/io/byte_reader.h"

namespace qv2 {

// The file name without its folder (after the last "/" or "\").
std::string_view FileNameOnly(std::string_view path);
// The folder of a path, without its final separator; empty for a bare file name.
std::string FolderOf(std::string_view path);
// The extension with its dot, in upper case ("song.qv2" gives ".QV2"); empty when the name has none.
std::string UpperExtension(std::string_view path);
// a and b equal without regard to ASCII case.
bool SameTextIgnoringCase(std::string_view a, std::string_view b);

// A text in a fixed field of N bytes, padded with zero bytes; a text of N bytes or more fills it without a
// terminator.
template <std::size_t N>
void FillTextField(char (&field)[N], std::string_view text) {
    const std::size_t n = std::min(text.size(), N);
    std::memset(field, 0, N);
    if (n != 0) std::memcpy(field, text.data(), n);
}

// The boxes of a failed load or save, with the product caption.
inline void ShowInvalidFormat() {
    prompter().warning(Msg[MsgInvalidFormat]);
}
inline void ShowReadError() {
    prompter().error(Msg[MsgReadError]);
}

// Opens a module file for reading; nullptr after the system's error text (stop icon) when it cannot be
// opened.
std::unique_ptr<FileSource> OpenModuleFile(const std::string& fileName);

// Opens an item file (pattern, instrument, envelope) for reading; nullptr after "Read error on this file!"
// when it cannot be opened or holds fewer than 4 bytes.
std::unique_ptr<FileSource> OpenItemFile(const std::string& fileName);

// Shows Msg[message] with the file name (without its folder) as the status text, and the busy cursor when
// asked; the idle status text and the normal cursor come back when it ends.
class FileActivity {
public:
    FileActivity(int message, std::string_view path, bool busyCursor);
    ~FileActivity();
    FileActivity(const FileActivity&) = delete;
    FileActivity& operator=(const FileActivity&) = delete;

private:
    bool busy_;
};

// Closes the audio output for a module load and opens it again on every way out, whether or not it was open
// before.
class AudioClosed {
public:
    AudioClosed() { engineLink().closeSound(); }
    ~AudioClosed() { engineLink().openSound(); }
    AudioClosed(const AudioClosed&) = delete;
    AudioClosed& operator=(const AudioClosed&) = delete;
};

// The main window's progress bar for one load or save: steps up to a maximum, back to 0 at the end.
class ProgressSteps {
public:
    explicit ProgressSteps(int maximum) : max_(maximum) { ui().progress(0, max_); }
    ~ProgressSteps() { ui().progress(0, max_); }
    ProgressSteps(const ProgressSteps&) = delete;
    ProgressSteps& operator=(const ProgressSteps&) = delete;

    void step(int count = 1) {
        position_ += count;
        ui().progress(position_, max_);
    }

private:
    int max_;
    int position_ = 0;
};

} // namespace qv2
