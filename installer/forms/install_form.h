// TInstallForm: the installer's wizard window. Three pages (install folder, file types, shortcuts) over the
// state and routines of SetupWizard; the controls keep the names and sizes the window was designed with.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QWidget>

#include "installer/setup/setup_wizard.h"

namespace qv2::setup {

class TInstallForm : public QWidget {
    Q_OBJECT
public:
    TInstallForm(SetupContext& context, SetupLanguage language, QWidget* parent = nullptr);

    // The creation steps that may end Setup: false when Setup.dat could not be read.
    bool start();
    SetupWizard& wizard() { return wizard_; }
    int page() const { return steps.currentIndex(); }

    QStackedWidget steps;
    QPushButton nextb;
    QPushButton prevb;
    QWidget pathp;
    QLabel pathl;
    QLineEdit patht;
    QPushButton browseb;
    QWidget extp;
    QListWidget ext;
    QWidget shortp;
    QCheckBox progc;
    QCheckBox startc;
    QCheckBox deskc;
    QLineEdit menut;
    QListWidget menul;
    QPushButton backb;
    QLabel extl;
    QLabel shortl;
    QLabel freel;
    QLabel neededl;
    QLabel logo;
    QWidget p;

signals:
    void finished(); // the install completed: Setup ends

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void pathtChange();
    void nextbClick();
    void prevbClick();
    void installbClick();
    void progcClick();
    void menulClick();
    void menulDblClick();
    void backbClick();
    void browsebClick();
    void showMenuFolders();
    void showPathState();
    void placeControls();
    void applyCaptions();

    SetupWizard wizard_;
};

} // namespace qv2::setup
