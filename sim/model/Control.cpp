// `vx41sim ctl`: live changes to the printer and reports on it.

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include "sim/model/EventRecords.h"
#include "sim/model/PrinterModel.h"
#include "sim/model/ReportBlocks.h"
#include "sim/wire/Ops.h"

namespace vx41sim {

namespace {

// Sent for "help" and for an empty command, and appended to the "unknown command" answer. It is
// plain text with no link to the code, so a change to the commands in Control has to be repeated
// here.
const char* const kHelp =
    "commands:\n"
    "  status                         the printer's state\n"
    "  power on|off                   secondary power\n"
    "  media on|off                   media set up or removed\n"
    "  offline on|off                 printer unreachable (status -1)\n"
    "  offline-accepted on|off        what IsOfflineAccepted answers while off-line\n"
    "  sleep on|off                   sleeping (woken by WakeUp)\n"
    "  error CODE                     error code (0 clears)\n"
    "  cover front|mainte open|close\n"
    "  sensors WORD                   the 16-bit sensor word (byte 0 low)\n"
    "  sensor NAME on|off             one sensor bit: carriage-lock paper-front paper-rear\n"
    "                                 pinch-position pinch-down front-cover-closed\n"
    "                                 mainte-cover-closed crop-mark drain wiper-origin\n"
    "  cartridge SLOT insert|pull|empty|full|chip-on|chip-off   SLOT 1 to 5\n"
    "  cartridges PATTERN             insert (1) or pull (0) slots 1 to 5, e.g. 01111\n"
    "  drain insert|pull|full|empty   drain cartridge\n"
    "  drain level CC                 ink in the drain cartridge\n"
    "  ink-mode CODE                  0x202 0x203 0x206 0x103 or 0\n"
    "  ink-status N                   0 not filled, 3 filled\n"
    "  event ID [HEXPARAMS]           add a machine event\n"
    "  fail OP [once] | unfail OP     make an operation fail (its next call only), or work again\n"
    "  fail-once OP [SKIP]            OP works SKIP (0) more times, then fails once\n"
    "  cutter                         the cutter's state: tool, servos, carriage, settings\n"
    "  counter NAME VALUE             set a report counter\n"
    "  serial TEXT | firmware TEXT    identity\n"
    "  dip SW1 SW2                    the DIP switches, each on|off (GetDipSwitches 0 to 3)\n"
    "  restart                        the printer restarts (main power off and on): it leaves\n"
    "                                 its update mode, an image not installed is lost\n"
    "  speed FACTOR                   time speed-up for procedures\n"
    "  advance MS                     the printer's time jumps MS simulated milliseconds\n"
    "  scan-load POSITION HEIGHT|off  a load bump on the scan axis: where (0-100 % of the\n"
    "                                 travel) and how much current it adds\n"
    "  scan-samples                   the last scan current check, command,current a line\n"
    "  last-job [--save FILE]         the last job received on the raw port\n"
    "  quit                           stop the daemon\n";

// Leaves `*out` alone when the word is not known. Control calls it inside its branch conditions,
// so "power maybe" matches no branch and ends in the "unknown command" answer with the help text.
bool OnOff(const QString& v, bool* out) {
    if (v == "on" || v == "1" || v == "true")
        *out = true;
    else if (v == "off" || v == "0" || v == "false")
        *out = false;
    else
        return false;
    return true;
}

// Base 0 lets the prefix decide: "0x202" gives 514, "10" gives 10 and "010" gives 8. Text that is
// no number gives 0 with `*ok` false, so callers have to look at `ok` before they trust a 0.
int Number(const QString& t, bool* ok) {
    return t.toInt(ok, 0);
}

// Accepts the ASCII range from space to tilde. An empty text passes, so callers that need a length
// check it themselves.
bool Printable(const QString& t) {
    for (QChar c : t)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
    return true;
}

// The ink mode codes the printer knows.
const QList<int> kInkModes = {0x202, 0x203, 0x206, 0x103, 0};

// The sensor word's bits by name, bit 0 first.
const char* const kSensorNames[] = {
    "carriage-lock",      "paper-front",         "paper-rear", "pinch-position", "pinch-down",
    "front-cover-closed", "mainte-cover-closed", "crop-mark",  "drain",          "wiper-origin"};

}  // namespace

const char* ControlHelp() {
    return kHelp;
}

// Brings the position up to date first, so that a carriage in motion is reported where it is now.
// The failing_once entries carry the calls still to be let through: "GetPosition:2" works twice
// more and then fails.
QString PrinterModel::CutterText() {
    UpdatePosition();
    QString out;
    QTextStream t(&out);
    QStringList once;
    for (auto it = failOnce_.cbegin(); it != failOnce_.cend(); ++it)
        once << QString("%1:%2").arg(it.key()).arg(it.value());
    t << "tool=" << (s_.toolDown ? "down" : "up") << "\ntool_force=" << s_.toolForce
      << "\ntool_pressure=" << s_.toolLow << "," << s_.toolHigh
      << "\nservo_scan=" << s_.servo[VX41_AXIS_SCAN] << "\nservo_feed=" << s_.servo[VX41_AXIS_FEED]
      << "\nmotion_mode=" << s_.motionMode << "\nposition=" << s_.feed << "," << s_.scan
      << "\nbusy=" << (IsBusy() ? "yes" : "no") << "\ncrop_cut=" << s_.cropCut[0] << ","
      << s_.cropCut[1] << "\nprint_cut=" << s_.printCut[0] << "," << s_.printCut[1]
      << "\nfailing_once=" << once.join(',') << "\n";
    return out;
}

// Runs one command and returns the text for the user. A branch that changes the saved state
// normally runs on to the end, which marks the state dirty and answers "ok"; a branch that returns
// earlier skips that step.
QString PrinterModel::Control(const QStringList& args, bool* ok) {
    // Lets everything that is due by now happen first, so the command sees and changes the present
    // state and not the one of the last call.
    Advance();
    *ok = true;
    // value() gives an empty string for a missing argument, so the branches can compare without
    // checking the count.
    const QString cmd = args.value(0);
    const QString a1 = args.value(1), a2 = args.value(2);
    // Clears `ok` and ends the message with a line break; the daemon turns a false `ok` into
    // result 1.
    auto fail = [ok](const QString& why) {
        *ok = false;
        return why + "\n";
    };
    // Filled by the branch conditions or by Number, and read within the same branch.
    bool flag = false, num = false;

    if (cmd == "status") {
        QString out;
        QTextStream t(&out);
        // The cast keeps the unreachable status at 32 bits: -1 prints as 0xffffffff.
        t << "status=0x" << QString::number(uint32_t(StatusWord()), 16) << "\n"
          << "model=" << s_.model << "\nserial=" << s_.serial << "\nfirmware=" << s_.firmware
          << "\nbooter=" << s_.booter << "\npower=" << (s_.powerOn ? "on" : "off")
          << "\nmedia=" << (s_.media ? "on" : "off") << "\noffline=" << (s_.offline ? "on" : "off")
          << "\nsleeping=" << (s_.sleeping ? "on" : "off") << "\nerror=" << s_.errorCode
          << "\nsensors=0x" << QString::number(s_.sensors, 16) << "\nposition=" << s_.feed << ","
          << s_.scan << "\nink_mode=0x" << QString::number(s_.inkMode, 16)
          << "\nink_status=" << s_.inkStatus << "\ncartridges=";
        // One character a slot, slot 1 first. "I-EII" means that slot 2 has no cartridge and the
        // one in slot 3 is empty; the empty flag of a missing cartridge is not shown.
        for (const Cartridge& c : s_.cartridges) t << (c.inserted ? (c.empty ? 'E' : 'I') : '-');
        t << "\ndrain=" << ((s_.sensors & VX41_SENSOR_DRAIN_INSERTED) ? "in" : "out") << " "
          << s_.drainLevel << "/" << s_.drainCapacity << "cc\n";
        // The ink system's procedures, so a walk through them can be followed by hand.
        const qint64 now = Now();
        // An end time of 0 means that the procedure is not running. Adding 999 rounds the rest up
        // to whole seconds, so 1 ms left shows as 1 s and 1001 ms as 2 s.
        t << "ink_fill="
          << (fillUntil_ ? QString("running %1 s").arg((fillUntil_ - now + 999) / 1000) : "idle")
          << "\npump_up="
          << (pumpUpUntil_ ? QString("phase %1 running %2 s")
                                 .arg(pumpUpStage_)
                                 .arg((pumpUpUntil_ - now + 999) / 1000)
                           : "idle")
          << "\nhead_wash=";
        // A negative count means no wash. Otherwise the wash has two phases, told apart by time:
        // the motion first, then the wait for the cartridge changes that are still due.
        if (washChanges_ < 0)
            t << "idle";
        else if (now < washMotionUntil_)
            t << "motion " << (washMotionUntil_ - now + 999) / 1000 << " s";
        else
            t << "waiting for a change of all cartridges (" << washChanges_ << " left)";
        // These have no flag of their own: a pump or the wiper counts as active while its end time
        // lies ahead.
        t << "\npumps=cap " << (now < capPumpUntil_ ? "on" : "off") << ", circulation "
          << (now < circPumpUntil_ ? "on" : "off")
          << "\nwiper=" << (now < wiperUntil_ || now < wiperCheckUntil_ ? "busy" : "idle")
          << "\nsystem_mode=" << s_.systemMode << "\nheater_mode=" << s_.heaterMode
          << "\nclock_offset=" << s_.clockOffset << "\ndip_switches=" << s_.dipSwitches
          << "\nprint_heater=" << PrintHeaterTenths() << "\nfan=" << s_.fanPower
          << "\nbuzzer=" << (s_.buzzer ? "on" : "off") << "\naging=" << agingAxes_
          << "\nservo=" << s_.servo[VX41_AXIS_SCAN] << "," << s_.servo[VX41_AXIS_FEED]
          << "\nscan_load=" << s_.scanLoadPosition << "," << s_.scanLoadHeight
          << "\nscan_samples=" << scanSamples_.size() << "\nevents=" << EventCount()
          << "\nspeed=" << s_.speed << "\nraw_port=" << rawPort_
          << "\nfailing=" << QStringList(s_.failing.values()).join(',')
          << "\nfailing_once=" << QStringList(failOnce_.keys()).join(',') << "\n";
        return out;
    }
    if (cmd == "cutter") return CutterText();
    // The on/off test is part of the condition, so `flag` is set by the time the branch runs.
    if (cmd == "power" && OnOff(a1, &flag)) {
        SetPower(flag);
    } else if (cmd == "media" && OnOff(a1, &flag)) {
        SetMedia(flag);
    } else if (cmd == "offline" && OnOff(a1, &flag)) {
        s_.offline = flag;
    } else if (cmd == "offline-accepted" && OnOff(a1, &flag)) {
        s_.offlineAccepted = flag;
    } else if (cmd == "sleep" && OnOff(a1, &flag)) {
        // Compares before the assignment below, so an event is added on a real change and "sleep
        // on" given twice adds one.
        if (flag != s_.sleeping) AddEvent(flag ? kEvSleepIn : kEvSleepOut);
        s_.sleeping = flag;
    } else if (cmd == "error") {
        const int code = Number(a1, &num);
        if (!num) return fail("error: CODE expected");
        s_.errorCode = code;
    } else if (cmd == "cover" && (a1 == "front" || a1 == "mainte") &&
               (a2 == "open" || a2 == "close")) {
        const uint16_t bit =
            a1 == "front" ? VX41_SENSOR_FRONT_COVER_CLOSED : VX41_SENSOR_MAINTE_COVER_CLOSED;
        // The error code that belongs to this cover. Closing the cover uses it to recognise its
        // own error.
        const int code = a1 == "front" ? 134 : 166;
        if (a2 == "open") {
            s_.sensors &= ~bit;
            s_.errorCode = code;
        } else {
            s_.sensors |= bit;
            // Clears the error only if it is still this cover's. With the front cover opened and
            // then the other one, the code is 166; closing the front cover leaves 166 standing
            // because that cover is still open.
            if (s_.errorCode == code) s_.errorCode = 0;
        }
    } else if (cmd == "sensors") {
        const int w = Number(a1, &num);
        if (!num || w < 0 || w > 0xFFFF) return fail("sensors: WORD 0 to 0xFFFF expected");
        // Replaces all 16 bits at once. Unlike "cover", it does not touch the error code, so the
        // two can be set independently.
        s_.sensors = uint16_t(w);
    } else if (cmd == "sensor" && OnOff(a2, &flag)) {
        int bit = -1;
        // The place in the name list is the bit number: "crop-mark" is entry 7 and therefore mask
        // 0x80. Reordering the list would change which sensor a name moves.
        for (int i = 0; i < int(std::size(kSensorNames)); ++i)
            if (a1 == kSensorNames[i]) bit = i;
        if (bit < 0) return fail("sensor: unknown sensor " + a1);
        s_.sensors = flag ? uint16_t(s_.sensors | 1u << bit) : uint16_t(s_.sensors & ~(1u << bit));
    } else if (cmd == "scan-load") {
        if (a1 == "off") {
            s_.scanLoadPosition = s_.scanLoadHeight = 0;
        } else {
            // A flag of its own for the height; a second Number call on `num` would hide a bad
            // position behind a good height.
            bool hok = false;
            const int pos = Number(a1, &num), height = Number(a2, &hok);
            if (!num || !hok || pos < 0 || pos > 100 || height < -2000 || height > 2000)
                return fail(
                    "scan-load: POSITION 0 to 100 and HEIGHT -2000 to 2000 expected, or off");
            s_.scanLoadPosition = pos;
            s_.scanLoadHeight = height;
        }
    } else if (cmd == "scan-samples") {
        if (scanSamples_.empty()) return fail("no scan current check run yet");
        QString out;
        for (const CurrentSample& c : scanSamples_)
            out += QString("%1,%2\n").arg(c.command).arg(c.current);
        return out;
    } else if (cmd == "cartridge") {
        // Users count from 1, the array from 0. A word that is no number gives slot -1, which the
        // next line refuses as well.
        const int slot = Number(a1, &num) - 1;
        if (!num || slot < 0 || slot > 4) return fail("cartridge: SLOT 1 to 5 expected");
        Cartridge& c = s_.cartridges[slot];
        if (a2 == "insert" || a2 == "pull") {
            const bool in = a2 == "insert";
            // Reported just when the state really changes, because a running head wash waits for
            // cartridge changes and a repeated "insert" is not one.
            if (c.inserted != in) {
                c.inserted = in;
                ReportCartridgeChange(slot);
            }
        } else if (a2 == "empty" || a2 == "full") {
            c.empty = a2 == "empty";
            if (c.empty) {
                // The counter's name uses the slot as the user counts it, while the event
                // parameter holds the index: slot 1 raises InkEmpty1_time and sends byte 0. Each
                // "empty" counts, even when the cartridge was empty already.
                s_.counters[QString("InkEmpty%1_time").arg(slot + 1)] += 1;
                AddEvent(kEvInkEmpty, QByteArray(1, char(slot)));
            }
        } else if (a2 == "chip-on" || a2 == "chip-off") {
            c.chip = a2 == "chip-on";
        } else {
            return fail("cartridge: insert|pull|empty|full|chip-on|chip-off expected");
        }
    } else if (cmd == "cartridges") {
        // The length and the count of the two digits together rule out other characters: "0111x"
        // has five characters but four valid ones.
        if (a1.size() != 5 || a1.count('0') + a1.count('1') != 5)
            return fail("cartridges: PATTERN of five 0 or 1 expected, slot 1 first");
        for (int slot = 0; slot < 5; ++slot) {
            const bool in = a1[slot] == '1';
            // Slots that already match are passed over, so "01111" on a full printer reports one
            // change, for slot 1.
            if (s_.cartridges[slot].inserted == in) continue;
            s_.cartridges[slot].inserted = in;
            ReportCartridgeChange(slot);
        }
    } else if (cmd == "drain" && a1 == "level") {
        // This branch has to stand before the general "drain" one, which would refuse "level" as
        // an unknown word.
        const int cc = Number(a2, &num);
        if (!num || cc < 0 || cc > s_.drainCapacity)
            return fail("drain level: CC 0 to capacity expected");
        s_.drainLevel = cc;
    } else if (cmd == "drain") {
        if (a1 == "insert" || a1 == "pull") {
            const bool in = a1 == "insert";
            // Tests the old sensor bit before it is overwritten, so a repeated "insert" or "pull"
            // adds no event. The bool conversion is needed because the masked value is the bit
            // itself and need not be 1.
            if (bool(s_.sensors & VX41_SENSOR_DRAIN_INSERTED) != in)
                AddEvent(in ? kEvInsertDrain : kEvPullDrain);
            s_.sensors = in ? (s_.sensors | VX41_SENSOR_DRAIN_INSERTED)
                            : (s_.sensors & ~VX41_SENSOR_DRAIN_INSERTED);
        } else if (a1 == "full") {
            // Reaching capacity this way adds the event; setting the same amount with "drain
            // level" does not.
            s_.drainLevel = s_.drainCapacity;
            AddEvent(kEvDrainFull);
        } else if (a1 == "empty") {
            s_.drainLevel = 0;
        } else {
            return fail("drain: insert|pull|full|empty expected");
        }
    } else if (cmd == "ink-mode") {
        const int code = Number(a1, &num);
        // 0 is a valid code here, so the parse result has to be tested separately from the value.
        if (!num || !kInkModes.contains(code))
            return fail("ink-mode: CODE expected, one of 0x202 0x203 0x206 0x103 0");
        s_.inkMode = code;
    } else if (cmd == "ink-status") {
        const int v = Number(a1, &num);
        if (!num) return fail("ink-status: N expected");
        s_.inkStatus = v;
    } else if (cmd == "event") {
        const int id = Number(a1, &num);
        if (!num || id < 0 || id > 0xFFFF) return fail("event: ID 0 to 0xFFFF expected");
        static const QRegularExpression kHex(QStringLiteral("^([0-9A-Fa-f]{2})*$"));
        // Needed because fromHex skips characters that are not hex digits and would accept a
        // typing error. "0A1F" becomes the bytes 0x0A and 0x1F, "0A1" is refused, and no
        // parameters at all is fine.
        if (!kHex.match(a2).hasMatch())
            return fail("event: HEXPARAMS must be pairs of hex digits, not " + a2);
        const QByteArray params = QByteArray::fromHex(a2.toLatin1());
        AddEvent(uint16_t(id), params);
        return QString("event %1\n").arg(EventCount());
    } else if (cmd == "fail" || cmd == "unfail") {
        // Refuses unknown names, since a misspelt one would sit in the list without ever matching
        // a call.
        if (OpByName(a1.toStdString()) < 0) return fail("unknown operation: " + a1);
        if (cmd == "fail" && a2 == "once") {
            // The value is the number of calls to let through first, so 0 hits the very next one.
            // The lasting kind goes into `s_.failing`, which is part of the saved state.
            failOnce_[a1] = 0;
        } else if (cmd == "fail" && a2.isEmpty()) {
            s_.failing.insert(a1);
        } else if (cmd == "fail") {
            return fail("fail: OP [once] expected");
        } else {
            // Lifts both kinds, whichever was set; removing a name that is not there does nothing.
            failOnce_.remove(a1);
            s_.failing.remove(a1);
        }
    } else if (cmd == "fail-once") {
        // Without SKIP, Number is not called and `num` stays false, which is why the check below
        // looks at the argument count first.
        const int skip = args.size() > 2 ? Number(a2, &num) : 0;
        if (OpByName(a1.toStdString()) < 0) return fail("unknown operation: " + a1);
        if (args.size() > 2 && (!num || skip < 0))
            return fail("fail-once: SKIP 0 or more expected");
        failOnce_[a1] = skip;
        return "ok\n";  // nothing the state file keeps
    } else if (cmd == "counter") {
        bool vok = false;
        // Read as 64 bits, since counters are qint64 and may exceed an int; hex with 0x works here
        // too.
        const qint64 v = a2.toLongLong(&vok, 0);
        if (!IsCounter(a1) || !vok) return fail("counter: NAME VALUE expected");
        s_.counters[a1] = v;
    } else if (cmd == "serial" && args.size() == 2) {
        // What the printer holds: up to 8 printable ASCII characters.
        if (a1.size() > 8 || !Printable(a1))
            return fail(QString("serial: at most 8 printable ASCII characters, not \"%1\" (%2)")
                            .arg(a1)
                            .arg(a1.size()));
        s_.serial = a1;
    } else if (cmd == "dip") {
        bool sw1 = false, sw2 = false;
        if (args.size() != 3 || !OnOff(a1, &sw1) || !OnOff(a2, &sw2))
            return fail("dip: SW1 SW2 expected, each on or off");
        // SW1 weighs 2 and SW2 weighs 1: "dip on off" gives 2 and "dip on on" gives 3, the value
        // that GetDipSwitches reports.
        s_.dipSwitches = (sw1 ? 2 : 0) | (sw2 ? 1 : 0);
    } else if (cmd == "firmware" && args.size() == 2) {
        if (a1.size() > 19 || !Printable(a1))
            return fail(QString("firmware: at most 19 printable ASCII characters, not \"%1\" (%2)")
                            .arg(a1)
                            .arg(a1.size()));
        s_.firmware = a1;
    } else if (cmd == "speed") {
        const double f = a1.toDouble(&num);
        if (!num || !(f > 0 && f <= kMaxSpeed))
            return fail(QString("speed: FACTOR above 0 and at most %1 expected").arg(kMaxSpeed));
        SetSpeed(f);
    } else if (cmd == "advance") {
        // Lets a test's clock drive the printer's: motions end when the test has waited.
        const int ms = Number(a1, &num);
        if (!num || ms < 0) return fail("advance: MS 0 or more expected");
        // Moves the base of the printer's time, then advances again so that whatever falls due
        // within the jump has happened before the answer. The call at the top had covered the time
        // up to the old clock.
        simBase_ += ms;
        Advance();
        return "ok\n";
    } else if (cmd == "last-job") {
        // Empty until a first job has come in. A job without a pattern or parameter shows an empty
        // value on that line.
        if (!lastJob_) return fail("no job received");
        const ReceivedJob& j = *lastJob_;
        QString out =
            QString("kind=%1\ndocument=%2\npattern=%3\nparameter=%4\nsize=%5\n")
                .arg(j.kind, j.document, j.pattern ? QString::number(*j.pattern) : QString(),
                     j.parameter ? QString::number(*j.parameter) : QString())
                .arg(j.size);
        if (a1 == "--save") {
            QFile f(a2);
            // A short write counts as a failure as well. The answer then still holds the job's
            // description, followed by the reason, with `ok` false.
            if (a2.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(j.bytes) != j.bytes.size())
                return fail(out + "cannot write " + a2);
            out += "saved=" + a2 + "\n";
        }
        return out;
    } else if (cmd == "restart") {
        Restart();
    } else if (cmd == "quit") {
        // Just raises the flag. The daemon looks at it after it has written this reply, so "bye"
        // can still reach the user before the daemon stops.
        quit_ = true;
        return "bye\n";
    } else if (cmd == "help" || cmd.isEmpty()) {
        return kHelp;
    } else {
        // Also reached by a known command whose words did not fit its condition, such as "media
        // maybe" or "serial" with two texts.
        return fail(QString("unknown command: %1\n%2").arg(args.join(' '), kHelp).trimmed());
    }
    // Done even when the new value equals the old one. The daemon saves a changed state before it
    // sends the "ok", so a user who reads "ok" can count on the save having been attempted.
    MarkDirty();
    return "ok\n";
}

}  // namespace vx41sim
