#pragma once
// A system report read back from a file in any of the four forms we write: its fields under
// their XML element names and its machine event history. The form is told by the content,
// not by the file's name; the text and XML forms are read by their fixed layout, so a report
// read back and written in the same form gives the same bytes.

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/MachineEventLog.h"

namespace mendora {

/// The four forms of a report file.
enum class ReportFileType { Text, Xml, ScrambledText, ScrambledXml };

/// The form a file name's ending names (".txt", ".xml", ".qel", ".xml.qel"); nothing for any
/// other ending.
std::optional<ReportFileType> ReportFileTypeNamed(const QString& name);

/// The largest report file read, and the most a container may unpack to.
inline constexpr qint64 kReportFileLimit = qint64(32) << 20;

/// What a Save writes for `type`: the text form with its CR bytes removed (LF line ends), the
/// XML document as it is, or either scrambled. Empty when a container cannot be built.
QByteArray ReportFileContent(ReportFileType type, const QByteArray& text, const QByteArray& xml);

struct SavedReport {
    ReportFileType type = ReportFileType::Text;  ///< the form the file held
    /// Field texts by element name, "Current_date" included; "ShotCountClear_time" and the
    /// eight ShotCount<n>Clear_time hold the same text. Bytes as the file holds them
    /// (Shift_JIS), XML escapes undone.
    std::map<std::string, QByteArray, std::less<>> fields;
    std::vector<report::EventEntry> events;  ///< oldest first

    QByteArray Field(std::string_view name) const;
    /// The text form as the report page holds it (CR LF line ends) and the XML document.
    QByteArray Text() const;
    QByteArray Xml() const;
    QByteArray Content(ReportFileType type) const { return ReportFileContent(type, Text(), Xml()); }
};

/// The outcome of a read: the report, or why it was refused.
struct ReportReading {
    std::optional<SavedReport> report;
    QString error;       ///< "line 12: ...", or the container stage that refused it
    int line = 0;        ///< the line of a layout error; 0 for other errors
    bool opened = true;  ///< false: the file could not be opened or read at all
};

/// Reads report bytes of any of the four forms.
ReportReading ReadReport(const QByteArray& bytes);
/// Reads a report file: regular files only, at most kReportFileLimit bytes.
ReportReading ReadReportFile(const QString& path);

/// The element names in the XML form's order, Current_date first (the keys of a report's
/// fields for a reader of JSON).
const std::vector<std::string>& SavedReportFieldNames();

namespace report {
/// The checks the readers make of a field's text: empty when `value` is a text the decoder
/// could have made for the field, else what is wrong with it.
QString FieldTextProblem(std::string_view name, const QByteArray& value);
/// True for "2012/05/11/ 09:03:07".
bool IsReportTimeStamp(const QByteArray& text);
}  // namespace report

}  // namespace mendora
