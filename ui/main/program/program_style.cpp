#include "ui/main/program/program_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace qv2 {
namespace {

// An icon of the base style, asked for the first time it is drawn or measured; every call goes to it.
class DeferredStandardIcon final : public QIconEngine {
public:
    DeferredStandardIcon(QStyle* style, QStyle::StandardPixmap which, const QStyleOption* option)
        : style_(style), which_(which), hasOption_(option != nullptr) {
        if (option != nullptr) direction_.direction = option->direction;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, 1.0, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return made_ && icon_.isNull(); }
    QString key() const override { return QStringLiteral("qv2-deferred-standard"); }
    QIconEngine* clone() const override {
        // QIcon owns the engine it is given.
        return new DeferredStandardIcon(*this); // NOLINT(cppcoreguidelines-owning-memory)
    }

private:
    const QIcon& icon() {
        if (!made_) {
            // The base goes with the proxy when another style is installed: then the application's.
            if (QStyle* style = style_ != nullptr ? style_.data() : QApplication::style())
                icon_ = style->standardIcon(which_, hasOption_ ? &direction_ : nullptr);
            made_ = true;
        }
        return icon_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    // The arrows' pictures follow the direction of the option they were asked with, when there was one.
    QStyleOption direction_;
    bool hasOption_;
    QIcon icon_;
    bool made_ = false;
};

class ProgramStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (which != SP_ToolBarHorizontalExtensionButton && which != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(which, option, widget);
        // QIcon owns the engine it is given.
        return QIcon(
            new DeferredStandardIcon(baseStyle(), which, option)); // NOLINT(cppcoreguidelines-owning-memory)
    }
};

} // namespace

void InstallProgramStyle() {
    if (dynamic_cast<ProgramStyle*>(QApplication::style()) != nullptr) return;
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    if (base == nullptr) return;
    // The application owns its style, the proxy its base.
    QApplication::setStyle(new ProgramStyle(base)); // NOLINT(cppcoreguidelines-owning-memory)
}

} // namespace qv2
