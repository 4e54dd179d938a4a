// Every logic test starts from the start state of the layers below the windows, whichever tests ran before.
#include "support/app_start_state.h"

namespace {

[[maybe_unused]] const bool installed = qv2::test::InstallStartState<qv2::test::AppStartState>();

} // namespace
