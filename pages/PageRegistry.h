#pragma once
// The status monitor and the eight service pages the main window hosts for the VX-41, and
// the one place where each page's view is created.

#include <array>

class QWidget;

namespace mendora {

class Session;

struct PageEntry {
    const char* caption;    ///< tab caption (English; shown through Label)
    const char* className;  ///< the page's view class
    int templateId;
};

inline constexpr PageEntry kStatusMonitorPage{"", "CBasicInfoDlg", 132};

/// Tabs 0 to 7, in the order of their indexes.
inline constexpr std::array<PageEntry, 8> kTabPages{{
    {"Print", "CPrintDlg", 143},
    {"I/S", "CISDlg", 145},
    {"Cutting", "CCuttingDlg", 144},
    {"Sub", "CSubDlg", 146},
    {"Motor", "CMotorDlg", 147},
    {"Heater", "CHeaterDlg", 148},
    {"System", "CSystemDlg", 149},
    {"Report", "CReportDlg", 150},
}};

/// Creates the view of `page` as a child of `parent`; null when it cannot be created.
QWidget* CreatePage(const PageEntry& page, Session& session, QWidget* parent);

}  // namespace mendora
