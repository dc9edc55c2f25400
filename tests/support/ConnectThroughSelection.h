#pragma once
// The engineer's way in: once the window is up its printer selection opens by itself; this
// clicks Connect, then OK, and returns after the connection flow has run. `beforeConnect`
// and `afterConnect` look at the selection on the way. False when no selection opened.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "ById.h"
#include "printer/CPrinterSettingDlg.h"
#include "res/ControlIds.h"

namespace mendora::test {

inline bool ConnectThroughSelection(
    const std::function<void(CPrinterSettingDlg&)>& beforeConnect = {},
    const std::function<void(CPrinterSettingDlg&)>& afterConnect = {}) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<CPrinterSettingDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr) << "the printer selection is up";
        seen = true;
        if (beforeConnect) beforeConnect(*dlg);
        ById<QPushButton>(dlg, ctl::kConnectButton)->click();
        if (afterConnect) afterConnect(*dlg);
        ById<QPushButton>(dlg, ctl::kOk)->click();
    });
    QCoreApplication::processEvents();
    return seen;
}

}  // namespace mendora::test
