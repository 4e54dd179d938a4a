/*
 * Keeps cursors in a fixed array of optional slots, where an empty slot means none is installed.
 */
#include "ui/main/drawing/cursors.h"

#include <array>
#include <optional>

namespace qv2 {
namespace {

constexpr int TableSize = 32;

// Built on the first call, so it does not depend on the order of static initialisation.
std::array<std::optional<QCursor>, TableSize>& table() {
    static std::array<std::optional<QCursor>, TableSize> cursors;
    return cursors;
}

bool inTable(int number) {
    return number >= 0 && number < TableSize;
}

} // namespace

void InstallScreenCursor(int number, const QCursor& cursor) {
    if (inTable(number)) table()[static_cast<size_t>(number)] = cursor;
}

QCursor ScreenCursor(int number) {
    // This covers both a bad number and an empty slot, so the dereference below is valid.
    if (!ScreenCursorInstalled(number)) return QCursor(Qt::ArrowCursor);
    return *table()[static_cast<size_t>(number)];
}

bool ScreenCursorInstalled(int number) {
    return inTable(number) && table()[static_cast<size_t>(number)].has_value();
}

void ResetScreenCursors() {
    for (std::optional<QCursor>& c : table()) c.reset();
}

} // namespace qv2
