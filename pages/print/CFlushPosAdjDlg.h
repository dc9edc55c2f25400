#pragma once
// "Flushing Position Adjustment" (ctl::kFlushPosAdjDlg): the stored setting and the position
// reached,
// "<" and ">" (and the arrow keys anywhere in the dialog) to move one step, Set to keep the
// position, Cancel (or Escape, or the close box) to discard it. A thin view over
// FlushPositionAdjust; its result is Accepted for the adjustment's OK.

#include <QDialog>

#include "pages/print/FlushPositionAdjust.h"

class QLineEdit;

namespace mendora {

class Session;

class CFlushPosAdjDlg : public QDialog {
    Q_OBJECT
public:
    explicit CFlushPosAdjDlg(Session& session, QWidget* parent = nullptr);

    /// Starts the adjustment and shows the values; false when the printer refused (the
    /// dialog is then not to be shown and ends with Rejected).
    bool Begin();
    /// Begin, then the dialog modally; Rejected at once when the start was refused.
    int exec() override;

    /// Set (button 1): the printer keeps the position.
    void accept() override;
    /// Cancel, Escape, the close box: the printer discards the position.
    void reject() override;

    FlushPositionAdjust& adjust() { return adjust_; }
    void ShowValues();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void End(FlushPositionAdjust::Result result);

    FlushPositionAdjust adjust_;
    QLineEdit* setting_;
    QLineEdit* position_;
    bool begun_ = false;
};

}  // namespace mendora
