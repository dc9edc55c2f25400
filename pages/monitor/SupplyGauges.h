#pragma once
// Small level indicators for the five ink cartridges and the drain tank, shown in the status
// column under the measurements.

#include <QGroupBox>
#include <array>

#include "pages/frame/SupplyLevels.h"

class QLabel;

namespace mendora {

class LevelBar;

class SupplyGauges : public QGroupBox {
    Q_OBJECT
public:
    explicit SupplyGauges(QWidget* parent = nullptr);

    /// Shows the cartridges of `levels` (all unknown when `known` is false) and the drain
    /// tank; `live` false greys everything, as values not read this tick may no longer hold.
    void Show(const SupplyLevels& levels, bool known, DrainState drain, bool live);

    /// Slots 0-4 are the cartridges, 5 the drain tank.
    static constexpr int kGauges = kCartridgeSlots + 1;
    const LevelBar& Gauge(int index) const { return *bars_[size_t(index)]; }
    QString Caption() const;

private:
    std::array<LevelBar*, kGauges> bars_{};
    QLabel* caption_ = nullptr;
};

/// One upright bar: the share filled from the bottom in its colour, an empty dashed frame for
/// a missing cartridge or tank, a red frame when low or full, a grey "?" when not known.
class LevelBar : public QWidget {
    Q_OBJECT
public:
    enum class Look { Unknown, Level, Missing, Full, Present };
    explicit LevelBar(QWidget* parent = nullptr);

    void Set(Look look, double fill, const QColor& colour, bool alert);
    Look look() const { return look_; }
    double fill() const { return fill_; }
    bool alert() const { return alert_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Look look_ = Look::Unknown;
    double fill_ = 0;
    QColor colour_;
    bool alert_ = false;
};

}  // namespace mendora
