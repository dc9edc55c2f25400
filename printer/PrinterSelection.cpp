#include "printer/PrinterSelection.h"

#include <algorithm>
#include <cstdlib>

#include "base/Dialogs.h"
#include "log/MessageTable.h"
#include "printer/CallGate.h"
#include "printer/Controller.h"
#include "printer/ControllerLoader.h"
#include "session/Session.h"
#include "session/SettingsCodec.h"

namespace mendora {

// The digits before the first semicolon are joined without their dots, so "1.31;" becomes 131 and
// passes while "1.30;" becomes 130 and doesn't. Text without a semicolon counts as 0 and fails.
bool IsFirmwareTextCompatible(const QByteArray& text) {
    const qsizetype semicolon = text.indexOf(';');
    QByteArray number = semicolon < 0 ? QByteArray() : text.left(semicolon);
    number.replace(".", "");
    const auto release = static_cast<quint32>(std::atoi(number.constData()));
    return release > 130;
}

ControllerSource LibrarySource(ControllerLibrary& library) {
    // Held through a shared pointer so that copies of the returned function use the same slot
    // between calls. The library is captured by reference and must outlive them all.
    auto last = std::make_shared<std::shared_ptr<Controller>>();
    return [&library, last] { return LoadController(library, *last); };
}

PrinterSelection::PrinterSelection(Session& session, ControllerSource load, QueueLister queues,
                                   FirmwareInstaller installFirmware)
    : session_(session),
      load_(std::move(load)),
      queues_(std::move(queues)),
      installFirmware_(std::move(installFirmware)) {}

PrinterSelection::~PrinterSelection() = default;

// A connection being given up: released now (unless it stays with the caller), and gone from
// the program's controller pointer.
void PrinterSelection::Drop(bool release) {
    if (release) {
        if (Controller* c = session_.controller().Get()) c->Release();
    }
    session_.controller().Clear();
}

void PrinterSelection::OnInitDialog() {
    OperationLog& log = session_.log();
    if (Controller* c = session_.controller().Get()) {
        // Both modes are set back to normal while the old connection is still held, as it is
        // released right after. A line is logged for each only if the call succeeds.
        if (c->SetSystemMode(VX41_SYSTEM_MODE_NORMAL))
            log.LogMessage(OperationLog::Both, MsgId::SucceededWith,
                           QStringLiteral("Emergency Stop is off"));
        if (c->SetHeaterMode(VX41_HEATER_MODE_NORMAL))
            log.LogMessage(OperationLog::Both, MsgId::ValueChanged, QStringLiteral("Off"),
                           QStringLiteral("On"));
        c->Release();
    }
    session_.controller().Clear();
    session_.SetConnectionComplete(false);
    log.LogMessage(OperationLog::Both, MsgId::SelectPrinterToConnect);

    supported_.clear();
    // "A;B;" gives A and B, while "A;B" gives just A because of the check below.
    for (const QString& name : Msg(MsgId::SupportedModels).split(';'))
        if (!name.isEmpty()) supported_ << name;
    // The last piece only counts when a ";" closes it.
    if (!Msg(MsgId::SupportedModels).endsWith(';') && !supported_.isEmpty())
        supported_.removeLast();

    const QByteArray text = log.GetSettingsText();
    configuredModel_ = QString::fromUtf8(ReadTagValue(text, "Model", "ModelName"));
    configuredNickName_ = QString::fromUtf8(ReadTagValue(text, "Model", "NickName"));
    configuredPort_ = QString::fromUtf8(ReadTagValue(text, "Model", "Port"));
    if (supported_.contains(configuredModel_)) {
        configuredSupported_ = true;
        selectedModel_ = configuredModel_;
    }
    modelBox_.clear();
    serialBox_.clear();
    statusBox_.clear();
    // Comes last because it relies on the supported models and the configured values read above.
    RebuildPrinterRows();
}

int PrinterSelection::RebuildPrinterRows() {
    // Answers still due belong to the rows being replaced.
    generation_ = std::make_shared<int>(*generation_ + 1);
    probesOut_ = 0;
    rows_.clear();
    if (configuredSupported_) ProbeConfiguredPrinter();
    for (const QString& model : supported_) EnumeratePrinters(model);
    return int(rows_.size());
}

void PrinterSelection::Probe(size_t row) {
    std::shared_ptr<Controller> c = (load_ ? load_() : nullptr);
    if (!c) {
        rows_[row].status = QStringLiteral("no access");
        return;
    }
    rows_[row].status = QStringLiteral("checking");
    ++probesOut_;
    auto open = std::make_shared<bool>(false);
    std::weak_ptr<int> generation = generation_;
    CallGate::Post(
        [c, open] {
            *open = c->Open();
            c->Release();  // a probe never keeps the printer, whatever Open said
        },
        [this, generation, row, open] {
            if (generation.expired()) return;  // a later rebuild (or the end of the selection)
            --probesOut_;
            rows_[row].status = *open ? QStringLiteral("ready") : QStringLiteral("offline");
            if (rowsChanged_) rowsChanged_();
        });
}

void PrinterSelection::ProbeConfiguredPrinter() {
    if (configuredPort_ == QLatin1String("USB")) return;  // the enumeration finds it
    rows_.push_back({configuredNickName_, QString(), configuredPort_, configuredModel_});
    Probe(rows_.size() - 1);
}

int PrinterSelection::EnumeratePrinters(const QString& model) {
    const std::optional<std::vector<PrinterQueue>> queues = queues_ ? queues_() : std::nullopt;
    if (!queues) return -1;
    int added = 0;
    for (const PrinterQueue& q : *queues) {
        if (q.driver.compare(model, Qt::CaseInsensitive) != 0) continue;
        rows_.push_back(
            {q.name, QString(), q.port.isEmpty() ? QStringLiteral("USB") : q.port, model});
        Probe(rows_.size() - 1);
        ++added;
    }
    return added;
}

std::vector<PrinterRow> PrinterSelection::DisplayRows() const {
    std::vector<PrinterRow> sorted = rows_;
    // Sorts a copy, so rows_ keeps its order of discovery. The stable sort leaves rows with equal
    // names in that order, which gives the same indexes on each call while rows_ is unchanged.
    std::stable_sort(sorted.begin(), sorted.end(), [](const PrinterRow& a, const PrinterRow& b) {
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });
    return sorted;
}

PrinterSelection::Outcome PrinterSelection::OnConnect(std::optional<int> item) {
    const std::vector<PrinterRow> shown = DisplayRows();
    // The index refers to the sorted view, not to rows_. No selection and an index out of range
    // end the same way, with the current connection left untouched.
    if (!item || *item < 0 || size_t(*item) >= shown.size()) {
        session_.dialogs().MessageBox(Msg(MsgId::RetryPrinterSetting), MessageKind::Warning);
        return Outcome::None;
    }
    const QString model = shown[size_t(*item)].model;
    const auto row = std::find_if(rows_.begin(), rows_.end(),
                                  [&](const PrinterRow& r) { return r.model == model; });
    if (row != rows_.end()) selectedModel_ = row->model;
    Drop(true);  // a connection made by an earlier Connect is given up first
    std::shared_ptr<Controller> c = row == rows_.end() ? nullptr : (load_ ? load_() : nullptr);
    session_.controller().Set(c);
    if (!c) {
        session_.dialogs().MessageBox(Msg(MsgId::RetryPrinterSetting), MessageKind::Warning);
        return Outcome::None;
    }
    OperationLog& log = session_.log();
    if (!c->Open()) {
        // The dialog says why, not only the log behind it.
        const QString cause = c->LastFailure();
        // The cause was copied first because this releases the controller it came from.
        Drop(true);
        log.LogMessage(OperationLog::Both, MsgId::ConnectFailed);
        statusBox_ = cause.isEmpty() ? Msg(MsgId::ConnectFailed)
                                     : Msg(MsgId::ConnectFailed) + QStringLiteral(": ") + cause;
        return Outcome::None;
    }
    modelBox_ = selectedModel_;
    printerName_ = shown[size_t(*item)].name;
    // Updates rows_ itself, since shown is a copy; name and model must both match.
    for (PrinterRow& r : rows_)
        if (r.name == shown[size_t(*item)].name && r.model == model)
            r.status = QStringLiteral("Connected");
    const TextResult serial = c->GetSerialNumber();
    // A negative result leaves the serial number empty, and the firmware check below then can't be
    // skipped on its account.
    serial_ = serial.result < 0 ? QString() : QString::fromLatin1(serial.text).trimmed();

    // A serial number containing "XMS" is exempt from the firmware check.
    if (!IsFirmwareCompatible() && !serial_.contains(QLatin1String("XMS"))) {
        if (session_.dialogs().AskYesNo(Msg(MsgId::AskUpdateIncompatibleFirmware))) {
            // The installer needs the open controller, so it must run before OnCancel gives the
            // connection up. Either answer closes the dialog as cancelled.
            if (installFirmware_) installFirmware_(*c, printerName_);
        } else {
            Drop(true);
            log.LogMessage(OperationLog::Both, MsgId::ConnectFailed);
        }
        OnCancel();
        return Outcome::CloseCancelled;
    }
    serialBox_ = serial_;
    statusBox_ = QStringLiteral("Connected");
    log.LogMessage(OperationLog::Both, MsgId::ConnectedToPrinter, selectedModel_);
    return Outcome::Connected;
}

// False only when a version was read and found too old. Another model, no controller or a result
// below 6 all count as compatible, so an unreadable version doesn't block the connection.
bool PrinterSelection::IsFirmwareCompatible() {
    if (selectedModel_ != QLatin1String(kSupportedModel)) return true;
    Controller* c = session_.controller().Get();
    if (!c) return true;
    const TextResult firmware = c->GetFirmwareVersion();
    if (firmware.result < 6) return true;
    return IsFirmwareTextCompatible(firmware.text);
}

// The dialog may be accepted only with a live connection; otherwise the stale pointer is cleared
// and the user is told.
bool PrinterSelection::OnOK() {
    if (session_.controller().IsConnected()) return true;
    session_.controller().Clear();
    session_.dialogs().MessageBox(Msg(MsgId::ConnectFailed), MessageKind::Warning);
    session_.log().LogMessage(OperationLog::Both, MsgId::ConnectFailed);
    return false;
}

// Also the last step of a connect that stopped at the firmware check, so it has to cope with a
// controller that was already dropped.
void PrinterSelection::OnCancel() {
    Drop(true);
    session_.log().LogMessage(OperationLog::Both, MsgId::RetryPrinterSetting);
}

}  // namespace mendora
