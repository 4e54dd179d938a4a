// Registry names as the windows draw them: a built-in entry's French name is UTF-8, an extension's name
// keeps its stored Latin-1 bytes, in either language.
#include "ui/windows/shared/registry_text.h"

#include <gtest/gtest.h>

namespace qv2 {
namespace {

TEST(RegistryText, FrenchNamesDecodeAsUtf8AndExtensionNamesAsStored) {
    const char extension[8] = {'\xC9', 'c', 'h', 'o', 0, 'x', 'x', 'x'}; // "Écho" in Latin-1, then leftovers
    const char builtin[16] = "Anlog Flt";
    Language = 0;
    EXPECT_EQ(ShownRegistryText(builtin), QStringLiteral("Filtre ana."));
    EXPECT_EQ(ShownRegistryText("Linear interpolation"), QString::fromUtf8("Interpolation linéaire"));
    EXPECT_EQ(ShownRegistryText(extension), QString::fromUtf8("Écho"));
    Language = 1;
    EXPECT_EQ(ShownRegistryText(builtin), QStringLiteral("Anlog Flt"));
    EXPECT_EQ(ShownRegistryText(extension), QString::fromUtf8("Écho"));
    const char full[4] = {'A', 'B', 'C', 'D'}; // a field filled to its end has no zero byte
    EXPECT_EQ(ShownRegistryText(full), QStringLiteral("ABCD"));
}

} // namespace
} // namespace qv2
