#pragma once
// The one way printer- or file-supplied text reaches a terminal: whatever it holds, it cannot
// move the cursor, retitle the window, switch screens or start a control sequence. Pipes and
// files get the bytes as they are; only a terminal gets them through here.
//
// Output is UTF-8. C0 controls, DEL, C1 controls (U+0080..U+009F, also in their UTF-8 form)
// and every byte >= 0x80 that is not part of a valid UTF-8 character (the 8-bit CSI 0x9B, a
// Shift_JIS lead byte) are shown as \xNN.

#include <QByteArray>
#include <QString>

namespace mendora {

enum class TerminalShape {
    /// One value on a line (a queue name, a serial, a version): line ends and tabs are
    /// escaped as well, and a backslash is doubled so that "\x1B" in the value stays readable.
    Field,
    /// Text of many lines (a report, a message): line feeds, tabs and CR LF pairs stay.
    Lines,
    /// A JSON document (C0 controls are escaped by JSON already): DEL and C1 controls become
    /// \u007F ... \u009F, so the document stays valid JSON.
    Json,
};

/// `bytes` as a terminal may show them.
QByteArray TerminalSafe(const QByteArray& bytes, TerminalShape shape);
/// The same for a text (written as UTF-8; a C1 character is escaped as its code).
QString TerminalSafe(const QString& text, TerminalShape shape = TerminalShape::Field);

}  // namespace mendora
