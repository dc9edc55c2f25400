/*
 * Builds the motor page's controls and plots the samples the page object holds. The buttons call
 * MotorPage directly or through small lambdas that read the two lists at the moment of the click.
 * Results come back the other way: the page calls the listener registered in the constructor, and
 * Refresh then rebuilds the whole plot from the page's samples. The view keeps no measurement data
 * itself, so it can be destroyed and built again without losing a curve.
 */
#include "pages/motor/CMotorDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "pages/frame/PageControls.h"
#include "res/ControlIds.h"

namespace mendora {

namespace {
// A drop-down list that starts with no selection; each item carries its number, which the
// handlers read, whatever the item shows.
QComboBox* List(int id, const QStringList& items) {
    auto* c = new QComboBox;
    c->setProperty("controlId", id);
    int number = 0;
    // The number is stored as item data and follows the order of the list, so the handlers do not
    // depend on the translated text. Changing the order here changes what a selection means to
    // MotorPage.
    for (const QString& item : items) c->addItem(item, number++);
    // Has to follow the filling, because a combo box selects the first item added to it when it
    // was empty.
    c->setCurrentIndex(-1);
    c->setMinimumContentsLength(6);
    return c;
}
// The chosen item's number, -1 with none chosen.
int Chosen(const QComboBox* list) {
    // Without this test an empty selection would read as 0, the first item's number, since an
    // invalid variant converts to 0.
    return list->currentIndex() < 0 ? -1 : list->currentData().toInt();
}
}  // namespace

CMotorDlg::CMotorDlg(MotorPage& page, QWidget* parent)
    : QWidget(parent),
      page_(page),
      aging_(List(ctl::kAgingList, {tr("Scan"), tr("Feed"), tr("Both")})),
      hours_(List(ctl::kMotorHoursList, {tr("Scan"), tr("Feed")})),
      plot_(new LinePlot) {
    setProperty("controlId", ctl::kMotorPage);

    // The shown text goes along with the number because StartAging writes it to the log.
    auto* agingStart = ActionButton(tr("Start"), ctl::kAgingStartButton, this, [this] {
        page_.StartAging(Chosen(aging_), aging_->currentText());
    });
    auto* agingStop =
        PageButton(tr("Stop"), ctl::kAgingStopButton, this, page_, &MotorPage::StopAging);
    auto* free =
        PageButton(tr("Set Free"), ctl::kServoFreeButton, this, page_, &MotorPage::SetServoFree);
    auto* lock =
        PageButton(tr("Set Lock"), ctl::kServoLockButton, this, page_, &MotorPage::SetServoLock);
    auto* clear = ActionButton(tr("Clear"), ctl::kClearMotorHoursButton, this,
                               [this] { page_.ClearMotorHours(Chosen(hours_)); });
    auto* check =
        PageButton(tr("Start"), ctl::kScanCurrentButton, this, page_, &MotorPage::CheckScanCurrent);

    // Puts the widgets in a titled row. The box's layout makes the box their parent, and the box
    // gets its own parent once the grid is added to the page's layout.
    auto group = [](const QString& title, std::initializer_list<QWidget*> widgets) {
        auto* box = new QGroupBox(title);
        auto* row = new QHBoxLayout(box);
        for (QWidget* w : widgets) row->addWidget(w);
        return box;
    };
    auto* top = new QGridLayout;
    top->addWidget(group(tr("Aging"), {aging_, agingStart, agingStop}), 0, 0);
    top->addWidget(group(tr("Servo Lock Check"), {free, lock}), 0, 1);
    top->addWidget(group(tr("Clear Motor History"), {hours_, clear}), 1, 0);
    top->addWidget(group(tr("Check Scan Current"), {check}), 1, 1);

    plot_->setProperty("controlId", ctl::kScanCurrentPlot);
    plot_->setMinimumHeight(220);
    auto* plotBox = new QGroupBox(tr("Scan Load Current"));
    auto* plotLayout = new QHBoxLayout(plotBox);
    plotLayout->setContentsMargins(2, 2, 2, 2);
    plotLayout->setSpacing(0);
    // The title beside the plot is optional: with a null result nothing is added here, and Refresh
    // lets the plot show its own axis title according to UprightAxisTitles.
    if (QLabel* title = UprightAxisTitle(tr("Current"))) plotLayout->addWidget(title);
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
    // The page outlives this view and the listener holds `this`, so it must be taken out before
    // the view goes; otherwise the next change would call into a destroyed object.
    page_.SetChangedListener({});
}

void CMotorDlg::Refresh() {
    PlotSpec content;
    content.margin = 2;
    content.legendAt = Qt::AlignRight;
    const std::vector<CurrentCurve> curves = CurrentCurves(page_.Samples());
    const bool merged =
        curves.size() == 1 && page_.Samples().size() > curves.front().currents.size();
    int longest = 0, low = 0, high = 0;
    // Makes the first sample set both limits. Starting from 0 instead would stretch the range of
    // currents between 500 and 800 down to 0.
    bool first = true;
    for (const CurrentCurve& curve : curves) {
        PlotCurve c;
        c.name = merged ? tr("All samples")
                        : tr("Command") + QLatin1Char(' ') + QString::number(curve.command);
        c.points.reserve(qsizetype(curve.currents.size()));
        for (size_t i = 0; i < curve.currents.size(); ++i) {
            const int v = curve.currents[i];
            // Samples are counted from 1 on the axis, which is why its lower end is 1 when there
            // are curves.
            c.points.append(QPointF(double(i + 1), double(v)));
            low = first ? v : std::min(low, v);
            high = first ? v : std::max(high, v);
            first = false;
        }
        longest = std::max(longest, int(curve.currents.size()));
        content.curves.push_back(std::move(c));
    }
    // A tenth of the span is left free above and below, at least 10 units. Currents from 200 to
    // 900 give a pad of 70 and an axis from 130 to 970; a flat curve at 500 gives 490 to 510, so
    // the axis never has zero height.
    const int pad = std::max(10, (high - low) / 10);
    // The axis reaches at least to 10, so a very short run is not stretched over the full width.
    // Without samples it runs from 0 to 10.
    content.x = {tr("Sample"),
                 curves.empty() ? 0.0 : 1.0,
                 double(std::max(longest, 10)),
                 0,
                 QStringLiteral("%d"),
                 true};
    content.y = {tr("Current"),
                 curves.empty() ? -100.0 : double(low - pad),
                 curves.empty() ? 100.0 : double(high + pad),
                 0,
                 QStringLiteral("%d"),
                 true};
    content.y.titleVisible = !UprightAxisTitles();  // beside the plot instead
    if (curves.empty()) content.title = tr("No check run yet");
    plot_->Show(std::move(content));
}

}  // namespace mendora
