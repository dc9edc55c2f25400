// The procedure dialog: shows what InkProcedure says and drives it from its 500 ms timer.
#include "pages/ink/CInkFillDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Dialogs.h"
#include "base/Waiting.h"
#include "res/ControlIds.h"
#include "session/Labels.h"
#include "session/Session.h"

namespace mendora {

namespace {

QString Shown(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

}  // namespace

CInkFillDlg::CInkFillDlg(Session& session, int mode, QWidget* parent)
    : QDialog(parent),
      session_(session),
      procedure_(session, mode),
      message_(new QPlainTextEdit),
      step_(new QLineEdit),
      ok_(new QPushButton(Label("Finished"))),
      cancel_(new QPushButton(Label("Cancel"))) {
    setProperty("controlId", ctl::kInkFillDlg);
    setWindowTitle(Label("Ink flowing..."));
    message_->setProperty("controlId", ctl::kInkProcedureMessage);
    message_->setReadOnly(true);
    // Room for the longest instruction (three lines) and a little more.
    message_->setMinimumWidth(420);
    message_->setFixedHeight(message_->fontMetrics().lineSpacing() * 5 + 12);
    step_->setProperty("controlId", ctl::kInkProcedureStep);
    step_->setReadOnly(true);
    ok_->setProperty("controlId", ctl::kOk);
    ok_->setEnabled(false);
    ok_->setDefault(true);
    ok_->setAutoDefault(true);
    cancel_->setProperty("controlId", ctl::kCancel);
    cancel_->setAutoDefault(false);
    // Cancel only closes the dialog (the tick under way ends on its own), so it answers even
    // while a tick waits on the printer.
    cancel_->setProperty(kAnswersAtOnce, true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &CInkFillDlg::EndWithCancel);

    auto* slotBox = new QGroupBox(Label("Cartridges"));
    auto* slotGrid = new QGridLayout(slotBox);
    for (int i = 0; i < 6; ++i) {
        auto* name = new QLabel(i < 5 ? QString::number(i + 1) : Label("Drain"));
        name->setAlignment(Qt::AlignCenter);
        slots_[size_t(i)] = new QLabel;
        slots_[size_t(i)]->setObjectName(i < 5 ? QStringLiteral("slot%1").arg(i + 1)
                                               : QStringLiteral("drain"));
        slots_[size_t(i)]->setAlignment(Qt::AlignCenter);
        slots_[size_t(i)]->setMinimumWidth(64);
        slots_[size_t(i)]->setFrameShape(QFrame::Box);
        // A gap before the drain cartridge, which sits apart from the ink slots.
        const int column = i < 5 ? i : 6;
        slotGrid->addWidget(name, 0, column);
        slotGrid->addWidget(slots_[size_t(i)], 1, column);
    }
    slotGrid->setColumnMinimumWidth(5, 12);
    auto* legend = new QLabel(Label("Highlighted: this step waits for that slot to change."));
    legend->setWordWrap(true);
    slotGrid->addWidget(legend, 2, 0, 1, 7);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(step_, 1);
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message_);
    layout->addWidget(slotBox);
    layout->addLayout(buttons);

    timer_.setInterval(InkProcedure::kTickMs);
    connect(&timer_, &QTimer::timeout, this, &CInkFillDlg::OnTimer);
}

void CInkFillDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (opened_) return;
    opened_ = true;
    procedure_.Open();
    setWindowTitle(Label(procedure_.Caption().toLatin1().constData()));
    ShowValues();
    if (procedure_.TimerRunning()) timer_.start();
}

void CInkFillDlg::OnTimer() {
    // The timer rests while the tick is out (its calls on the controller thread, or a box of
    // its step), so no second tick starts meanwhile.
    timer_.stop();
    procedure_.StartTick([this] { TickDone(); });
}

void CInkFillDlg::TickDone() {
    ShowValues();
    switch (procedure_.Ended()) {
        case InkProcedure::End::Ok:
            accept();
            return;
        case InkProcedure::End::Cancel:
            QDialog::reject();
            return;
        case InkProcedure::End::None:
            break;
    }
    // Closed meanwhile (the close box during a tick's sleep): no further tick.
    if (procedure_.TimerRunning() && isVisible()) timer_.start();
}

void CInkFillDlg::EndWithCancel() {
    timer_.stop();
    QDialog::reject();
}

void CInkFillDlg::reject() {
    if (!procedure_.PrinterAtWork()) {
        EndWithCancel();
        return;
    }
    // No tick runs while the question is open, as for every box of the procedure.
    const bool running = timer_.isActive();
    timer_.stop();
    if (session_.dialogs().AskYesNo(
            Label("The printer is still working on this step. Closing now leaves it in the "
                  "middle of the procedure. Close anyway?"))) {
        QDialog::reject();
        return;
    }
    if (running) timer_.start();
}

void CInkFillDlg::ShowValues() {
    if (message_->toPlainText() != Shown(procedure_.Message()))
        message_->setPlainText(Shown(procedure_.Message()));
    step_->setText(procedure_.StepText());
    ok_->setEnabled(procedure_.OkEnabled());
    if (procedure_.OkEnabled()) ok_->setFocus();

    const AwaitedSlots awaited = procedure_.Awaited();
    auto show = [&](QLabel* label, SlotState state, bool wanted, bool asked) {
        label->setText(state == SlotState::Inserted ? Label("Inserted")
                       : state == SlotState::Empty  ? Label("Empty")
                                                    : QStringLiteral("-"));
        // A slot the step waits for is marked until it is as the step asks.
        const bool waiting = asked && state != (wanted ? SlotState::Inserted : SlotState::Empty);
        label->setProperty("awaited", waiting);
        label->setStyleSheet(
            waiting ? QStringLiteral("QLabel { background: #ffd966; font-weight: bold; }")
            : state == SlotState::Inserted ? QStringLiteral("QLabel { background: #c6e7c6; }")
                                           : QString());
        label->setToolTip(
            waiting ? (wanted ? Label("Insert a cartridge here") : Label("Pull this cartridge out"))
                    : QString());
    };
    for (size_t i = 0; i < 5; ++i)
        show(slots_[i], procedure_.Slots()[i], awaited.slots[i] != 0, awaited.any);
    show(slots_[5], procedure_.Drain(), true, awaited.drain);
}

}  // namespace mendora
