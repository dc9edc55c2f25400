#pragma once
// "Compare with...": what changed from a saved report (before) to the shown one (after), as
// a table of field, before, after and change, with the new events below it.

#include <QDialog>

#include "pages/report/ReportPage.h"

class QLabel;
class QTableView;

namespace mendora {

class EventTableModel;

class CReportCompareDlg : public QDialog {
    Q_OBJECT
public:
    CReportCompareDlg(const ReportComparison& comparison, const QString& shownTitle,
                      QWidget* parent = nullptr);

    QTableView* fieldTable() const { return fields_; }
    QTableView* eventTable() const { return events_; }

private:
    QTableView* fields_;
    QTableView* events_;
    EventTableModel* newEvents_;
};

}  // namespace mendora
