#include "pages/print/PrintPage.h"

#include <QRegularExpression>
#include <cmath>

#include "base/Clock.h"
#include "base/Dialogs.h"
#include "log/MessageTable.h"
#include "pages/frame/PageRunner.h"
#include "pages/frame/Wait.h"
#include "printer/Controller.h"
#include "printer/PrintTestPattern.h"
#include "printer/SpoolerQueues.h"
#include "session/Labels.h"
#include "session/Session.h"

namespace mendora {

namespace {
constexpr float kShortestLength = 39200.0f;  // 392.00 mm in 0.01 mm
constexpr float kLongestLength = 40800.0f;   // 408.00 mm
constexpr double kNominalLength = 40000.0;   // 400.00 mm

Operation Op(MsgId startMessage, Guard guard) {
    return Operation{Msg(startMessage), startMessage, {}, guard};
}
const Guard kReachable = Guard::Online();
const Guard kMediaSetUp = Guard::Online(Readiness::MediaSetUp);
}  // namespace

double LeadingNumber(const QString& text) {
    // What atof takes: blanks, a sign, digits with one point, an exponent; the rest is
    // ignored. Read in the C locale whatever the user's locale says about decimal points.
    static const QRegularExpression number(
        QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch()) return 0.0;
    bool ok = false;
    const double v = QLocale::c().toDouble(m.captured(1), &ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

std::optional<int> FeedCorrectionFor(const QString& measuredLength) {
    // The length in 0.01 mm, rounded to single precision as the printer's tools compute it.
    const float e = static_cast<float>(LeadingNumber(measuredLength) * 100.0);
    if (!(e >= kShortestLength && e <= kLongestLength)) return std::nullopt;
    const double correction = (kNominalLength - double(e)) * 10000.0 / double(e);
    return static_cast<int>(std::trunc(correction));
}

QString FeedCorrectionText(int correction) {
    return QString::asprintf("%1.2f", correction / 100.0);
}

PrintPage::PrintPage(Session& session)
    : PrintPage(session, [&session](const QString& documentName, int pattern, int parameter) {
          const std::unique_ptr<Spooler> spooler = PickSpoolerFor(session);
          return PrintTestPattern(*spooler, session.dialogs(), documentName, pattern, parameter);
      }) {}

PrintPage::PrintPage(Session& session, PatternPrinter printer)
    : session_(session), printer_(std::move(printer)) {}

void PrintPage::GetHeadRank() {
    RunOperation(session_, Op(MsgId::GettingHeadRank, kReachable), [&](Controller& c) {
        const TextResult r = c.GetHeadRank();
        if (!r.ok) return Ending::Failed;
        if (r.text.isEmpty()) return Ending::Logged;  // nothing to show, no outcome
        const QString rank = QString::fromLatin1(r.text.left(24));
        for (int i = 0; i < 3; ++i) values_.headRank[size_t(i)] = rank.mid(i * 8, 8);
        session_.log().LogMessage(OperationLog::Both, MsgId::SucceededWith, rank);
        return Ending::Logged;
    });
}

void PrintPage::SetHeadRank() {
    RunOperation(session_, Op(MsgId::SettingHeadRank, kReachable), [&](Controller& c) {
        for (const QString& part : values_.headRank)
            if (part.size() != 8) return Ending::Failed;
        const QString rank = values_.headRank[0] + values_.headRank[1] + values_.headRank[2];
        if (rank.contains(QLatin1Char('O')) || rank.contains(QLatin1Char('I'))) {
            session_.log().LogMessage(OperationLog::Both, MsgId::HeadRankWithoutOAndI);
            return Ending::Logged;
        }
        // The printer keeps the rank as ASCII text; anything else (full-width letters from an
        // input method) would arrive as '?' and is not sent.
        for (const QChar ch : rank)
            if (ch.unicode() < 0x20 || ch.unicode() > 0x7E) return Ending::Failed;
        if (!c.SetHeadRank(rank.toLatin1())) return Ending::Failed;
        session_.log().LogMessage(OperationLog::Both, MsgId::SucceededWith, rank);
        return Ending::Logged;
    });
}

void PrintPage::TestPrint(MsgId startMessage, const QString& documentName, int pattern,
                          int parameter) {
    RunOperation(session_, Op(startMessage, kMediaSetUp), [&](Controller&) {
        return printer_ && printer_(documentName, pattern, parameter) ? Ending::Succeeded
                                                                      : Ending::Failed;
    });
}

void PrintPage::TestPrintBias() {
    TestPrint(MsgId::PrintingBiasPattern, QStringLiteral("Bias Adjust Test"), 8, 1);
}
void PrintPage::TestPrintCalibration() {
    TestPrint(MsgId::PrintingCalibrationPattern, QStringLiteral("Calibration. Test"), 6, 0);
}
void PrintPage::TestPrintFill() {
    TestPrint(MsgId::PrintingFillPattern, QStringLiteral("Fill Test"), 5, 1);
}
void PrintPage::TestPrintNozzle() {
    TestPrint(MsgId::PrintingNozzleCheckPattern, QStringLiteral("Nozzle Test"), 1, 1);
}

void PrintPage::TestPrintBiDir() {
    RunOperation(session_, Op(MsgId::PrintingBiDirPattern, kMediaSetUp), [&](Controller& c) {
        int value = 0;
        if (!c.GetBiDirAdjust(value) || value < -kBiDirOffset || value > kBiDirOffset)
            return Ending::Failed;
        return printer_ && printer_(QStringLiteral("Bi-Dir Test"), 10, value) ? Ending::Succeeded
                                                                              : Ending::Failed;
    });
}

void PrintPage::GetBiDir() {
    RunOperation(session_, Op(MsgId::GettingBiDirAdjust, kReachable), [&](Controller& c) {
        int value = 0;
        if (!c.GetBiDirAdjust(value) || value < -kBiDirOffset || value > kBiDirOffset)
            return Ending::Failed;
        values_.currentBiDir = QString::number(value);
        return Ending::Succeeded;
    });
}

void PrintPage::SetBiDir() {
    RunOperation(session_, Op(MsgId::SettingBiDirAdjust, kReachable), [&](Controller& c) {
        // A list index outside the 81 items cannot come from the list; it is not sent.
        if (values_.biDirIndex < 0 || values_.biDirIndex >= kBiDirItems) return Ending::Failed;
        const int value = values_.biDirIndex - kBiDirOffset;
        if (!c.SetBiDirAdjust(value)) return Ending::Failed;
        values_.currentBiDir = QString::number(value);
        return Ending::Succeeded;
    });
}

void PrintPage::SetUpLinearEncoder() {
    RunOperation(session_, Op(MsgId::SettingLinearEncoderAdjust, kMediaSetUp), [&](Controller& c) {
        if (!c.StartLinearEncoderSetup()) return Ending::Failed;
        // Until the motion and the command are over; an unreachable printer, a failed read
        // or the bound ends the wait as a failure.
        const WaitEnd end = WaitWhileBusy(session_, c, 100, kEncoderBoundMs,
                                          QStringLiteral("Linear encoder set-up"));
        if (end != WaitEnd::Met) return Ending::Failed;
        session_.clock().Sleep(kEncoderSettleMs);
        return c.GetLinearEncoderSetupResult() == 1 ? Ending::Succeeded : Ending::Failed;
    });
}

void PrintPage::GetFeedCorrection() {
    RunOperation(session_, Op(MsgId::GettingFeedCalibration, kReachable), [&](Controller& c) {
        std::array<int, 2> pair{};
        if (!c.GetFeedCalibration(pair)) return Ending::Failed;
        values_.currentFeed = FeedCorrectionText(pair[0]);
        return Ending::Succeeded;
    });
}

void PrintPage::SetFeedCorrection() {
    RunOperation(session_, Op(MsgId::SettingFeedCalibration, kReachable), [&](Controller& c) {
        if (values_.measuredLength.isEmpty()) return Ending::Failed;
        std::array<int, 2> pair{};
        if (!c.GetFeedCalibration(pair)) return Ending::Failed;
        const std::optional<int> correction = FeedCorrectionFor(values_.measuredLength);
        if (!correction) {
            session_.NoteCause(Label("Measured length %1 mm is outside %2–%3 mm")
                                   .arg(values_.measuredLength.trimmed(),
                                        QString::number(kShortestLength / 100.0, 'f', 2),
                                        QString::number(kLongestLength / 100.0, 'f', 2)));
            values_.measuredLength = QStringLiteral("0.01");
            return Ending::Failed;
        }
        values_.newFeed = FeedCorrectionText(*correction);
        pair[0] = *correction;
        if (!c.SetFeedCalibration(pair)) return Ending::Failed;
        session_.log().LogMessage(OperationLog::Both, MsgId::SucceededWith,
                                  QString::asprintf("x: %d, y: %d", pair[0], pair[1]));
        values_.currentFeed = values_.newFeed;
        return Ending::Logged;
    });
}

void PrintPage::ClearHeadHistory() {
    RunOperation(session_, Op(MsgId::StartClearHeadLogs, kReachable), [&](Controller& c) {
        if (!session_.dialogs().AskYesNo(Msg(MsgId::AskClearHeadLogs))) return Ending::Failed;
        if (!c.ClearHeadHistoryStep1(0) || !c.ClearHeadHistoryStep2() ||
            !c.ClearHeadHistoryStep3() || !c.ClearHeadHistoryStep4())
            return Ending::Failed;
        for (int head = 0; head < 5; ++head) {
            c.ClearHeadRecordA(head);  // results are not looked at
            c.ClearHeadRecordB(head);
        }
        return Ending::Succeeded;
    });
}

void PrintPage::AdjustFlushingPosition(const FlushDialog& runDialog) {
    RunOperation(session_,
                 Op(MsgId::StartAdjustFlushingPosition, Guard::Online(Readiness::PowerOn)),
                 [&](Controller&) {
                     if (!runDialog || !runDialog()) return Ending::Failed;
                     session_.log().LogMessage(OperationLog::Both, MsgId::Completed);
                     return Ending::Logged;
                 });
}

}  // namespace mendora
