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
inline constexpr int kFlushPosAdjDlg = 176;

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

// Cutting page.
inline constexpr int kToolPressureStartButton = 1031;
inline constexpr int kToolPressureBackButton = 1078;
inline constexpr int kToolPressureGetButton = 1082;
inline constexpr int kToolPressureSetButton = 1083;
inline constexpr int kToolPressureChoice = 1084;
inline constexpr int kCropCutTestPrintButton = 1085;
inline constexpr int kPrintCutTestPrintButton = 1086;
inline constexpr int kNewCropCutScan = 1087;
inline constexpr int kNewCropCutFeed = 1088;
inline constexpr int kNewPrintCutScan = 1089;
inline constexpr int kNewPrintCutFeed = 1090;
inline constexpr int kCropCutGetButton = 1091;
inline constexpr int kCropCutSetButton = 1092;
inline constexpr int kPrintCutGetButton = 1093;
inline constexpr int kPrintCutSetButton = 1094;
inline constexpr int kCropCutScan = 1095;
inline constexpr int kCropCutFeed = 1096;
inline constexpr int kPrintCutScan = 1097;
inline constexpr int kPrintCutFeed = 1098;
inline constexpr int kToolDownButton = 1102;
inline constexpr int kNewToolPressure = 1110;
inline constexpr int kToolDownTestBackButton = 1116;
inline constexpr int kToolPressure = 1121;
inline constexpr int kToolDownTestStartButton = 1213;
inline constexpr int kToolUpButton = 1214;

// Ink system page.
inline constexpr int kWiperCheckButton = 1069;
inline constexpr int kWiperPositionList = 1070;
inline constexpr int kWiperMoveButton = 1031;
inline constexpr int kPumpList = 1071;
inline constexpr int kPumpSuctionButton = 1072;
inline constexpr int kPumpReleaseButton = 1073;
inline constexpr int kCirculationModeList = 1074;
inline constexpr int kCirculationStartButton = 1075;
inline constexpr int kSetInkTypeButton = 1102;
inline constexpr int kHeadWashButton = 1116;
inline constexpr int kPumpHistoryList = 1120;
inline constexpr int kInkNotFilledButton = 1122;
inline constexpr int kGetInkTypeButton = 1135;
inline constexpr int kPumpUpButton = 1136;
inline constexpr int kFillInkButton = 1137;
inline constexpr int kInkTypeList = 1138;
inline constexpr int kClearPumpHistoryButton = 1205;
inline constexpr int kClearDrainCountButton = 1219;
inline constexpr int kInkFilledButton = 1222;
inline constexpr int kInkStatusGroup = 1229;

// Ink procedure dialog ("Ink flowing...").
inline constexpr int kInkFillDlg = 175;
inline constexpr int kInkProcedureMessage = 1112;
inline constexpr int kInkProcedureStep = 1218;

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

// Print adjustment page.
inline constexpr int kHeadRankGetButton = 1031;
inline constexpr int kHeadRankPart1 = 1032;  ///< parts 2 and 3 follow: 1033, 1034
inline constexpr int kHeadRankSetButton = 1035;
inline constexpr int kBiasPrintButton = 1036;
inline constexpr int kEncoderSetUpButton = 1060;
inline constexpr int kCalibrationPrintButton = 1062;
inline constexpr int kMeasuredLength = 1063;
inline constexpr int kFeedGetButton = 1064;
inline constexpr int kFeedSetButton = 1065;
inline constexpr int kFillPrintButton = 1066;
inline constexpr int kBiDirGetButton = 1102;
inline constexpr int kCurrentFeed = 1105;
inline constexpr int kNozzlePrintButton = 1116;
inline constexpr int kBiDirSetButton = 1122;
inline constexpr int kNewFeed = 1141;
inline constexpr int kBiDirPrintButton = 1194;
inline constexpr int kBiDirList = 1195;
inline constexpr int kCurrentBiDir = 1196;
inline constexpr int kHeadHistoryClearButton = 1202;
inline constexpr int kFlushingStartButton = 1227;

// Flushing position adjustment.
inline constexpr int kFlushRightButton = 1031;
inline constexpr int kFlushPosition = 1161;
inline constexpr int kFlushSetting = 1218;
inline constexpr int kFlushLeftButton = 1228;
// Heater page.
inline constexpr int kHeaterToggle = 1180;
// Sub-unit page.
inline constexpr int kCheckChipsButton = 1116;
inline constexpr int kFanStopButton = 1128;
inline constexpr int kFanPowerEdit = 1167;
inline constexpr int kFanStartButton = 1168;
inline constexpr int kSensorCheckButton = 1179;
inline constexpr int kBeepStartButton = 1206;
inline constexpr int kBeepStopButton = 1031;
// Sensor state window: the twenty row values are kSensorValueFirst to kSensorValueFirst + 19.
inline constexpr int kSensorStateDlg = 167;
inline constexpr int kSensorValueFirst = 1169;
// Motor page (the plot is ours; the template has no such control).
inline constexpr int kServoFreeButton = 1031;
inline constexpr int kAgingList = 1095;
inline constexpr int kAgingStartButton = 1096;
inline constexpr int kAgingStopButton = 1114;
inline constexpr int kMotorHoursList = 1120;
inline constexpr int kServoLockButton = 1144;
inline constexpr int kClearMotorHoursButton = 1203;
inline constexpr int kScanCurrentButton = 1207;
inline constexpr int kScanCurrentPlot = 1209;
}  // namespace mendora::ctl
