#pragma once
// Report files are Shift_JIS, as the XML declaration says. The program's own texts (message
// tables) are Unicode and are converted here; the printer's texts are bytes and are copied as
// they come, except where an XML document needs well-formed values.
//
// Encoding uses the strict JIS X 0208 table (glibc "SHIFT_JIS"), so every produced document
// decodes with any Shift_JIS reader, XML parsers included. The handful of characters that
// Windows' variant (CP932) maps to other code points (U+FF5E, U+FF0D, U+2225, U+FFE0..2) are
// written as the same glyph's strict code; characters outside JIS X 0208 become "?".

#include <QByteArray>
#include <QString>

namespace mendora::report {

QByteArray ToShiftJis(const QString& text);

/// For display. Bytes 0x5C and 0x7E read as "\" and "~" (what the program wrote for them);
/// a byte that starts no valid character reads as U+FFFD.
QString FromShiftJis(const QByteArray& bytes);

/// A printer text as an XML element value: "&", "<" and ">" escaped, and every byte that
/// cannot stand in a Shift_JIS XML document (control bytes other than TAB, LF and CR, and
/// bytes that start no valid Shift_JIS character) replaced by "?".
QByteArray XmlValue(const QByteArray& bytes);

/// Escapes "&", "<" and ">" only (for texts already known to be well-formed).
void AppendXmlEscaped(QByteArray& out, const char* data, qsizetype size);

}  // namespace mendora::report
