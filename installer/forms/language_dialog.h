// TLanguage: the first question of Setup, English or French.
#pragma once

#include <QDialog>
#include <QPushButton>
#include <QRadioButton>

#include "installer/setup/install_texts.h"

namespace qv2::setup {

class TLanguage : public QDialog {
    Q_OBJECT
public:
    explicit TLanguage(QWidget* parent = nullptr);

    // The language chosen when the dialog closed (English unless "Français" was checked).
    SetupLanguage language() const;

    QRadioButton english;
    QRadioButton french;
    QPushButton okb;
};

} // namespace qv2::setup
