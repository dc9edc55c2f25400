#include "app/OperationLock.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>

#include "base/Waiting.h"
#include "session/Session.h"

namespace mendora {

namespace {

/// A push or tool button that starts something (not the tab strip's scroll arrows).
bool StartsSomething(const QWidget* w) {
    if (!qobject_cast<const QPushButton*>(w) && !qobject_cast<const QToolButton*>(w)) return false;
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QTabBar*>(p)) return false;
    return true;
}

/// The program's own questions to the engineer.
bool IsQuestion(const QWidget* w) {
    const QWidget* top = w->window();
    return qobject_cast<const QMessageBox*>(top) || qobject_cast<const QFileDialog*>(top) ||
           qobject_cast<const QInputDialog*>(top);
}

/// Input that presses a button or picks a menu item (Tab and the arrows still move on).
bool Presses(const QEvent* e) {
    switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Shortcut:
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            switch (static_cast<const QKeyEvent*>(e)->key()) {
                case Qt::Key_Space:
                case Qt::Key_Return:
                case Qt::Key_Enter:
                case Qt::Key_Select:
                case Qt::Key_Escape:
                    return true;
                default:
                    return false;
            }
        default:
            return false;
    }
}

}  // namespace

OperationLock::OperationLock(Session& session, std::function<std::vector<QWidget*>()> controls,
                             std::vector<QAction*> actions)
    : session_(session), controls_(std::move(controls)), actions_(std::move(actions)) {
    qApp->installEventFilter(this);
    progressKey_ = session_.AddProgressListener(
        [this](const OperationProgress& p) { Hold(!p.operation.isEmpty()); });
}

OperationLock::~OperationLock() {
    session_.RemoveProgressListener(progressKey_);
    Hold(false);
}

void OperationLock::Hold(bool on) {
    if (on == holding_) return;
    holding_ = on;
    changing_ = true;
    if (on) {
        for (QWidget* root : controls_()) {
            if (!root) continue;
            QList<QWidget*> all = root->findChildren<QWidget*>();
            all.prepend(root);
            for (QWidget* w : all)
                if (StartsSomething(w) && w->isEnabled()) {
                    w->setEnabled(false);
                    heldWidgets_.emplace_back(w);
                }
        }
        for (QAction* a : actions_)
            if (a->isEnabled()) {
                a->setEnabled(false);
                heldActions_.emplace_back(a);
            }
    } else {
        for (const QPointer<QWidget>& w : heldWidgets_)
            if (w) w->setEnabled(true);
        for (const QPointer<QAction>& a : heldActions_)
            if (a) a->setEnabled(true);
        heldWidgets_.clear();
        heldActions_.clear();
    }
    changing_ = false;
}

bool OperationLock::Refused(QObject* receiver, QEvent* event) const {
    if (!receiver->isWidgetType() || !Waiting()) return false;
    auto* w = static_cast<QWidget*>(receiver);
    // An item's mnemonic letter in an open menu picks it as Enter would.
    const bool letter = event->type() == QEvent::KeyPress && qobject_cast<QMenu*>(w) &&
                        !static_cast<QKeyEvent*>(event)->text().trimmed().isEmpty();
    if ((!Presses(event) && !letter) || IsQuestion(w) || w->property(kAnswersAtOnce).toBool())
        return false;
    if (StartsSomething(w)) return true;
    // A menu item that starts something; the menus themselves open as usual.
    if (auto* menu = qobject_cast<QMenu*>(w)) {
        QAction* a = nullptr;
        if (letter) {
            // Refused when the menu holds an item that starts something (its letter may be it).
            for (QAction* item : menu->actions())
                if (std::find(actions_.begin(), actions_.end(), item) != actions_.end())
                    return true;
            return false;
        }
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
            a = menu->activeAction();
        else if (event->type() != QEvent::Shortcut)
            a = menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        return a && std::find(actions_.begin(), actions_.end(), a) != actions_.end();
    }
    return false;
}

bool OperationLock::eventFilter(QObject* watched, QEvent* event) {
    // A control the page enables while its operation still runs is held until the end too.
    if (holding_ && !changing_ && event->type() == QEvent::EnabledChange &&
        watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w->isEnabled() && StartsSomething(w)) {
            for (QWidget* root : controls_())
                if (root && (root == w || root->isAncestorOf(w))) {
                    changing_ = true;
                    w->setEnabled(false);
                    changing_ = false;
                    heldWidgets_.emplace_back(w);
                    break;
                }
        }
        return false;
    }
    return Refused(watched, event);
}

}  // namespace mendora
