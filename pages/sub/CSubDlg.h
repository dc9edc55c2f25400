#pragma once
// The "Sub" page: cartridge chip check, vacuum fan, sensor check (the sensor state window)
// and beep check.

#include <QWidget>

#include "pages/sub/SubPage.h"

class QLineEdit;

namespace mendora {

class CSubDlg : public QWidget {
    Q_OBJECT
public:
    /// A view of `page`, which outlives it (the pages are rebuilt after every connection).
    explicit CSubDlg(SubPage& page, QWidget* parent = nullptr);
    ~CSubDlg() override;

    SubPage& page() { return page_; }
    QLineEdit* fanPower() const { return fan_; }

    /// Shows the page's fan power in the field.
    void Refresh();

private:
    /// Starts the fan with the typed power; a refused power brings the field back.
    void StartFan();

    SubPage& page_;
    QLineEdit* fan_;
};

}  // namespace mendora
