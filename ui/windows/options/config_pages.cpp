// The options dialog's pages and buttons: the controls, their captions in the interface language, their
// ranges.
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <array>

#include "core/audio_settings.h"
#include "core/config_colors.h"
#include "core/config_state.h"
#include "ui/main/panels/instrument_panels.h"
#include "ui/main/widgets/piano_view.h"
#include "ui/windows/options/color_swatch.h"
#include "ui/windows/options/config_form.h"
#include "ui/windows/options/config_texts.h"
#include "ui/windows/shared/logic/export_quality.h"

namespace qv2 {
namespace {

// Widgets made here with new are owned by their parent widget or layout (Qt's parent ownership).

QCheckBox* Box(const QString& caption, QWidget* parent) {
    return new QCheckBox(caption, parent);
}

// Builds a spin box whose range also limits values set by code: `setValue` outside min to max is
// clamped silently, so the box can show something other than the number it was given. The step
// applies to the arrows and the wheel only. A typed value between two steps is kept as it is.
QSpinBox* Spin(int min, int max, int step, QWidget* parent) {
    auto* spin = new QSpinBox(parent);
    spin->setRange(min, max);
    spin->setSingleStep(step);
    return spin;
}

// The selected line and the ticked lines are independent here: single selection only marks the
// current line, while each line carries its own check state, set up by `AddCheckLine`.
QListWidget* CheckList(QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// Passing the list to the item's constructor appends the line and hands the item to the list, so
// lines stand in the order of the calls and must not be deleted separately.
void AddCheckLine(QListWidget& list, const QString& caption) {
    auto* item = new QListWidgetItem(caption, &list);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    // This is more than a starting value: Qt draws a check box only for an item that has a check
    // state, so without this call the line would show no box despite its checkable flag.
    item->setCheckState(Qt::Unchecked);
}

// A list of about `lines` lines.
void FitLines(QListWidget& list, int lines) {
    // An empty list answers -1 for the height of row 0, and several lists are sized here before
    // they have any lines, so the font height plus 4 is the fallback. With a 16-pixel font, a
    // 1-pixel frame and 4 lines, an empty list gets max(-1, 20) * 4 + 2 + 2 = 84 pixels. The
    // height is fixed once; further lines scroll.
    const int row = std::max(list.sizeHintForRow(0), list.fontMetrics().height() + 4);
    list.setFixedHeight(row * lines + 2 * list.frameWidth() + 2);
}

} // namespace

// Like the other page builders, needs `pages_` to exist already, since it becomes the page's
// parent. The page is only returned, not added to the tabs, and the controls are left without the
// user's settings.
QWidget* TConfigForm::BuildGeneralPage() {
    auto* page = new QWidget(pages_);
    auto* layout = new QVBoxLayout(page);
    // The literal is cut in two because a hex escape swallows every hex digit that follows it:
    // written in one piece, the "f" of "faut" would become part of the escape. Keep the cut
    // wherever an escaped letter is followed by 0-9 or a-f; before other letters, as in
    // "fen\xc3\xaatres", none is needed.
    auto* paths = new QGroupBox(Tr("Chemins par d\xc3\xa9"
                                   "faut",
                                   "Default paths"),
                                page);
    auto* grid = new QGridLayout(paths);
    const std::array<QString, 3> captions{QStringLiteral("Modules :"), Tr("Echantillons :", "Samples :"),
                                          QStringLiteral("Instruments :")};
    // The loop index is also the index taken by `Folder` and `BrowseButton`: 0 modules, 1 samples,
    // 2 instruments. Reordering the captions alone would put the wrong label beside a field.
    for (int i = 0; i < 3; ++i) {
        const auto n = static_cast<std::size_t>(i);
        grid->addWidget(new QLabel(captions[n], paths), i, 0);
        folders_[n] = new QLineEdit(paths);
        grid->addWidget(folders_[n], i, 1);
        browse_[n] = new QPushButton(Tr("Parcourir...", "Browse..."), paths);
        grid->addWidget(browse_[n], i, 2);
    }
    layout->addWidget(paths);
    auto* optionsGroup = new QGroupBox(QStringLiteral("Options"), page);
    auto* optionsLayout = new QVBoxLayout(optionsGroup);
    options_ = CheckList(optionsGroup);
    // One line for each entry of `OptionTexts`, in table order, so a line's row number equals its
    // index in the table.
    for (const OptionText& t : OptionTexts) AddCheckLine(*options_, Tr(t.french, t.english));
    optionsLayout->addWidget(options_);
    // The stretch factor gives this group the page's spare height, so the options list grows with
    // the dialog while the paths above and the row below keep theirs.
    layout->addWidget(optionsGroup, 1);
    // This layout starts without a parent; `addLayout` below attaches it to the page. Its widgets
    // therefore name `page` as their parent themselves.
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(Tr("Fichiers r\xc3\xa9"
                                    "cents :",
                                    "Recent files :"),
                                 page));
    recent_ = Spin(MinRecentFiles, MaxRecentFiles, 1, page);
    bottom->addWidget(recent_);
    bottom->addStretch(1);
    windowsb_ = new QPushButton(Tr("Configuration des fen\xc3\xaatres", "Windows configuration"), page);
    bottom->addWidget(windowsb_);
    layout->addLayout(bottom);
    return page;
}

// Lays the audio controls out on a grid of five columns: two pairs (0-1 and 2-3) and an empty
// fifth one for spare width. The device list and the mixing box get no lines here, so they must be
// filled before they can show a choice.
QWidget* TConfigForm::BuildAudioPage() {
    auto* page = new QWidget(pages_);
    auto* layout = new QVBoxLayout(page);
    auto* deviceGroup = new QGroupBox(Tr("P\xc3\xa9rif\xc3\xa9rique", "Device"), page);
    auto* deviceLayout = new QVBoxLayout(deviceGroup);
    devices_ = new QListWidget(deviceGroup);
    devices_->setIconSize(QSize(16, 16));
    FitLines(*devices_, 4);
    deviceLayout->addWidget(devices_);
    layout->addWidget(deviceGroup);

    auto* grid = new QGridLayout;
    bits16_ = Box(QStringLiteral("16 bits"), page);
    stereo_ = Box(Tr("St\xc3\xa9r\xc3\xa9o", "Stereo"), page);
    grid->addWidget(bits16_, 0, 0);
    grid->addWidget(stereo_, 0, 1);
    grid->addWidget(new QLabel(Tr("Fr\xc3\xa9quence :", "Frequency :"), page), 0, 2);
    frequency_ = new QComboBox(page);
    // Editable, so a frequency that is not among the lines can be typed. Code that reads the box
    // has to go by its text, as the current index need not match what was typed.
    frequency_->setEditable(true);
    for (const FrequencyLine& line : AudioFrequencyLines)
        frequency_->addItem(QString::fromUtf8(line.caption));
    // By default, pressing Enter in an editable combo box adds the typed text as a new line.
    // Without this setting the lines would no longer correspond one to one with
    // `AudioFrequencyLines`.
    frequency_->setInsertPolicy(QComboBox::NoInsert);
    frequency_->setMinimumContentsLength(10);
    // Together with the minimum length of 10 characters this fixes the width hint, so a long
    // caption in the list cannot widen the whole grid column.
    frequency_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    grid->addWidget(frequency_, 0, 3, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Buffers :"), page), 1, 0);
    buffers_ = Spin(MinWaveBuffers, MaxWaveBuffers, 1, page);
    grid->addWidget(buffers_, 1, 1);
    grid->addWidget(new QLabel(Tr("Taille :", "Size :"), page), 1, 2);
    size_ = Spin(MinBufferLengthMs, MaxBufferLengthMs, BufferLengthStep, page);
    // The suffix is display only: `value()` still gives the plain number of milliseconds.
    size_->setSuffix(QStringLiteral(" ms"));
    grid->addWidget(size_, 1, 3, Qt::AlignLeft);
    callback_ = Box(Tr("Utiliser le Callback", "Use Callback"), page);
    callbackNote_ =
        new QLabel(Tr("(Non-recommand\xc3\xa9 sous Windows 95)", "(Not recommended under Windows 95)"), page);
    grid->addWidget(callback_, 2, 0, 1, 2);
    grid->addWidget(callbackNote_, 2, 2, 1, 2);
    minDelay_ = Box(Tr("D\xc3\xa9lai minimum", "Minimum delay"), page);
    accurate_ = Box(Tr("P\xc3\xa9rif\xc3\xa9rique pr\xc3\xa9"
                       "cis",
                       "Accurate device"),
                    page);
    grid->addWidget(minDelay_, 3, 0, 1, 2);
    grid->addWidget(accurate_, 3, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Gain :"), page), 4, 0);
    gain_ = Spin(0, MaxGain, 1, page);
    grid->addWidget(gain_, 4, 1);
    lowerAuto_ = Box(Tr("R\xc3\xa9"
                        "duire automatiquement",
                        "Lower automatically"),
                     page);
    grid->addWidget(lowerAuto_, 4, 2, 1, 2);
    mixing_ = new QComboBox(page);
    // Spans all five columns, so the box can use the spare width of column 4 for long method
    // names.
    grid->addWidget(mixing_, 5, 0, 1, 5);
    polyphony_ = Box(Tr("Polyphonie", "Polyphony"), page);
    trackEffects_ = Box(Tr("Effets de piste", "Track effects"), page);
    ramping_ = Box(QStringLiteral("Volume ramping"), page);
    hqFilters_ = Box(QStringLiteral("HQ Filters"), page);
    grid->addWidget(polyphony_, 6, 0, 1, 2);
    grid->addWidget(trackEffects_, 6, 2, 1, 2);
    grid->addWidget(ramping_, 7, 0, 1, 2);
    grid->addWidget(hqFilters_, 7, 2, 1, 2);
    // Column 4 alone takes the extra width, which keeps the labels and controls of columns 0 to 3
    // close together when the dialog is wide.
    grid->setColumnStretch(4, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
    return page;
}

// Builds the input port list, which stays empty here, and the function key table, which gets its
// function names here but no keys.
QWidget* TConfigForm::BuildMidiPage() {
    auto* page = new QWidget(pages_);
    auto* layout = new QVBoxLayout(page);
    auto* deviceGroup = new QGroupBox(Tr("P\xc3\xa9rif\xc3\xa9rique", "Device"), page);
    auto* deviceLayout = new QVBoxLayout(deviceGroup);
    deviceLayout->addWidget(new QLabel(Tr("Entr\xc3\xa9"
                                          "e :",
                                          "Input :"),
                                       deviceGroup));
    midiPorts_ = new QListWidget(deviceGroup);
    midiPorts_->setIconSize(QSize(16, 16));
    FitLines(*midiPorts_, 4);
    deviceLayout->addWidget(midiPorts_);
    velocity_ = Box(Tr("Enregistrer la v\xc3\xa9locit\xc3\xa9", "Record velocity"), deviceGroup);
    releases_ = Box(Tr("Enregistrer les relachements", "Record key releases"), deviceGroup);
    deviceLayout->addWidget(velocity_);
    deviceLayout->addWidget(releases_);
    layout->addWidget(deviceGroup);
    auto* keysGroup = new QGroupBox(Tr("Touches de fonctions", "Function keys"), page);
    auto* keysLayout = new QVBoxLayout(keysGroup);
    functionKeys_ = new QTreeWidget(keysGroup);
    functionKeys_->setColumnCount(2);
    functionKeys_->setHeaderLabels({Tr("Fonction", "Function"), Tr("Touche", "Key")});
    functionKeys_->setRootIsDecorated(false);
    // Lets the tree measure a single row and use that height for the rest, which holds only while
    // every row has the same height.
    functionKeys_->setUniformRowHeights(true);
    // Creating an item with the tree as parent appends it, so row n is entry n of
    // `FunctionKeyTexts`. The second column starts empty and is the place for the key's name.
    for (const OptionText& t : FunctionKeyTexts)
        new QTreeWidgetItem(functionKeys_, QStringList{Tr(t.french, t.english), QString()});
    // The sections must exist before their resize mode can be set, so the column count comes
    // first. The function names take the spare width; a tree's last section stretches by default,
    // so the next line turns that off or the key column would compete for it.
    functionKeys_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    functionKeys_->header()->setStretchLastSection(false);
    keysLayout->addWidget(functionKeys_);
    auto* hint = new QLabel(Tr("Pour changer une touche de fonction, pressez une touche de votre clavier.",
                               "To change a function key, press a key of your keyboard."),
                            keysGroup);
    // Without wrapping, the full sentence on one line would set the minimum width of the page.
    hint->setWordWrap(true);
    keysLayout->addWidget(hint);
    layout->addWidget(keysGroup, 1);
    return page;
}

// Preset and format lines follow the order of `QualityPresets` and `ExportFormatLines`, so a combo
// index is also a table index. The mixing box is left without lines.
QWidget* TConfigForm::BuildExportPage() {
    auto* page = new QWidget(pages_);
    auto* layout = new QVBoxLayout(page);
    auto* group = new QGroupBox(Tr("Options par d\xc3\xa9"
                                   "faut",
                                   "Default options"),
                                page);
    auto* form = new QFormLayout(group);
    preset_ = new QComboBox(group);
    for (const QualityPreset& p : QualityPresets) preset_->addItem(Tr(p.french, p.caption));
    exportFormat_ = new QComboBox(group);
    for (const ExportFormatLine& f : ExportFormatLines) exportFormat_->addItem(Tr(f.french, f.caption));
    exportFrequency_ = new QComboBox(group);
    exportFrequency_->setEditable(true);
    exportFrequency_->setInsertPolicy(QComboBox::NoInsert);
    for (const FrequencyLine& line : ExportFrequencyLines)
        exportFrequency_->addItem(QString::fromUtf8(line.caption));
    exportMixing_ = new QComboBox(group);
    // `addRow` with a text makes the label itself and ties it to the field, so the letter after
    // "&" becomes a shortcut into that field: Alt+M in "For&mat :" moves to the format box.
    form->addRow(QStringLiteral("&Preset:"), preset_);
    form->addRow(QStringLiteral("For&mat :"), exportFormat_);
    form->addRow(QStringLiteral("&Frequ. :"), exportFrequency_);
    // An empty text makes no label but still places the control in the field column, lined up with
    // the boxes above.
    form->addRow(QString(), exportMixing_);
    exportPolyphony_ = Box(Tr("Polyphonie", "Polyphony"), group);
    exportTrackEffects_ = Box(Tr("Effets de piste", "Track effects"), group);
    form->addRow(QString(), exportPolyphony_);
    form->addRow(QString(), exportTrackEffects_);
    layout->addWidget(group);
    layout->addStretch(1);
    return page;
}

// Makes one grid row for each entry of `SwatchRows`: the label in column 0 and up to two swatches
// in columns 1 and 2.
QWidget* TConfigForm::BuildColorsGroup(QWidget* parent) {
    auto* group = new QGroupBox(parent);
    auto* grid = new QGridLayout(group);
    grid->setHorizontalSpacing(6);
    for (std::size_t i = 0; i < SwatchRows.size(); ++i) {
        const SwatchRow& row = SwatchRows[i];
        auto* label = new QLabel(Tr(row.french, row.english), group);
        // Keeps the label of the row that starts with the low meter colour, so that its caption
        // can be reached later. It stays null if no row starts with that colour.
        if (row.colors[0] == ColMeterLow) gradientLabel_ = label;
        const int r = static_cast<int>(i);
        grid->addWidget(label, r, 0);
        for (int k = 0; k < 2; ++k) {
            const int c = row.colors[static_cast<std::size_t>(k)];
            // A negative entry means the row has no swatch in that place. A row with colours {5,
            // -1} gets a single swatch in column 1, stored as `swatches_[5]`.
            if (c < 0) continue;
            auto* swatch = new ColorSwatch(c, group);
            swatch->onChoose = [this](int color) { ChooseColor(color); };
            swatch->onCopy = [this](int color) { CopyColor(color); };
            swatch->onPaste = [this](int color) { PasteColor(color); };
            // Indexed by colour number, not by row, so a colour that appears in no row keeps a
            // null pointer here.
            swatches_[static_cast<std::size_t>(c)] = swatch;
            grid->addWidget(swatch, r, 1 + k);
        }
    }
    grid->setColumnStretch(3, 1);
    return group;
}

QWidget* TConfigForm::BuildDisplayPage() {
    auto* page = new QWidget(pages_);
    auto* layout = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    fonts_ = new QListWidget(page);
    fonts_->setIconSize(QSize(148, 12));
    FitLines(*fonts_, 7);
    left->addWidget(fonts_);
    display_ = CheckList(page);
    for (const OptionText& t : DisplayTexts) AddCheckLine(*display_, Tr(t.french, t.english));
    // Sized after its lines were added, so the height comes from a real row with its check box.
    // The font list above is still empty at its own call and uses the font height instead.
    FitLines(*display_, DisplayLines);
    left->addWidget(display_);
    left->addStretch(1);
    // Only the left column has a stretch factor, so extra width goes to the fonts and display
    // options while the right column keeps its natural width.
    layout->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    auto* top = new QHBoxLayout;
    top->addWidget(BuildColorsGroup(page));
    auto* meterGroup = new QGroupBox(Tr("Vu-m\xc3\xa8tres", "Vu-meters"), page);
    auto* meterLayout = new QVBoxLayout(meterGroup);
    meters_ = new QListWidget(meterGroup);
    meters_->setIconSize(QSize(MeterPictureWidth, MeterStripWidth));
    meters_->setFixedWidth(MeterPictureWidth + 36);
    FitLines(*meters_, MeterStyleCount);
    meterLayout->addWidget(meters_);
    meterLayout->addStretch(1);
    top->addWidget(meterGroup);
    right->addLayout(top);

    auto* schemeGroup = new QGroupBox(Tr("Mod\xc3\xa8le de couleur", "Color scheme"), page);
    auto* schemeLayout = new QGridLayout(schemeGroup);
    schemes_ = new QComboBox(schemeGroup);
    schemes_->setMinimumWidth(160);
    saveScheme_ = new QPushButton(Tr("Enregistrer sous...", "Save as..."), schemeGroup);
    deleteScheme_ = new QPushButton(Tr("Supprimer", "Delete"), schemeGroup);
    installColors_ =
        new QPushButton(Tr("Installer les couleurs Quorvalind", "Install Quorvalind colors"), schemeGroup);
    schemeLayout->addWidget(schemes_, 0, 0, 1, 2);
    schemeLayout->addWidget(saveScheme_, 1, 0);
    schemeLayout->addWidget(deleteScheme_, 1, 1);
    schemeLayout->addWidget(installColors_, 2, 0, 1, 2);
    right->addWidget(schemeGroup);

    auto* keyboardGroup = new QGroupBox(Tr("Clavier", "Keyboard"), page);
    keyboardGroup_ = keyboardGroup;
    auto* keyboardLayout = new QHBoxLayout(keyboardGroup);
    constexpr int PianoOctaves = 4;
    piano_ = new PianoView(DefaultPianoPictures(), PianoOctaves * PianoOctaveWidth + 1, keyboardGroup);
    // The on-screen keyboard serves as a colour picker here: a pressed key goes to
    // `ChooseKeyColor` with its note number.
    piano_->keyboard().OnNoteOn = [this](int note) { ChooseKeyColor(note); };
    keyboardLayout->addWidget(piano_);
    keyboardLayout->addStretch(1);
    right->addWidget(keyboardGroup);
    right->addStretch(1);
    layout->addLayout(right);
    return page;
}

// Appends the button row to the dialog's own layout, so that layout must exist already, and the
// row lands below whatever has been added by then.
void TConfigForm::BuildButtons() {
    auto* row = new QHBoxLayout;
    loadb_ = new QPushButton(Tr("Charger", "Load"), this);
    saveb_ = new QPushButton(Tr("Sauver", "Save"), this);
    helpb_ = new QPushButton(Tr("&Aide", "&Help"), this);
    okb_ = new QPushButton(QStringLiteral("OK"), this);
    cancelb_ = new QPushButton(Tr("Annuler", "Cancel"), this);
    applyb_ = new QPushButton(Tr("A&ppliquer", "&Apply"), this);
    for (QPushButton* b : {loadb_, saveb_, helpb_}) {
        // A Qt dialog's auto-default button takes the Enter key while it has the focus. With this
        // off for the whole row, Enter goes to OK, the default button set below, even when Cancel
        // or Load has the focus.
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    row->addStretch(1);
    for (QPushButton* b : {okb_, cancelb_, applyb_}) {
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    okb_->setDefault(true);
    // The cast is unchecked: the dialog's layout has to be a `QVBoxLayout`, and changing its type
    // means changing this line too.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

} // namespace qv2
