#pragma once
// The numeric ids of the dialogs, pages and controls. Every window and control carries its id
// as the dynamic property "controlId", so tests and tools find a control by it; code names the
// ids here and never writes the number. The numbers may never change.

namespace mendora::ctl {

// Dialogs and pages.
inline constexpr int kAboutDlg = 100;
inline constexpr int kMainDlg = 102;
inline constexpr int kStatusMonitorPage = 132;
inline constexpr int kPrintPage = 143;
inline constexpr int kCuttingPage = 144;
inline constexpr int kInkSystemPage = 145;
inline constexpr int kSubUnitPage = 146;
inline constexpr int kMotorPage = 147;
inline constexpr int kHeaterPage = 148;
inline constexpr int kSystemPage = 149;
inline constexpr int kReportPage = 150;
inline constexpr int kEnvironmentDlg = 152;
inline constexpr int kPrinterSettingDlg = 153;
inline constexpr int kLogPane = 164;
inline constexpr int kFirmUpgradeDlg = 166;
inline constexpr int kSerialDlg = 172;

// The standard buttons of a dialog.
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;

// Identity boxes (status monitor; serial and status also in the printer settings).
inline constexpr int kModelBox = 1001;
inline constexpr int kVersionBox = 1002;
inline constexpr int kSerialBox = 1003;
inline constexpr int kStatusBox = 1004;
inline constexpr int kPrinterSettingButton = 1006;

// Main window.
inline constexpr int kTabs = 1010;

// Printer settings.
inline constexpr int kPrinterList = 1018;
inline constexpr int kRefreshButton = 1022;
inline constexpr int kConnectButton = 1023;
inline constexpr int kSelectedModelBox = 1027;

// Report page.
inline constexpr int kGetReportButton = 1031;
inline constexpr int kReportText = 1099;
inline constexpr int kOpenReportButton = 1100;
inline constexpr int kSaveReportButton = 1101;

// Log pane and firmware upgrade.
inline constexpr int kLogText = 1110;
inline constexpr int kFirmwareMessage = 1112;
inline constexpr int kFirmwareProgress = 1166;

// Status monitor measures and sensors.
inline constexpr int kHeadTemperature = 1145;
inline constexpr int kPrintHeaterTemperature = 1146;
inline constexpr int kScanPosition = 1147;
inline constexpr int kFeedPosition = 1148;
inline constexpr int kCarriageLockSensor = 1149;
inline constexpr int kCropMarkSensor = 1151;
inline constexpr int kPaperFrontSensor = 1152;
inline constexpr int kPaperRearSensor = 1153;
inline constexpr int kPinchPositionSensor = 1154;
inline constexpr int kPinchUpDownSensor = 1155;
inline constexpr int kFrontCoverSensor = 1156;
inline constexpr int kMaintenanceCoverSensor = 1157;
inline constexpr int kDrainCartridgeSensor = 1158;
inline constexpr int kWiperLimitSensor = 1159;

// System page.
inline constexpr int kGetParametersButton = 1122;
inline constexpr int kPutParametersButton = 1123;
inline constexpr int kClearParametersButton = 1125;
inline constexpr int kReadDipSwitchButton = 1129;
inline constexpr int kFirmwareStartButton = 1162;
inline constexpr int kDipSwitch1Text = 1164;
inline constexpr int kDipSwitch2Text = 1165;
inline constexpr int kFormatParametersButton = 1212;
inline constexpr int kSerialNumberButton = 1215;

// Serial number dialog (its edit field is 1003, as the serial box elsewhere).
inline constexpr int kSerialNumberEdit = 1003;
inline constexpr int kSetSerialButton = 1032;
inline constexpr int kGetSerialButton = 1163;

// Environment setting and about box.
inline constexpr int kAutoBackup = 1118;
inline constexpr int kAutoHeaterOff = 1199;
inline constexpr int kOpenDataFolder = 1208;
inline constexpr int kVersionText = 1200;
inline constexpr int kCopyrightText = 1201;

}  // namespace mendora::ctl
