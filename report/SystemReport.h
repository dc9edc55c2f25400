#pragma once
// The printer's system report: five raw blocks as the controller delivers them, and the
// decoding of every field into its display text. The text and XML forms lay those texts out.
//
// Every multi-byte number in the blocks is big-endian; fields sit at fixed offsets whatever
// count the printer delivered (the page only uses a report whose five counts are all above 0).

#include <QByteArray>
#include <QDateTime>

#include <array>
#include <string_view>
#include <vector>

namespace mendora {

class Controller;
class Dialogs;

enum class ReportBlock { SYS_STATUS, SV_STATUS, RT_STATUS, USER_SET, SYS_SET };
inline constexpr int kReportBlockCount = 5;

/// Capacity of each block's buffer, and its name (raw dump files end with it).
int ReportBlockCapacity(ReportBlock block);
const char* ReportBlockName(ReportBlock block);

/// How a field's bytes become its text.
enum class FieldKind {
    U16, S16, U32, S32, U8, S8,
    Hex8,        ///< 8 bytes, 16 upper-case hex digits
    Text,        ///< up to `length` characters, ending at the first zero byte
    Firmware,    ///< Text(4) with its first "." removed unless that is the first character
    MotorHours,  ///< u32 r: trunc(r * 1000 / 3600 / 300)
    Duration,    ///< u32 seconds as "%dy%dd%dh%dm%ds" (365-day years)
    InkCode,     ///< u8 ink name
    LotCode,     ///< 4 bytes, e.g. 5A 8C 12 AB -> 120511-12AB
    InkMode,     ///< s16 ink mode name
    Clock,       ///< u32 printer clock seconds as a report time stamp
    Switches,    ///< 4 bytes, each as decimal, no separator
};

struct ReportField {
    std::string_view name;  ///< the XML element name
    ReportBlock block;
    int offset;
    FieldKind kind;
    int decimals = 0;  ///< scaled field: value in units of 10^-decimals
    int length = 0;    ///< Text: most characters shown
};

/// Every field of the report (the ShotCount<n>Clear_time aliases of ShotCountClear_time
/// included), or null for an unknown name.
const ReportField* FindReportField(std::string_view name);
const std::vector<ReportField>& ReportFields();

/// The decoded text of one field read from its block's bytes (`block` holds the whole
/// capacity of the field's block).
QByteArray DecodeReportField(const ReportField& field, const char* block);

/// Ink names and ink mode names of the report.
QByteArray InkName(int code);
QByteArray InkModeName(int value);
/// Removes the first "." unless it is the first character: "1.23" gives "123".
QByteArray RemoveFirstPoint(const QByteArray& text);

class SystemReport {
public:
    /// Without a printer nothing is allocated and both forms are empty.
    explicit SystemReport(bool printerConnected);

    bool HasBuffers() const { return !blocks_[0].isEmpty(); }

    /// The block's buffer (its whole capacity, zero-filled at creation) for the controller to
    /// fill, and the count the controller returned.
    char* Buffer(ReportBlock block) { return blocks_[Index(block)].data(); }
    const QByteArray& Block(ReportBlock block) const { return blocks_[Index(block)]; }
    int& Delivered(ReportBlock block) { return delivered_[Index(block)]; }
    int Delivered(ReportBlock block) const { return delivered_[Index(block)]; }

    /// The text of the named field (see ReportFields()); empty without buffers.
    QByteArray Field(std::string_view name) const;

    /// The plain text report. `now` is the PC's local time, shown as CurrentDate.
    QByteArray SystemReportText(const QDateTime& now) const;
    /// The XML fragment (values escaped, see XmlValue).
    QByteArray SystemReportXml(const QDateTime& now) const;

    /// Asks for a path and writes the five blocks, whole capacity each, to path + block
    /// name. False on cancel or any file error (a write error is shown; files already
    /// written stay).
    bool SaveRawBlocks(Dialogs& dialogs) const;

private:
    static int Index(ReportBlock block) { return static_cast<int>(block); }

    std::array<QByteArray, kReportBlockCount> blocks_;
    std::array<int, kReportBlockCount> delivered_{};
};

/// Fills the five blocks in the order SYS_STATUS, SV_STATUS, RT_STATUS, USER_SET, SYS_SET,
/// storing each count; stops at the first count below 1. True when all five arrived.
bool FetchReportBlocks(Controller& controller, SystemReport& report);

/// The XML document the report page saves: declaration and root start tag, the report
/// fragment, CR LF, the event history fragment, the root end tag.
QByteArray ReportXmlDocument(const QByteArray& reportFragment, const QByteArray& eventFragment);

}  // namespace mendora
