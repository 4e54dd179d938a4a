// The controls of the instrument and sample pages, by the names the main window's pages give them.
#pragma once

#include <QSpinBox>

#include "ui/main/panels/instrument_panels.h"

namespace qv2 {

// A number edit with its up-down, in upper-case hexadecimal with leading zeros.
class HexSpinBox : public QSpinBox {
public:
    explicit HexSpinBox(int digits) : digits_(digits) { setDisplayIntegerBase(16); }

protected:
    QString textFromValue(int value) const override {
        return QString::number(value, 16).toUpper().rightJustified(digits_, QLatin1Char('0'));
    }

private:
    int digits_;
};

// The note edit's arrows: a note and an octave either way.
struct NoteArrows {
    QToolButton* down = nullptr;
    QToolButton* up = nullptr;
    QToolButton* octaveDown = nullptr;
    QToolButton* octaveUp = nullptr;
};

// The rows both sample pages have: caption (XM page only), number, name, volume, panning and note.
struct SampleRows {
    QLabel* caption = nullptr;
    QSpinBox* number = nullptr;
    QLineEdit* name = nullptr;
    QSlider* volume = nullptr;
    QLineEdit* volumeText = nullptr;
    QSlider* panning = nullptr;
    QLineEdit* panningText = nullptr;
    QLineEdit* note = nullptr;
    NoteArrows arrows;
};

struct InstrumentPanels::Controls {
    // Instrument page
    QLabel* icaption = nullptr;
    QSpinBox* inbrt = nullptr;
    QLineEdit* einamet = nullptr;
    QListWidget* linstr = nullptr;
    // Native sample page
    SampleRows s;
    QCheckBox* ssynchro = nullptr;
    QCheckBox* skeep = nullptr;
    QLineEdit* sbeats = nullptr;
    QLineEdit* sbpm = nullptr;
    // XM sample page
    SampleRows x;
    QSlider* xptchb = nullptr;
    QLineEdit* xptcht = nullptr;
};

} // namespace qv2
