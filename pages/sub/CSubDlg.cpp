#include "pages/sub/CSubDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "pages/frame/PageControls.h"
#include "pages/sub/CSensorDlg.h"
#include "res/ControlIds.h"
#include "session/Labels.h"
#include "session/Session.h"

namespace mendora {

namespace {
QGroupBox* Group(const char* title, std::initializer_list<QWidget*> widgets) {
    auto* box = new QGroupBox(Label(title));
    auto* row = new QHBoxLayout(box);
    for (QWidget* w : widgets) row->addWidget(w);
    row->addStretch();
    return box;
}
}  // namespace

CSubDlg::CSubDlg(SubPage& page, QWidget* parent)
    : QWidget(parent), page_(page), fan_(new QLineEdit) {
    setProperty("controlId", ctl::kSubUnitPage);

    auto* chips =
        PageButton("Check", ctl::kCheckChipsButton, this, page_, &SubPage::CheckCartridgeChips);
    auto* fanStart = PageButton("Start", ctl::kFanStartButton, this, *this, &CSubDlg::StartFan);
    auto* fanStop = PageButton("Stop", ctl::kFanStopButton, this, page_, &SubPage::StopFan);
    auto* sensors = ActionButton("Start", ctl::kSensorCheckButton, this, [this] {
        page_.CheckSensors([this] {
            CSensorDlg window(page_.session(), this);
            const EngineerWaitScope asking(page_.session());
            window.exec();
        });
    });
    auto* beepStart = PageButton("Start", ctl::kBeepStartButton, this, page_, &SubPage::StartBeep);
    auto* beepStop = PageButton("Stop", ctl::kBeepStopButton, this, page_, &SubPage::StopBeep);

    fan_->setProperty("controlId", ctl::kFanPowerEdit);
    fan_->setMaxLength(3);
    fan_->setFixedWidth(fan_->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    fan_->setAlignment(Qt::AlignRight);
    auto* percent = new QLabel(QStringLiteral("%"));

    auto* grid = new QGridLayout;
    grid->addWidget(Group("Cartridge IC", {chips}), 0, 0);
    grid->addWidget(Group("Vacuum Fan", {fan_, percent, fanStart, fanStop}), 0, 1);
    grid->addWidget(Group("Sensor Check", {sensors}), 1, 0);
    grid->addWidget(Group("Beep Check", {beepStart, beepStop}), 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(grid);
    layout->addStretch();

    page_.SetChangedListener([this] { Refresh(); });
    Refresh();
}

CSubDlg::~CSubDlg() {
    page_.SetChangedListener({});
}

void CSubDlg::StartFan() {
    page_.StartFan(fan_->text());
    if (fan_->text().trimmed() != QString::number(page_.FanPower())) {
        fan_->setFocus();  // back to the field the prompt is about
        fan_->selectAll();
    }
}

void CSubDlg::Refresh() {
    fan_->setText(QString::number(page_.FanPower()));
}

}  // namespace mendora
