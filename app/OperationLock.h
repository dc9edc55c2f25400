#pragma once
// While the printer works the window stays live: tabs switch, menus open, the log and the
// report scroll, the window resizes. What it holds is only what would start a second
// operation:
// - while a page operation runs, the controls that start operations (the push buttons of
//   the pages and of the status column, the menu items that open the printer selection and
//   the settings or version dialogs) are disabled, and given back as they were when it ends;
// - while any wait on the printer is under way (base/Waiting.h: a controller call, a sleep
//   of an operation), a click or key on a push button, or on one of those menu items, is
//   refused, so nothing starts under it now or later; the buttons of the question boxes and
//   file choosers the program puts to the engineer, and a dialog's buttons marked
//   kAnswersAtOnce (they only close it), are never refused.
// A question box or modal dialog holds the window the ordinary Qt way.

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QAction;
class QWidget;

namespace mendora {

class Session;

class OperationLock final : public QObject {
public:
    /// `controls` lists the widgets whose push buttons start operations (the status column
    /// and the page views, asked afresh each time, as the pages are rebuilt); `actions` the
    /// menu items that start something.
    OperationLock(Session& session, std::function<std::vector<QWidget*>()> controls,
                  std::vector<QAction*> actions);
    ~OperationLock() override;

    /// The page operation's controls are held (disabled) now.
    bool Holding() const { return holding_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Hold(bool on);
    bool Refused(QObject* receiver, QEvent* event) const;

    Session& session_;
    std::function<std::vector<QWidget*>()> controls_;
    std::vector<QAction*> actions_;
    std::vector<QPointer<QWidget>> heldWidgets_;
    std::vector<QPointer<QAction>> heldActions_;
    bool holding_ = false;
    bool changing_ = false;
    int progressKey_ = 0;
};

}  // namespace mendora
