// What the song core and the layers above it reach the outside through: the prompter, the window
// hooks and the clock. The program installs its own at start-up; tests install scripted ones.
#pragma once

#include "core/ui_hooks.h"
#include "platform/clock.h"
#include "platform/prompter.h"

namespace qv2 {

struct Services {
    Prompter* prompter;
    UiHooks* ui;
    Clock* clock;
};

// The services in force. Never null: defaults answer silently, show nothing and use the real clock.
Services& services();

// Installs services for the lifetime of the guard and restores the previous ones afterwards.
class ScopedServices {
public:
    explicit ScopedServices(Prompter* prompter, UiHooks* ui, Clock* clock);
    ~ScopedServices();
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

private:
    Services saved_;
};

inline Prompter& prompter() {
    return *services().prompter;
}
inline UiHooks& ui() {
    return *services().ui;
}
inline Clock& clock() {
    return *services().clock;
}

} // namespace qv2
