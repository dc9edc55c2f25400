#pragma once
// The "Heater" page (dialog template ctl::kHeaterPage): the heater toggle (its one button,
// caption "On" or "Off") and, beside it, the print-heater and head temperatures of the last 15
// minutes as the status monitor read them, drawn with Qt Charts.

#include <QWidget>

#include "pages/heater/HeaterPage.h"

class QChart;
class QChartView;
class QLineSeries;
class QPushButton;
class QValueAxis;

namespace mendora {

class CHeaterDlg : public QWidget {
    Q_OBJECT
public:
    /// A view of `page`, which outlives it.
    explicit CHeaterDlg(HeaterPage& page, QWidget* parent = nullptr);
    ~CHeaterDlg() override;

    HeaterPage& page() { return page_; }
    QPushButton* toggle() const { return toggle_; }
    QLineSeries* printHeaterSeries() const { return printHeater_; }
    QLineSeries* headSeries() const { return head_; }
    QValueAxis* temperatureAxis() const { return yAxis_; }

    void OnToggle();
    /// Shows the caption and the temperatures.
    void Refresh();

private:
    HeaterPage& page_;
    QPushButton* toggle_;
    QChartView* view_;
    QLineSeries* printHeater_;
    QLineSeries* head_;
    QValueAxis* xAxis_;
    QValueAxis* yAxis_;
};

}  // namespace mendora
