// Runs a modal dialog as the program does (its Run: Loading, then exec), doing `inside` once it shows;
// `inside` closes it.
#pragma once

#include <QApplication>
#include <QTimer>

namespace qv2::test {

template <class Dialog, class F>
int RunDialogWith(Dialog& dialog, F inside) {
    QTimer::singleShot(0, &dialog, [&] { inside(); });
    return dialog.Run();
}

// Does `inside` once the event loop runs again (a dialog that a call below opens is showing by then).
template <class F>
void WhenShown(F inside) {
    QTimer::singleShot(0, qApp, [inside] { inside(); });
}

} // namespace qv2::test
