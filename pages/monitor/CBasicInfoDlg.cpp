#include "pages/monitor/CBasicInfoDlg.h"

#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "pages/monitor/SupplyGauges.h"
#include "res/ControlIds.h"
#include "session/Labels.h"
#include "session/Session.h"

namespace mendora {

namespace {
QLineEdit* IdentityBox(int id) {
    auto* e = new QLineEdit;
    e->setReadOnly(true);
    e->setProperty("controlId", id);
    return e;
}
QLabel* Value(int id) {
    auto* l = new QLabel;
    l->setProperty("controlId", id);
    l->setMinimumWidth(48);
    return l;
}
}  // namespace

CBasicInfoDlg::CBasicInfoDlg(Session& session, QWidget* parent)
    : QWidget(parent),
      session_(session),
      monitor_(session),
      model_(IdentityBox(ctl::kModelBox)),
      version_(IdentityBox(ctl::kVersionBox)),
      serial_(IdentityBox(ctl::kSerialBox)),
      status_(IdentityBox(ctl::kStatusBox)),
      head_(Value(ctl::kHeadTemperature)),
      heater_(Value(ctl::kPrintHeaterTemperature)),
      scan_(Value(ctl::kScanPosition)),
      feed_(Value(ctl::kFeedPosition)) {
    setProperty("controlId", ctl::kStatusMonitorPage);

    auto* identity = new QFormLayout;
    identity->addRow(Label("Model:"), model_);
    identity->addRow(Label("Version:"), version_);
    identity->addRow(Label("Serial:"), serial_);
    auto* statusRow = new QHBoxLayout;
    badge_ = new QLabel;
    badge_->setObjectName(QStringLiteral("statusBadge"));
    badge_->setFixedSize(14, 14);
    statusRow->addWidget(badge_);
    statusRow->addWidget(status_);
    identity->addRow(Label("Status:"), statusRow);
    error_ = new QLabel;
    error_->setObjectName(QStringLiteral("errorText"));
    error_->setStyleSheet(QStringLiteral("color: #b00020; font-weight: bold"));
    error_->setWordWrap(true);
    identity->addRow(QString(), error_);

    auto* sensorBox = new QGroupBox(Label("Sensor"));
    auto* grid = new QGridLayout(sensorBox);
    // Rows 20 pixels apart where the font allows, closer with a taller one (the Japanese
    // font), so that the column keeps to its default height.
    const int rowSpacing = std::max(1, 20 - QFontMetrics(font()).height());
    grid->setVerticalSpacing(rowSpacing);
    for (size_t i = 0; i < kSensorFields.size(); ++i) {
        sensors_[i] = Value(kSensorFields[i].controlId);
        grid->addWidget(new QLabel(Label(kSensorFields[i].label)), int(i), 0);
        grid->addWidget(sensors_[i], int(i), 1);
    }

    auto* measures = new QGridLayout;
    measures->setVerticalSpacing(rowSpacing);
    auto row = [&](int r, const char* before, QLabel* value, const char* after) {
        measures->addWidget(new QLabel(Label(before)), r, 0);
        measures->addWidget(value, r, 1, Qt::AlignRight);
        measures->addWidget(new QLabel(QString::fromLatin1(after)), r, 2);
    };
    row(0, "Head: ", head_, "C");
    row(1, "Print Heater:", heater_, "C");
    row(2, "Scan:", scan_, "mm");
    row(3, "Feed:", feed_, "mm");

    auto* setting = new QPushButton(Label("Printer Setting"));
    setting->setProperty("controlId", ctl::kPrinterSettingButton);
    setting->setAutoDefault(false);
    connect(setting, &QPushButton::clicked, this, &CBasicInfoDlg::printerSettingRequested);

    // The rows scroll on their own when the column is shorter than they are (a long error
    // text, a large scale); Printer Setting stays in view below them.
    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("statusRows"));
    auto* rows = new QVBoxLayout(content_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addLayout(identity);
    // The ink cartridges and the drain tank stand beside the sensors.
    supplies_ = new SupplyGauges;
    auto* sensorRow = new QHBoxLayout;
    sensorRow->setSpacing(4);
    sensorRow->addWidget(sensorBox, 1);
    sensorRow->addWidget(supplies_);
    rows->addLayout(sensorRow);
    rows->addLayout(measures);
    rows->addStretch();
    rowsArea_ = new QScrollArea;
    rowsArea_->setObjectName(QStringLiteral("statusScroll"));
    rowsArea_->setFrameShape(QFrame::NoFrame);
    rowsArea_->setWidgetResizable(true);
    rowsArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rowsArea_->setWidget(content_);
    content_->setAutoFillBackground(false);
    rowsArea_->viewport()->setAutoFillBackground(false);

    setting_ = setting;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(rowsArea_, 1);
    layout->addWidget(setting);

    monitor_.OnInitDialog();
    ShowMembers();
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &CBasicInfoDlg::OnTimer);
    timer_.start();
}

QSize CBasicInfoDlg::sizeHint() const {
    // The whole column without scrolling (a scroll area's own hint is bounded).
    const QMargins m = layout()->contentsMargins();
    return {QWidget::sizeHint().width(), m.top() + content_->sizeHint().height() +
                                             layout()->spacing() + setting_->sizeHint().height() +
                                             m.bottom()};
}

QSize CBasicInfoDlg::minimumSizeHint() const {
    // As wide as the rows need beside a vertical scroll bar (they never scroll sideways);
    // as high as Printer Setting and a few rows.
    const QMargins m = layout()->contentsMargins();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, rowsArea_);
    const int width = m.left() + content_->minimumSizeHint().width() + bar + m.right();
    return {width, QWidget::minimumSizeHint().height()};
}

void CBasicInfoDlg::OnTimer() {
    // The reads come back later; the page shows them then (and what it holds now).
    monitor_.OnTimer([this] { ShowMembers(); });
    ShowMembers();
}

void CBasicInfoDlg::ShowMembers() {
    const StatusView& v = monitor_.view();
    model_->setText(v.model);
    version_->setText(v.version);
    serial_->setText(v.serial);
    status_->setText(v.status);
    for (size_t i = 0; i < sensors_.size(); ++i) sensors_[i]->setText(Label(v.sensors[i]));
    head_->setText(v.headTemperature);
    heater_->setText(v.printHeaterTemperature);
    scan_->setText(v.scanPosition);
    feed_->setText(v.feedPosition);

    // A coloured mark beside the status word; the error while it lasts; values that were not
    // read this tick (off-line, not connected) greyed, as they may no longer hold.
    static const char* const colours[] = {"#9e9e9e", "#2e7d32", "#f9a825", "#c62828"};
    // Until the connection flow has finished, the printer counts as not connected.
    const StatusClass cls = ClassOfStatus(
        v.status, session_.ConnectionComplete() && session_.controller().IsConnected());
    badge_->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 7px").arg(QLatin1String(colours[int(cls)])));
    badge_->setToolTip(v.status);
    badge_->setProperty("statusClass", int(cls));
    error_->setText(v.live ? v.errorText : QString());
    error_->setVisible(!error_->text().isEmpty());
    for (QWidget* w :
         std::initializer_list<QWidget*>{model_, version_, serial_, head_, heater_, scan_, feed_})
        w->setEnabled(v.live);
    for (QLabel* s : sensors_) s->setEnabled(v.live);
    const SupplyLevels& levels = session_.supplies();
    supplies_->Show(levels, levels.serial == session_.Serial(), v.drain, v.live);
}

}  // namespace mendora
