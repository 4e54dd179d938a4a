/*
 * Decides everything the dialog needs to know about a file name. The naming functions look up the
 * upper-case extension among the export formats and fall back on the first format, while
 * ExportFileError tries the disk itself.
 */
#include "ui/windows/export/logic/export_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "formats/io/file_activity.h"
#include "formats/samples/sample_registry.h"
#include "ui/main/main_state.h"

namespace qv2 {

std::optional<bool> SummaryEnabling(std::string_view fileName) {
    const TSampleFormat* format = FindExportFormat(UpperExtension(fileName));
    if (format == nullptr) return std::nullopt;
    return (format->First.Capabilities & 1u) != 0;
}

std::string ExportBrowseName(std::string_view editText, std::string_view title, std::string_view untitled) {
    if (!editText.empty()) return std::string(editText);
    // One refused character rejects the whole title; it is not stripped out.
    const bool titleFits = !title.empty() && title.find_first_of(BadFileChars) == std::string_view::npos;
    std::string name(titleFits ? title : untitled);
    if (ExportFormatCount > 0) name += FormatExtension(ExportFormats[0]);
    return name;
}

std::string WithExportExtension(std::string_view chosen) {
    if (chosen.empty() || chosen.back() == '/' || FindExportFormat(UpperExtension(chosen)) != nullptr)
        return std::string(chosen);
    std::string extension(ExportFormatCount > 0 ? FormatExtension(ExportFormats[0])
                                                : std::string_view(".WAV"));
    // The cast to unsigned char matters: tolower is undefined for negative char values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::string(chosen) + extension;
}

int ExportFileError(const std::string& fileName) {
    if (fileName.empty()) return ENOENT;
    // O_NONBLOCK: a FIFO without a reader must not hold the dialog.
    int fd = ::open(fileName.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd >= 0) {
        ::close(fd);
        return 0;
    }
    // Only a missing file goes on to the creation test. A missing folder also gives ENOENT here,
    // and the creation below then fails and reports it.
    if (errno != ENOENT) return errno;
    // O_EXCL makes sure the file removed below is one created here. If another process creates it
    // in between, the open fails with EEXIST and that file is kept.
    fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    ::close(fd);
    ::unlink(fileName.c_str());
    return 0;
}

} // namespace qv2
