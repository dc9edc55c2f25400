/*
 * Keeps the heater mode and a sliding window of temperature readings, and tells the view whenever
 * either may have changed. Readings arrive through a session listener held for the page's whole
 * life; the mode changes by the toggle or by the connection's steps.
 */
#include "pages/heater/HeaterPage.h"

#include "log/MessageTable.h"
#include "pages/frame/PageRunner.h"
#include "printer/Controller.h"
#include "session/Labels.h"

namespace mendora {

HeaterPage::HeaterPage(Session& session) : session_(session) {
    listenerKey_ =
        session_.AddTemperatureListener([this](const TemperatureReading& r) { OnReading(r); });
}

HeaterPage::~HeaterPage() {
    // The listener captures this page, so it must not outlast it.
    session_.RemoveTemperatureListener(listenerKey_);
}

void HeaterPage::Toggle() {
    const Operation op{
        Msg(MsgId::SettingHeaterMode), MsgId::SettingHeaterMode, {}, Guard::Online()};
    RunOperation(session_, op, [&](Controller& c) {
        const int next = mode_ == kOff ? kNormal : kOff;
        if (!c.SetHeaterMode(next)) return Ending::Failed;
        // Taken before mode_ changes, since the log line names both the old and the new state.
        const char* before = StateText(mode_);
        mode_ = next;
        session_.log().LogMessage(OperationLog::Both, MsgId::ValueChanged, Label(before),
                                  Label(StateText(mode_)));
        return Ending::Logged;
    });
    Changed();
}

void HeaterPage::Destroyed() {
    // The pages are rebuilt by a connection, whose next step switches the heaters off when
    // AutoHeaterOff is set; switching them on first would only heat for a moment.
    Controller* c = session_.controller().Get();
    if (c && !session_.settings().autoHeaterOff) c->SetHeaterMode(kNormal);
    mode_ = kNormal;
}

void HeaterPage::AfterConnect() {
    if (!session_.HeatersOffAtConnect()) return;
    mode_ = kOff;
    Changed();
}

void HeaterPage::OnReading(const TemperatureReading& r) {
    if (r.printHeater == -1 || r.head == -1) return;
    history_.push_back(r);
    // A reading exactly 900000 ms old stays. The one just added has age 0, so it ends the loop at
    // the latest.
    while (!history_.empty() && r.steadyMs - history_.front().steadyMs > kHistoryMs)
        history_.pop_front();
    Changed();
}

}  // namespace mendora
