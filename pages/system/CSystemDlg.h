#pragma once
// The "System" page: parameter Get, Put and Clear, Format, the firmware installation's
// Start, the DIP switches and the serial number dialog.

#include <QWidget>

#include "pages/system/SystemPage.h"

class QLabel;

namespace mendora {

class CSystemDlg : public QWidget {
    Q_OBJECT
public:
    /// A view of `page`, which outlives it (the pages are rebuilt after every connection).
    /// While the view lives, the page's serial number dialog is a CSerialDlg over it.
    CSystemDlg(SystemPage& page, Session& session, QWidget* parent = nullptr);
    ~CSystemDlg() override;

    SystemPage& page() { return page_; }

    /// Shows the two switch texts.
    void Refresh();

private:
    SystemPage& page_;
    QLabel* sw1_;
    QLabel* sw2_;
};

}  // namespace mendora
