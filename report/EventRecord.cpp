/*
 * Turns the raw bytes of one machine event into the pieces of a report line. ReadEventRecordHeader
 * locates a record's fields and parameters, EventMessageId picks the message for its id, and
 * AppendEventDetail writes the text that fills that message's placeholder. The header comes first:
 * its paramStart and paramLength make the view handed to AppendEventDetail, so the offsets in the
 * detail code count from the first parameter byte. No state is kept between calls; text is
 * appended to the caller's array, and parameters shorter than expected read as zeros instead of
 * failing.
 */
#include "report/EventRecord.h"

#include <initializer_list>
#include <utility>

#include "report/EventMessages.h"

namespace mendora::report {

// Fields are stored as they are parsed, so after false `h` may hold a mix of old and new values.
// On success `next` lies at least 11 bytes past `offset`, so a walk over the records moves
// forward.
bool ReadEventRecordHeader(const ByteView& d, qsizetype offset, EventRecordHeader& h) {
    if (offset < 0 || d.size - offset < 11) return false;
    h.number = d.U32(offset);
    h.stamp = d.S32(offset + 4);
    h.id = d.U16(offset + 8);
    const quint8 b = d.U8(offset + 10);
    // Length byte 0x05 means 5 parameter bytes from offset + 11. Bytes 0x81 0x02 mean (1 << 8) | 2
    // = 258 parameter bytes from offset + 12.
    if (b < 0x80) {
        h.paramLength = b;
        h.paramStart = offset + 11;
    } else {
        // The check at the top covers only the one-byte length. Without this one a missing second
        // byte would read as zero and give a wrong length.
        if (d.size - offset < 12) return false;
        h.paramLength = (b & 0x7F) << 8 | d.U8(offset + 11);
        h.paramStart = offset + 12;
    }
    // A record that ends exactly at the end of the view passes. Its `next` then equals the size,
    // and the following header read returns false, which ends a walk.
    if (d.size - h.paramStart < h.paramLength) return false;
    h.next = h.paramStart + h.paramLength;
    return true;
}

// Dropped bytes still count as scanned, because the return value locates the next text: "A B" with
// its zero appends "AB" and returns 3. The bytes are read directly and not through U8, so `offset`
// must not be negative.
qsizetype ExtractPrintable(const ByteView& bytes, qsizetype offset, qsizetype limit,
                           QByteArray& out) {
    qsizetype scanned = 0;
    while (scanned < limit && offset + scanned < bytes.size) {
        const quint8 c = bytes.data[offset + scanned];
        if (c == 0) break;
        if (c >= 0x21 && c <= 0x7C) out += static_cast<char>(c);
        ++scanned;
    }
    return scanned;
}

QByteArray ExtractPrintable(const QByteArray& bytes, qsizetype offset, qsizetype limit) {
    QByteArray out;
    const ByteView view{reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size()};
    // The other overload has no check for a negative offset, so it is made here; such an offset
    // gives an empty result.
    if (offset >= 0) ExtractPrintable(view, offset, limit, out);
    return out;
}

QByteArray FormatEventDate(qint32 stamp) {
    return PrinterClock().Text(stamp);
}

// Event 1 and events 3 to 64 cover the event messages exactly.
static_assert(kFirstEventMessage + (64 - 2) == kLastEventMessage);

// Ids with a high byte are variants that share a message, such as 0x1008 and 0x2008. In the plain
// range id 3 gives the first message + 1 and id 64 the first + 62, which the assertion above ties
// to the last one. Ids 0, 2 and 65 give 0.
int EventMessageId(quint16 id) {
    switch (id) {
        case 1:
            return int(MsgId::EventServiceCall);
        case 0x1003:
            return int(MsgId::EventMainPowerOn);
        case 0x1008:
        case 0x2008:
            return int(MsgId::EventSetUp);
        case 0x101A:
            return int(MsgId::EventJobStart);
        case 0x101B:
        case 0x201B:
            return int(MsgId::EventJobDone);
        default:
            // Events 3 to 64 take the event messages after the first, in order.
            return id >= 3 && id <= 64 ? kFirstEventMessage + (id - 2) : 0;
    }
}

namespace {

using Names = std::initializer_list<std::pair<qint32, const char*>>;

// A code table: the text of `value`, or the table's unknown text.
void Code(QByteArray& out, qint32 value, Names names, const char* unknown) {
    // The whole value must match, and the first match wins. The unknown text carries its own
    // separator, so a caller whose entries begin with "/ " passes an unknown text that does too.
    for (const auto& [code, text] : names) {
        if (code == value) {
            out += text;
            return;
        }
    }
    out += unknown;
}

// The value is 64 bits wide so that signed and unsigned 32-bit fields both keep their value: a U32
// of 4294967295 does not turn into -1.
void Num(QByteArray& out, const char* before, qint64 value, const char* after = "") {
    out += before;
    AppendNumber(out, value);
    out += after;
}

void HexBytes(QByteArray& out, const ByteView& p, qsizetype at, int count) {
    static const char digits[] = "0123456789ABCDEF";
    // The output has 2 * count digits whatever the size of the view, since bytes past its end read
    // as zero and print as "00". A byte 0x3F gives "3F".
    for (int i = 0; i < count; ++i) {
        const quint8 b = p.U8(at + i);
        out += digits[b >> 4];
        out += digits[b & 0x0F];
    }
}

// Reads a zero-ended text with a limit of 100 and returns where the next text begins.
qsizetype TextAt(QByteArray& out, const ByteView& p, qsizetype at) {
    // The 1 steps over the ending zero: "ab" at 13 scans 2 bytes and the next text begins at 16.
    // When the limit stops the scan, the byte after the 100 is stepped over in the same way. A
    // result past the end of the view is harmless, as later reads there append nothing or see
    // zeros.
    return at + ExtractPrintable(p, at, 100, out) + 1;
}

// The first four parameter bytes of events 8 and 0x1008; the latter continues at offset 4.
void SetUp(QByteArray& out, const ByteView& p) {  // D3
    Num(out, "Sheet Width: ", p.U16(0), "mm");
    Num(out, "/ Environment Value: ", p.S16(2), "[0.001 percent]");
}

void InkConsumption(QByteArray& out, const ByteView& p, qsizetype at, const char* end) {
    out += "/ Ink Consumption: ";
    // Eight 16-bit values take 16 bytes from `at`. The unit in `end` is written once, after the
    // last value.
    for (int i = 0; i < 8; ++i) {
        if (i > 0) out += ' ';
        AppendNumber(out, p.U16(at + 2 * i));
    }
    out += end;
}

qsizetype JobStart(QByteArray& out, const ByteView& p) {  // D14; returns the lamp position
    Code(out, p.U8(0), {{0, "Data Type: External"}, {1, "Data Type: Test Pattern"}},
         "Data Type: Unknown");
    Num(out, "/ Temprature: ", p.S8(1), " degree C");
    // The record holds one resolution value; it is shown for both directions.
    Num(out, "/ Feed ", p.S16(2), "[dpi]");
    Num(out, " Scan ", p.S16(2), "[dpi]");
    Num(out, "/ Pass: ", p.U8(4));
    Num(out, "/ IPC Pattern: ", p.U8(5));
    Num(out, "/ IPC Overlap: ", p.U8(6));
    out += p.U8(7) == 1 ? " Cropmark: On" : " Cropmark: Off";
    // Combined modes are sums of the single ones: 15 + 256 = 271 is CMYKW and 15 + 256 + 1024 =
    // 1295 is CMYKWMT. The table compares whole values and tests no bits, so a sum that is not
    // listed ends as "/ Unknown", and a new combination needs its own entry.
    Code(out, p.S32(8),
         {{15, "/ InkMode: CMYK"},
          {256, "/ InkMode: W"},
          {271, "/ InkMode: CMYKW"},
          {1024, "/ InkMode: MT"},
          {1039, "/ InkMode: CMYKMT"},
          {1280, "/ InkMode: WMT"},
          {1295, "/ InkMode: CMYKWMT"},
          {65792, "/ InkMode: WW"},
          {65807, "/ InkMode: CMYKWW"}},
         "/ Unknown");
    out += p.U8(12) == 1 ? "/ PermitModelID: ON" : "/ PermitModelID: OFF";
    out += "/ Job Name: ";
    // The fixed fields end at byte 12. The three texts have no stored offsets, so each start comes
    // from reading the text before it, and their order must stay. A job name "job1" fills 13 to
    // 16, its zero is at 17, and the file type starts at 18.
    qsizetype at = TextAt(out, p, 13);
    out += "/ File Type: ";
    at = TextAt(out, p, at);
    out += "/ Media: ";
    return TextAt(out, p, at);
}

void Lamps(QByteArray& out, const ByteView& p, qsizetype at) {  // D15's addition
    const bool leftLit = p.U8(at) == 1, rightLit = p.U8(at + 1) == 1;
    // Bytes FF FF read as signed 16 bits are -1, the home position; another value counts as front.
    // Missing lamp bytes read as zero and so give "Light OFF in FRONT pos".
    const bool leftHome = p.S16(at + 2) == -1, rightHome = p.S16(at + 4) == -1;
    if (leftHome) {
        out +=
            leftLit ? "/ UVLampLeft: Light ON in HOME pos" : "/ UVLampLeft: Light OFF in HOME pos";
    } else {
        out +=
            leftLit ? " UVLampLeft: Light ON in FRONT pos" : " UVLampLeft: Light OFF in FRONT pos";
    }
    if (rightHome) {
        out += rightLit ? "/ UVLampRight: Light ON in HOME pos"
                        : "/ UVLampRight: Light OFF in HOME pos";
    } else {  // worded like the left lamp away from home
        out += rightLit ? " UVLampRight: Light ON in FRONT pos"
                        : " UVLampRight: Light OFF in FRONT pos";
    }
}

// Width, height and total take bytes 0 to 11, the eight ink values 12 to 27. Events 0x101B and
// 0x201B share this layout and differ only in the length unit and the text that closes the ink
// list.
void JobDone(QByteArray& out, const ByteView& p, const char* unit, const char* inkEnd) {
    Num(out, "Printed Width: ", p.S32(0), unit);
    Num(out, "/ Printed Heigth: ", p.S32(4), unit);
    Num(out, "/ Total Ink Consumption: ", p.S32(8), "[0.1cc]");
    InkConsumption(out, p, 12, inkEnd);
}

}  // namespace

// The id selects the parameter layout, and variants of one event can differ: 8, 0x1008 and 0x2008
// are read in three ways. As missing bytes read as zero, an empty parameter block shows the entry
// for code 0 where a table has one, such as "Normal Mode" for event 4.
void AppendEventDetail(QByteArray& out, quint16 id, const ByteView& p) {
    switch (id) {
        case 1:
            AppendNumber(out, p.U16(0));
            break;
        case 3:
        case 0x1003:  // D1
            Code(out, p.S32(0),
                 {{0, "Normal Mode"}, {1, "System Switch Mode"}, {2, "Select Ink Mode"}},
                 "Unknown mode");
            break;
        case 4:  // D2
            Code(out, p.S32(0),
                 {{0, "Normal Mode"},
                  {1, "Service Mode"},
                  {2, "Maintenance Mode"},
                  {3, "Version Up Mode"},
                  {4, "Service Report Mode"},
                  {5, "Sensor Check Mode"},
                  {6, "Limit Initialize Mode"},
                  {7, "System Paramter Initialize Mode"},
                  {8, "Menu Language Mode"},
                  {9, "Cut Only Mode"},
                  {10, "Cap Up Down Mode"}},
                 "Unknown mode");
            break;
        case 8:
            SetUp(out, p);
            break;    // D3
        case 0x1008:  // D4
            SetUp(out, p);
            Num(out, "/ Media Thickness: ", p.S16(4), "[0.1mm]");
            Code(out, p.S32(6),
                 {{0, "/ Set up Type: Roll"},
                  {1, "/ Set up Type: Edge"},
                  {2, "/ Set up Type: Piece"},
                  {3, "/ Set up Type: TU"},
                  {4, "/ Set up Type: TU2"},
                  {5, "/ Set up Type: Rigid"}},
                 "/ Set up Type: UnKnown");
            break;
        case 0x2008:  // D5
            // Shares its message with 0x1008 but not its layout, so SetUp cannot be used here.
            Num(out, "Printable Area Width: ", p.U16(0), "[0.1mm]");
            Num(out, "/ Printable Area Length: ", p.U16(2), "[0.1mm]");
            Num(out, "/ Table Height: ", p.S16(4), "[0.1mm]");
            Num(out, "/ Environment Value: ", p.S16(6), "[0.001%]");
            Code(out, p.S32(8),
                 {{0, "/ Print Position Set Type: LOWER_RIGHT"},
                  {1, "/ Print Position Set Type: CENTER"}},
                 "/ Print Position Set Type: UnKnown");
            Code(out, p.S32(12),
                 {{0, "/ Print Method: FLAT"},
                  {1, "/ Print Method: ROTARY"},
                  {2, "/ Print Method: INDEX"}},
                 "/ Print Method: UnKnown");
            break;
        case 10:  // D6
            Code(out, p.S32(0),
                 {{0, "User Cancel"},
                  {1, "Pinch Lever Up"},
                  {2, "Media End"},
                  {3, "Data Error"},
                  {4, "Crash Avoidance"},
                  {5, "Sub Power Off"},
                  {6, "Connection Error"}},
                 "UnKnown");
            break;
        case 14:
            Num(out, "", p.S8(0), " degree C");
            break;  // D7
        case 15:    // D8
            Code(out, p.S32(0),
                 {{0, "Normal Cleaning"},
                  {1, "Medium Cleaning"},
                  {2, "Powerful Cleaning"},
                  {3, "Power On Cleaning"},
                  {4, "Periodic Cleaning"},
                  {5, "Self Cleaning"},
                  {6, "Self Flushing"},
                  {7, "PrePrint Cleaning"},
                  {8, "Auto Flashing"}},
                 "Unknown");
            break;
        case 16:
            AppendNumber(out, p.U8(0));
            break;
        case 17: {  // D9
            // The second text has no fixed place. For "old", zero, "new" the first call returns 4,
            // and the detail reads "old -> new".
            const qsizetype next = TextAt(out, p, 0);
            out += " -> ";
            TextAt(out, p, next);
            break;
        }
        case 21:  // D10
            Code(out, p.S32(0), {{1, "Scan"}, {2, "Feed"}}, "unknown");
            Num(out, " ", p.S16(4), "mm");
            // Values are put together byte by byte, so a 32-bit field may begin at an offset such
            // as 6 that is not a multiple of four.
            Num(out, "/ Status Code: ", p.S32(6));
            break;
        case 23:  // D11
            Code(out, p.S32(0),
                 {{0, "Self Circulate"}, {1, "Discharge1"}, {2, "Discharge2"}, {3, "Discharge3"}},
                 "Unknown");
            break;
        case 24:  // D12
            Code(out, p.S32(0),
                 {{1, "4 Colors"},
                  {2, "White and Metal"},
                  {3, "6 Colors"},
                  {4, "White"},
                  {5, "Metal"}},
                 "Unknown");
            break;
        case 25:  // D13
            // Stored from 0, shown from 1. The sum is an int, so 255 shows as 256 and does not
            // wrap to 0.
            Num(out, "Slot: ", p.U8(0) + 1);
            out += "/ ID: ";
            // Bytes 1 to 8 give 16 digits, and bytes 9 to 40 give the 64 digits of the data.
            HexBytes(out, p, 1, 8);
            out += "/ Data: ";
            HexBytes(out, p, 9, 32);
            break;
        case 26:
            JobStart(out, p);
            break;  // D14
        case 0x101A:
            // The argument is evaluated before Lamps runs, so the job text is written first and
            // its end tells where the lamp bytes begin.
            Lamps(out, p, JobStart(out, p));
            break;  // D15
        case 27:    // D16
            // One area replaces the width and height of JobDone, so the total lies at 4 and the
            // ink values begin at 8.
            Num(out, "Printed Area: ", p.S32(0), "mm2");
            Num(out, "/ Total Ink Consumption: ", p.S32(4), "[0.1cc]");
            InkConsumption(out, p, 8, "[0.01cc]");
            break;
        case 0x101B:
            JobDone(out, p, "mm", "[0.01cc]");
            break;  // D17
        case 0x201B:
            JobDone(out, p, "[0.1mm]", " ");
            break;  // D18
        case 38:
        case 39:
            // The parameters are one text that may fill the whole block, so their length is the
            // limit; a zero byte still ends it earlier.
            ExtractPrintable(p, 0, p.size, out);
            break;
        case 45:
        case 48:
            AppendNumber(out, p.U8(0) + 1);
            break;
        case 51:  // D19
            Code(out, p.S32(0), {{0, "Power On Flushing"}, {1, "Self Flushing"}}, "Unknown");
            break;
        case 62:
            Num(out, " Status: ", p.U32(0));
            break;  // D20
        case 63:    // D21
            Num(out, " Status: ", p.U32(0));
            Num(out, "/ Scan Pos: ", p.U16(4));
            break;
        default:
            break;
    }
}

}  // namespace mendora::report
