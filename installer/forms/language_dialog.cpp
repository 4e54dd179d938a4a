/*
 * Asks for the installer's language with two radio buttons and an OK button that accepts the
 * dialog. language() reads the buttons directly, so it gives an answer even if the dialog was not
 * accepted.
 */
#include "installer/forms/language_dialog.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace qv2::setup {

TLanguage::TLanguage(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      english(QStringLiteral("English")), french(QStringLiteral("Français")), okb(QStringLiteral("OK")) {
    setWindowTitle(QStringLiteral("Language"));
    setModal(true);
    english.setChecked(true);
    okb.setDefault(true);
    auto layout = std::make_unique<QVBoxLayout>();
    layout->addWidget(&english);
    layout->addWidget(&french);
    layout->addWidget(&okb, 0, Qt::AlignHCenter);
    setLayout(layout.release());
    connect(&okb, &QPushButton::clicked, this, &QDialog::accept);
    // Needs the layout in place for the size hint. The width is at least 180, while the 0 leaves
    // the height as hinted.
    setFixedSize(sizeHint().expandedTo(QSize(180, 0)));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

SetupLanguage TLanguage::language() const {
    return french.isChecked() ? SetupLanguage::French : SetupLanguage::English;
}

} // namespace qv2::setup
