/*
 * Keeps the one groove window in a file-level owner and links its closing to the drums window;
 * GrooveWindow lends a pointer without giving up ownership.
 */
#include "ui/windows/groove/groove_install.h"

#include <memory>

#include "ui/main/program/static_owned.h"
#include "ui/windows/drums/drums_form.h"
#include "ui/windows/drums/drums_install.h"
#include "ui/windows/groove/groove_form.h"

namespace qv2 {

namespace {

StaticOwned<TGrooveForm> form;

} // namespace

void MakeGrooveWindow() {
    TDrumsForm* drums = DrumsWindow();
    if (drums == nullptr) return; // the groove window belongs to the drums window
    form = std::make_unique<TGrooveForm>(drums);
    // Qt drops this connection when either window is destroyed, so DestroyGrooveWindow needs no
    // disconnect.
    QObject::connect(form.get(), &TGrooveForm::closed, drums, &TDrumsForm::GrooveClosed);
}

void DestroyGrooveWindow() {
    form.reset();
}

TGrooveForm* GrooveWindow() {
    return form.get();
}

} // namespace qv2
