// The system page's handlers and the serial number dialog's, each through the guarded runner:
// the start message, the connection check (the only check here: the controller library
// decides whether the printer takes the operation), the steps, then 2001, 2002 or 2010.
#include "pages/system/SystemPage.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/FileIo.h"
#include "base/TimeStamp.h"
#include "log/MessageTable.h"
#include "pages/frame/PageRunner.h"
#include "pages/frame/Wait.h"
#include "printer/Controller.h"
#include "session/Session.h"

namespace mendora {

namespace {
// The context of this file's texts in the translation catalogue.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(SystemPage)
};
}  // namespace

namespace {

// The model code of the parameter file names.
constexpr char kParameterModel[] = "VX41";
// The ink status that SetInkStatus takes for "filled".
constexpr int kInkFilled = 3;

}  // namespace

bool IsValidSerialNumber(const QString& text) {
    if (text.size() != 7) return false;
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
    if (!text.startsWith(QLatin1String("XMS"))) return true;
    for (int i = 3; i < 7; ++i)
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9')) return false;
    return true;
}

QString SerialText(const QByteArray& serial) {
    const qsizetype zero = serial.indexOf('\0');
    return QString::fromLatin1(zero < 0 ? serial : serial.left(zero)).trimmed();
}

ParameterFile ReadParameterFile(const QString& path) {
    ParameterFile f;
    // One byte more than a block holds is refused like any larger file.
    const ReadResult read = ReadWholeFile(path, kSystemParametersMaxSize);
    const QFileInfo info(path);
    if (read.refused && !info.isFile()) {
        f.problem = QStringLiteral(
                        "%1 is no regular file (a pipe, FIFO or device); a parameter file is "
                        "read once from a plain file. Nothing was sent to the printer.")
                        .arg(path);
    } else if (read.refused) {
        f.problem = QStringLiteral(
                        "%1 is larger than %2 bytes, so it is no parameter file of this "
                        "printer; nothing was sent to the printer.")
                        .arg(path)
                        .arg(kSystemParametersMaxSize);
    } else if (!read.opened) {
        f.problem =
            QStringLiteral("%1, %2 could not be opened").arg(read.result.Number()).arg(path);
    } else if (!read.result.Ok()) {
        f.problem = QStringLiteral("%1, %2 could not be read").arg(read.result.Number()).arg(path);
    } else if (read.bytes.isEmpty()) {
        f.problem = QStringLiteral(
                        "%1 is empty. A parameter file holds 1 to %2 bytes; nothing was "
                        "sent to the printer.")
                        .arg(path)
                        .arg(kSystemParametersMaxSize);
    } else {
        f.bytes = read.bytes;
    }
    return f;
}

ParameterFile ReadParameterDevice(QIODevice& device, const QString& name) {
    ParameterFile f;
    // One byte more than a block holds tells a larger input without reading it whole; a pipe
    // delivers in pieces, so reading goes on to its end or that bound.
    while (f.bytes.size() <= kSystemParametersMaxSize) {
        const QByteArray piece = device.read(kSystemParametersMaxSize + 1 - f.bytes.size());
        if (piece.isEmpty()) break;
        f.bytes += piece;
    }
    const auto* file = qobject_cast<QFileDevice*>(&device);
    if (file && file->error() != QFileDevice::NoError) {
        f.problem = QStringLiteral("%1 could not be read: %2").arg(name, file->errorString());
    } else if (f.bytes.isEmpty()) {
        f.problem = QStringLiteral(
                        "%1 is empty. A parameter file holds 1 to %2 bytes; nothing was "
                        "sent to the printer.")
                        .arg(name)
                        .arg(kSystemParametersMaxSize);
    } else if (f.bytes.size() > kSystemParametersMaxSize) {
        f.problem = QStringLiteral(
                        "%1 is larger than %2 bytes, so it is no parameter file of this "
                        "printer; nothing was sent to the printer.")
                        .arg(name)
                        .arg(kSystemParametersMaxSize);
    }
    if (!f.problem.isEmpty()) f.bytes.clear();
    return f;
}

bool DipSwitchTexts(int value, QString& sw1, QString& sw2) {
    const QString on = QStringLiteral("ON"), off = QStringLiteral("OFF");
    switch (value) {
        case -1:
            sw1.clear(), sw2.clear();
            return true;
        case 0:
            sw1 = off, sw2 = off;
            return true;
        case 1:
            sw1 = off, sw2 = on;
            return true;
        case 2:
            sw1 = on, sw2 = off;
            return true;
        case 3:
            sw1 = on, sw2 = on;
            return true;
        default:
            return false;
    }
}

void SystemPage::Backup(const QString& folder) {
    SaveParameters(folder, true);
}

void SystemPage::Destroyed() {
    switch1_.clear();
    switch2_.clear();
}

QString SystemPage::ParameterFileName(Controller& controller) {
    // A failed read gives an empty serial; the name's builder makes the text safe.
    const TextResult serial = controller.GetSerialNumber();
    return TimeStampedName(QLatin1String(kParameterModel),
                           serial.ok ? QString::fromLatin1(serial.text) : QString(),
                           session_.clock().Now());
}

bool SystemPage::Fail(const QString& localProblem, bool show) {
    localProblem_ = localProblem;
    if (show && !localProblem.isEmpty())
        session_.dialogs().MessageBox(localProblem, MessageKind::Error);
    return false;
}

bool SystemPage::SaveSystemParameters(const QString& folder) {
    return SaveParameters(folder, false);
}

bool SystemPage::SaveParameters(const QString& folder, bool backup) {
    localProblem_.clear();
    const bool interactive = folder.isEmpty();
    const Operation op{QStringLiteral(QT_TRANSLATE_NOOP("Label", "Getting System Parameters")),
                       MsgId::GettingSystemParameters,
                       {},
                       Guard::Connected()};
    return RunOperation(session_, op, [&](Controller& controller) {
        QByteArray block(kSystemParametersMaxSize, '\0');
        const int n = controller.GetSystemParameters(block);
        if (n < 1) return Ending::Failed;
        block.truncate(n);
        const QString name = ParameterFileName(controller);
        QString path = folder + name;
        FileResult written;
        if (interactive) {
            FileChoice choice;
            choice.caption = Text::tr("Save");
            choice.kind = QStringLiteral("parameters");
            choice.fileName = name;
            choice.filters = {Text::tr("System Parameter(*.*)")};
            const std::optional<QString> chosen = session_.dialogs().ChooseSaveFile(choice);
            if (!chosen || chosen->isEmpty()) return Ending::Failed;
            path = *chosen;
            // Old content or new, never a torn block under the chosen name.
            written = WriteFileAtomically(path, block);
        } else {
            // Into a folder a block never replaces an earlier one: the same minute gets "-2".
            written = WriteNewFile(folder, name, QString(), block, path);
        }
        if (!written.Ok()) {
            const FileProblem problem{path, written};
            localProblem_ = problem.BoxText();
            if (backup)
                ReportBackupNotWritten(session_, problem);
            else
                session_.dialogs().FileError(problem);
            return Ending::Failed;
        }
        lastSaved_ = path;
        lastSavedBytes_ = block.size();
        // As the report page says where it saved; a backup says nothing of its own.
        if (!backup) session_.log().LogText(OperationLog::Both, Text::tr("Saved to %1").arg(path));
        return Ending::Succeeded;
    });
}

void SystemPage::ShowSerialDialog() {
    if (serialDialog_)
        serialDialog_();
    else
        session_.dialogs().MessageBox(
            QStringLiteral("The printer reports no serial number. Set it in the window: the System "
                           "page's Serial Number Set."),
            MessageKind::Warning);
}

void SystemPage::RestoreSerial(Controller& controller, const QByteArray& serial) {
    if (SerialText(serial).isEmpty()) {
        ShowSerialDialog();  // its outcome is the engineer's; the operation goes on
        return;
    }
    controller.SetSerialNumber(serial);  // the bytes as read, not trimmed; result not used
}

void SystemPage::ResetAndSettle(Controller& controller) {
    controller.ResetPrinter();
    session_.ReportProgress(QStringLiteral(QT_TRANSLATE_NOOP("Label", "Printer restarting")));
    session_.clock().Sleep(resetSettleMs_);
}

bool SystemPage::PutSystemParameters() {
    return Put([this]() -> std::optional<ParameterFile> {
        FileChoice choice;
        choice.caption = Text::tr("Open");
        choice.kind = QStringLiteral("parameters");
        const std::optional<QString> path = session_.dialogs().ChooseOpenFile(choice);
        if (!path || path->isEmpty()) return std::nullopt;
        return ReadParameterFile(*path);
    });
}

bool SystemPage::PutSystemParameters(const ParameterFile& file) {
    return Put([&file]() -> std::optional<ParameterFile> { return file; });
}

PutOutcome SystemPage::ReadBack(Controller& controller, const QByteArray& sent) {
    PutOutcome outcome = PutOutcome::Unknown;
    WaitFor(session_,
            {QStringLiteral(QT_TRANSLATE_NOOP("Label", "Reading the parameters back")),
             kReadBackTries, kReadBackIntervalMs, 0, false},
            [&] {
                QByteArray store(kSystemParametersMaxSize, '\0');
                const int n = controller.GetSystemParameters(store);
                if (n < 1) return Poll::NotYet;  // still busy or away: look again
                store.truncate(n);
                outcome = store == sent ? PutOutcome::Applied : PutOutcome::NotApplied;
                return Poll::Done;
            });
    return outcome;
}

bool SystemPage::Put(const std::function<std::optional<ParameterFile>()>& source) {
    localProblem_.clear();
    putOutcome_ = PutOutcome::None;
    const Operation op{QStringLiteral(QT_TRANSLATE_NOOP("Label", "Setting System Parameters")),
                       MsgId::SettingSystemParameters,
                       {},
                       Guard::Connected()};
    return RunOperation(session_, op, [&](Controller& controller) {
        if (!session_.dialogs().AskYesNo(Msg(MsgId::AskPutParameter))) return Ending::Failed;
        const std::optional<ParameterFile> file = source();
        if (!file) return Ending::Failed;
        // An empty or oversized file is no block of this printer: nothing is sent.
        if (!file->problem.isEmpty()) {
            Fail(file->problem, true);
            return Ending::Failed;
        }
        if (controller.PutSystemParameters(file->bytes)) {
            putOutcome_ = PutOutcome::Applied;
        } else {
            // A put that timed out may still have reached the store: the store says.
            const QString why = controller.LastFailure();
            putOutcome_ = ReadBack(controller, file->bytes);
            const QString unconfirmed =
                QStringLiteral("The printer did not confirm the parameters (%1); ")
                    .arg(why.isEmpty() ? QStringLiteral("refused") : why);
            OperationLog& log = session_.log();
            switch (putOutcome_) {
                case PutOutcome::Applied:
                    log.LogText(OperationLog::Both,
                                unconfirmed + QStringLiteral("read back, they were applied."));
                    break;
                case PutOutcome::NotApplied:
                    log.LogText(OperationLog::Both,
                                unconfirmed + QStringLiteral("read back, they were not applied."));
                    return Ending::Failed;
                default:
                    log.LogText(OperationLog::Both,
                                unconfirmed + QStringLiteral("they could not be read back, so "
                                                             "whether they were applied is "
                                                             "unknown."));
                    return Ending::Failed;
            }
        }
        const TextResult serial = controller.GetSerialNumber();
        if (serial.ok) RestoreSerial(controller, serial.text);
        ResetAndSettle(controller);
        return Ending::Succeeded;
    });
}

bool SystemPage::ClearSystemParameters() {
    const Operation op{QStringLiteral(QT_TRANSLATE_NOOP("Label", "Initializing System Parameters")),
                       MsgId::InitializingSystemParameters,
                       {},
                       Guard::Connected()};
    return RunOperation(session_, op, [&](Controller& controller) {
        const TextResult serial = controller.GetSerialNumber();
        if (!serial.ok) return Ending::Failed;  // nothing is cleared without a serial to restore
        if (!session_.dialogs().AskYesNo(Msg(MsgId::AskClearParameter))) return Ending::Failed;
        if (!controller.ClearParametersStep1() || !controller.ClearParametersStep2() ||
            !controller.ClearParametersStep3() || !controller.ClearParametersStep4())
            return Ending::Failed;
        RestoreSerial(controller, serial.text);
        ResetAndSettle(controller);
        return Ending::Succeeded;
    });
}

bool SystemPage::FormatSystemParameters() {
    const Operation op{QStringLiteral(QT_TRANSLATE_NOOP("Label", "Formatting System Parameters")),
                       MsgId::StartFormatParameter,
                       {},
                       Guard::Connected()};
    return RunOperation(session_, op, [&](Controller& controller) {
        const TextResult serial = controller.GetSerialNumber();
        if (!serial.ok) return Ending::Failed;
        // A format forgets the ink mode; one that cannot be read could not be put back.
        const int inkMode = controller.GetInkMode();
        if (inkMode == -1) return Ending::Failed;
        if (!session_.dialogs().AskYesNo(Msg(MsgId::AskFormatParameter))) return Ending::Failed;
        if (!controller.FormatParametersStep1() || !controller.FormatParametersStep2())
            return Ending::Failed;
        RestoreSerial(controller, serial.text);
        controller.SetInkMode(inkMode);
        controller.SetInkStatus(kInkFilled);
        ResetAndSettle(controller);
        return Ending::Succeeded;
    });
}

bool SystemPage::ReadDipSwitches() {
    const Operation op{QStringLiteral(QT_TRANSLATE_NOOP("Label", "Getting DIP Switch")),
                       MsgId::GettingDipSwitch,
                       {},
                       Guard::Connected()};
    return RunOperation(session_, op, [&](Controller& controller) {
        const int value = controller.GetDipSwitches();
        DipSwitchTexts(value, switch1_, switch2_);
        Changed();
        if (value == -1) return Ending::Failed;
        session_.log().LogMessage(OperationLog::Both, MsgId::SucceededWith,
                                  QStringLiteral("DipSW1: %1 DipSW2: %2").arg(switch1_, switch2_));
        return Ending::Logged;
    });
}

bool SystemPage::StartFirmwareInstallation() {
    Operation op{QStringLiteral(QT_TRANSLATE_NOOP("Label", "Installing Firmware")),
                 MsgId::StartInstallFirmware,
                 {},
                 Guard::Connected()};
    // The status monitor goes on showing the update phases while the dialog polls.
    op.monitorRuns = true;
    return RunOperation(session_, op, [&](Controller&) {
        FileChoice choice;
        choice.caption = Text::tr("Firmware");
        choice.kind = QStringLiteral("firmware");
        choice.filters = {Text::tr("Firmware (*.rfw)")};
        choice.defaultSuffix = QStringLiteral("rfw");
        const std::optional<QString> path = session_.dialogs().ChooseOpenFile(choice);
        if (!path || path->isEmpty()) return Ending::Failed;
        return firmwareDialog_ && firmwareDialog_(*path) ? Ending::Succeeded : Ending::Failed;
    });
}

void SystemPage::OpenSerialDialog() {
    if (!PassGuard(session_, Guard::Connected())) return;
    if (serialDialog_) serialDialog_();
}

bool SerialNumberDialog::Get() {
    const Operation op{QStringLiteral(QT_TRANSLATE_NOOP("Label", "Getting Serial number")),
                       MsgId::GettingSerialNumber,
                       {},
                       Guard::Connected()};
    return RunOperation(session_, op, [&](Controller& controller) {
        const TextResult serial = controller.GetSerialNumber();
        if (!serial.ok) return Ending::Failed;
        text_ = SerialText(serial.text);
        session_.log().LogMessage(OperationLog::Both, MsgId::SucceededWith, text_);
        return Ending::Logged;
    });
}

bool SerialNumberDialog::Set(const QString& text) {
    const Operation op{QStringLiteral(QT_TRANSLATE_NOOP("Label", "Setting Serial number")),
                       MsgId::SettingSerialNumber,
                       {},
                       Guard::Connected()};
    return RunOperation(session_, op, [&](Controller& controller) {
        if (!IsValidSerialNumber(text)) return Ending::Failed;
        if (!controller.SetSerialNumber(text.toLatin1())) return Ending::Failed;
        text_ = text;
        // The printer now goes by this number: the window's title, the day's log file and the
        // backups name it; the supply levels learnt stay with the printer.
        SupplyLevels& supplies = session_.supplies();
        const bool sameLevels = supplies.serial == session_.Serial();
        session_.SetSerial(text);
        if (sameLevels) supplies.serial = text;
        session_.log().LogMessage(OperationLog::Both, MsgId::SucceededWith, text);
        return Ending::Logged;
    });
}

}  // namespace mendora
