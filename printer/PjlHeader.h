#pragma once
// The bytes of a test-pattern page job as they reach the printer's raw port: a short PJL
// header with the document name and the two driver-private values, an empty page, and the
// end-of-job trailer. The program builds it; the simulated printer parses it back with the
// same functions.
//
// Exact format (<ESC> is 0x1B, <CR><LF> is 0x0D 0x0A, <FF> is 0x0C):
//
//   <ESC>%-12345X@PJL<CR><LF>
//   @PJL JOB NAME="<document name>"<CR><LF>
//   @PJL SET VX41PATTERN=<pattern><CR><LF>
//   @PJL SET VX41PARAMETER=<parameter><CR><LF>
//   <FF>                                          the empty page
//   <ESC>%-12345X@PJL EOJ NAME="<document name>"<CR><LF>
//   <ESC>%-12345X
//
// - The document name is UTF-8; a '"' in it becomes '\'' and a control byte (below 0x20, or
//   0x7F) becomes a blank, so the quoted string always ends where it should.
// - Both values are unsigned 32-bit decimals without sign or leading zeros; a negative
//   parameter travels as its two's complement (-40 is 4294967256).
//
// The parser is lenient where PJL itself is (a bare LF ends a line as well as CR LF, keywords
// in any case, other @PJL lines ignored, a later SET overrides an earlier one) and strict
// about the rest: the leading UEL, a quoted JOB NAME, both SET values in range, and the UEL
// that opens the trailer must all be there.

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace mendora {

/// The universal exit language sequence that opens and closes a PJL job.
inline constexpr char kPjlUel[] = "\x1B%-12345X";

struct PjlPageJob {
    QByteArray documentName;  ///< UTF-8, as it stood in JOB NAME
    quint32 pattern = 0;
    quint32 parameter = 0;  ///< cast to qint32 for the signed value
    QByteArray page;        ///< the bytes between the header and the trailer
};

/// The whole page job for these values.
QByteArray BuildPjlPageJob(const QByteArray& documentName, quint32 pattern, quint32 parameter);

/// True when `bytes` begin like a PJL job (the UEL sequence); a firmware file does not.
bool StartsWithPjl(QByteArrayView bytes);

/// The job's values, or nothing when `bytes` are not a complete page job of the form above.
std::optional<PjlPageJob> ParsePjlPageJob(QByteArrayView bytes);

}  // namespace mendora
