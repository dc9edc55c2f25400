/*
 * Turns a supply report and the drain tank's state into six small painted bars, their tooltips and
 * a caption. SupplyGauges::Show picks a look, fill, colour and alert flag for a bar and passes
 * them to LevelBar::Set, which stores them and asks for a repaint; LevelBar::paintEvent later
 * draws from those stored values alone. Greying travels separately, through the widgets' enabled
 * flag, so the last values stay in the bar while it is grey. The constructor builds the bars and
 * caption first and then calls Show once, since Show uses them all.
 */
#include "pages/monitor/SupplyGauges.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>

namespace mendora {

namespace {

// The colour of an ink name's last part ("KVX-Mt" metallic, "PIG-C" cyan, ...).
QColor InkColour(const QString& ink) {
    // A name without a hyphen is its own last part, so plain "K" works as well as "PIG-K". The
    // comparison is case-sensitive, and an empty or unlisted part ends in the mid grey at the
    // bottom.
    const QString part = ink.section(QLatin1Char('-'), -1);
    if (part == QLatin1String("K")) return QColor(0x26, 0x26, 0x26);
    if (part == QLatin1String("C")) return QColor(0x00, 0x9f, 0xe3);
    if (part == QLatin1String("M")) return QColor(0xd4, 0x00, 0x7f);
    if (part == QLatin1String("Y")) return QColor(0xf2, 0xd0, 0x00);
    if (part == QLatin1String("W")) return QColor(0xf4, 0xf4, 0xf4);
    if (part == QLatin1String("Mt")) return QColor(0xa8, 0xaa, 0xb4);
    return QColor(0x80, 0x80, 0x80);
}

// As the log writes dates, to the minute.
QString When(const QDateTime& time) {
    return time.toString(QStringLiteral("yyyy/MM/dd HH:mm"));
}

}  // namespace

LevelBar::LevelBar(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void LevelBar::Set(Look look, double fill, const QColor& colour, bool alert) {
    look_ = look;
    fill_ = fill;
    colour_ = colour;
    alert_ = alert;
    // Only schedules the painting, so several calls before the event loop runs again end in one
    // repaint with the latest values.
    update();
}

void LevelBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset leaves room for the 2 pixel alert pen, which reaches 1 pixel to either side of the
    // frame's line. An 11 by 48 bar gets an 8 by 45 frame.
    const QRectF frame = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    const bool grey = !isEnabled();
    const QColor red(0xc6, 0x28, 0x28);
    // A disabled bar loses the red but keeps the wider line, because the width below looks at the
    // alert flag alone.
    const QColor line = alert_ && !grey ? red : palette().color(QPalette::Mid);
    QColor colour = colour_;
    // Keeps the hue, cuts the saturation to a fifth and fixes the brightness at 200, so a coloured
    // ink stays faintly recognisable. Black and white have no saturation and both come out as the
    // same light grey.
    if (grey) colour = QColor::fromHsv(colour.hsvHue(), colour.hsvSaturation() / 5, 200);

    p.setBrush(palette().color(QPalette::Base));
    p.setPen(QPen(line, alert_ ? 2 : 1, look_ == Look::Missing ? Qt::DashLine : Qt::SolidLine));
    p.drawRoundedRect(frame, 3, 3);
    if (look_ == Look::Level || look_ == Look::Full || look_ == Look::Present) {
        // Full and Present paint the whole bar whatever fill was passed; only Level uses the
        // fraction.
        const double share = look_ == Look::Level ? fill_ : 1.0;
        QRectF level = frame.adjusted(2, 2, -2, -2);
        // Y grows downwards, so the bar is filled from the bottom by moving its top edge. In a 48
        // pixel bar the inner height is 41, and a share of 0.25 leaves a block 10.25 pixels high.
        level.setTop(level.bottom() - level.height() * share);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawRoundedRect(level, 2, 2);
    }
    if (look_ == Look::Unknown || look_ == Look::Missing) {
        p.setPen(palette().color(QPalette::PlaceholderText));
        p.drawText(frame, Qt::AlignCenter,
                   look_ == Look::Unknown ? QStringLiteral("?") : QStringLiteral("–"));
    }
}

SupplyGauges::SupplyGauges(QWidget* parent) : QGroupBox(tr("Ink"), parent) {
    setObjectName(QStringLiteral("supplyGauges"));
    // Narrow enough to stand beside the sensors: the five cartridges in a row, the drain tank
    // under them, and in small print where the levels come from.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(5, 5, 5, 5);
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(2);
    // The bars are created without a parent; adding them to the grid below gives them this box as
    // parent and owner.
    for (int i = 0; i < kGauges; ++i) bars_[size_t(i)] = new LevelBar;
    for (int i = 0; i < kCartridgeSlots; ++i) {
        bars_[size_t(i)]->setFixedSize(11, 48);
        auto* digit = new QLabel(QString::number(i + 1));
        digit->setAlignment(Qt::AlignHCenter);
        grid->addWidget(bars_[size_t(i)], 0, i, Qt::AlignHCenter);
        grid->addWidget(digit, 1, i, Qt::AlignHCenter);
    }
    LevelBar* tank = bars_[kCartridgeSlots];
    tank->setFixedSize(11, 24);
    grid->addWidget(tank, 2, 0, Qt::AlignHCenter);
    grid->addWidget(new QLabel(tr("Drain")), 2, 1, 1, kCartridgeSlots - 1);
    caption_ = new QLabel;
    caption_->setObjectName(QStringLiteral("supplyCaption"));
    caption_->setWordWrap(true);
    // The bars set the box's width; the caption wraps within it, whatever it says.
    caption_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QFont small = caption_->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    caption_->setFont(small);
    caption_->setStyleSheet(QStringLiteral("color: palette(placeholder-text)"));
    grid->addWidget(caption_, 3, 0, 1, kCartridgeSlots);
    // The empty last row takes any spare height, which keeps the gauges together at the top.
    grid->setRowStretch(4, 1);
    Show(SupplyLevels{}, false, DrainState::Unknown, false);
}

QString SupplyGauges::Caption() const {
    return caption_->text();
}

void SupplyGauges::Show(const SupplyLevels& levels, bool known, DrainState drain, bool live) {
    using Presence = CartridgeSupply::Presence;
    // The cartridges need only `known`; the drained amount and the dated caption also need a valid
    // report time.
    const bool reported = known && levels.reportTime.isValid();
    for (int i = 0; i < kCartridgeSlots; ++i) {
        const CartridgeSupply c = known ? levels.cartridges[size_t(i)] : CartridgeSupply{};
        LevelBar* bar = bars_[size_t(i)];
        // A negative value means that no level can be given. It falls through to the inserted and
        // unknown cases below, so zero still counts as a level and shows an empty bar with the
        // alert.
        const double left = c.Remaining();
        QString tip = tr("Slot %1").arg(i + 1);
        // Tested first, so a missing cartridge is shown as missing even if a level could be
        // computed for it.
        if (c.presence == Presence::Missing) {
            bar->Set(LevelBar::Look::Missing, 0, {}, false);
            tip += QStringLiteral(": ") + tr("no cartridge");
        } else if (left >= 0) {
            bar->Set(LevelBar::Look::Level, left, InkColour(c.ink), left < kLowInk);
            // The cc and the percentage are rounded separately from the same fraction: 0.254 of
            // 220 cc shows as 56 cc and 25%.
            const qint64 leftCc = qRound64(left * c.capacityCc);
            // The ink name is filled into a string of its own before the numbers are, so a percent
            // sign in the name cannot be taken for one of their placeholders.
            tip +=
                QStringLiteral(": %1\n").arg(c.ink) +
                tr("%1 of %2 cc left (%3%)").arg(leftCc).arg(c.capacityCc).arg(qRound(left * 100));
            if (left < kLowInk) tip += QStringLiteral("\n") + tr("Low", "ink");
        } else if (c.presence == Presence::Inserted) {
            bar->Set(LevelBar::Look::Present, 1, QColor(0x9e, 0x9e, 0x9e), false);
            tip += QStringLiteral(": ") + tr("inserted, level not known");
        } else {
            bar->Set(LevelBar::Look::Unknown, 0, {}, false);
            tip += QStringLiteral(": ") + tr("not known");
        }
        bar->setToolTip(tip);
    }

    LevelBar* tank = bars_[kCartridgeSlots];
    QString tip = tr("Drain tank") + QStringLiteral(": ");
    switch (drain) {
        case DrainState::Inserted:
            tank->Set(LevelBar::Look::Present, 1, QColor(0x2e, 0x7d, 0x32), false);
            tip += tr("inserted");
            break;
        case DrainState::Missing:
            // Unlike a missing cartridge, a missing tank raises the alert and gets the red frame,
            // dashed by its look.
            tank->Set(LevelBar::Look::Missing, 0, {}, true);
            tip += tr("not inserted");
            break;
        case DrainState::Full:
            tank->Set(LevelBar::Look::Full, 1, QColor(0xc6, 0x28, 0x28), true);
            tip += tr("full");
            break;
        case DrainState::Unknown:
            tank->Set(LevelBar::Look::Unknown, 0, {}, false);
            tip += tr("not known");
            break;
    }
    // The amount comes from the report while the state above is a separate argument, so the two
    // may differ in age. A negative amount means there is none to show.
    if (reported && levels.drainLiquidCc >= 0)
        tip += QStringLiteral("\n") + tr("Drained: %1 cc").arg(levels.drainLiquidCc);
    tank->setToolTip(tip);

    // A change of the enabled flag repaints the bar by itself, and paintEvent reads the flag to
    // choose the grey colours.
    for (LevelBar* bar : bars_) bar->setEnabled(live);
    caption_->setText(reported
                          ? tr("Levels from the system report of %1").arg(When(levels.reportTime))
                          : tr("Levels: get the system report"));
}

}  // namespace mendora
