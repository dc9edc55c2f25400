#pragma once
// The fixed layouts of the system report's two forms: one table each, which the writers fill
// with field texts and the readers of saved reports match, so the two can never drift apart.

#include <QByteArray>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mendora::report {

/// A piece of a text-form line: a literal, or (when `field` is not empty) a field's text.
struct TextPiece {
    QByteArray literal;
    std::string field;
};
using TextLine = std::vector<TextPiece>;

/// The lines of the text form, from its header to the three empty lines after
/// END_SYSTEM_REPORT; the form is these lines joined by CR LF. Two fields never follow each
/// other without a literal between them. "Current_date" is one of the fields, and
/// "ShotCountClear_time" stands on all eight head lines.
const std::vector<TextLine>& SystemReportTextLayout();

struct XmlGroupLayout {
    std::string name;
    std::vector<std::string> elements;
};
/// The element groups of the XML fragment, in order. Version and Current_date come before
/// them; CR LF comes before every group and after the last one.
const std::vector<XmlGroupLayout>& SystemReportXmlLayout();
inline constexpr char kReportVersion[] = "1.3.2.0";

/// A field's text by its name (the XML element names, "Current_date" included).
using FieldLookup = std::function<QByteArray(std::string_view name)>;

/// The text form and the XML fragment (values escaped as XmlValue does) of the fields.
QByteArray WriteSystemReportText(const FieldLookup& field);
QByteArray WriteSystemReportXml(const FieldLookup& field);

}  // namespace mendora::report
