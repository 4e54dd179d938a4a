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

struct InstrumentPanels::Controls {
    // Instrument page
    QLabel* icaption = nullptr;
    QSpinBox* inbrt = nullptr;
    QLineEdit* einamet = nullptr;
    QListWidget* linstr = nullptr;
    // Native sample page
    QLabel* scaption = nullptr;
    QSpinBox* snbrt = nullptr;
    QLineEdit* snamet = nullptr;
    QSlider* svolb = nullptr;
    QLineEdit* svolt = nullptr;
    QSlider* spanb = nullptr;
    QLineEdit* spant = nullptr;
    QLineEdit* notet = nullptr;
    QToolButton* notesDown = nullptr;
    QToolButton* notesUp = nullptr;
    QToolButton* octavesDown = nullptr;
    QToolButton* octavesUp = nullptr;
    QCheckBox* ssynchro = nullptr;
    QCheckBox* skeep = nullptr;
    QLineEdit* sbeats = nullptr;
    QLineEdit* sbpm = nullptr;
    // XM sample page
    QLabel* xcaption = nullptr;
    QSpinBox* xsnbrt = nullptr;
    QLineEdit* xsnamet = nullptr;
    QSlider* xsvolb = nullptr;
    QLineEdit* xsvolt = nullptr;
    QSlider* xspanb = nullptr;
    QLineEdit* xspant = nullptr;
    QSlider* xptchb = nullptr;
    QLineEdit* xptcht = nullptr;
    QLineEdit* xnotet = nullptr;
    QToolButton* xnotesDown = nullptr;
    QToolButton* xnotesUp = nullptr;
    QToolButton* xoctavesDown = nullptr;
    QToolButton* xoctavesUp = nullptr;
};

} // namespace qv2
