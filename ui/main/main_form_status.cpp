// The caption, the status bar, the progress bar and the busy cursor.
#include <QApplication>

#include "ui/main/main_form.h"
#include "ui/main/main_state.h"

namespace qv2 {

void TQV2Form::SetCaption(std::string_view caption) {
    setWindowTitle(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

void TQV2Form::SetStatusText(std::string_view text) {
    statusPanels_[0]->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    statusPanels_[0]->repaint(); // shown while the load or save goes on
}

void TQV2Form::ClearStatusText() {
    SetStatusText(IdleStatusText);
}

void TQV2Form::Busy(bool on) {
    if (on) {
        if (busyDepth_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busyDepth_ > 0 && --busyDepth_ == 0) {
        QApplication::restoreOverrideCursor();
    }
}

void TQV2Form::ShowProgress(int position, int max) {
    statep_->setRange(0, max > 0 ? max : 100);
    statep_->setValue(std::clamp(position, 0, statep_->maximum()));
    statep_->repaint();
}

} // namespace qv2
