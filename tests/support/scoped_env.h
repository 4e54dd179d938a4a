// An environment variable set (or removed) for one scope and given back its value at the scope's end, so that
// a test leaves the environment as it found it for the tests after it in the same process.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace qv2::test {

class ScopedEnv {
public:
    // `value` nullopt: the variable is removed for the scope.
    ScopedEnv(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) old_ = old;
        if (value)
            ::setenv(name_.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_.c_str(), old_->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

} // namespace qv2::test
