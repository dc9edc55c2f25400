// A plot keeps what it shows and draws it with Qt Charts from the plots module once it is
// shown: the same curves again only move their points; other curves get a fresh chart.
#include <gtest/gtest.h>

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QValueAxis>

#include "pages/frame/LinePlot.h"

namespace mendora {
namespace {

// Two calls differ in one number only: `last`, the Print Heater value at minute 0. Curve names,
// axes and title stay equal, so a second `Show` with another `last` is a pure point update.
PlotSpec TwoCurves(double last) {
    PlotSpec content;
    content.title = "Temperatures";
    content.x = {"Minutes", -15, 0, 4, "%d"};
    content.y = {"C", 20, 50, 4, "%d"};
    content.curves = {{"Print Heater", {{-1, 30}, {0, last}}}, {"Head", {{-1, 26}, {0, 27}}}};
    return content;
}

// Keeps the chart's own order, so index 0 is the first curve of the spec; a series of another type
// would be skipped.
QList<QLineSeries*> Series(QChart* chart) {
    QList<QLineSeries*> out;
    for (QAbstractSeries* s : chart->series())
        if (auto* l = qobject_cast<QLineSeries*>(s)) out << l;
    return out;
}

TEST(LinePlot, DrawsWhatItKeepsOnceShown) {
    LinePlot plot;
    plot.Show(TwoCurves(41));
    EXPECT_EQ(plot.drawing(), nullptr) << "nothing is drawn, nor loaded, before it is shown";
    EXPECT_EQ(plot.content().curves.size(), 2u);

    plot.resize(400, 300);
    plot.show();
    auto* view = qobject_cast<QChartView*>(plot.drawing());
    ASSERT_NE(view, nullptr) << "the plots module draws it";
    QChart* chart = view->chart();
    EXPECT_EQ(chart->title(), "Temperatures");
    const QList<QLineSeries*> series = Series(chart);
    ASSERT_EQ(series.size(), 2);
    EXPECT_EQ(series[0]->name(), "Print Heater");
    EXPECT_EQ(series[0]->points(), QList<QPointF>({{-1, 30}, {0, 41}}));
    auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->min(), 20);
    EXPECT_EQ(y->max(), 50);
    EXPECT_EQ(y->titleText(), "C");

    // The chart is compared by address: a rebuilt chart with equal contents would still fail,
    // while the last point must move from 41 to 44.
    plot.Show(TwoCurves(44));
    EXPECT_EQ(view->chart(), chart) << "the same curves keep their chart";
    EXPECT_EQ(Series(chart)[0]->points().last(), QPointF(0, 44));

    // One curve under another name is no longer the same set, so the chart is fetched anew from
    // the view; the old `chart` pointer must not be used from here on.
    PlotSpec one;
    one.curves = {{"All samples", {{1, 5}}}};
    plot.Show(one);
    ASSERT_EQ(Series(view->chart()).size(), 1);
    EXPECT_EQ(Series(view->chart())[0]->name(), "All samples");
}

}  // namespace
}  // namespace mendora
