#pragma once
// The engineer's way in: once the window has painted its first frame its printer selection
// opens by itself; this clicks Connect, then OK, and returns after the connection flow has
// run. `beforeConnect` and `afterConnect` look at the selection on the way. False when no
// selection opened.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "ById.h"
#include "FirstFrame.h"
#include "printer/CPrinterSettingDlg.h"
#include "res/ControlIds.h"

namespace mendora::test {

inline bool ConnectThroughSelection(
    const std::function<void(CPrinterSettingDlg&)>& beforeConnect = {},
    const std::function<void(CPrinterSettingDlg&)>& afterConnect = {}) {
    bool seen = false, done = false;
    QObject owner;
    WhenModal<CPrinterSettingDlg>(&owner, [&](CPrinterSettingDlg* dlg) {
        seen = true;
        if (beforeConnect) beforeConnect(*dlg);
        ById<QPushButton>(dlg, ctl::kConnectButton)->click();
        if (afterConnect) afterConnect(*dlg);
        ById<QPushButton>(dlg, ctl::kOk)->click();
        // The flow goes on as the selection's own loop ends, before the turn that ran this
        // returns.
        done = true;
    });
    RunUntil([&] { return done; });
    return seen;
}

}  // namespace mendora::test
