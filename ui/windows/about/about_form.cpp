#include "ui/windows/about/about_form.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <QWindow>
#include <memory>

#include "core/audio_settings.h"
#include "engine/mix_buffers.h"
#include "ui/main/drawing/indexed_paint.h"
#include "ui/main/panels/instrument_panels.h"
#include "ui/main/program/static_owned.h"
#include "ui/main/services/box_window.h"
#include "ui/windows/shared/main_icons.h"
#include "ui/windows/shared/system_fonts.h"
#include "ui/windows/shared/track_colors.h"
#include "ui/windows/tool_windows_hub.h"

namespace qv2 {
namespace {

constexpr int AboutStep = 8;
constexpr int LogoWidth = 512;
constexpr int LogoHeight = 128;

TColor TColorOf(const QColor& c) {
    return static_cast<TColor>(c.red()) | (static_cast<TColor>(c.green()) << 8) |
           (static_cast<TColor>(c.blue()) << 16);
}

QRgb RgbOf(TColor c) {
    return qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

class AboutPart final : public ToolWindowsEntry {
public:
    void RunDialog(ModalDialog dialog) override;
    void DisplayStep(int step) override {
        if (step == AboutStep && box != nullptr) box->Frame();
    }
    void ShowSplash() override;

    QWidget* mainWindow = nullptr;
    TAboutForm* box = nullptr;
    StaticOwned<TIntro> intro;
};

AboutPart part;

void AboutPart::RunDialog(ModalDialog dialog) {
    if (dialog != ModalDialog::About || box != nullptr) return;
    const auto form = std::make_unique<TAboutForm>(mainWindow);
    box = form.get();
    form->Run();
    // The animation stops drawing before the box goes.
    box = nullptr;
}

void AboutPart::ShowSplash() {
    if (intro != nullptr) return;
    intro = std::make_unique<TIntro>(*mainWindow);
    // Closed, it frees itself once its own event has returned.
    QObject::connect(
        intro.get(), &TIntro::Closed, intro.get(), [] { part.intro.reset(); }, Qt::QueuedConnection);
}

} // namespace

AboutTrace::AboutTrace(QWidget* parent) : QWidget(parent) {
    setFixedSize(AboutWaveWidth, AboutWaveHeight);
}

void AboutTrace::paintEvent(QPaintEvent* /*event*/) {
    if (image_ == nullptr) return;
    QPainter p(this);
    DrawIndexedImage(p, 0, 0, *image_);
}

TAboutForm::TAboutForm(QWidget* mainWindow)
    : ModalDialogBase(mainWindow, 0), picture_(AboutWaveWidth, AboutWaveHeight, QImage::Format_Indexed8) {
    setWindowTitle(Tr("A propos de Quorvalind", "About Quorvalind"));
    setFont(SystemFont(SystemFontKind::Message));
    const QPalette& pal = palette();
    const TColor face = TColorOf(pal.color(QPalette::Button));
    const TColor off = TColorOf(TrackOffColor(pal));
    QList<QRgb> table;
    for (const TColor c : AboutPalette(face, off)) table.push_back(RgbOf(c));
    picture_.setColorTable(table);
    picture_.fill(0);

    // Children made with new are owned by the dialog and its layouts.
    auto* layout = new QHBoxLayout(this);
    auto* sunken = new QFrame(this);
    sunken->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* inside = new QVBoxLayout(sunken);
    inside->setContentsMargins(0, 0, 0, 0);
    trace_ = new AboutTrace(sunken);
    trace_->SetImage(&picture_);
    inside->addWidget(trace_);
    layout->addWidget(sunken, 0, Qt::AlignTop);
    auto* right = new QVBoxLayout;
    auto* head = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setFixedSize(32, 32);
    icon->setPixmap(MainIconPicture("MAINICON", pal.color(QPalette::Button)));
    head->addWidget(icon, 0, Qt::AlignTop);
    auto* name = new QLabel(QStringLiteral("<b style=\"font-size:large\">Quorvalind 2</b><br>Version %1")
                                .arg(QStringLiteral(QV2_VERSION)),
                            this);
    head->addWidget(name, 1);
    right->addLayout(head);
    right->addStretch(1);
    hypl_ = new QLabel(QStringLiteral("Are you ready for Quorvalind 3?"), this);
    hypl_->setAlignment(Qt::AlignCenter);
    right->addWidget(hypl_);
    right->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    right->addWidget(ok, 0, Qt::AlignRight);
    layout->addLayout(right, 1);
    hypl_->setVisible(false);
    // The label's room is kept while it is hidden.
    QSizePolicy keep = hypl_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    hypl_->setSizePolicy(keep);
}

void TAboutForm::Loading() {
    wave_ = AboutWave{};
    hypl_->setVisible(false);
    ShowPicture();
}

void TAboutForm::Frame() {
    const MasterSignal signal{SoundEnabled.load() != 0, MasterBuffer, FramesPerBuffer};
    AboutWaveFrame(wave_, AboutPhase, signal);
    ShowPicture();
    if (wave_.labelShown && !hypl_->isVisible()) hypl_->setVisible(true);
}

void TAboutForm::ShowPicture() {
    for (int y = 0; y < AboutWaveHeight; ++y)
        std::memcpy(picture_.scanLine(y), wave_.pixels.data() + static_cast<std::size_t>(y) * AboutWaveWidth,
                    AboutWaveWidth);
    trace_->update();
}

TIntro::TIntro(QWidget& mainWindow)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), mainWindow_(&mainWindow),
      logo_(QStringLiteral(":/logos/qv2logo.svg")) {
    setMouseTracking(true);
    setFixedSize(LogoWidth, LogoHeight);
    // The logo is drawn straight into the window, which it covers: no background of the window's own.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &QWidget::close);
    // Transient for the main window: a window manager keeps the logo above it, in its layer, so that every
    // box, which stands over the main window or over a window above it, comes above the logo.
    MakeWindow(mainWindow);
    MakeWindow(*this);
    windowHandle()->setTransientParent(mainWindow.windowHandle());
    qApp->installEventFilter(this);
    // Without a window manager the window mapped last is on top: the logo shows once the main window has.
    waiting_ = !mainWindow.isVisible();
    if (!waiting_) ShowOverMainWindow();
}

TIntro::~TIntro() {
    qApp->removeEventFilter(this);
}

void TIntro::ShowOverMainWindow() {
    // A box or dialog that came first keeps the screen: the logo would cover it.
    if (QApplication::activeModalWidget() != nullptr) {
        close();
        return;
    }
    show();
    raise();
    repaint();
    timer_.start(ShowMs);
}

bool TIntro::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        if (watched == mainWindow_) {
            if (!waiting_) break;
            waiting_ = false;
            // Once the main window's own show has gone through, so that it is mapped before the logo.
            QTimer::singleShot(0, this, [this] {
                if (!closing_) ShowOverMainWindow();
            });
        } else if (auto* dialog = qobject_cast<QDialog*>(watched); dialog != nullptr && dialog->isWindow()) {
            close(); // a box or dialog goes above everything the program shows
        }
        break;
    case QEvent::WindowActivate:
        // Without a window manager the program raises the main window as it activates it.
        if (watched == mainWindow_ && isVisible()) raise();
        break;
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
        if (isVisible()) close();
        break;
    default: break;
    }
    return false;
}

void TIntro::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    logo_.render(&p, QRectF(0, 0, LogoWidth, LogoHeight));
}

void TIntro::mouseMoveEvent(QMouseEvent* /*event*/) {
    close();
}

void TIntro::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (closing_) return;
    closing_ = true;
    timer_.stop();
    emit Closed();
}

void MakeAboutPart(QWidget& mainWindow) {
    part.mainWindow = &mainWindow;
    ToolWindowsHub::Instance().AddPart(part);
}

void DestroyAboutPart() {
    ToolWindowsHub::Instance().RemovePart(part);
    part.intro.reset();
    part.mainWindow = nullptr;
}

TAboutForm* AboutForm() {
    return part.box;
}

TIntro* Intro() {
    return part.intro.get();
}

} // namespace qv2
