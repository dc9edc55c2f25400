#pragma once
// "Printer Settings": the installed printers of the supported model with their probe status,
// Refresh, Connect, and the connected printer's model, serial and status.

#include <QDialog>

class QLineEdit;
class QTreeWidget;

namespace mendora {

class PrinterSelection;

class CPrinterSettingDlg : public QDialog {
    Q_OBJECT
public:
    CPrinterSettingDlg(PrinterSelection& selection, QWidget* parent = nullptr);
    ~CPrinterSettingDlg() override;

    QTreeWidget* list() const { return list_; }
    void OnRefresh();
    void OnConnect();

    void accept() override;  // OK
    void reject() override;  // Cancel, Escape, close box

private:
    void FillPrinterList();
    void FitColumns();
    void ShowMembers();
    void ShowStatuses();

    PrinterSelection& selection_;
    QTreeWidget* list_;
    QLineEdit *model_, *serial_, *status_;
};

}  // namespace mendora
