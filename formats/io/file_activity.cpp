/*
 * Helpers that loads and saves share: they split paths, compare names, open files with a message
 * on failure and show activity. Both path separators are accepted, and the path functions work on
 * the text alone without asking the file system. FileActivity ties the status text and busy cursor
 * to its own lifetime, so they are reset on every way out of a scope.
 */
#include "formats/io/file_activity.h"

#include <algorithm>

#include "core/text_routines.h"

namespace qv2 {

namespace {

// Changes only ASCII letters and ignores the locale, so bytes of UTF-8 characters pass unchanged.
char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::size_t nameStart(std::string_view path) {
    const std::size_t sep = path.find_last_of("/\\");
    return sep == std::string_view::npos ? 0 : sep + 1;
}

} // namespace

std::string_view FileNameOnly(std::string_view path) {
    return path.substr(nameStart(path));
}

std::string FolderOf(std::string_view path) {
    // For "a/b.x" the name starts at 2, so the folder is the first 1 character, "a".
    const std::size_t start = nameStart(path);
    if (start == 0) return {};
    // The root keeps its separator.
    return std::string(path.substr(0, start == 1 ? 1 : start - 1));
}

std::string UpperExtension(std::string_view path) {
    const std::size_t pos = ExtensionPos(path);
    // The position must lie just after the dot: 5 for "song.qv2", where path[4] is the dot.
    // Testing for 0 first keeps the index from wrapping.
    if (pos == 0 || path[pos - 1] != '.') return {};
    std::string ext(path.substr(pos - 1));
    std::transform(ext.begin(), ext.end(), ext.begin(), upper);
    return ext;
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upper(x) == upper(y); });
}

std::unique_ptr<FileSource> OpenModuleFile(const std::string& fileName) {
    std::string error;
    std::unique_ptr<FileSource> file = FileSource::open(fileName, error);
    // The program's own message, in the user's language (a missing file, a folder, no permission).
    if (!file) prompter().error(MsgWith(MsgUnableToRead, fileName));
    return file;
}

std::unique_ptr<FileSource> OpenItemFile(const std::string& fileName) {
    std::string error;
    std::unique_ptr<FileSource> file = FileSource::open(fileName, error);
    if (!file || file->size() < 4) {
        ShowReadError();
        return nullptr;
    }
    return file;
}

FileActivity::FileActivity(int message, std::string_view path, bool busyCursor) : busy_(busyCursor) {
    if (busy_) ui().busy(true);
    ui().setStatusText(MsgWith(message, FileNameOnly(path)));
}

FileActivity::~FileActivity() {
    ui().clearStatusText();
    // Only a cursor that this object made busy is set back.
    if (busy_) ui().busy(false);
}

} // namespace qv2
