// Every window test starts from the program's start state, whichever tests ran before it.
#include "ui/ui_start_state.h"

namespace {

[[maybe_unused]] const bool installed = qv2::test::InstallStartState<qv2::test::UiStartState>();

} // namespace
