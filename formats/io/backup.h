// Creating the files that the module, pattern, instrument and envelope savers write. A save never destroys
// what was there: the bytes go to a temporary file in the target's folder, which commit() renames over the
// target only when everything was written and closed without error; without a commit the temporary file
// is removed and the target stays as it was. The temporary names its process (platform/temporary_files.h):
// one that a killed save left is removed by the next save of the same file.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "formats/io/byte_writer.h"

namespace qv2 {

class SaveFile final : public ByteSink {
public:
    // nullptr, with the system's reason (system_reasons.h) in error, when the file cannot be made. With
    // backup, an existing target is kept as target + ".bak" (replacing an older backup) when the new file is
    // committed, so a failed save leaves both; a target that cannot be read creates nothing and the save
    // fails, a backup that cannot be made fails the commit.
    static std::unique_ptr<SaveFile> create(const std::string& target, bool backup, std::string& error);
    ~SaveFile() override;
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    bool write(std::span<const u8> bytes) override { return sink_->write(bytes); }
    // Makes the temporary file durable and closes it.
    bool close() override { return sink_->close(); }
    // Puts the closed temporary file in the target's place; false, with error(), when that fails.
    bool commit();
    const std::string& error() const { return error_.empty() ? sink_->error() : error_; }

private:
    SaveFile(std::string target, std::string temp, std::unique_ptr<FileSink> sink)
        : target_(std::move(target)), temp_(std::move(temp)), sink_(std::move(sink)) {}

    std::string target_;
    std::string temp_;
    std::unique_ptr<FileSink> sink_;
    std::string error_;
    bool backup_ = false;
    bool committed_ = false;
};

// Writes the file through write() and puts it in the target's place; false when anything failed (a write,
// the close, the rename, or memory), the target then as it was.
bool WriteAndCommit(SaveFile& file, const std::function<void(ByteWriter&)>& write);

// The module writers' file: a backup first when the option "Create backups (*.bak)" is on. The new file
// cannot take the old one's creation time here (the file system keeps none that can be set).
std::unique_ptr<SaveFile> CreateWithBackup(const std::string& fileName, std::string& error);
// The same, showing "Error while saving!" with the system's reason (stop icon) when the file cannot be made.
std::unique_ptr<SaveFile> CreateModuleFile(const std::string& fileName);

// Shows a failed save (stop icon): the message, then the reason the file gave, or createError when the file
// could not be made (file null). A failure without a reason (memory was short) shows the message alone.
void ShowSaveFailure(int message, const SaveFile* file, const std::string& createError = {});

// Saves an item file (pattern, instrument, envelope; never with a backup): write() fills it, and when the
// file cannot be created or written, "Write error on this file!" is shown with the reason and the old file
// stays.
bool WriteItemFile(const std::string& fileName, const std::function<void(ByteWriter&)>& write);

} // namespace qv2
