// The system's reason for a failed file or device operation, as the user reads it: a text of ours in the
// user's language for the common causes, the system's own text for the rest.
#pragma once

#include <string>
#include <string_view>

namespace qv2 {

// The reason for an errno value (positive or negative), without a final full stop.
std::string SystemReasonText(int error);

// The reason when the cause is a device that is opened (no such device, in use, no permission), else
// SystemReasonText.
std::string DeviceReasonText(int error);

// A message with the reason on the line below it: "Error while saving!" and "the disk is full" give
// "Error while saving!\r\nThe disk is full."; the message alone when there is no reason.
std::string MessageWithReason(std::string_view message, std::string_view reason);

} // namespace qv2
