#pragma once
// The "Motor" page: aging, servo lock check, clearing motor hours and the scan load current
// check, with a plot of the last check's samples (current against sample, one curve per
// command value) so the engineer can judge the load curve by eye.

#include <QWidget>

#include "pages/frame/LinePlot.h"
#include "pages/motor/MotorPage.h"

class QComboBox;

namespace mendora {

class CMotorDlg : public QWidget {
    Q_OBJECT
public:
    /// A view of `page`, which outlives it (the pages are rebuilt after every connection).
    explicit CMotorDlg(MotorPage& page, QWidget* parent = nullptr);
    ~CMotorDlg() override;

    MotorPage& page() { return page_; }
    QComboBox* agingList() const { return aging_; }
    QComboBox* hoursList() const { return hours_; }
    LinePlot* plot() const { return plot_; }

    /// Draws the page's samples.
    void Refresh();

private:
    MotorPage& page_;
    QComboBox* aging_;
    QComboBox* hours_;
    LinePlot* plot_;
};

}  // namespace mendora
