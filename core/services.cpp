/*
 * Keeps the services in force in one static struct, which a guard overwrites and later puts back.
 * Nested guards must end in reverse order.
 */
#include "core/services.h"

namespace qv2 {

namespace {
SilentPrompter silentPrompter;
UiHooks emptyHooks;
} // namespace

Services& services() {
    static Services current{&silentPrompter, &emptyHooks, &realClock()};
    return current;
}

// A null argument keeps the service already in force.
ScopedServices::ScopedServices(Prompter* p, UiHooks* u, Clock* c) : saved_(services()) {
    Services& s = services();
    if (p) s.prompter = p;
    if (u) s.ui = u;
    if (c) s.clock = c;
}

ScopedServices::~ScopedServices() {
    services() = saved_;
}

} // namespace qv2
