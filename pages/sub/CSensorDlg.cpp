#include "pages/sub/CSensorDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "res/ControlIds.h"
#include "session/Labels.h"

namespace mendora {

namespace {
// A round mark: lit (green) for "ON", unlit (grey outline) otherwise, so a row reads at a
// glance; the text beside it says the same in words.
void SetMark(QLabel* mark, bool on) {
    const QVariant lit = mark->property("lit");
    if (lit.isValid() && lit.toBool() == on) return;
    mark->setStyleSheet(
        on ? QStringLiteral("background: #2fa84f; border: 1px solid #1d6b32; border-radius: 6px;")
           : QStringLiteral(
                 "background: transparent; border: 1px solid #9a9a9a; border-radius: 6px;"));
    mark->setProperty("lit", on);
}
}  // namespace

CSensorDlg::CSensorDlg(Session& session, QWidget* parent) : QDialog(parent), state_(session) {
    setProperty("controlId", ctl::kSensorStateDlg);
    setWindowTitle(Label("Sensor State"));

    auto* sensorBox = new QGroupBox(Label("Sensor"));
    auto* cartridgeBox = new QGroupBox(Label("Ink Cartridge"));
    auto* sensorGrid = new QGridLayout(sensorBox);
    auto* cartridgeGrid = new QGridLayout(cartridgeBox);
    for (int row = 0; row < kSensorRowCount; ++row) {
        QGridLayout* grid = row < kMachineSensorRows ? sensorGrid : cartridgeGrid;
        const int r = row < kMachineSensorRows ? row : row - kMachineSensorRows;
        auto* mark = new QLabel;
        mark->setFixedSize(12, 12);
        SetMark(mark, false);
        auto* value = new QLabel;
        value->setProperty("controlId", kSensorRows[size_t(row)].valueId);
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("ON")) + 8);
        grid->addWidget(new QLabel(Label(kSensorRows[size_t(row)].label)), r, 0);
        grid->addWidget(new QLabel(QStringLiteral(":")), r, 1);
        grid->addWidget(mark, r, 2);
        grid->addWidget(value, r, 3);
        grid->setColumnStretch(0, 1);
        marks_[size_t(row)] = mark;
        values_[size_t(row)] = value;
    }

    auto* ok = new QPushButton(Label("OK"));
    ok->setProperty("controlId", ctl::kOk);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);

    auto* groups = new QHBoxLayout;
    groups->addWidget(sensorBox);
    groups->addWidget(cartridgeBox);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);

    ShowTexts();  // empty until the first tick
    timer_.setInterval(SensorState::kTimerMs);
    connect(&timer_, &QTimer::timeout, this, &CSensorDlg::OnTimer);
    connect(this, &QDialog::finished, &timer_, &QTimer::stop);
    timer_.start();
}

void CSensorDlg::OnTimer() {
    state_.StartTick([this](SensorState::Tick tick) {
        if (tick == SensorState::Tick::Offline) {
            timer_.stop();
            if (isVisible()) reject();
            return;
        }
        ShowTexts();
    });
}

void CSensorDlg::ShowTexts() {
    for (int row = 0; row < kSensorRowCount; ++row) {
        values_[size_t(row)]->setText(state_.Texts()[size_t(row)]);
        SetMark(marks_[size_t(row)], state_.IsOn(row));
    }
}

}  // namespace mendora
