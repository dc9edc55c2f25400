#pragma once
// The system page's work: save the printer's system parameter block to a file and put such a
// file back, clear and format the parameter store (each ending by writing the serial number
// back, or by asking the engineer for one when the printer reports none), read the two DIP
// switches, start a firmware installation, and the serial number dialog's Get and Set. The
// automatic backup after a connection saves the parameter block into the backup folder.
//
// A parameter file is exactly the bytes the printer delivers, 1 to 131,072 of them, with no
// header; the page attaches no meaning to them. A file outside that size is refused whole.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>
#include <optional>

#include "pages/frame/Page.h"

namespace mendora {

class Controller;
class Session;

/// The largest parameter block the printer stores (and the buffer a Get reads into).
inline constexpr int kSystemParametersMaxSize = 131072;

/// The serial number rule: exactly 7 characters; after "XMS" four decimal digits. Every
/// character must fit the printer's one-byte serial buffer (printable ASCII).
bool IsValidSerialNumber(const QString& text);

/// The serial text as the page shows and checks it: the bytes up to the first zero (the
/// controller wrapper already stops there, within the 8-byte buffer), blanks trimmed.
QString SerialText(const QByteArray& serial);

/// A parameter file as Put reads it: its bytes, or why it is refused (empty, larger than
/// 131,072 bytes, unreadable, no regular file). `problem` is empty when the bytes may be sent.
/// The file is read once, and the bytes read are the ones sent.
struct ParameterFile {
    QByteArray bytes;
    QString problem;
};
/// Only a regular file is read: a FIFO, a pipe or a device is refused at once (opening never
/// waits for a writer, and a stream read twice would not give the same bytes).
ParameterFile ReadParameterFile(const QString& path);
/// The same from an open device (standard input), named `name` in the problem.
ParameterFile ReadParameterDevice(QIODevice& device, const QString& name);

/// What a put did to the printer's parameter store, as far as the printer tells.
enum class PutOutcome {
    None,        ///< nothing was sent
    Applied,     ///< the printer took the block (confirmed, or read back after a failed put)
    NotApplied,  ///< the put failed and the store read back is not the block
    Unknown,     ///< the put failed and the store could not be read back
};

/// The two DIP switch texts for a GetDipSwitches value; false for a value the table leaves
/// unchanged (the texts are then not touched). -1 empties both.
bool DipSwitchTexts(int value, QString& sw1, QString& sw2);

class SystemPage final : public Page {
public:
    explicit SystemPage(Session& session) : session_(session) {}

    /// The parameter save into `folder` (the backup folder).
    void Backup(const QString& folder) override;
    /// The switch texts belong to the view of one connection: a new view shows them empty.
    void Destroyed() override;

    /// "Get": logs "Getting System Parameters"; with a folder the block goes to folder +
    /// time-stamped name without a dialog (name + "-2" and so on when that is taken: nothing
    /// is replaced), without one the engineer chooses the file, which is replaced atomically:
    /// a failed save leaves the previous file (or none) and its cause is shown. True when
    /// written.
    bool SaveSystemParameters(const QString& folder);
    /// "Put": the question "Do you want to put the parameter?", the file, the block sent, the
    /// serial restored, the printer reset. A put the printer does not confirm (refused, timed out)
    /// is followed by a read of the store: when it holds the block, the put counts as done and the
    /// serial restore and the reset follow; otherwise the log says whether it was not applied or
    /// cannot be known.
    bool PutSystemParameters();
    /// The same with the file already read (and checked) by the caller: no file question.
    bool PutSystemParameters(const ParameterFile& file);
    /// What the last put did (None before the first).
    PutOutcome LastPutOutcome() const { return putOutcome_; }
    /// "Clear": the serial read first, the clear question, the four steps, serial restore, reset.
    bool ClearSystemParameters();
    /// "Format": serial and ink mode kept, the format question, two steps, serial restore, the ink
    /// mode back and marked filled, reset.
    bool FormatSystemParameters();
    /// "Read": the DIP switches into the two texts.
    bool ReadDipSwitches();
    /// "Start": the firmware file, then the progress dialog (see SetFirmwareDialog).
    bool StartFirmwareInstallation();
    /// "Set" (serial number): the serial number dialog, once a printer is connected.
    void OpenSerialDialog();

    /// "model_serial_YYYYMMDD_HHMM" for the model code "VX41" and the printer's serial.
    QString ParameterFileName(Controller& controller);
    /// The file the last successful save wrote.
    QString LastSavedPath() const { return lastSaved_; }
    /// How many bytes it wrote (also into a FIFO or device, whose size says nothing).
    qint64 LastSavedBytes() const { return lastSavedBytes_; }
    /// Why the last failing save or put failed on the PC's side (a file that could not be
    /// written or read, or was refused); empty when the printer refused or nothing failed.
    QString LocalProblem() const { return localProblem_; }

    QString Switch1Text() const { return switch1_; }
    QString Switch2Text() const { return switch2_; }

    /// Shows the serial number dialog modally (the page's view sets it while it lives).
    /// Without one the engineer is told that the printer has no serial number.
    void SetSerialDialog(std::function<void()> show) { serialDialog_ = std::move(show); }
    /// How long a put, clear or format waits for the printer to restart after its reset.
    void SetResetSettleMs(int ms) { resetSettleMs_ = ms; }
    /// Runs the firmware progress dialog for the chosen file; true for its OK end.
    void SetFirmwareDialog(std::function<bool(const QString& path)> run) {
        firmwareDialog_ = std::move(run);
    }

    /// Reads of the store after an unconfirmed put, and the wait between them (the printer
    /// may still be busy with the block).
    static constexpr int kReadBackTries = 5;
    static constexpr int kReadBackIntervalMs = 1000;

private:
    bool Put(const std::function<std::optional<ParameterFile>()>& file);
    PutOutcome ReadBack(Controller& controller, const QByteArray& sent);
    bool SaveParameters(const QString& folder, bool backup);
    void RestoreSerial(Controller& controller, const QByteArray& serial);
    void ResetAndSettle(Controller& controller);
    void ShowSerialDialog();
    bool Fail(const QString& localProblem, bool show);

    Session& session_;
    QString switch1_, switch2_;
    QString lastSaved_;
    qint64 lastSavedBytes_ = 0;
    QString localProblem_;
    PutOutcome putOutcome_ = PutOutcome::None;
    std::function<void()> serialDialog_;
    std::function<bool(const QString&)> firmwareDialog_;
    int resetSettleMs_ = 3000;  // a real printer's restart after ResetPrinter
};

/// The serial number dialog's work, made for each use of the dialog.
class SerialNumberDialog {
public:
    explicit SerialNumberDialog(Session& session) : session_(session) {}

    /// Logs "Getting Serial number"; the printer's serial text, trimmed, and "Succeeded <serial>";
    /// "Failed" on a failed read.
    bool Get();
    /// Logs "Setting Serial number"; `text` as typed, checked by the serial number rule, then
    /// written; "Succeeded <serial>" on success (the dialog then closes), "Failed" otherwise.
    bool Set(const QString& text);

    QString Text() const { return text_; }

private:
    Session& session_;
    QString text_;
};

}  // namespace mendora
