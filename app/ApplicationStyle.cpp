#include "app/ApplicationStyle.h"

#include <qdrawutil.h>
#include <QApplication>
#include <QGroupBox>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace mendora {

namespace {

// Stands for the style's icon and fetches it at its first use, for the same widget.
class DeferredIconEngine : public QIconEngine {
public:
    DeferredIconEngine(const QProxyStyle* style, QStyle::StandardPixmap which,
                       const QStyleOption* option, const QWidget* widget)
        : style_(const_cast<QProxyStyle*>(style)),
          which_(which),
          option_(CopyOf(option)),
          widget_(const_cast<QWidget*>(widget)) {}

    /// The options this engine can keep a copy of (the plain one, the line edit's frame).
    static bool Keeps(const QStyleOption* option) {
        return !option || option->type == QStyleOption::SO_Default ||
               option->type == QStyleOption::SO_Frame;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Real().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Real().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Real().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Real().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    bool isNull() override { return Real().isNull(); }

private:
    DeferredIconEngine(const DeferredIconEngine& other)
        : QIconEngine(other),
          style_(other.style_),
          which_(other.which_),
          option_(CopyOf(other.option_.get())),
          widget_(other.widget_),
          fetched_(other.fetched_),
          real_(other.real_) {}

    static std::unique_ptr<QStyleOption> CopyOf(const QStyleOption* option) {
        if (!option) return nullptr;
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option))
            return std::make_unique<QStyleOptionFrame>(*frame);
        return std::make_unique<QStyleOption>(*option);
    }
    const QIcon& Real() {
        if (!fetched_) {
            fetched_ = true;
            // A widget gone meanwhile: the icon as the style draws it for none.
            if (style_)
                real_ = style_->baseStyle()->standardIcon(which_, option_.get(), widget_.data());
        }
        return real_;
    }

    QPointer<QProxyStyle> style_;
    QStyle::StandardPixmap which_;
    std::unique_ptr<QStyleOption> option_;
    QPointer<QWidget> widget_;
    bool fetched_ = false;
    QIcon real_;
};

// Fusion's group-box frame picture, read by the built-in PNG reader (no plugin asked).
const QPixmap& GroupBoxFrame() {
    static const QPixmap frame = [] {
        QImageReader reader(
            QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"),
            "png");
        reader.setAutoDetectImageFormat(false);
        return QPixmap::fromImage(reader.read());
    }();
    return frame;
}

}  // namespace

ApplicationStyle::ApplicationStyle(QStyle* base)
    : QProxyStyle(base),
      fusion_(baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0) {}

void ApplicationStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                     QPainter* painter, const QWidget* widget) const {
    if (element != PE_FrameGroupBox || !fusion_ || GroupBoxFrame().isNull())
        return QProxyStyle::drawPrimitive(element, option, painter, widget);
    // As Fusion places it: below the title line, or just below the top edge of a box with
    // neither title nor check box.
    constexpr int kTopMargin = 3;
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    const int top = box && !box->isCheckable() && box->title().isEmpty()
                        ? kTopMargin
                        : std::max(proxy()->pixelMetric(PM_ExclusiveIndicatorHeight),
                                   option->fontMetrics.height()) +
                              kTopMargin;
    // Drawn at its own scale, the picture is stretched without smoothing: its edges and middle
    // are the same all along, so the frame differs from a smoothed one by at most one level
    // where its parts meet, and it is drawn in a tenth of the time, without the thread pool a
    // smoothed stretch starts. Scaled up (a high-density screen), it is smoothed as Fusion does.
    const bool ownScale = painter->deviceTransform().type() <= QTransform::TxTranslate;
    painter->save();
    if (ownScale) painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6),
                      GroupBoxFrame());
    painter->restore();
}

QIcon ApplicationStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                     const QWidget* widget) const {
    // An option of another kind is not kept for later: that icon is fetched at once.
    if (!DeferredIconEngine::Keeps(option)) return QProxyStyle::standardIcon(icon, option, widget);
    return QIcon(new DeferredIconEngine(this, icon, option, widget));
}

void UseApplicationStyle() {
    // The proxy takes the current style over (and owns it); the application owns the proxy.
    QApplication::setStyle(
        new ApplicationStyle(QStyleFactory::create(QApplication::style()->name())));
}

}  // namespace mendora
