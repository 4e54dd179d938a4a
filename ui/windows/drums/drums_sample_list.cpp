/*
 * Shows the sample bank as a pop-up list over a drum track's row and stores the chosen row as that
 * track's sample. OpenFor sets the track and selects its sample; each later change of row goes
 * through choose, which writes DrumSamples and emits sampleChosen. Rows set by the code itself are
 * set with signals blocked, so only the user's moves are stored.
 */
#include "ui/windows/drums/drums_sample_list.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <algorithm>

#include "core/cp1252.h"
#include "core/song_state.h"
#include "ui/windows/drums/logic/drums_geometry.h"
#include "ui/windows/shared/logic/sample_lines.h"

namespace qv2 {

namespace {

constexpr int ListWidth = 220;
constexpr int ListHeight = 150;
constexpr int NumSampleSlots = 256; // the native sample bank

} // namespace

QString DrumSampleText(int sample) {
    return QString::fromStdString(Cp1252ToUtf8(BankSampleLine(sample).text));
}

DrumsSampleList::DrumsSampleList(QWidget* parent) : QListWidget(parent) {
    hide();
    setUniformItemSizes(true);
    connect(this, &QListWidget::currentRowChanged, this, &DrumsSampleList::choose);
    connect(this, &QListWidget::itemActivated, this, [this] { Close(); });
    Refill();
}

void DrumsSampleList::Refill() {
    const QSignalBlocker block(this);
    if (count() != NumSampleSlots) {
        clear();
        for (int s = 0; s < NumSampleSlots; ++s) addItem(DrumSampleText(s));
    } else {
        // Changing the texts in place keeps the items, and with them the selection and scroll
        // position.
        for (int s = 0; s < NumSampleSlots; ++s) item(s)->setText(DrumSampleText(s));
    }
    // The remainder keeps the row within the list: sample 300 selects row 44.
    if (track_ >= 0) setCurrentRow(DrumSamples[track_] % NumSampleSlots);
}

void DrumsSampleList::OpenFor(int track, int rowTop) {
    track_ = track;
    const QWidget* owner = parentWidget();
    // Keeps the list inside its owner: with an owner 240 high, a row at 200 opens it at 90. The
    // inner max keeps the clamp's bounds in order when the owner is lower than the list.
    const int top = std::clamp(rowTop, 0, std::max(owner->height() - ListHeight, 0));
    setGeometry(drums::NameLeft, top, ListWidth, std::min(ListHeight, owner->height()));
    {
        const QSignalBlocker block(this);
        setCurrentRow(DrumSamples[track] % NumSampleSlots);
    }
    scrollToItem(currentItem(), QAbstractItemView::PositionAtCenter);
    show();
    raise();
    setFocus(Qt::MouseFocusReason);
}

void DrumsSampleList::Close() {
    if (!isVisible()) return;
    hide();
    if (QWidget* w = window()) w->setFocus(Qt::OtherFocusReason);
}

void DrumsSampleList::choose(int row) {
    // Qt reports row -1 when no entry is current, and track_ is -1 until the first OpenFor.
    if (track_ < 0 || row < 0 || row >= NumSampleSlots) return;
    DrumSamples[track_] = static_cast<u16>(row); // one store; the renderer reads it at the next note
    emit sampleChosen(track_);
}

void DrumsSampleList::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: Close(); return;
    default: QListWidget::keyPressEvent(event);
    }
}

void DrumsSampleList::focusOutEvent(QFocusEvent* event) {
    QListWidget::focusOutEvent(event);
    // The focus has already gone elsewhere; Close would pull it back to the window.
    if (isVisible()) hide();
}

} // namespace qv2
