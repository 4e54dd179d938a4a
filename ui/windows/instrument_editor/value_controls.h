// The instrument editor's number controls and the rules they share: a value typed into an edit is clamped to
// its control's range before it is stored, and the edit then shows the stored value when the typed one lay
// outside (and whenever the edit is left); a track bar writes its value and shows it in its edit; an
// up-down steps its edit, whose change handler stores the value. Showing a value writes nothing: a stored
// value outside the range stays as it is, shown in the edit (the bar or the up-down at its nearest
// position), until the user changes the control.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

#include "ui/windows/instrument_editor/logic/instrument_values.h"

class QLineEdit;
class QSlider;

namespace qv2 {

class UpDown;

// How a value reads and shows: a decimal number from the edit's digits (0 without any), or a signed number
// shown "+n" / "-n" and taken only when the text is one.
struct ValueText {
    std::function<QString(int)> format;
    std::function<std::optional<int>(const QString&)> parse;
};
ValueText DigitsText();
ValueText SignedText();

// A track bar (ticks, no focus) and its edit.
class BarField final : public QObject {
public:
    BarField(QObject* owner, const char* barName, const char* editName, ValueRange range, ValueText text,
             std::function<void(int)> write);

    QSlider* bar() const { return bar_; }
    QLineEdit* edit() const { return edit_; }
    // Shows the value in both without writing it.
    void show(int value);

private:
    void typed(const QString& text);

    QSlider* bar_;
    QLineEdit* edit_;
    ValueRange range_;
    ValueText text_;
    std::function<void(int)> write_;
    int value_; // the value stored or shown last, which the edit shows when it is left
};

// An edit with its up-down.
class UpDownField final : public QObject {
public:
    UpDownField(QObject* owner, const char* editName, const char* upDownName, ValueRange range,
                std::function<void(int)> write);

    QLineEdit* edit() const { return edit_; }
    UpDown* upDown() const { return upDown_; }
    // The edit with its up-down beside it, as the page places them.
    QWidget* field() const { return field_; }
    // The range typed values are clamped to, and the up-down's arrows keep.
    void setRange(int minimum, int maximum);
    // Typed values clamped to their own rule instead of the arrows' range (the point indexes).
    void setClamp(std::function<int(int)> clamp) { clamp_ = std::move(clamp); }
    // Shows the value without writing it.
    void show(int value);
    void setEnabled(bool on);

private:
    void typed(const QString& text);

    QWidget* field_;
    QLineEdit* edit_;
    UpDown* upDown_;
    std::function<int(int)> clamp_;
    std::function<void(int)> write_;
    int value_; // the value stored or shown last, which the edit shows when it is left
};

// Shows a text in an edit without running its change handler.
void SetTextBlocked(QLineEdit* edit, const QString& text);

} // namespace qv2
