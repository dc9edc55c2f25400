/*
 * Carries out the motor page's commands and turns the current check's raw bytes into samples, CSV
 * text and plot curves. The public handlers first reject a bad list selection, where they take
 * one, then give RunOperation a description of the operation with its guard and a lambda that
 * talks to the controller and returns how it ended. CheckScanCurrent is the longest path: start,
 * wait, settle, read, decode, announce the change, then save. The decoded samples are the only
 * result kept between calls, and the view reads them through Samples.
 */
#include "pages/motor/MotorPage.h"

#include <algorithm>

#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/FileIo.h"
#include "base/TimeStamp.h"
#include "log/MessageTable.h"
#include "pages/frame/PageRunner.h"
#include "pages/frame/Wait.h"
#include "printer/Controller.h"
#include "session/Labels.h"
#include "session/Session.h"

namespace mendora {

namespace {

constexpr int kScanRecordSize = 4;
// The motion after an aging stop and the current check are given this many polls of 100 ms.
constexpr int kAgingStopPolls = 100;
// At 100 ms a poll this allows 30 seconds for the check, against 10 seconds for the aging stop.
constexpr int kScanCheckPolls = 300;
constexpr int kScanSettleMs = 1000;

int SignedBigEndian16(const char* p) {
    // The bytes go through quint8 first because char may be signed: a low byte of 0x9C would
    // otherwise be extended to a negative int and overwrite the high byte. The final qint16
    // restores the sign, so FF 38 becomes -200.
    return int(qint16(quint16(quint8(p[0])) << 8 | quint8(p[1])));
}

// The aging stop's hand-back: both axes back to the mode an operation hands them back in,
// axis 2 first, each call made whatever the other answers.
bool AgingHandBack(Controller& c) {
    // Both answers are stored before they are combined; joining the calls with && would skip the
    // scan axis when the feed axis fails.
    const bool feed = c.SetServoMode(VX41_AXIS_FEED, VX41_SERVO_NORMAL);
    const bool scan = c.SetServoMode(VX41_AXIS_SCAN, VX41_SERVO_NORMAL);
    return feed && scan;
}

}  // namespace

std::vector<ScanCurrentSample> DecodeScanCurrent(std::span<const char> bytes) {
    std::vector<ScanCurrentSample> out;
    out.reserve(bytes.size() / kScanRecordSize);
    // The test is on the end of the record, so no read passes the data. Ten bytes give records at
    // 0 and 4; the one at 8 would end at 12 and is dropped.
    for (size_t at = 0; at + kScanRecordSize <= bytes.size(); at += kScanRecordSize)
        out.push_back({SignedBigEndian16(&bytes[at]), SignedBigEndian16(&bytes[at + 2])});
    return out;
}

QByteArray ScanCurrentCsv(const std::vector<ScanCurrentSample>& samples) {
    QByteArray csv("Command,ScanMotorCurrent\r\n");
    // Twelve bytes a line is an estimate to save reallocations, not a limit: "-32768,-32768" with
    // its line end takes 15, and the array still grows as needed.
    csv.reserve(csv.size() + qsizetype(samples.size()) * 12);
    for (const ScanCurrentSample& s : samples)
        csv += QByteArray::number(s.command) + ',' + QByteArray::number(s.current) + "\r\n";
    return csv;
}

std::vector<CurrentCurve> CurrentCurves(const std::vector<ScanCurrentSample>& samples) {
    std::vector<CurrentCurve> curves;
    for (const ScanCurrentSample& s : samples) {
        // A linear search is enough, as there are never more than kMaxCurrentCurves entries.
        // Commands 10, 20, 10 give two curves, the first with two currents, because equal commands
        // need not be adjacent.
        auto it = std::find_if(curves.begin(), curves.end(),
                               [&](const CurrentCurve& c) { return c.command == s.command; });
        if (it == curves.end()) {
            // Reached only by a further new command when the limit is already used up. The curves
            // collected so far are dropped and all samples are copied again from the start, so the
            // result does not depend on where the limit was hit.
            if (curves.size() == kMaxCurrentCurves) {
                CurrentCurve all{samples.front().command, {}};
                all.currents.reserve(samples.size());
                for (const ScanCurrentSample& x : samples) all.currents.push_back(x.current);
                return {all};
            }
            curves.push_back({s.command, {}});
            // push_back may move the vector's storage, so the iterator is taken anew.
            it = curves.end() - 1;
        }
        it->currents.push_back(s.current);
    }
    return curves;
}

bool MotorPage::StartAging(int selection, const QString& fieldText) {
    // Also guards the array index below. Returning here means that no operation is started at all.
    if (selection < 0 || selection > 2) {
        session_.log().LogMessage(OperationLog::Both, MsgId::RequiredItemNotSelected);
        return false;
    }
    // Indexed by the list's selection, so the order must match the items of the aging list: Scan,
    // Feed, Both.
    constexpr int kAxes[] = {VX41_AGING_SCAN, VX41_AGING_FEED, VX41_AGING_BOTH};
    const int axes = kAxes[selection];
    Operation op{QStringLiteral("Starting Aging"),
                 std::nullopt,
                 {},
                 Guard::ConnectedAnd(Readiness::PowerOn)};
    op.refusalFails = true;  // a refused check is followed by "Failed"
    return RunOperation(session_, op, [&](Controller& c) {
        // Both axes are locked even when only one is to run. The first refusal ends the operation
        // before any aging command is sent.
        if (!c.SetServoMode(VX41_AXIS_FEED, VX41_SERVO_LOCKED) ||
            !c.SetServoMode(VX41_AXIS_SCAN, VX41_SERVO_LOCKED))
            return Ending::Failed;
        if (!c.SetAging(axes)) return Ending::Failed;
        // Written only after the controller has accepted the run; the operation above has no start
        // message of its own.
        session_.log().LogMessage(OperationLog::Both, MsgId::StartAging, fieldText);
        return Ending::Logged;
    });
}

bool MotorPage::StopAging() {
    const Operation op{QStringLiteral("Stopping Aging"), MsgId::StoppingAging, {}, Guard::Online()};
    return RunOperation(session_, op, [&](Controller& c) {
        if (!c.SetAging(VX41_AGING_STOP)) return Ending::Failed;  // the axes may still run
        const WaitEnd end =
            WaitForMotion(session_, c, kAgingStopPolls, QStringLiteral("Motors slowing down"));
        // The hand-back follows the wait however it ended (the printer gone for one look
        // included); the stop is only "Succeeded" when both.
        const bool handedBack = AgingHandBack(c);
        return PrinterAnswered(end) && handedBack ? Ending::Succeeded : Ending::Failed;
    });
}

bool MotorPage::SetServo(bool lock) {
    const int mode = lock ? VX41_SERVO_LOCKED : VX41_SERVO_FREE;
    Operation op{lock ? QStringLiteral("Locking Servos") : QStringLiteral("Freeing Servos"),
                 MsgId::CheckingServoLock,
                 {},
                 Guard::ConnectedAnd(Readiness::PowerOnNoMedia)};
    op.refusalFails = true;  // a refused check is followed by "Failed"
    return RunOperation(session_, op, [&](Controller& c) {
        // The scan axis goes first, and if it refuses, the feed axis is not addressed.
        if (!c.SetServoMode(VX41_AXIS_SCAN, mode) || !c.SetServoMode(VX41_AXIS_FEED, mode))
            return Ending::Failed;
        session_.log().LogMessage(OperationLog::Both, MsgId::ServoLockResult,
                                  lock ? QStringLiteral("LOCKED") : QStringLiteral("FREE"));
        return Ending::Logged;
    });
}

bool MotorPage::ClearMotorHours(int selection) {
    // The list's numbers are compared with Motor, which counts from 0; Axes counts from 1 and does
    // not fit here.
    if (selection != int(Motor::Scan) && selection != int(Motor::Feed)) {
        session_.log().LogMessage(OperationLog::Both, MsgId::RequiredItemNotSelected);
        return false;
    }
    const bool scan = selection == int(Motor::Scan);
    const Operation op{QStringLiteral("Clearing Motor Hours"),
                       MsgId::StartClearMotorHours,
                       {scan ? QStringLiteral("Scan") : QStringLiteral("Feed")},
                       Guard::Online()};
    return RunOperation(session_, op, [&](Controller& c) {
        // Answering no ends the operation as failed, with no clear command sent.
        if (!session_.dialogs().AskYesNo(Msg(MsgId::AskClearMotorHours))) return Ending::Failed;
        const bool cleared = scan ? c.ClearScanMotorHours() : c.ClearFeedMotorHours();
        return cleared ? Ending::Succeeded : Ending::Failed;
    });
}

QString MotorPage::CurrentFileName() {
    QString serial;
    if (Controller* c = session_.controller().Get()) {
        // A failed read gives an empty serial, whatever the buffer holds.
        const TextResult read = c->GetSerialNumber();
        if (read.ok) serial = QString::fromLatin1(read.text);
    }
    return TimeStampedName(QString::fromLatin1(kScanCurrentModelCode), serial,
                           session_.clock().Now());
}

bool MotorPage::CheckScanCurrent() {
    // Set only after the file has been written, and returned in place of RunOperation's own
    // result.
    bool written = false;
    const Operation op{QStringLiteral("Scan Load Current Check"),
                       MsgId::StartScanLoadCurrentCheck,
                       {},
                       Guard::ConnectedAnd(Readiness::MediaSetUp)};
    RunOperation(session_, op, [&](Controller& c) {
        if (!c.StartScanCurrentCheck()) return Ending::Failed;
        const WaitEnd end = WaitForMotion(session_, c, kScanCheckPolls,
                                          QStringLiteral("Measuring the scan current"));
        if (!PrinterAnswered(end)) return Ending::Failed;
        // The pause lies between the end of the motion and the reading of the data.
        session_.clock().Sleep(kScanSettleMs);

        std::vector<char> buffer(Controller::kScanCurrentDataSize);
        const int n = c.GetScanCurrentData(buffer);
        if (n < 1) return Ending::Failed;
        // Only the n bytes delivered are decoded; the rest of the buffer is zeros and would turn
        // into false samples of 0,0. Until this line the previous samples are untouched, so an
        // earlier failure leaves the old plot standing.
        samples_ = DecodeScanCurrent(std::span<const char>(buffer.data(), size_t(n)));
        // Comes before the file dialog, so the new curve does not depend on the saving: it stays
        // when the engineer cancels or the write fails.
        Changed();
        const QByteArray csv = ScanCurrentCsv(samples_);

        FileChoice choice;
        choice.caption = Label("Save As");
        choice.kind = QStringLiteral("scan current");
        choice.fileName = CurrentFileName();
        choice.filters = {Label("CSV file(*.csv)")};
        choice.defaultSuffix = QStringLiteral("csv");
        const std::optional<QString> path = session_.dialogs().ChooseSaveFile(choice);
        // A cancelled dialog counts as a failed operation, though the samples are kept.
        if (!path || path->isEmpty()) return Ending::Failed;

        const FileResult r = WriteFileAtomically(*path, csv);
        if (!r.Ok()) {
            // The path is filled in last, so a percent sign in it is not taken for a placeholder.
            session_.dialogs().MessageBox(
                QStringLiteral("%1, %2 could not be written").arg(r.Number()).arg(*path),
                MessageKind::Error);
            return Ending::Failed;
        }
        written = true;
        return Ending::Succeeded;
    });
    return written;
}

}  // namespace mendora
