// A WAVE file written beside its target under a temporary name and renamed over the target only once it is
// complete: a failure at any step removes the temporary file and leaves the target as it was.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "wave_format.h"

namespace wavexport {

class WaveFileWriter {
public:
    WaveFileWriter() = default;
    ~WaveFileWriter();
    WaveFileWriter(const WaveFileWriter&) = delete;
    WaveFileWriter& operator=(const WaveFileWriter&) = delete;

    // Creates the temporary file with room for the header. False when it cannot be made, or when the target
    // exists and may not be written.
    bool open(const std::string& target, const WaveFormat& format);
    // Appends sample data. False once anything failed.
    bool write(const void* data, std::size_t bytes);
    // Ends the data (a pad byte after odd data), appends `list` (a complete chunk, or empty), fills in the
    // header, puts the file on disk and renames it over the target. False when any of it failed; the
    // temporary file is gone either way.
    bool finish(const std::vector<uint8_t>& list);
    // Removes the temporary file; the target is left as it was.
    void abandon();
    // The errno value of the first failure of the last open, write or finish; 0 when there was none, or when
    // the data outgrew what a Wave file can hold.
    int error() const { return error_; }

private:
    bool writeAll(const void* data, std::size_t bytes);
    bool writeAt(const void* data, std::size_t bytes, off_t offset);
    bool put(const void* data, std::size_t bytes, off_t offset);
    bool fail(int error);

    int fd_ = -1;
    std::string target_;
    std::string temp_;
    WaveFormat format_{};
    uint64_t dataBytes_ = 0;
    bool failed_ = false;
    int error_ = 0;
};

} // namespace wavexport
