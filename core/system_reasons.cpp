/*
 * Turns an errno value into a short reason in French or English. A table of known causes is
 * searched first, and the system's own text serves when no entry matches. The device lookup tries
 * its own table and then falls through to the general one, so EACCES reads the same on both paths.
 * The language is looked up at each call, so a text built earlier keeps its language.
 */
#include "core/system_reasons.h"

#include <array>
#include <cerrno>
#include <cstring>

#include "core/config_state.h"

namespace qv2 {

namespace {

struct Reason {
    int error;
    const char* french;
    const char* english;
};

constexpr std::array<Reason, 8> FileReasons{{
    {EROFS, "le support est en lecture seule", "the medium is read-only"},
    {EACCES, "l'accès est refusé", "access is denied"},
    {EPERM, "l'accès est refusé", "access is denied"},
    {ENOSPC, "le disque est plein", "the disk is full"},
    {EDQUOT, "le quota du disque est dépassé", "the disk quota is exceeded"},
    {ENOENT, "le fichier ou le dossier n'existe pas", "the file or folder does not exist"},
    {ENOTDIR, "le dossier n'existe pas", "the folder does not exist"},
    {ENAMETOOLONG, "le nom est trop long", "the name is too long"},
}};

// Searched before FileReasons, so that ENOENT on a device speaks of the device and not of a file
// or folder.
constexpr std::array<Reason, 4> DeviceReasons{{
    {ENOENT, "ce périphérique n'existe pas", "there is no such device"},
    {ENODEV, "ce périphérique n'existe pas", "there is no such device"},
    {ENXIO, "ce périphérique n'existe pas", "there is no such device"},
    {EBUSY, "le périphérique est utilisé par un autre programme", "the device is in use by another program"},
}};

template <std::size_t N>
const Reason* find(const std::array<Reason, N>& table, int error) {
    for (const Reason& r : table)
        if (r.error == error) return &r;
    return nullptr;
}

std::string textOf(const Reason& r) {
    return Language == 0 ? r.french : r.english;
}

} // namespace

std::string SystemReasonText(int error) {
    if (error < 0) error = -error;
    if (const Reason* r = find(FileReasons, error)) return textOf(*r);
    // Copied first, so the trimming works on our own string. The final full stop goes because
    // MessageWithReason adds one.
    std::string text = std::strerror(error);
    while (!text.empty() && (text.back() == '.' || text.back() == ' ')) text.pop_back();
    return text;
}

std::string MessageWithReason(std::string_view message, std::string_view reason) {
    std::string text(message);
    if (reason.empty()) return text;
    text += "\r\n";
    const std::size_t first = text.size();
    text += reason;
    // The empty reason has returned above, so text[first] exists. Only a to z are raised; any
    // other first byte stays as it is.
    if (text[first] >= 'a' && text[first] <= 'z') text[first] = static_cast<char>(text[first] - 'a' + 'A');
    text += '.';
    return text;
}

std::string DeviceReasonText(int error) {
    if (const Reason* r = find(DeviceReasons, error < 0 ? -error : error)) return textOf(*r);
    return SystemReasonText(error);
}

} // namespace qv2
