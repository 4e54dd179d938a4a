/*
 * Owns a loader handle and closes it once, in close() or the destructor. A failed open is reported
 * on stderr and gives an object with a null handle, on which symbol() returns null. The last
 * functions find the running program through /proc.
 */
#include "platform/dynamic_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

namespace qv2 {

namespace {

void reportLoaderError(const std::string& what) {
    // dlerror() also clears the message, so it is read once, straight after the failing call.
    const char* reason = dlerror();
    std::fprintf(stderr, "%s: %s\n", what.c_str(), reason != nullptr ? reason : "unknown error");
}

} // namespace

DynamicLibrary::~DynamicLibrary() {
    close();
}

DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept {
    // Without this test, a self-move would unload the library it should keep.
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

DynamicLibrary DynamicLibrary::open(const std::string& absolutePath) {
    // A bare name would make the loader search its own paths. Such input gives an empty object
    // with no report.
    if (absolutePath.empty() || absolutePath.front() != '/') return {};
    // RTLD_NOW makes unresolved functions fail here, not at their first call.
    void* h = dlopen(absolutePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (h == nullptr) reportLoaderError(absolutePath);
    return DynamicLibrary(h);
}

DynamicLibrary DynamicLibrary::program() {
    void* h = dlopen(nullptr, RTLD_NOW);
    if (h == nullptr) reportLoaderError("the program");
    return DynamicLibrary(h);
}

void* DynamicLibrary::symbol(const char* name) const {
    if (handle_ == nullptr || name == nullptr) return nullptr;
    dlerror(); // a symbol may be null by value: only a loader error counts
    return dlsym(handle_, name);
}

void DynamicLibrary::close() {
    if (handle_ == nullptr) return;
    if (dlclose(handle_) != 0) reportLoaderError("unloading a library");
    // Cleared even if unloading failed, so it is not tried again.
    handle_ = nullptr;
}

std::string ExecutablePath() {
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Empty on failure, which ExecutableFolder() passes on.
    return ec ? std::string() : p.string();
}

std::string ExecutableFolder() {
    const std::string exe = ExecutablePath();
    return exe.empty() ? exe : std::filesystem::path(exe).parent_path().string();
}

} // namespace qv2
