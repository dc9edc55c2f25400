#include "pages/heater/CHeaterDlg.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "pages/frame/PageControls.h"
#include "res/ControlIds.h"

namespace mendora {

namespace {
constexpr double kMinutes = HeaterPage::kHistoryMs / 60000.0;
}  // namespace

CHeaterDlg::CHeaterDlg(HeaterPage& page, QWidget* parent)
    : QWidget(parent), page_(page), toggle_(new QPushButton), plot_(new LinePlot) {
    setProperty("controlId", ctl::kHeaterPage);
    toggle_->setProperty("controlId", ctl::kHeaterToggle);
    toggle_->setMinimumWidth(90);
    connect(toggle_, &QPushButton::clicked, this, &CHeaterDlg::OnToggle);

    // The plot takes the room the page has, never less than its axes and legend need (a
    // small window scrolls the page instead).
    plot_->setMinimumHeight(240);

    auto* heaterBox = new QGroupBox(tr("Heater"));
    auto* heater = new QVBoxLayout(heaterBox);
    heater->addWidget(toggle_);
    heater->addStretch();
    auto* plotBox = new QGroupBox(tr("Temperatures, last 15 minutes"));
    auto* plot = new QHBoxLayout(plotBox);
    plot->setContentsMargins(2, 2, 2, 2);
    plot->setSpacing(0);
    if (QLabel* title = UprightAxisTitle(tr("Temperature (C)"))) plot->addWidget(title);
    plot->addWidget(plot_, 1);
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
    toggle_->setText(QCoreApplication::translate("HeaterPage", page_.StateText()));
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
    PlotSpec content;
    content.x = {tr("Minutes"), -kMinutes, 0, 4, QStringLiteral("%d")};
    // Whole tens around what was read, so the axis does not jump with every reading.
    const int tens = int(std::ceil(high / 10) - std::floor(low / 10));
    content.y = {tr("Temperature (C)"), std::floor(low / 10) * 10, std::ceil(high / 10) * 10,
                 tens <= 10 ? tens + 1 : 11, QStringLiteral("%d")};
    content.curves = {{tr("Print Heater"), heater}, {tr("Head"), head}};
    content.legendAt = Qt::AlignBottom;
    content.y.titleVisible = !UprightAxisTitles();  // beside the plot instead
    content.margin = 4;
    plot_->Show(std::move(content));
}

}  // namespace mendora
