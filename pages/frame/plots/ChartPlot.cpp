// The plots module: draws a PlotSpec with Qt Charts (see pages/frame/LinePlot.h). Only this
// module links Qt Charts; the program loads it when a plot is first shown.
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QValueAxis>

#include <vector>

#include "pages/frame/LinePlot.h"

namespace mendora {

namespace {

void SetAxis(QValueAxis* axis, const PlotAxis& a) {
    axis->setTitleText(a.title);
    axis->setTitleVisible(a.titleVisible);
    axis->setRange(a.min, a.max);
    if (a.ticks > 0) axis->setTickCount(a.ticks);
    if (!a.labelFormat.isEmpty()) axis->setLabelFormat(a.labelFormat);
    if (a.nice) axis->applyNiceNumbers();
}

class ChartDrawer final : public PlotDrawer {
public:
    explicit ChartDrawer(QWidget* parent) : view_(new QChartView(new QChart, parent)) {
        view_->setRenderHint(QPainter::Antialiasing);
    }
    ~ChartDrawer() override { delete view_; }
    QWidget* Widget() override { return view_; }

    // The same curves again (a new reading, say) only move their points and the axes; other
    // curves get a fresh chart, whose series and axes are its own.
    void Draw(const PlotSpec& content) override {
        if (!x_ || series_.size() != content.curves.size()) Rebuild(content.curves.size());
        for (size_t i = 0; i < content.curves.size(); ++i) {
            series_[i]->setName(content.curves[i].name);
            series_[i]->replace(content.curves[i].points);
        }
        SetAxis(x_, content.x);
        SetAxis(y_, content.y);
        QChart* chart = view_->chart();
        chart->setTitle(content.title);
        chart->legend()->setVisible(content.legend && !content.curves.empty());
        chart->legend()->setAlignment(content.legendAt);
        if (content.margin >= 0)
            chart->setMargins(
                QMargins(content.margin, content.margin, content.margin, content.margin));
    }

private:
    void Rebuild(size_t curves) {
        auto* chart = new QChart;
        x_ = new QValueAxis;
        y_ = new QValueAxis;
        chart->addAxis(x_, Qt::AlignBottom);
        chart->addAxis(y_, Qt::AlignLeft);
        series_.clear();
        for (size_t i = 0; i < curves; ++i) {
            auto* series = new QLineSeries;
            chart->addSeries(series);
            series->attachAxis(x_);
            series->attachAxis(y_);
            series_.push_back(series);
        }
        // The view owns the chart it was made with, not one it is given.
        QChart* old = view_->chart();
        view_->setChart(chart);
        delete old;
    }

    QChartView* view_;
    QValueAxis* x_ = nullptr;
    QValueAxis* y_ = nullptr;
    std::vector<QLineSeries*> series_;
};

}  // namespace

}  // namespace mendora

extern "C" Q_DECL_EXPORT mendora::PlotDrawer* MendoraPlotDrawer(QWidget* parent) {
    return new mendora::ChartDrawer(parent);
}
