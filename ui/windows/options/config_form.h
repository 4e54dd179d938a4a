// The options dialog (`TConfigForm`): every setting of the configuration on five pages (General, Audio, MIDI,
// Wave Export, Display), with Load, Save, Help, OK, Cancel and Apply. It shows the settings each time it is
// opened and stores them only at Apply, OK (when something changed) and Save; what Apply does is decided by
// the Qt-free plan of logic/apply_plan.h.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <array>
#include <vector>

#include "ui/windows/modal_dialog.h"
#include "ui/windows/options/logic/apply_plan.h"
#include "ui/windows/options/logic/options_record.h"
#include "ui/windows/shared/logic/vu_gradient.h"

namespace qv2 {

class ColorSwatch;
class PianoView;
class TQV2Form;

class TConfigForm final : public ModalDialogBase {
    Q_OBJECT
public:
    enum Page { GeneralPage, AudioPage, MidiPage, ExportPage, DisplayPage };

    explicit TConfigForm(QWidget* mainWindow);
    ~TConfigForm() override;

    // ---- The controls (tests and screenshots reach them) ----
    QTabWidget& Pages() { return *pages_; }
    QWidget& PageWidget(Page page) { return *pageWidgets_[page]; }
    void ShowPage(Page page);
    QPushButton& ApplyButton() { return *applyb_; }
    QPushButton& OkButton() { return *okb_; }
    QPushButton& CancelButton() { return *cancelb_; }
    QPushButton& LoadButton() { return *loadb_; }
    QPushButton& SaveButton() { return *saveb_; }
    QLineEdit& Folder(int i) { return *folders_[static_cast<std::size_t>(i)]; }
    QPushButton& BrowseButton(int i) { return *browse_[static_cast<std::size_t>(i)]; }
    QListWidget& OptionList() { return *options_; }
    QSpinBox& RecentFiles() { return *recent_; }
    QPushButton& WindowsButton() { return *windowsb_; }
    QListWidget& DeviceList() { return *devices_; }
    QCheckBox& Bits16() { return *bits16_; }
    QCheckBox& Stereo() { return *stereo_; }
    QComboBox& Frequency() { return *frequency_; }
    QSpinBox& Buffers() { return *buffers_; }
    QSpinBox& BufferSize() { return *size_; }
    QCheckBox& Callback() { return *callback_; }
    QCheckBox& MinimumDelay() { return *minDelay_; }
    QCheckBox& AccurateDevice() { return *accurate_; }
    QSpinBox& Gain() { return *gain_; }
    QCheckBox& LowerAutomatically() { return *lowerAuto_; }
    QComboBox& MixingMethod() { return *mixing_; }
    QCheckBox& Polyphony() { return *polyphony_; }
    QCheckBox& TrackEffects() { return *trackEffects_; }
    QCheckBox& Ramping() { return *ramping_; }
    QCheckBox& HqFilters() { return *hqFilters_; }
    QListWidget& MidiList() { return *midiPorts_; }
    QCheckBox& RecordVelocity() { return *velocity_; }
    QCheckBox& RecordKeyReleases() { return *releases_; }
    QTreeWidget& FunctionKeys() { return *functionKeys_; }
    QComboBox& Preset() { return *preset_; }
    QComboBox& ExportFormat() { return *exportFormat_; }
    QComboBox& ExportFrequency() { return *exportFrequency_; }
    QComboBox& ExportMixing() { return *exportMixing_; }
    QCheckBox& ExportPolyphony() { return *exportPolyphony_; }
    QCheckBox& ExportTrackEffects() { return *exportTrackEffects_; }
    QListWidget& FontList() { return *fonts_; }
    QListWidget& DisplayList() { return *display_; }
    ColorSwatch& Swatch(int color);
    QComboBox& Schemes() { return *schemes_; }
    QPushButton& SaveSchemeButton() { return *saveScheme_; }
    QPushButton& DeleteSchemeButton() { return *deleteScheme_; }
    QPushButton& InstallColorsButton() { return *installColors_; }
    QListWidget& MeterList() { return *meters_; }
    QWidget& KeyboardGroup() { return *keyboardGroup_; }
    PianoView& Piano() { return *piano_; }

    // The working colours and the dialog's own meter picture.
    const std::array<TColor, NumColors>& WorkingColors() const { return colors_; }
    const MeterPicture& Meters() const { return meter_; }
    // What the controls hold, and what they showed when the dialog opened (or at the last Apply).
    OptionsRecord Edited() const;
    const OptionsRecord& Shown() const { return shown_; }

    // ---- The commands ----
    void Apply();
    void Load();
    void Save();
    // A key played on the MIDI keyboard while the dialog is active: the selected function key takes it.
    void MidiKey(int key);
    // The mixer lowered the gain: the gain control shows it.
    void ShowLoweredGain();
    // A swatch's colour chosen, copied or pasted; a piano key's colour chosen.
    void ChooseColor(int color);
    void CopyColor(int color);
    void PasteColor(int color);
    void ChooseKeyColor(int note);
    // The colour-scheme commands.
    void SchemeChosen(int comboIndex);
    void SaveSchemeAs();
    void DeleteSchemeNamed();
    void InstallColors();

protected:
    void Loading() override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Page builders (config_pages.cpp).
    QWidget* BuildGeneralPage();
    QWidget* BuildAudioPage();
    QWidget* BuildMidiPage();
    QWidget* BuildExportPage();
    QWidget* BuildDisplayPage();
    QWidget* BuildColorsGroup(QWidget* parent);
    void BuildButtons();
    void ApplyCaptions();
    void ConnectChanges();

    // Filling (config_form.cpp).
    void FillDeviceLists();
    void FillMixingMethods();
    void FillFonts();
    void FillMeterStyles();
    void FillSchemes(int selectRecord);
    void ShowRecord(const OptionsRecord& r);
    void ShowFunctionKeys();
    void UpdateAudioEnabling();
    void ExportFormatOrRateEdited();
    void PresetChosen(int preset);
    void Changed();
    void ApplyChanges(u8 extra);
    void WorkingColorsChanged(bool meterColors);
    void RebuildKeyPictures();
    void RefreshWindows(u8 changes);
    TQV2Form* Form() const;

    QTabWidget* pages_ = nullptr;
    std::array<QWidget*, 5> pageWidgets_{};
    QPushButton* loadb_ = nullptr;
    QPushButton* saveb_ = nullptr;
    QPushButton* helpb_ = nullptr;
    QPushButton* okb_ = nullptr;
    QPushButton* cancelb_ = nullptr;
    QPushButton* applyb_ = nullptr;
    // General
    std::array<QLineEdit*, 3> folders_{};
    std::array<QPushButton*, 3> browse_{};
    QListWidget* options_ = nullptr;
    QSpinBox* recent_ = nullptr;
    QPushButton* windowsb_ = nullptr;
    // Audio
    QListWidget* devices_ = nullptr;
    QCheckBox* bits16_ = nullptr;
    QCheckBox* stereo_ = nullptr;
    QComboBox* frequency_ = nullptr;
    QSpinBox* buffers_ = nullptr;
    QSpinBox* size_ = nullptr;
    QCheckBox* callback_ = nullptr;
    QLabel* callbackNote_ = nullptr;
    QCheckBox* minDelay_ = nullptr;
    QCheckBox* accurate_ = nullptr;
    QSpinBox* gain_ = nullptr;
    QCheckBox* lowerAuto_ = nullptr;
    QComboBox* mixing_ = nullptr;
    QCheckBox* polyphony_ = nullptr;
    QCheckBox* trackEffects_ = nullptr;
    QCheckBox* ramping_ = nullptr;
    QCheckBox* hqFilters_ = nullptr;
    // MIDI
    QListWidget* midiPorts_ = nullptr;
    QCheckBox* velocity_ = nullptr;
    QCheckBox* releases_ = nullptr;
    QTreeWidget* functionKeys_ = nullptr;
    // Wave Export
    QComboBox* preset_ = nullptr;
    QComboBox* exportFormat_ = nullptr;
    QComboBox* exportFrequency_ = nullptr;
    QComboBox* exportMixing_ = nullptr;
    QCheckBox* exportPolyphony_ = nullptr;
    QCheckBox* exportTrackEffects_ = nullptr;
    // Display
    QListWidget* fonts_ = nullptr;
    QListWidget* display_ = nullptr;
    std::array<ColorSwatch*, NumColors> swatches_{};
    QLabel* gradientLabel_ = nullptr;
    QComboBox* schemes_ = nullptr;
    QPushButton* saveScheme_ = nullptr;
    QPushButton* deleteScheme_ = nullptr;
    QPushButton* installColors_ = nullptr;
    QListWidget* meters_ = nullptr;
    QWidget* keyboardGroup_ = nullptr;
    PianoView* piano_ = nullptr;

    // The lines the lists show (read again at each opening).
    std::vector<DeviceLine> deviceLines_;
    std::vector<std::string> midiLines_;
    std::vector<int> mixingLines_;       // MixingMethods index of each line of the audio list
    std::vector<int> exportMixingLines_; // ... of the export list
    std::vector<int> fontLines_;         // the font of each line

    std::array<TColor, NumColors> colors_{};
    TColor colorClipboard_ = 0;
    MeterPicture meter_;
    OptionsRecord shown_;
    bool loading_ = false;
};

// The program's own system colours ("Install Quorvalind colors") as the application's palette, and that
// palette installed for this run (menus and scroll bars through their class palettes). Nothing is stored.
QPalette QuorvalindPalette();
void InstallQuorvalindPalette();

// Made with the windows (after the recorder), freed with them; the main window's Configuration command, the
// captured MIDI keys and the mixer's lowered gain reach it through the tool-window entry. OptionsDialogActive
// is true exactly while it is the active window.
void MakeConfigForm(QWidget& mainWindow);
void DestroyConfigForm();
TConfigForm* ConfigForm();

} // namespace qv2
