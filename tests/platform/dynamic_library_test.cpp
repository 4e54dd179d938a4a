// Dynamic libraries: a library loads by absolute path only, its symbols resolve, a file that is no library
// gives an empty handle, and the program knows its own executable.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dynamic_library.h"
#include "support/temp_folder.h"

namespace qv2 {
namespace {

// The C library this test runs with, by the absolute path the loader mapped it from.
std::string loadedLibc() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        const auto slash = line.find('/');
        if (slash != std::string::npos && line.find("/libc.so") != std::string::npos)
            return line.substr(slash);
    }
    return {};
}

TEST(DynamicLibraryTest, LoadsByAbsolutePathAndResolvesSymbols) {
    const std::string libc = loadedLibc();
    ASSERT_FALSE(libc.empty());
    DynamicLibrary lib = DynamicLibrary::open(libc);
    ASSERT_TRUE(lib);
    EXPECT_EQ(lib.symbol("getenv"), reinterpret_cast<void*>(&getenv));
    EXPECT_EQ(lib.symbol("no_such_symbol_here"), nullptr);
    DynamicLibrary moved = std::move(lib);
    EXPECT_FALSE(lib);
    EXPECT_TRUE(moved);
    moved.close();
    EXPECT_FALSE(moved);
    EXPECT_EQ(moved.symbol("getenv"), nullptr);
}

TEST(DynamicLibraryTest, WhatIsNoLibraryGivesAnEmptyHandle) {
    test::TempFolder dir;
    const std::filesystem::path fake = dir.path() / "fake.qvx";
    std::ofstream(fake) << "not a library";
    EXPECT_FALSE(DynamicLibrary::open(fake.string()));
    EXPECT_FALSE(DynamicLibrary::open((dir.path() / "missing.qvx").string()));
    EXPECT_FALSE(DynamicLibrary::open("libc.so.6")); // relative: refused
    EXPECT_FALSE(DynamicLibrary::open(""));
}

TEST(DynamicLibraryTest, TheProgramKnowsItselfAndWhereItLives) {
    const DynamicLibrary self = DynamicLibrary::program();
    ASSERT_TRUE(self);
    EXPECT_NE(self.symbol("malloc"), nullptr);
    const std::string exe = ExecutablePath();
    EXPECT_TRUE(std::filesystem::is_regular_file(exe));
    EXPECT_EQ(ExecutableFolder(), std::filesystem::path(exe).parent_path().string());
}

} // namespace
} // namespace qv2
