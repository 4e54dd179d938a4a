// The busy cursor and a status text for the length of a file operation: the idle text and the normal cursor
// come back on every way out of the scope.
#pragma once

#include <string_view>

#include "core/services.h"

namespace qv2 {

class BusyStatus {
public:
    explicit BusyStatus(std::string_view text) {
        ui().busy(true);
        ui().setStatusText(text);
    }
    ~BusyStatus() {
        ui().clearStatusText();
        ui().busy(false);
    }
    BusyStatus(const BusyStatus&) = delete;
    BusyStatus& operator=(const BusyStatus&) = delete;
};

} // namespace qv2
