// Dynamic libraries as the extension host loads them: by absolute path, every symbol bound at once and kept
// to the library (RTLD_NOW | RTLD_LOCAL). A library that cannot be loaded gives an empty handle; the loader's
// reason goes to standard error only. Also the program's own handle and where its executable lives.
#pragma once

#include <string>

namespace qv2 {

class DynamicLibrary {
public:
    DynamicLibrary() = default;
    ~DynamicLibrary();
    DynamicLibrary(DynamicLibrary&& other) noexcept;
    DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // A relative path is refused (the library search path is never consulted).
    static DynamicLibrary open(const std::string& absolutePath);
    // The program itself (its exports and those of the libraries it was linked with).
    static DynamicLibrary program();

    // The address of an exported symbol, or null.
    void* symbol(const char* name) const;
    // The handle the loader gave (null when empty).
    void* handle() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    // Unloads now (nothing when empty).
    void close();

private:
    explicit DynamicLibrary(void* handle) : handle_(handle) {}
    void* handle_ = nullptr;
};

// The absolute path of the running executable, and its folder (without a trailing slash); empty when unknown.
std::string ExecutablePath();
std::string ExecutableFolder();

} // namespace qv2
