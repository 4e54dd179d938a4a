// Every test of this program starts from the program's start state, whichever tests ran before it.
#include "support/app_start_state.h"

namespace {

[[maybe_unused]] const bool installed = qv2::test::InstallStartState<qv2::test::AppStartState>();

} // namespace
