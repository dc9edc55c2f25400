/*
 * Repeats a caller's probe until it gives a final answer or the wait's limit is reached, and turns
 * the outcome into a result and a text. WaitFor holds the one loop; the two motion waits only fill
 * in its settings and pass MotionIdle as the probe. Time and sleeps come from the session's clock.
 */
#include "pages/frame/Wait.h"

#include "base/Clock.h"
#include "printer/Controller.h"
#include "session/Labels.h"
#include "session/Session.h"

namespace mendora {

namespace {
// Only for a poll that ended the wait: NotYet would fall into the default and count as Met, so
// WaitFor filters it out first.
WaitEnd EndOf(Poll p) {
    switch (p) {
        case Poll::Failed:
            return WaitEnd::ReadFailed;
        case Poll::Unreachable:
            return WaitEnd::Unreachable;
        default:
            return WaitEnd::Met;
    }
}
}  // namespace

WaitEnd WaitFor(Session& session, const WaitSpec& how, const std::function<Poll()>& probe) {
    Clock& clock = session.clock();
    const bool counted = how.polls > 0;
    // A wait without a count of its own still ends: without a bound it takes one look.
    const qint64 bound = counted ? 0 : qMax(0, how.boundMs);
    const qint64 start = clock.SteadyMs();
    for (int n = 1;; ++n) {
        if (how.sleepFirst) clock.Sleep(how.intervalMs);
        session.ReportProgress(how.step, n, counted ? how.polls : 0);
        const Poll p = probe();
        if (p != Poll::NotYet) return EndOf(p);
        if (counted && n >= how.polls) return WaitEnd::RanOut;
        // The sleep still to come counts too: with a 500 ms interval, a 2000 ms bound and instant
        // looks, the look at 1500 goes on (2000 is not above 2000) and the one at 2000 ends the
        // wait.
        if (!counted && clock.SteadyMs() - start + (how.sleepFirst ? 0 : how.intervalMs) > bound)
            return WaitEnd::Bound;
        if (!how.sleepFirst) clock.Sleep(how.intervalMs);
    }
}

Poll MotionIdle(Controller& controller) {
    const int status = controller.GetStatus();
    // Must come before the busy test: -1 has every bit set, so it would pass for a busy printer
    // and keep the wait going.
    if (status == VX41_STATUS_UNREACHABLE) return Poll::Unreachable;
    return (status & VX41_STATUS_BUSY) == 0 ? Poll::Done : Poll::NotYet;
}

WaitEnd WaitForMotion(Session& session, Controller& controller, int polls, const QString& step) {
    return WaitFor(session, {step, polls, 100, 0, true}, [&] { return MotionIdle(controller); });
}

WaitEnd WaitWhileBusy(Session& session, Controller& controller, int intervalMs, int boundMs,
                      const QString& step) {
    return WaitFor(session, {step, 0, intervalMs, boundMs, false},
                   [&] { return MotionIdle(controller); });
}

QString WaitEndText(WaitEnd end) {
    switch (end) {
        case WaitEnd::Met:
            return {};
        case WaitEnd::RanOut:
            return QStringLiteral("no answer within the polls");
        case WaitEnd::Unreachable:
            return QStringLiteral("printer unreachable");
        case WaitEnd::ReadFailed:
            return QStringLiteral("read failed");
        case WaitEnd::Bound:
            return QStringLiteral("still busy at the time limit");
    }
    return {};
}

QString WaitEndWords(WaitEnd end) {
    switch (end) {
        case WaitEnd::Met:
            return {};
        case WaitEnd::RanOut:
            return Label("the printer did not finish in time");
        case WaitEnd::Unreachable:
            return Label("the printer did not answer");
        case WaitEnd::ReadFailed:
            return Label("the printer's state could not be read");
        case WaitEnd::Bound:
            return Label("the printer was still busy at the time limit");
    }
    return {};
}

}  // namespace mendora
