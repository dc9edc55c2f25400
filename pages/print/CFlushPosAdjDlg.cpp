/*
 * Lets the engineer move the flushing position in steps and then set or cancel it, with all the
 * work done by the FlushPositionAdjust member. The order is fixed: Begin starts the adjustment,
 * the buttons and arrow keys call Step, and Set or Cancel closes it through End. The two fields
 * are only a display, read again from the adjustment after the start and after a step. exec calls
 * Begin itself and opens no window when that fails.
 */
#include "pages/print/CFlushPosAdjDlg.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "res/ControlIds.h"

namespace mendora {

CFlushPosAdjDlg::CFlushPosAdjDlg(Session& session, QWidget* parent)
    : QDialog(parent), adjust_(session), setting_(new QLineEdit), position_(new QLineEdit) {
    setProperty("controlId", ctl::kFlushPosAdjDlg);
    setWindowTitle(tr("Flushing Position Adjustment"));
    setting_->setProperty("controlId", ctl::kFlushSetting);
    position_->setProperty("controlId", ctl::kFlushPosition);
    for (QLineEdit* e : {setting_, position_}) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(90);
    }
    auto* left = new QPushButton(QStringLiteral("<"));
    auto* right = new QPushButton(QStringLiteral(">"));
    left->setProperty("controlId", ctl::kFlushLeftButton);
    right->setProperty("controlId", ctl::kFlushRightButton);
    auto* set = new QPushButton(tr("Set"));
    auto* cancel = new QPushButton(tr("Cancel"));
    set->setProperty("controlId", ctl::kOk);
    cancel->setProperty("controlId", ctl::kCancel);
    // Enter presses Set unless another button has the focus: push buttons in a dialog are
    // auto-default, so a focused one takes Enter for itself.
    set->setDefault(true);

    auto* values = new QGridLayout;
    values->addWidget(new QLabel(tr("Current Setting (1/1000mm):")), 0, 0);
    values->addWidget(setting_, 0, 1);
    values->addWidget(new QLabel(tr("Current Position (1/1000mm):")), 1, 0);
    values->addWidget(position_, 1, 1);
    auto* moving = new QHBoxLayout;
    moving->addWidget(left);
    moving->addWidget(right);
    auto* movingBox = new QGroupBox(tr("Moving Right or Left"));
    movingBox->setLayout(moving);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(set);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(values);
    layout->addWidget(movingBox);
    layout->addLayout(buttons);
    // Ties the dialog to its layout's size hint, so it cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(left, &QPushButton::clicked, this, [this] {
        adjust_.Step(FlushPositionAdjust::kLeft);
        ShowValues();
    });
    connect(right, &QPushButton::clicked, this, [this] {
        adjust_.Step(FlushPositionAdjust::kRight);
        ShowValues();
    });
    connect(set, &QPushButton::clicked, this, &CFlushPosAdjDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CFlushPosAdjDlg::reject);

    // The arrow keys move the position wherever the focus is in the dialog (eventFilter).
    installEventFilter(this);
    // Finds only the widgets that exist and are parented by now, so this has to stay after the
    // layouts are in place. A control added later would handle its arrow keys itself.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

bool CFlushPosAdjDlg::Begin() {
    // The result is kept because the arrow keys are ignored until the adjustment has started. The
    // values are shown even after a failed start.
    begun_ = adjust_.Start();
    ShowValues();
    return begun_;
}

int CFlushPosAdjDlg::exec() {
    if (!Begin()) {
        // Stored as well as returned, so result() agrees with the return value although the dialog
        // was never shown.
        setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    // The page's operation shows a busy cursor; the engineer works in this dialog meanwhile.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = QDialog::exec();
    // Override cursors form a stack, so this removes only the arrow set above and brings back the
    // cursor that was active before.
    QApplication::restoreOverrideCursor();
    return result;
}

void CFlushPosAdjDlg::ShowValues() {
    setting_->setText(QString::number(adjust_.setting()));
    position_->setText(QString::number(adjust_.position()));
}

void CFlushPosAdjDlg::accept() {
    End(adjust_.Set());
}

// Esc and the window's close button also arrive here through QDialog, so they run the same Cancel
// on the adjustment as the button does.
void CFlushPosAdjDlg::reject() {
    End(adjust_.Cancel());
}

void CFlushPosAdjDlg::End(FlushPositionAdjust::Result result) {
    // The dialog's code follows the adjustment's answer, not the button pressed: a Set that does
    // not return Ok closes the dialog as rejected. done() is called directly because accept() and
    // reject() are overridden here and would lead back into this method.
    done(result == FlushPositionAdjust::Result::Ok ? QDialog::Accepted : QDialog::Rejected);
}

bool CFlushPosAdjDlg::eventFilter(QObject* watched, QEvent* event) {
    // The arrow keys move the position wherever the focus is in the dialog and never the
    // focus (a button would pass it on to Cancel, and Enter would then cancel): the filter
    // takes them before any control sees them. Up and Down do nothing.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool arrow =
            key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
        if (arrow) {
            // Only a press steps; the release is swallowed without effect. A key held down sends
            // repeated presses and so keeps stepping.
            if (event->type() == QEvent::KeyPress && begun_ &&
                (key == Qt::Key_Left || key == Qt::Key_Right)) {
                adjust_.Step(key == Qt::Key_Left ? FlushPositionAdjust::kLeft
                                                 : FlushPositionAdjust::kRight);
                ShowValues();
            }
            // Ends the event here, so a press caught at a child is not stepped again by the filter
            // on the dialog.
            return true;
        }
    }
    // Other keys and events go their usual way, which keeps Tab, Enter and Esc working.
    return QDialog::eventFilter(watched, event);
}

}  // namespace mendora
