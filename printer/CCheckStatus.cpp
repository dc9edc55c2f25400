#include "printer/CCheckStatus.h"

#include "base/Dialogs.h"
#include "log/MessageTable.h"
#include "printer/Controller.h"
#include "session/Session.h"

namespace mendora {

// The checks read the status afresh; callers ask ReportNotConnected first, so the pointer is
// normally set. Without it the status reads as off-line rather than crashing.
int CCheckStatus::Status() {
    Controller* c = session_.controller().Get();
    return c ? c->GetStatus() : VX41_STATUS_UNREACHABLE;
}

bool CCheckStatus::ReportNotConnected() {
    session_.log().LogMessage(OperationLog::Both, MsgId::PrinterSettingNotCompleted);
    session_.dialogs().MessageBox(Msg(MsgId::RetryPrinterSetting), MessageKind::Warning);
    return true;
}

bool CCheckStatus::IsOffline() {
    if (Status() != VX41_STATUS_UNREACHABLE) return false;
    session_.log().LogMessage(OperationLog::Both, MsgId::RetryPrinterSetting);
    return true;
}

bool CCheckStatus::CheckPowerOnNoMedia() {
    if (Status() & VX41_STATUS_POWER_ON) return true;
    session_.log().LogMessage(OperationLog::Both, MsgId::TurnSecondaryPowerOnWithoutMedia);
    return false;
}

bool CCheckStatus::CheckMediaSetUp() {
    if (Status() & VX41_STATUS_MEDIA_SET) return true;
    session_.log().LogMessage(OperationLog::Both, MsgId::TurnSecondaryPowerOnAndSetMedia);
    return false;
}

bool CCheckStatus::CheckPowerOn() {
    if (Status() & VX41_STATUS_POWER_BITS) return true;
    session_.log().LogMessage(OperationLog::Both, MsgId::TurnSecondaryPowerOnOrRestart);
    return false;
}

}  // namespace mendora
