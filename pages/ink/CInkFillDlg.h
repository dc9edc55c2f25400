#pragma once
// "Ink flowing...": the guided ink fill, pump-up or head wash (InkProcedure) with its
// instruction, its step, the five cartridge slots and the drain cartridge as the printer
// reports them, and the OK ("Finished") and Cancel buttons.
//
// A 500 ms timer drives the procedure; its calls go to the controller thread and the timer
// rests until they are back (or a box of the step is closed), so ticks never overlap. Cancel ends
// the dialog at any step. Escape and the close box ask first while the printer is midway through a
// phase.

#include <QDialog>
#include <QTimer>
#include <array>

#include "pages/ink/InkProcedure.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace mendora {

class CInkFillDlg : public QDialog {
    Q_OBJECT
public:
    CInkFillDlg(Session& session, int mode, QWidget* parent = nullptr);

    InkProcedure& procedure() { return procedure_; }
    QTimer& timer() { return timer_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    /// Slots 1 to 5, then the drain cartridge.
    const std::array<QLabel*, 6>& slotLabels() const { return slots_; }

    void OnTimer();
    /// Escape and the close box: asks before leaving the printer midway.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowValues();
    void TickDone();
    void EndWithCancel();

    Session& session_;
    InkProcedure procedure_;
    QTimer timer_;
    QPlainTextEdit* message_;
    QLineEdit* step_;
    std::array<QLabel*, 6> slots_{};
    QPushButton* ok_;
    QPushButton* cancel_;
    bool opened_ = false;
};

}  // namespace mendora
