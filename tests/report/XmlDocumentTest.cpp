// Produced XML documents go through a real parser (libxml2's xmllint), also when the
// printer's texts hold markup characters, control bytes or bytes that are not Shift_JIS.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "report/EventBytes.h"
#include "report/MachineEventLog.h"
#include "report/ReportFixture.h"
#include "report/SystemReport.h"

namespace mendora {
namespace {

// Exit code of xmllint --noout on the document, with its complaint.
std::pair<int, QString> Lint(const QByteArray& document) {
    // A missing tool gives -1, which satisfies neither the check for 0 (parses) nor the check for
    // a positive code (rejected), so both kinds of test fail and neither can pass without a
    // parser.
    const QString xmllint = QStandardPaths::findExecutable("xmllint");
    if (xmllint.isEmpty()) return {-1, "xmllint not found (package libxml2-utils)"};
    QTemporaryDir dir;
    QFile file(dir.filePath("report.xml"));
    if (!file.open(QIODevice::WriteOnly) || file.write(document) != document.size())
        return {-1, "temp file"};
    // Closing flushes QFile's buffer; xmllint is another process and would otherwise read a short
    // file.
    file.close();
    QProcess p;
    p.start(xmllint, {"--noout", file.fileName()});
    p.waitForFinished(30000);
    // A crash of xmllint also becomes -1, so it is not mistaken for a rejected document.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardError())};
}

// Replaces a single message, mixing Japanese text with markup characters around the placeholder;
// every other id falls back to the English text.
QString JapaneseMessages(int id) {
    return id == int(MsgId::EventUserSettingChanged)
               ? QString::fromUtf8("ユーザー設定変更 <%s> & 〜")
               : report::EnglishEventMessage(id);
}

TEST(XmlDocument, ParserRejectsWhatIsMalformed) {
    // The harness itself: an unescaped ampersand and a byte outside Shift_JIS fail.
    EXPECT_GT(Lint("<?xml version=\"1.0\" encoding=\"Shift_JIS\" ?><a>&</a>").first, 0);
    EXPECT_GT(Lint("<?xml version=\"1.0\" encoding=\"Shift_JIS\" ?><a>\x80</a>").first, 0);
}

TEST(XmlDocument, ReportsWithHostileTextsParse) {
    // The third text mixes bytes that start no Shift_JIS character with valid pairs, and ends in
    // 0x82, a lead byte without its second half. The last one is valid: a two-byte kana, then a
    // half-width one.
    const QByteArray hostile[] = {
        "R&D <rank> ]]> \"'",
        QByteArray("\x01\x02\x1B[0m\x7F", 6),
        "\x80\x81\xA0\xFD\xFE\xFF\x87\x40\x82",
        "\x82\xA0\xB1 ok",
    };
    // The explicit length of 8 in the third record keeps its NUL bytes; as a plain literal it
    // would end after "<1>".
    const QByteArray events = test::EventRecord(1, 0, 38, "<x>&amp;]]>") +
                              test::EventRecord(2, 0, 0x2008, QByteArray(16, '\0')) +
                              test::EventRecord(3, 0, 17, QByteArray("<1>\0&2&\0", 8)) +
                              test::EventRecord(4, 0, 2);
    const report::ByteView view{reinterpret_cast<const unsigned char*>(events.constData()),
                                events.size()};
    for (const QByteArray& text : hostile) {
        test::ReportFixture f;
        f.Bytes(ReportBlock::SYS_STATUS, 5, text.left(5) + '\0');
        // Seven bytes and a NUL fill the eight bytes of the serial number. Cutting here can split
        // a character: the third text then ends in 0x87, a lead byte followed directly by the NUL.
        f.Bytes(ReportBlock::SYS_STATUS, 21, text.left(7) + '\0');
        f.Bytes(ReportBlock::SYS_SET, 47, text + '\0');
        const QDateTime now(QDate(2026, 3, 7), QTime(9, 5));
        for (const auto& messages :
             {report::EventMessages(), report::EventMessages(JapaneseMessages)}) {
            const QByteArray document = ReportXmlDocument(
                f.report.SystemReportXml(now), report::MachineEventXml(view, 10, messages));
            const auto [code, complaint] = Lint(document);
            // The text is shown as hex because it may hold control bytes.
            EXPECT_EQ(code, 0) << text.toHex().toStdString() << ": " << complaint.toStdString();
        }
    }
}

TEST(XmlDocument, DocumentWithoutPrinterParses) {
    // No printer: empty report fragment and the empty event element.
    const QByteArray document =
        ReportXmlDocument(SystemReport(false).SystemReportXml(QDateTime::currentDateTime()),
                          report::MachineEventXml({}, 0, report::EventMessages()));
    // The exact comparison also proves that the event element stands inside System_report, which a
    // parse alone would not show.
    EXPECT_EQ(document,
              "<?xml version=\"1.0\" encoding=\"Shift_JIS\" ?><System_report>\r\n"
              "<MachineEvent></MachineEvent></System_report>");
    EXPECT_EQ(Lint(document).first, 0) << Lint(document).second.toStdString();
}

}  // namespace
}  // namespace mendora
