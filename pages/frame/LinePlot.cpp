/*
 * Draws a plot through a Qt Charts module that is loaded only when some plot is first shown. Show
 * keeps the spec and passes it on only if a drawer already exists; the first showEvent makes the
 * drawer and draws the kept spec, so Show may come before or after the widget appears. Plots share
 * one load result, and if it holds no factory each puts a label with the reason in its layout
 * instead.
 */
#include "pages/frame/LinePlot.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLibrary>
#include <QVBoxLayout>

namespace mendora {

namespace {

struct Module {
    PlotDrawerFactory make = nullptr;
    QString failure;
};

// Loaded once, beside the program or where an installation keeps its libraries, and kept for
// the run (the drawers' code lives in it).
const Module& PlotsModule() {
    // The initialiser runs on the first call only, so a failed load is not tried again during the
    // run.
    static const Module module = [] {
        Module m;
        const QString folder = QCoreApplication::applicationDirPath();
        QStringList candidates{
            QDir(folder).filePath(QLatin1String(kPlotsModule)),
            QDir(folder).filePath(QStringLiteral("../lib/mendora/") + QLatin1String(kPlotsModule))};
#ifdef MENDORA_PLOTS_DIR
        // The installation's private folder (a multiarch one on Debian).
        candidates << QDir(folder).filePath(QStringLiteral("../" MENDORA_PLOTS_DIR "/") +
                                            QLatin1String(kPlotsModule));
#endif
        QStringList tried;
        for (const QString& candidate : candidates) {
            QLibrary library(candidate);
            library.setLoadHints(QLibrary::PreventUnloadHint);
            if (library.load()) {
                m.make = reinterpret_cast<PlotDrawerFactory>(library.resolve(kPlotDrawerExport));
                if (m.make) return m;
            }
            // Also reached when the library loads but lacks the export, so the next candidate
            // still gets its turn.
            tried << library.errorString();
        }
        m.failure = tried.join(QStringLiteral("; "));
        return m;
    }();
    return module;
}

}  // namespace

LinePlot::LinePlot(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

LinePlot::~LinePlot() = default;

void LinePlot::Show(PlotSpec content) {
    content_ = std::move(content);
    if (drawer_) drawer_->Draw(content_);
}

void LinePlot::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Show events come again whenever the widget is hidden and reshown; either pointer being set
    // means the first one already settled the matter.
    if (drawer_ || missing_) return;
    const Module& module = PlotsModule();
    if (!module.make) {
        missing_ = new QLabel(QStringLiteral("The plot cannot be drawn: %1").arg(module.failure));
        missing_->setWordWrap(true);
        layout()->addWidget(missing_);
        return;
    }
    drawer_.reset(module.make(this));
    layout()->addWidget(drawer_->Widget());
    drawer_->Draw(content_);
}

}  // namespace mendora
