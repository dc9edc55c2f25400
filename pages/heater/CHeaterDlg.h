#pragma once
// The "Heater" page (dialog template ctl::kHeaterPage): the heater toggle (its one button,
// caption "On" or "Off") and, beside it, the print-heater and head temperatures of the last 15
// minutes as the status monitor read them, plotted (pages/frame/LinePlot).

#include <QWidget>

#include "pages/frame/LinePlot.h"
#include "pages/heater/HeaterPage.h"

class QPushButton;

namespace mendora {

class CHeaterDlg : public QWidget {
    Q_OBJECT
public:
    /// A view of `page`, which outlives it.
    explicit CHeaterDlg(HeaterPage& page, QWidget* parent = nullptr);
    ~CHeaterDlg() override;

    HeaterPage& page() { return page_; }
    QPushButton* toggle() const { return toggle_; }
    /// The plot: its first curve the print heater, its second the head.
    LinePlot* plot() const { return plot_; }

    void OnToggle();
    /// Shows the caption and the temperatures.
    void Refresh();

private:
    HeaterPage& page_;
    QPushButton* toggle_;
    LinePlot* plot_;
};

}  // namespace mendora
