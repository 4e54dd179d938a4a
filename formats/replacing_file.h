// A file written beside its final name and put in place only when all of it was written: a failed save never
// truncates or overwrites the file that was there.
#pragma once

#include <memory>
#include <string>

#include "formats/byte_writer.h"

namespace qv2 {

class ReplacingFileSink final : public ByteSink {
public:
    // nullptr, with the system's error text in error, when the temporary file cannot be created.
    static std::unique_ptr<ReplacingFileSink> create(const std::string& path, std::string& error);
    // Removes the temporary file unless close() put it in place.
    ~ReplacingFileSink() override;
    ReplacingFileSink(const ReplacingFileSink&) = delete;
    ReplacingFileSink& operator=(const ReplacingFileSink&) = delete;

    bool write(std::span<const u8> bytes) override;
    // Syncs and closes the temporary file, then renames it to the final name; false (and the old file left
    // as it was) on any error.
    bool close() override;
    const std::string& error() const { return error_; }

private:
    ReplacingFileSink(int fd, std::string path, std::string temp)
        : fd_(fd), path_(std::move(path)), temp_(std::move(temp)) {}
    bool failWith(int err);
    int fd_;
    std::string path_;
    std::string temp_;
    bool placed_ = false;
    std::string error_;
};

} // namespace qv2
