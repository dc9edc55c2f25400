// The control ids are a contract with whatever finds a control by its "controlId" property
// (tests, tools driving the window), so each keeps its number. The dialogs and the other tests
// use the names; this pins the names, and the page table's template ids, to the numbers.

#include <gtest/gtest.h>

#include "pages/PageTable.h"
#include "res/ControlIds.h"

namespace mendora {
namespace {

TEST(ControlIds, KeepTheirNumbers) {
    const std::pair<int, int> pinned[] = {
        {ctl::kOk, 1},
        {ctl::kCancel, 2},
        {ctl::kAboutDlg, 100},
        {ctl::kMainDlg, 102},
        {ctl::kStatusMonitorPage, 132},
        {ctl::kReportPage, 150},
        {ctl::kEnvironmentDlg, 152},
        {ctl::kPrinterSettingDlg, 153},
        {ctl::kLogPane, 164},
        {ctl::kFirmUpgradeDlg, 166},
        {ctl::kModelBox, 1001},
        {ctl::kVersionBox, 1002},
        {ctl::kSerialBox, 1003},
        {ctl::kStatusBox, 1004},
        {ctl::kPrinterSettingButton, 1006},
        {ctl::kTabs, 1010},
        {ctl::kPrinterList, 1018},
        {ctl::kRefreshButton, 1022},
        {ctl::kConnectButton, 1023},
        {ctl::kSelectedModelBox, 1027},
        {ctl::kGetReportButton, 1031},
        {ctl::kReportText, 1099},
        {ctl::kSaveReportButton, 1101},
        {ctl::kLogText, 1110},
        {ctl::kFirmwareProgress, 1166},
        {ctl::kSerialDlg, 172},
        {ctl::kGetParametersButton, 1122},
        {ctl::kPutParametersButton, 1123},
        {ctl::kClearParametersButton, 1125},
        {ctl::kReadDipSwitchButton, 1129},
        {ctl::kFirmwareStartButton, 1162},
        {ctl::kDipSwitch1Text, 1164},
        {ctl::kDipSwitch2Text, 1165},
        {ctl::kFormatParametersButton, 1212},
        {ctl::kSerialNumberButton, 1215},
        {ctl::kSerialNumberEdit, 1003},
        {ctl::kSetSerialButton, 1032},
        {ctl::kGetSerialButton, 1163},
    };
    for (const auto& [named, number] : pinned) EXPECT_EQ(named, number) << number;
}

TEST(ControlIds, PagesTakeTheirTemplateIds) {
    const int tabs[] = {143, 145, 144, 146, 147, 148, 149, 150};
    for (size_t i = 0; i < kTabPages.size(); ++i)
        EXPECT_EQ(kTabPages[i].templateId, tabs[i]) << kTabPages[i].caption;
}

}  // namespace
}  // namespace mendora
