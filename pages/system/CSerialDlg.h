#pragma once
// "Set Serial Number": reads the printer's serial number into the edit field when it opens
// and writes a new one. Its OK and Cancel buttons are disabled, so it closes through a
// successful Set, or through Escape and the close box (Cancel).

#include <QDialog>

#include "pages/system/SystemPage.h"

class QLineEdit;
class QPushButton;

namespace mendora {

class CSerialDlg : public QDialog {
    Q_OBJECT
public:
    /// Runs the Get handler once made, as the dialog opens.
    explicit CSerialDlg(Session& session, QWidget* parent = nullptr);

    QLineEdit* edit() const { return edit_; }

    void OnGet();
    void OnSet();

private:
    SerialNumberDialog flow_;
    QLineEdit* edit_;
};

}  // namespace mendora
