// Every test of a test program starts from the state the program's globals had when it started, whatever the
// tests before it changed, so that tests pass in one process and in any order as they do one per process.
//
// A layer's start state (core_start_state.h, engine_start_state.h, formats_start_state.h) is a class whose
// constructor takes down the start values of its globals and whose restore() puts them back, through the
// program's own routines where it has them (a new song, the engine link's reset). Each test program installs
// the state of its highest layer once (a start_state.cpp of its folder):
//     const bool installed = qv2::test::InstallStartState<qv2::test::EngineStartState>();
// The values are taken when the tests begin, after every static initialiser has run, and restored before
// each test, before its fixture is made.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstring>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace qv2::test {

// The start values of a set of globals, each put back as it was taken.
class StartValues {
public:
    // Takes down the value the global has now. Arrays of plain values are kept as bytes, atomics by load and
    // store, anything else by copy.
    template <class T>
    void keep(T& global) {
        if constexpr (std::is_array_v<T> && std::is_trivially_copyable_v<T>) {
            keepBytes(&global, sizeof global);
        } else if constexpr (std::is_array_v<T>) {
            for (auto& element : global) keep(element);
        } else if constexpr (IsAtomic<T>::value) {
            restores_.emplace_back([&global, value = global.load()] { global.store(value); });
        } else {
            restores_.emplace_back([&global, value = global] { global = value; });
        }
    }
    template <class... T>
    void keepAll(T&... globals) {
        (keep(globals), ...);
    }
    // State that only routines reach: its value now, put back through `set`.
    template <class Get, class Set>
    void keepThrough(Get get, Set set) {
        restores_.emplace_back([value = get(), set] { set(value); });
    }

    void restore() const {
        for (const auto& r : restores_) r();
    }

private:
    template <class T>
    struct IsAtomic : std::false_type {};
    template <class T>
    struct IsAtomic<std::atomic<T>> : std::true_type {};

    void keepBytes(void* at, std::size_t size) {
        std::vector<std::byte> bytes(size);
        std::memcpy(bytes.data(), at, size);
        restores_.emplace_back(
            [at, bytes = std::move(bytes)] { std::memcpy(at, bytes.data(), bytes.size()); });
    }

    std::vector<std::function<void()>> restores_;
};

// Takes the state down when the tests begin and restores it before every test.
template <class State>
class StartStateListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestProgramStart(const ::testing::UnitTest&) override { state_.emplace(); }
    void OnTestStart(const ::testing::TestInfo&) override { state_->restore(); }

private:
    std::optional<State> state_;
};

// For a namespace-scope initialiser of the test program: the listener belongs to GoogleTest afterwards.
template <class State>
bool InstallStartState() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new StartStateListener<State>);
    return true;
}

} // namespace qv2::test
