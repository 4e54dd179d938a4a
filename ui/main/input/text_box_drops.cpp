/*
 * Watches the application's events and switches drops off on line edits and text edits as each one
 * is polished. The filter only changes the widget and lets the event go on.
 */
#include "ui/main/input/text_box_drops.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace qv2 {
namespace {

QAbstractScrollArea* TextEditOf(QWidget& widget) {
    if (auto* plain = qobject_cast<QPlainTextEdit*>(&widget)) return plain;
    if (auto* rich = qobject_cast<QTextEdit*>(&widget)) return rich;
    return nullptr;
}

class TextBoxDrops final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Each widget is polished once, before it is first shown.
        if (event->type() != QEvent::Polish || !watched->isWidgetType()) return false;
        auto& widget = static_cast<QWidget&>(*watched);
        if (qobject_cast<QLineEdit*>(&widget) != nullptr) {
            widget.setAcceptDrops(false);
        } else if (QAbstractScrollArea* edit = TextEditOf(widget)) {
            edit->setAcceptDrops(false);
            // The viewport is a widget of its own that covers the text area and takes drops
            // itself, so it needs the setting too.
            edit->viewport()->setAcceptDrops(false);
        }
        return false;
    }
};

} // namespace

void RefuseDropsOnTextBoxes() {
    // A second call finds the pointer set and returns, so the filter is installed once.
    static TextBoxDrops* rule = nullptr;
    if (rule != nullptr) return;
    rule = new TextBoxDrops(qApp); // owned by the application
    qApp->installEventFilter(rule);
}

} // namespace qv2
