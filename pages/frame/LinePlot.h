#pragma once
// A plot of curves against two value axes, for the pages that draw one (the heater's
// temperatures, the motor's scan current). The drawing is Qt Charts', which lives in a module
// of its own (mendora-plots, pages/frame/plots) loaded when a plot is first shown: the window
// starts without Qt Charts and its OpenGL libraries, and a page never shown never loads them.
// What a plot shows is kept here, so it can be read back whether or not it has been drawn.

#include <QList>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QLabel;

namespace mendora {

struct PlotAxis {
    QString title;
    double min = 0, max = 1;
    int ticks = 0;             // 0: the chart's own count
    QString labelFormat;       // printf-like, as Qt Charts takes it; empty: the chart's own
    bool nice = false;         // widen the range to nice numbers
    bool titleVisible = true;  // false: the page draws it beside the plot instead
};

struct PlotCurve {
    QString name;
    QList<QPointF> points;
};

struct PlotSpec {
    QString title;
    PlotAxis x, y;
    std::vector<PlotCurve> curves;
    bool legend = true;
    Qt::Alignment legendAt = Qt::AlignTop;
    int margin = -1;  // around the chart, in pixels; -1: the chart's own
};

/// What the plots module makes: a widget that draws a PlotSpec.
class PlotDrawer {
public:
    virtual ~PlotDrawer() = default;
    virtual QWidget* Widget() = 0;
    virtual void Draw(const PlotSpec& content) = 0;
};
/// The module's one export: a drawer whose widget has `parent`.
using PlotDrawerFactory = PlotDrawer* (*)(QWidget* parent);
inline constexpr char kPlotDrawerExport[] = "MendoraPlotDrawer";
inline constexpr char kPlotsModule[] = "mendora-plots";

class LinePlot : public QWidget {
    Q_OBJECT
public:
    explicit LinePlot(QWidget* parent = nullptr);
    ~LinePlot() override;

    /// What to show; drawn at once when the plot has been shown, else when it is.
    void Show(PlotSpec content);
    const PlotSpec& content() const { return content_; }
    /// The drawing widget, once the plot has been shown and the module loaded (else null).
    QWidget* drawing() const { return drawer_ ? drawer_->Widget() : nullptr; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    PlotSpec content_;
    std::unique_ptr<PlotDrawer> drawer_;
    QLabel* missing_ = nullptr;  // says why, when the module cannot be loaded
};

}  // namespace mendora
