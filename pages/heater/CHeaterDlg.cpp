#include "pages/heater/CHeaterDlg.h"

#include <QChart>
#include <QChartView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>
#include <cmath>

#include "res/ControlIds.h"
#include "session/Labels.h"

namespace mendora {

namespace {
constexpr double kMinutes = HeaterPage::kHistoryMs / 60000.0;
}  // namespace

CHeaterDlg::CHeaterDlg(HeaterPage& page, QWidget* parent)
    : QWidget(parent),
      page_(page),
      toggle_(new QPushButton),
      view_(nullptr),
      printHeater_(new QLineSeries),
      head_(new QLineSeries),
      xAxis_(new QValueAxis),
      yAxis_(new QValueAxis) {
    setProperty("controlId", ctl::kHeaterPage);
    toggle_->setProperty("controlId", ctl::kHeaterToggle);
    toggle_->setMinimumWidth(90);
    connect(toggle_, &QPushButton::clicked, this, &CHeaterDlg::OnToggle);

    printHeater_->setName(Label("Print Heater"));
    head_->setName(Label("Head"));
    auto* chart = new QChart;
    chart->addSeries(printHeater_);
    chart->addSeries(head_);
    xAxis_->setRange(-kMinutes, 0);
    xAxis_->setTickCount(4);
    xAxis_->setLabelFormat(QStringLiteral("%d"));
    xAxis_->setTitleText(Label("Minutes"));
    yAxis_->setLabelFormat(QStringLiteral("%d"));
    yAxis_->setTitleText(Label("Temperature (C)"));
    chart->addAxis(xAxis_, Qt::AlignBottom);
    chart->addAxis(yAxis_, Qt::AlignLeft);
    for (QLineSeries* s : {printHeater_, head_}) {
        s->attachAxis(xAxis_);
        s->attachAxis(yAxis_);
    }
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    // Made with its chart: a view made without one makes a default chart of its own, which
    // setChart would leave to the caller to delete.
    view_ = new QChartView(chart);  // the view owns the chart
    view_->setRenderHint(QPainter::Antialiasing);

    auto* heaterBox = new QGroupBox(Label("Heater"));
    auto* heater = new QVBoxLayout(heaterBox);
    heater->addWidget(toggle_);
    heater->addStretch();
    auto* plotBox = new QGroupBox(Label("Temperatures, last 15 minutes"));
    auto* plot = new QVBoxLayout(plotBox);
    plot->setContentsMargins(2, 2, 2, 2);
    plot->addWidget(view_);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(heaterBox);
    layout->addWidget(plotBox, 1);

    page_.SetChangedListener([this] { Refresh(); });
    Refresh();
}

CHeaterDlg::~CHeaterDlg() {
    page_.SetChangedListener({});
}

void CHeaterDlg::OnToggle() {
    page_.Toggle();
}

void CHeaterDlg::Refresh() {
    toggle_->setText(Label(page_.StateText()));
    const auto& history = page_.history();
    QList<QPointF> heater, head;
    heater.reserve(qsizetype(history.size()));
    head.reserve(qsizetype(history.size()));
    // Minutes before the newest reading; the print heater reads in 0.1 C.
    const qint64 newest = history.empty() ? 0 : history.back().steadyMs;
    double low = 20, high = 50;
    for (const TemperatureReading& r : history) {
        const double x = double(r.steadyMs - newest) / 60000.0;
        heater.append({x, r.printHeater / 10.0});
        head.append({x, double(r.head)});
        low = std::min({low, r.printHeater / 10.0, double(r.head)});
        high = std::max({high, r.printHeater / 10.0, double(r.head)});
    }
    printHeater_->replace(heater);
    head_->replace(head);
    // Whole tens around what was read, so the axis does not jump with every reading.
    yAxis_->setRange(std::floor(low / 10) * 10, std::ceil(high / 10) * 10);
    const int tens = int(std::ceil(high / 10) - std::floor(low / 10));
    yAxis_->setTickCount(tens <= 10 ? tens + 1 : 11);
}

}  // namespace mendora
