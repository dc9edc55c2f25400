#include "pages/motor/CMotorDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "pages/frame/PageControls.h"
#include "res/ControlIds.h"
#include "session/Labels.h"

namespace mendora {

namespace {
// A drop-down list that starts with no selection; each item carries its number, which the
// handlers read, whatever the item shows.
QComboBox* List(int id, std::initializer_list<const char*> items) {
    auto* c = new QComboBox;
    c->setProperty("controlId", id);
    int number = 0;
    for (const char* item : items) c->addItem(Label(item), number++);
    c->setCurrentIndex(-1);
    c->setMinimumContentsLength(6);
    return c;
}
// The chosen item's number, -1 with none chosen.
int Chosen(const QComboBox* list) {
    return list->currentIndex() < 0 ? -1 : list->currentData().toInt();
}
}  // namespace

CMotorDlg::CMotorDlg(MotorPage& page, QWidget* parent)
    : QWidget(parent),
      page_(page),
      aging_(List(ctl::kAgingList, {"Scan", "Feed", "Both"})),
      hours_(List(ctl::kMotorHoursList, {"Scan", "Feed"})),
      plot_(new LinePlot) {
    setProperty("controlId", ctl::kMotorPage);

    auto* agingStart = ActionButton("Start", ctl::kAgingStartButton, this, [this] {
        page_.StartAging(Chosen(aging_), aging_->currentText());
    });
    auto* agingStop = PageButton("Stop", ctl::kAgingStopButton, this, page_, &MotorPage::StopAging);
    auto* free =
        PageButton("Set Free", ctl::kServoFreeButton, this, page_, &MotorPage::SetServoFree);
    auto* lock =
        PageButton("Set Lock", ctl::kServoLockButton, this, page_, &MotorPage::SetServoLock);
    auto* clear = ActionButton("Clear", ctl::kClearMotorHoursButton, this,
                               [this] { page_.ClearMotorHours(Chosen(hours_)); });
    auto* check =
        PageButton("Start", ctl::kScanCurrentButton, this, page_, &MotorPage::CheckScanCurrent);

    auto group = [](const char* title, std::initializer_list<QWidget*> widgets) {
        auto* box = new QGroupBox(Label(title));
        auto* row = new QHBoxLayout(box);
        for (QWidget* w : widgets) row->addWidget(w);
        return box;
    };
    auto* top = new QGridLayout;
    top->addWidget(group("Aging", {aging_, agingStart, agingStop}), 0, 0);
    top->addWidget(group("Servo Lock Check", {free, lock}), 0, 1);
    top->addWidget(group("Clear Motor History", {hours_, clear}), 1, 0);
    top->addWidget(group("Check Scan Current", {check}), 1, 1);

    plot_->setProperty("controlId", ctl::kScanCurrentPlot);
    plot_->setMinimumHeight(220);
    auto* plotBox = new QGroupBox(Label("Scan Load Current"));
    auto* plotLayout = new QHBoxLayout(plotBox);
    plotLayout->setContentsMargins(2, 2, 2, 2);
    plotLayout->setSpacing(0);
    if (QLabel* title = UprightAxisTitle(Label("Current"))) plotLayout->addWidget(title);
    plotLayout->addWidget(plot_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(top);
    layout->addWidget(plotBox, 1);

    // Samples kept from before a rebuild show at once; a new check redraws.
    page_.SetChangedListener([this] { Refresh(); });
    Refresh();
}

CMotorDlg::~CMotorDlg() {
    page_.SetChangedListener({});
}

void CMotorDlg::Refresh() {
    PlotSpec spec;
    spec.margin = 2;
    spec.legendAt = Qt::AlignRight;
    const std::vector<CurrentCurve> curves = CurrentCurves(page_.Samples());
    const bool merged =
        curves.size() == 1 && page_.Samples().size() > curves.front().currents.size();
    int longest = 0, low = 0, high = 0;
    bool first = true;
    for (const CurrentCurve& curve : curves) {
        PlotCurve c;
        c.name = merged ? Label("All samples")
                        : Label("Command") + QLatin1Char(' ') + QString::number(curve.command);
        c.points.reserve(qsizetype(curve.currents.size()));
        for (size_t i = 0; i < curve.currents.size(); ++i) {
            const int v = curve.currents[i];
            c.points.append(QPointF(double(i + 1), double(v)));
            low = first ? v : std::min(low, v);
            high = first ? v : std::max(high, v);
            first = false;
        }
        longest = std::max(longest, int(curve.currents.size()));
        spec.curves.push_back(std::move(c));
    }
    const int pad = std::max(10, (high - low) / 10);
    spec.x = {Label("Sample"),
              curves.empty() ? 0.0 : 1.0,
              double(std::max(longest, 10)),
              0,
              QStringLiteral("%d"),
              true};
    spec.y = {Label("Current"),
              curves.empty() ? -100.0 : double(low - pad),
              curves.empty() ? 100.0 : double(high + pad),
              0,
              QStringLiteral("%d"),
              true};
    spec.y.titleVisible = !UprightAxisTitles();  // beside the plot instead
    if (curves.empty()) spec.title = Label("No check run yet");
    plot_->Show(std::move(spec));
}

}  // namespace mendora
