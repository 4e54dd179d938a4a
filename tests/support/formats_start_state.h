// The start state of the file formats (see start_state.h), over the engine's: the sample-format registries,
// the file-dialog filters and the readers' sample loader go back to their start values.
#pragma once

#include "formats/samples/export_command.h"
#include "formats/samples/sample_registry.h"
#include "formats/samples/sample_registry_link.h"
#include "support/engine_start_state.h"

namespace qv2::test {

class FormatsStartState {
public:
    FormatsStartState() {
        values_.keepAll(SampleFormats, SampleFormatCount, ExportFormats, ExportFormatCount, FileFilters,
                        SampleLoader, ShowExportDialog);
    }

    void restore() const {
        values_.restore();
        engine_.restore();
    }

private:
    EngineStartState engine_;
    StartValues values_;
};

} // namespace qv2::test
