// The options dialog's Display page: the pattern-font and meter-style pictures, the swatches of the working
// colours, the colour schemes, the key colours on the piano, and the program's own system colours.
#include <QApplication>
#include <QTimer>

#include "core/config.h"
#include "core/config_state.h"
#include "core/piano_keys.h"
#include "core/services.h"
#include "ui/main/color_of.h"
#include "ui/main/drawing/indexed_paint.h"
#include "ui/main/glyphs/pattern_fonts.h"
#include "ui/main/panels/instrument_panels.h"
#include "ui/main/widgets/piano_view.h"
#include "ui/windows/instrument_editor/key_pictures.h"
#include "ui/windows/options/color_swatch.h"
#include "ui/windows/options/config_form.h"
#include "ui/windows/options/logic/color_schemes.h"

namespace qv2 {
namespace {

constexpr int FontPictureWidth = 148;

// A picture for a list line, at the screen's integer factor so that its pixels stay sharp.
QPixmap CrispPixmap(const QImage& image, qreal ratio) {
    const int scale = IntegerScale(ratio);
    QPixmap pixmap =
        QPixmap::fromImage(image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

QImage FontPicture(const FontStrip& strip, TColor background, TColor text) {
    QImage image(FontPictureWidth, FontStripHeight, QImage::Format_RGB32);
    const QColor bg = QColorOf(background);
    const QColor fg = QColorOf(text);
    constexpr int MaxLevel = 7;
    for (int y = 0; y < FontStripHeight; ++y)
        for (int x = 0; x < FontPictureWidth; ++x) {
            const int level =
                strip[static_cast<std::size_t>(y) * FontStripWidth + static_cast<std::size_t>(x)];
            const auto mix = [level](int a, int b) { return a + (b - a) * level / MaxLevel; };
            image.setPixel(
                x, y, qRgb(mix(bg.red(), fg.red()), mix(bg.green(), fg.green()), mix(bg.blue(), fg.blue())));
        }
    return image;
}

QImage StripPicture(const MeterPicture& meter, int style) {
    QImage image(MeterPictureWidth, MeterStripWidth, QImage::Format_RGB32);
    for (int row = 0; row < MeterStripWidth; ++row)
        for (int i = 0; i < MeterPictureWidth; ++i) image.setPixel(i, row, meter.Lit(style, row, i));
    return image;
}

// Disabled text: a mid grey, readable on the black faces and windows (black would vanish on them).
constexpr TColor GrayText = 0x808080;

struct SystemColor {
    TColor color; // $00BBGGRR
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};
// The program's own system colours as the application's palette: the elements that have a role (the window
// manager's borders and captions have none).
constexpr SystemColor QuorvalindColors[] = {
    {0x000000, QPalette::All, QPalette::Window},          // button face
    {0x000000, QPalette::All, QPalette::Button},          // button face
    {0xFFFFFF, QPalette::All, QPalette::WindowText},      // button text
    {0xFFFFFF, QPalette::All, QPalette::ButtonText},      // button text
    {0x000000, QPalette::All, QPalette::Base},            // window
    {0xFFFFFF, QPalette::All, QPalette::Text},            // window text
    {0x800000, QPalette::All, QPalette::Highlight},       // highlight
    {0xFFFFFF, QPalette::All, QPalette::HighlightedText}, // highlight text
    {GrayText, QPalette::Disabled, QPalette::Text},       // gray text
    {GrayText, QPalette::Disabled, QPalette::WindowText}, // gray text
    {GrayText, QPalette::Disabled, QPalette::ButtonText}, // gray text
    {0x808080, QPalette::All, QPalette::Light},           // button highlight
    {0x505050, QPalette::All, QPalette::Midlight},        // 3-D light
    {0x484038, QPalette::All, QPalette::Dark},            // button shadow
    {0x403830, QPalette::All, QPalette::Shadow},          // 3-D dark shadow
    {0x000000, QPalette::All, QPalette::ToolTipBase},     // info background
    {0xC0FF00, QPalette::All, QPalette::ToolTipText},     // info text
};
constexpr TColor MenuColor = 0x000000;
constexpr TColor MenuTextColor = 0x60FF00;
constexpr TColor ScrollBarColor = 0x405030;

} // namespace

QPalette QuorvalindPalette() {
    QPalette palette = QApplication::palette();
    for (const SystemColor& c : QuorvalindColors) palette.setColor(c.group, c.role, QColorOf(c.color));
    return palette;
}

void InstallQuorvalindPalette() {
    const QPalette palette = QuorvalindPalette();
    QApplication::setPalette(palette);
    QPalette menus = palette;
    menus.setColor(QPalette::All, QPalette::Window, QColorOf(MenuColor));
    menus.setColor(QPalette::All, QPalette::WindowText, QColorOf(MenuTextColor));
    QApplication::setPalette(menus, "QMenu");
    QApplication::setPalette(menus, "QMenuBar");
    QPalette scrollBars = palette;
    scrollBars.setColor(QPalette::All, QPalette::Button, QColorOf(ScrollBarColor));
    QApplication::setPalette(scrollBars, "QScrollBar");
}

void TConfigForm::FillFonts() {
    fontLines_.clear();
    fonts_->clear();
    const qreal ratio = devicePixelRatioF();
    for (int slot = 0; slot < MaxPatternFonts; ++slot) {
        const FontStrip* strip = PatternFonts().strip(slot);
        if (strip == nullptr) continue;
        fontLines_.push_back(slot);
        const QImage picture = FontPicture(*strip, ColorTable[ColBackground], ColorTable[ColText]);
        new QListWidgetItem(QIcon(CrispPixmap(picture, ratio)), QString::number(slot),
                            fonts_); // owned by the list
    }
}

void TConfigForm::FillMeterStyles() {
    meters_->clear();
    // A screen of few colours offers no gradients.
    const int styles = ColorDepth < MinTrueColorDepth ? 2 : MeterStyleCount;
    for (int style = 0; style < styles; ++style)
        new QListWidgetItem(QString::number(style), meters_); // owned by the list
}

void TConfigForm::FillSchemes(int selectRecord) {
    const QSignalBlocker blocker(schemes_);
    schemes_->clear();
    for (const int record : UsedSchemes())
        schemes_->addItem(QString::fromStdString(SchemeName(record)), record);
    schemes_->setCurrentIndex(schemes_->findData(selectRecord));
}

void TConfigForm::WorkingColorsChanged(bool meterColors) {
    const bool gradient = meters_->currentRow() == GradientMeterStyle;
    for (ColorSwatch* swatch : swatches_) {
        if (swatch == nullptr) continue;
        swatch->SetValue(colors_[static_cast<std::size_t>(swatch->Color())]);
        const bool meter = swatch->Color() == ColMeterLow || swatch->Color() == ColMeterHigh;
        swatch->SetActive(!meter || gradient);
    }
    gradientLabel_->setEnabled(gradient);
    if (meterColors) BuildVuGradient(meter_, colors_[ColMeterLow], colors_[ColMeterHigh]);
    const qreal ratio = devicePixelRatioF();
    for (int style = 0; style < meters_->count(); ++style)
        meters_->item(style)->setIcon(QIcon(CrispPixmap(StripPicture(meter_, style), ratio)));
    Changed();
}

void TConfigForm::ChooseColor(int color) {
    const auto c = static_cast<std::size_t>(color);
    const std::optional<std::uint32_t> chosen = prompter().chooseColor(colors_[c]);
    if (!chosen) return;
    colors_[c] = *chosen & 0xFFFFFF;
    WorkingColorsChanged(color == ColMeterLow || color == ColMeterHigh);
}

void TConfigForm::CopyColor(int color) {
    colorClipboard_ = colors_[static_cast<std::size_t>(color)];
}

void TConfigForm::PasteColor(int color) {
    colors_[static_cast<std::size_t>(color)] = colorClipboard_;
    WorkingColorsChanged(color == ColMeterLow || color == ColMeterHigh);
}

void TConfigForm::ChooseKeyColor(int note) {
    // A black key edits colour 7, a white key colour 6: the colours that tint them in the key pictures. The
    // colour dialog opens once the piano's own mouse handling is over.
    const int color = IsBlackKey(note) ? ColKeyWhite : ColKeyBlack;
    QTimer::singleShot(0, this, [this, color] {
        piano_->keyboard().MouseUp();
        const auto c = static_cast<std::size_t>(color);
        const std::optional<std::uint32_t> chosen = prompter().chooseColor(colors_[c]);
        if (chosen) {
            colors_[c] = *chosen & 0xFFFFFF;
            Changed();
        } else {
            // Cancel puts both key colours back to the colour table's.
            colors_[ColKeyWhite] = ColorTable[ColKeyWhite];
            colors_[ColKeyBlack] = ColorTable[ColKeyBlack];
        }
        RebuildKeyPictures();
    });
}

void TConfigForm::RebuildKeyPictures() {
    piano_->setPictures(BuildKeyPictures(colors_[ColKeyBlack], colors_[ColKeyWhite]));
}

void TConfigForm::SchemeChosen(int comboIndex) {
    const int record = schemes_->itemData(comboIndex).toInt();
    if (comboIndex < 0 || record < 0 || record >= MaxColorSchemes) return;
    colors_ = SchemeColorsOf(record);
    WorkingColorsChanged(true);
    RebuildKeyPictures();
}

void TConfigForm::SaveSchemeAs() {
    const std::optional<std::string> name =
        prompter().input(Tr("Enregistrement du mod\xc3\xa8le", "Saving scheme").toStdString(),
                         Tr("Enregistrer le mod\xc3\xa8le sous :", "Save scheme as :").toStdString(),
                         schemes_->currentText().toStdString());
    // Cancel or an empty name stores nothing.
    if (!name || name->empty()) return;
    const int record = SaveScheme(*name, colors_);
    if (record < 0) return;
    FillSchemes(record);
    SaveColorSchemes();
}

void TConfigForm::DeleteSchemeNamed() {
    if (!DeleteScheme(schemes_->currentText().toStdString())) return;
    FillSchemes(MatchingScheme(colors_));
    SaveColorSchemes();
}

void TConfigForm::InstallColors() {
    const std::string question =
        Tr("Ceci va remplacer vos couleurs des propri\xc3\xa9t\xc3\xa9s d'affichage en cours.\r\nVoulez-vous "
           "continuer ?",
           "This will replace your current display properties colors.\r\nDo you want to continue?")
            .toStdString();
    if (prompter().message(question, ProductCaption, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes) !=
        MsgAnswer::Yes)
        return;
    UiHooks& hooks = ui();
    hooks.busy(true);
    InstallQuorvalindPalette();
    hooks.busy(false);
}

} // namespace qv2
