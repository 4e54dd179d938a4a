// The instrument editor's controls, shared by the files that build and run its pages.
#pragma once

#include <array>

#include "ui/windows/instrument_editor/instrument_editor.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QToolBar;
class QToolButton;
class QVBoxLayout;

namespace qv2 {

class BarField;
class UpDownField;

struct TIParamForm::Controls {
    QTabWidget* pages = nullptr;
    QWidget* general = nullptr;
    QWidget* synth = nullptr;
    QWidget* envelopes = nullptr;

    // General page.
    QLineEdit* name = nullptr;
    UpDownField* fade = nullptr;
    UpDownField* vibratoRate = nullptr;
    UpDownField* vibratoDepth = nullptr;
    UpDownField* vibratoSweep = nullptr;
    std::array<QLabel*, 3> actionLabels{};
    std::array<QComboBox*, 3> actions{}; // NNA, DCT, DCA
    QToolBar* tools = nullptr;
    QToolButton* toolsButton = nullptr;
    QListWidget* samples = nullptr;
    QLabel* volumeLabel = nullptr;
    QLabel* pitchLabel = nullptr;
    BarField* volume = nullptr;
    BarField* pitch = nullptr;

    // Synthetizer page.
    QGroupBox* filter = nullptr;
    QCheckBox* filterOn = nullptr;
    QCheckBox* hiPass = nullptr;
    BarField* cutoff = nullptr;
    BarField* resonance = nullptr;
    BarField* attack = nullptr;
    BarField* decay = nullptr;

    // Envelopes page.
    QButtonGroup* types = nullptr;
    std::array<QToolButton*, 4> typeButtons{};
    QCheckBox* envelopeOn = nullptr;
    QCheckBox* sustainOn = nullptr;
    QCheckBox* loopOn = nullptr;
    QCheckBox* zoom = nullptr;
    UpDownField* sustain = nullptr;
    UpDownField* loopStart = nullptr;
    UpDownField* loopEnd = nullptr;
    QLabel* ex = nullptr;
    QLabel* ey = nullptr;
    QToolButton* options = nullptr;

    // The tool bar's native-only buttons and the menus' items.
    QAction* add = nullptr;
    QAction* remove = nullptr;
    QAction* replace = nullptr;
    QAction* applyVolume = nullptr;
    QAction* applyPitch = nullptr;
    QAction* copy = nullptr;
    QAction* paste = nullptr;
    QAction* scale = nullptr;
};

// Helpers of the page builders.
template <typename W>
W* Named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}
QLabel* FieldLabel(const QString& text);
// Shows a check box's state without running its handler.
void SetCheckedBlocked(QCheckBox* box, bool on);
// A page of the editor's tab widget, with its layout.
QVBoxLayout* AddPage(QTabWidget* pages, QWidget*& page, const char* name, const QString& caption);

} // namespace qv2
