// The cutting page's widgets: four groups laid out two by two.
#include "pages/cutting/CCuttingDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "res/ControlIds.h"
#include "session/Labels.h"

namespace mendora {

namespace {
QLineEdit* Edit(int id, bool readOnly) {
    auto* e = new QLineEdit;
    e->setProperty("controlId", id);
    e->setReadOnly(readOnly);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(64);
    return e;
}

// One correction group: Scan and Feed rows of current value, new value and "mm".
QGroupBox* CorrectionGroup(const char* title, QLineEdit* scan, QLineEdit* newScan, QLineEdit* feed,
                           QLineEdit* newFeed, QPushButton* print, QPushButton* get,
                           QPushButton* set) {
    auto* box = new QGroupBox(Label(title));
    auto* grid = new QGridLayout(box);
    grid->addWidget(print, 0, 0, 1, 2);
    grid->addWidget(new QLabel(Label("Scan:")), 1, 0);
    grid->addWidget(scan, 1, 1);
    grid->addWidget(newScan, 1, 2);
    grid->addWidget(new QLabel(Label("mm")), 1, 3);
    grid->addWidget(new QLabel(Label("Feed:")), 2, 0);
    grid->addWidget(feed, 2, 1);
    grid->addWidget(newFeed, 2, 2);
    grid->addWidget(new QLabel(Label("mm")), 2, 3);
    grid->addWidget(get, 3, 1);
    grid->addWidget(set, 3, 2);
    grid->setRowStretch(4, 1);
    return box;
}
}  // namespace

CCuttingDlg::CCuttingDlg(CuttingPage& page, QWidget* parent)
    : QWidget(parent),
      page_(page),
      choice_(new QComboBox),
      pressure_(Edit(ctl::kToolPressure, true)),
      newPressure_(Edit(ctl::kNewToolPressure, false)),
      cropScan_(Edit(ctl::kCropCutScan, true)),
      cropFeed_(Edit(ctl::kCropCutFeed, true)),
      newCropScan_(Edit(ctl::kNewCropCutScan, false)),
      newCropFeed_(Edit(ctl::kNewCropCutFeed, false)),
      printScan_(Edit(ctl::kPrintCutScan, true)),
      printFeed_(Edit(ctl::kPrintCutFeed, true)),
      newPrintScan_(Edit(ctl::kNewPrintCutScan, false)),
      newPrintFeed_(Edit(ctl::kNewPrintCutFeed, false)) {
    setProperty("controlId", ctl::kCuttingPage);
    // Each item carries the choice the handlers read, whatever the item shows.
    choice_->setProperty("controlId", ctl::kToolPressureChoice);
    choice_->addItem(Label("tool pressure", "Low"), QStringLiteral("Low"));
    choice_->addItem(Label("tool pressure", "High"), QStringLiteral("High"));
    choice_->setCurrentIndex(-1);

    auto* pressureBox = new QGroupBox(Label("Tool Pressure Adjust"));
    auto* pg = new QGridLayout(pressureBox);
    pg->addWidget(choice_, 0, 0, 1, 2);
    pg->addWidget(
        Button("Start", ctl::kToolPressureStartButton, &CuttingPage::StartToolPressureTest), 1, 0);
    pg->addWidget(Button("Back", ctl::kToolPressureBackButton, &CuttingPage::EndToolPressureTest),
                  1, 1);
    pg->addWidget(pressure_, 2, 0);
    pg->addWidget(newPressure_, 2, 1);
    pg->addWidget(new QLabel(Label("pt")), 2, 2);
    pg->addWidget(Button("Get", ctl::kToolPressureGetButton, &CuttingPage::GetToolPressure), 3, 0);
    pg->addWidget(Button("Set", ctl::kToolPressureSetButton, &CuttingPage::SetToolPressure), 3, 1);
    pg->setRowStretch(4, 1);

    auto* testBox = new QGroupBox(Label("300gf Test"));
    auto* tg = new QGridLayout(testBox);
    tg->addWidget(Button("Start", ctl::kToolDownTestStartButton, &CuttingPage::StartToolDownTest),
                  0, 0);
    tg->addWidget(Button("Back", ctl::kToolDownTestBackButton, &CuttingPage::EndToolDownTest), 0,
                  1);
    tg->addWidget(Button("Tool Up", ctl::kToolUpButton, &CuttingPage::ToolUp), 1, 0);
    tg->addWidget(Button("Tool Down", ctl::kToolDownButton, &CuttingPage::ToolDown), 1, 1);
    tg->setRowStretch(2, 1);

    QGroupBox* crop = CorrectionGroup(
        "Crop-Cut Adjust", cropScan_, newCropScan_, cropFeed_, newCropFeed_,
        Button("Test Print", ctl::kCropCutTestPrintButton, &CuttingPage::PrintCropCutTest),
        Button("Get", ctl::kCropCutGetButton, &CuttingPage::GetCropCut),
        Button("Set", ctl::kCropCutSetButton, &CuttingPage::SetCropCut));
    QGroupBox* print = CorrectionGroup(
        "Print-Cut Adjust", printScan_, newPrintScan_, printFeed_, newPrintFeed_,
        Button("Test Print", ctl::kPrintCutTestPrintButton, &CuttingPage::PrintPrintCutTest),
        Button("Get", ctl::kPrintCutGetButton, &CuttingPage::GetPrintCut),
        Button("Set", ctl::kPrintCutSetButton, &CuttingPage::SetPrintCut));

    auto* grid = new QGridLayout;
    grid->addWidget(pressureBox, 0, 0);
    grid->addWidget(testBox, 0, 1);
    grid->addWidget(crop, 1, 0);
    grid->addWidget(print, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);

    page_.SetChangedListener([this] { Refresh(); });
    Refresh();
}

CCuttingDlg::~CCuttingDlg() {
    page_.SetChangedListener({});
}

QPushButton* CCuttingDlg::Button(const char* caption, int id, bool (CuttingPage::*handler)()) {
    auto* b = new QPushButton(Label(caption));
    b->setProperty("controlId", id);
    connect(b, &QPushButton::clicked, this, [this, handler] { Run(handler); });
    return b;
}

void CCuttingDlg::Refresh() {
    const CuttingControls& c = page_.controls();
    pressure_->setText(QString::number(c.currentPressure));
    newPressure_->setText(c.newPressure);
    cropScan_->setText(c.cropScan);
    cropFeed_->setText(c.cropFeed);
    newCropScan_->setText(c.newCropScan);
    newCropFeed_->setText(c.newCropFeed);
    printScan_->setText(c.printScan);
    printFeed_->setText(c.printFeed);
    newPrintScan_->setText(c.newPrintScan);
    newPrintFeed_->setText(c.newPrintFeed);
}

void CCuttingDlg::Collect() {
    CuttingControls& c = page_.controls();
    c.choice = choice_->currentIndex() < 0 ? QString() : choice_->currentData().toString();
    c.newPressure = newPressure_->text();
    c.newCropScan = newCropScan_->text();
    c.newCropFeed = newCropFeed_->text();
    c.newPrintScan = newPrintScan_->text();
    c.newPrintFeed = newPrintFeed_->text();
}

void CCuttingDlg::Run(bool (CuttingPage::*handler)()) {
    Collect();
    (page_.*handler)();
}

}  // namespace mendora
