// The export dialog (`TBuildForm`): the file to export to, the quality (preset, frequency, format), gain,
// mixing method and summary choice, the tracks rendered, the range of order positions with a size estimate
// and a small transport, and the buttons Summary, Reset, Help, Export, Close and Cancel. Modal; its result
// is 6 (export now), 7 (closed, the settings kept) or 0 (cancelled). Made at start-up, lives until exit.
#pragma once

#include <QString>
#include <vector>

#include "ui/windows/export/logic/export_choices.h"
#include "ui/windows/export/logic/export_range.h"
#include "ui/windows/modal_dialog.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolBar;

namespace qv2 {

class TSummaryForm;
class UpDown;

class TBuildForm final : public ModalDialogBase {
    Q_OBJECT
public:
    static constexpr int HelpContextExport = 62;

    // summary: the summary dialog its Summary button shows (may be null).
    TBuildForm(QWidget* mainWindow, TSummaryForm* summary);

    // The tool bar's buttons flat or raised (Display[5]) with the icons of the colour set.
    void ApplyToolbarStyle();

    // ---- The controls, for tests and the screenshot tool ----
    QLineEdit& fileEdit() const { return *wavefile_; }
    QPushButton& browseButton() const { return *browseb_; }
    QComboBox& presetBox() const { return *presetc_; }
    QComboBox& frequencyBox() const { return *frequencyc_; }
    QComboBox& formatBox() const { return *formatc_; }
    QLineEdit& gainEdit() const { return *gaint_; }
    QComboBox& mixingBox() const { return *mixc_; }
    QCheckBox& summaryCheck() const { return *infoc_; }
    QListWidget& trackList() const { return *trackl_; }
    QMenu& trackMenu() const { return *trackMenu_; }
    QLineEdit& fromEdit() const { return *fromt_; }
    QLineEdit& toEdit() const { return *tot_; }
    UpDown& fromUpDown() const { return *froms_; }
    UpDown& toUpDown() const { return *tos_; }
    QRadioButton& rangeButton(RangeChoice choice) const;
    QPlainTextEdit& sizeMemo() const { return *sizet_; }
    QToolBar& toolBar() const { return *tools_; }
    QPushButton& summaryButton() const { return *summaryb_; }
    QPushButton& resetButton() const { return *resetb_; }
    QPushButton& helpButton() const { return *helpb_; }
    QPushButton& exportButton() const { return *exportb_; }
    QPushButton& closeButton() const { return *closeb_; }
    QPushButton& cancelButton() const { return *cancelb_; }

    // The buttons' handlers (also what a click runs).
    void Browse();
    void Reset();
    void CloseKeeping();
    void Export();
    void ShowSummary();
    // The track popup's items: 0 select all, 1 select nothing, 2 invert, 3 active tracks.
    void TrackMenuItem(int item);
    // The tool bar: 0 play, 1 stop, 2 previous position, 3 next position.
    void ToolButton(int button);

protected:
    void Loading() override;

private:
    void build();
    QWidget* buildQuality();
    QWidget* buildOptions();
    QWidget* buildTracks();
    QWidget* buildPositions();
    void buildButtons(QHBoxLayout& row);
    void connectHandlers();

    // Handlers.
    void presetChosen(int preset);
    void derivePreset();
    void showEstimate();
    void positionTyped(PositionEdit edit);
    void upDownClicked();
    void rangeChosen(RangeChoice choice);
    void fileChanged(const QString& text);
    void setRange(const PositionRange& range);
    void showGain();
    void showFrequency(u32 rate);
    void showFormat(int line);
    ExportChoices choices() const;

    TSummaryForm* summary_;
    std::vector<ExportMixingLine> mixingLines_;
    std::vector<ExportTrackEntry> trackEntries_;

    QLabel* fileLabel_ = nullptr;
    QLineEdit* wavefile_ = nullptr;
    QPushButton* browseb_ = nullptr;
    QComboBox* presetc_ = nullptr;
    QComboBox* frequencyc_ = nullptr;
    QComboBox* formatc_ = nullptr;
    QLabel* gainLabel_ = nullptr;
    QLineEdit* gaint_ = nullptr;
    UpDown* gains_ = nullptr;
    QComboBox* mixc_ = nullptr;
    QCheckBox* infoc_ = nullptr;
    QListWidget* trackl_ = nullptr;
    QMenu* trackMenu_ = nullptr;
    QLineEdit* fromt_ = nullptr;
    QLineEdit* tot_ = nullptr;
    UpDown* froms_ = nullptr;
    UpDown* tos_ = nullptr;
    QButtonGroup* ranges_ = nullptr;
    QLabel* sizeLabel_ = nullptr;
    QPlainTextEdit* sizet_ = nullptr;
    QToolBar* tools_ = nullptr;
    QPushButton* summaryb_ = nullptr;
    QPushButton* resetb_ = nullptr;
    QPushButton* helpb_ = nullptr;
    QPushButton* exportb_ = nullptr;
    QPushButton* closeb_ = nullptr;
    QPushButton* cancelb_ = nullptr;
};

} // namespace qv2
