#pragma once
// The program's main window: the status monitor and the service pages above, the operation
// log pane along the bottom.

#include <QDialog>

#include "app/Session.h"

class QMenuBar;

namespace mendora {

class CLogDlg;

class CMendoraDlg : public QDialog {
    Q_OBJECT
public:
    CMendoraDlg(Session& session, QWidget* parent = nullptr);
    ~CMendoraDlg() override;

    CLogDlg* logPane() const { return logPane_; }

protected:
    void reject() override;  // close box, Escape

private:
    void OnInitDialog();

    Session& session_;
    CLogDlg* logPane_ = nullptr;
    QMenuBar* menu_ = nullptr;
};

}  // namespace mendora
