#pragma once
// The status monitor and the eight service pages the main window hosts for the VX-41, and
// the one place where each page's view is created.

#include <array>

#include "res/ControlIds.h"

class QWidget;

namespace mendora {

class Session;

struct PageEntry {
    const char* caption;    ///< tab caption (English; shown through Label)
    const char* className;  ///< the page's view class
    int templateId;
};

inline constexpr PageEntry kStatusMonitorPage{"", "CBasicInfoDlg", ctl::kStatusMonitorPage};

/// Tabs 0 to 7, in the order of their indexes.
inline constexpr std::array<PageEntry, 8> kTabPages{{
    {"Print", "CPrintDlg", ctl::kPrintPage},
    {"I/S", "CISDlg", ctl::kInkSystemPage},
    {"Cutting", "CCuttingDlg", ctl::kCuttingPage},
    {"Sub", "CSubDlg", ctl::kSubUnitPage},
    {"Motor", "CMotorDlg", ctl::kMotorPage},
    {"Heater", "CHeaterDlg", ctl::kHeaterPage},
    {"System", "CSystemDlg", ctl::kSystemPage},
    {"Report", "CReportDlg", ctl::kReportPage},
}};

/// Creates the view of `page` as a child of `parent`; null when it cannot be created.
QWidget* CreatePage(const PageEntry& page, Session& session, QWidget* parent);

}  // namespace mendora
