#include "pages/system/CSystemDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "pages/frame/PageControls.h"
#include "pages/system/CSerialDlg.h"
#include "res/ControlIds.h"
#include "session/Labels.h"
#include "session/Session.h"

namespace mendora {

namespace {
QLabel* SwitchText(int id) {
    auto* l = new QLabel;
    l->setProperty("controlId", id);
    l->setMinimumWidth(48);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    return l;
}
}  // namespace

CSystemDlg::CSystemDlg(SystemPage& page, Session& session, QWidget* parent)
    : QWidget(parent),
      page_(page),
      sw1_(SwitchText(ctl::kDipSwitch1Text)),
      sw2_(SwitchText(ctl::kDipSwitch2Text)) {
    setProperty("controlId", ctl::kSystemPage);
    auto button = [this](const char* label, int id, auto&&... action) {
        auto* b = new QPushButton(Label(label));
        b->setProperty("controlId", id);
        b->setMinimumWidth(90);
        Bind(b, this, action...);
        return b;
    };
    SystemPage& p = page_;
    QPushButton* get =
        button("Get", ctl::kGetParametersButton, [this] { page_.SaveSystemParameters(QString()); });
    QPushButton* put =
        button("Put", ctl::kPutParametersButton, [this] { page_.PutSystemParameters(); });
    QPushButton* clear =
        button("Clear", ctl::kClearParametersButton, p, &SystemPage::ClearSystemParameters);
    QPushButton* format =
        button("Format", ctl::kFormatParametersButton, p, &SystemPage::FormatSystemParameters);
    QPushButton* start =
        button("Start", ctl::kFirmwareStartButton, p, &SystemPage::StartFirmwareInstallation);
    QPushButton* read = button("Read", ctl::kReadDipSwitchButton, p, &SystemPage::ReadDipSwitches);
    QPushButton* serial = button("Set", ctl::kSerialNumberButton, p, &SystemPage::OpenSerialDialog);

    auto* parameter = new QGroupBox(Label("Parameter"));
    auto* pl = new QHBoxLayout(parameter);
    pl->addWidget(get);
    pl->addWidget(put);
    pl->addWidget(clear);
    pl->addStretch(1);

    auto* initialize = new QGroupBox(Label("Initialize"));
    auto* il = new QHBoxLayout(initialize);
    il->addWidget(format);
    il->addStretch(1);

    auto* firmware = new QGroupBox(Label("Firmware Update"));
    auto* fl = new QHBoxLayout(firmware);
    fl->addWidget(start);
    fl->addStretch(1);

    auto* dip = new QGroupBox(Label("Dip Switch"));
    auto* dl = new QGridLayout(dip);
    dl->addWidget(new QLabel(Label("SW1:")), 0, 0);
    dl->addWidget(sw1_, 0, 1);
    dl->addWidget(new QLabel(Label("SW2:")), 1, 0);
    dl->addWidget(sw2_, 1, 1);
    dl->addWidget(read, 0, 2, 2, 1, Qt::AlignVCenter);
    dl->setColumnStretch(3, 1);

    auto* serialBox = new QGroupBox(Label("Serial Number"));
    auto* sl = new QHBoxLayout(serialBox);
    sl->addWidget(serial);
    sl->addStretch(1);

    auto* grid = new QGridLayout(this);
    grid->addWidget(parameter, 0, 0, 1, 2);
    grid->addWidget(initialize, 1, 0);
    grid->addWidget(firmware, 1, 1);
    grid->addWidget(dip, 2, 0);
    grid->addWidget(serialBox, 2, 1);
    grid->setRowStretch(3, 1);

    page_.SetChangedListener([this] { Refresh(); });
    page_.SetSerialDialog([this, &session] {
        CSerialDlg dlg(session, this);
        const EngineerWaitScope asking(session);
        dlg.exec();
    });
    // The switch texts of the page (empty on a new view: the page forgets them on a rebuild).
    Refresh();
}

CSystemDlg::~CSystemDlg() {
    page_.SetChangedListener({});
    page_.SetSerialDialog({});
}

void CSystemDlg::Refresh() {
    sw1_->setText(page_.Switch1Text());
    sw2_->setText(page_.Switch2Text());
}

}  // namespace mendora
