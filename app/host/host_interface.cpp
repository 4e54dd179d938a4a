/*
 * Gives extensions their way back into the program: a table of routine addresses and three
 * functions exported under C names. There is one static Table, handed out by address, so a pointer
 * fetched before BuildHostInterface sees the routines once they are filled in.
 */
#include "app/host/host_interface.h"

#include "app/host/host_routines.h"
#include "app/host/host_variables.h"
#include "platform/dynamic_library.h"

namespace qv2 {

namespace {

// Zero-filled until BuildHostInterface; static storage, so it is never freed.
THostInterface Table{};

} // namespace

// Clears the table first, so a member without a line here stays zero.
void BuildHostInterface() {
    Table = THostInterface{};
    Table.HostOpenCommand = HostOpenCommand;
    Table.HostPlay = HostPlay;
    // This member and ClearModule get the Host versions, which check the calling thread before
    // they reach the core routines.
    Table.StopPlay = HostStopPlay;
    Table.HostRefresh = HostRefresh;
    Table.ClearModule = HostClearModule;
    Table.HostSetPosition = HostSetPosition;
    Table.AllocMixBuffers = HostAllocMixBuffers;
    Table.FreeMixBuffers = HostFreeMixBuffers;
    Table.HostUpdateMainWindow = HostUpdateMainWindow;
    Table.HostProgressSetup = HostProgressSetup;
    Table.HostProgressPosition = HostProgressPosition;
    Table.HostProgressStep = HostProgressStep;
    Table.HostMessage = HostMessage;
}

const THostInterface& HostInterface() {
    return Table;
}

void* ProgramHandle() {
    // Static, so the library object and its handle outlive the call; extensions receive this
    // handle when they are initialised.
    static const DynamicLibrary program = DynamicLibrary::program();
    return program.handle();
}

} // namespace qv2

// The three functions the program exports to extensions by name (the link exports exactly these:
// exports.list).
extern "C" {

// C linkage keeps the name unmangled, so a library can find the function by exactly this name.
QV2_EXPORT void QV2SetVariable(uint32_t Group, uint32_t Index, const void* Data, int32_t Size) {
    qv2::SetHostVariable(Group, Index, Data, Size);
}

QV2_EXPORT const THostInterface* QV2GetQV2Interface(void) {
    return &qv2::HostInterface();
}

QV2_EXPORT void QV2GetVariable(uint32_t Group, uint32_t Index, void* Buffer, int32_t Size) {
    qv2::GetHostVariable(Group, Index, Buffer, Size);
}
}
