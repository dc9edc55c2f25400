// mendora-cli show and diff against reports the command line saved from the simulator.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>

#include "SimHarness.h"
#include "TempHome.h"
#include "report/SavedReport.h"

namespace mendora {
namespace {

// Saves reports from a simulated printer with mendora-cli, then gives the files to show and diff
// and checks exit codes, standard output and standard error. SaveAll takes a snapshot of the
// printer in four file forms; between snapshots a test changes the printer through sim.Ctl, so the
// order of these calls decides what a diff has to find. In these tests 0 means success or no
// difference, 1 that diff found changes, 2 a refused request and 5 a file that could not be read.
struct Outcome {
    int code = -1;
    // Kept as raw bytes so that it can be compared byte for byte with a saved file.
    QByteArray out;
    QString err;
};

// GoogleTest builds a new fixture for each test, so files, counters and events do not carry over
// from one test to the next.
class SavedReportsCli : public ::testing::Test {
protected:
    /// `language` (when given) replaces the locale variables of the run.
    Outcome Cli(const QStringList& args, const QMap<QString, QString>& language = {}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // All four go when an override is given, because one left over could outrank it. Without
        // an override the run keeps the locale it inherits.
        if (!language.isEmpty())
            for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) env.remove(name);
        for (auto it = language.begin(); it != language.end(); ++it)
            env.insert(it.key(), it.value());
        // Set last, so these replace values from the tester's environment. CUPS_SERVER names a
        // socket path inside the temporary home, which keeps the run away from the machine's own
        // print server.
        env.insert("VX41SIM_SOCKET", sim.Socket());
        env.insert("VX41SIM_PORT", QString::number(sim.Port()));
        env.insert("CUPS_SERVER", home.Path() + "/no-cups.sock");
        p.setProcessEnvironment(env);
        p.start(vx41sim::test::BinDir() + "/mendora-cli", args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), p.readAllStandardOutput(),
                QString::fromUtf8(p.readAllStandardError())};
    }
    QString Path(const QString& name) const { return home.Path() + "/" + name; }
    // The marker makes a file that cannot be opened differ from empty output, so a comparison with
    // nothing fails visibly.
    static QByteArray Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Saves the printer's report now in all four forms: name.txt, name.xml, ...
    void SaveAll(const QString& name) {
        // Each ending is a run of its own and so a separate Get; the four files need not match in
        // every value.
        for (const char* ending : {".txt", ".xml", ".qel", ".xml.qel"}) {
            const Outcome r = Cli({"report", "-q", "--output", Path(name + ending)});
            ASSERT_EQ(r.code, 0) << r.err.toStdString();
        }
    }
    // Gives the value a saved report holds, so that tests can set counters relative to it. An
    // unreadable file records a failure and yields 0.
    qint64 Counter(const QString& file, const char* name) {
        const ReportReading r = ReadReportFile(file);
        EXPECT_TRUE(r.report) << r.error.toStdString();
        return r.report ? r.report->Field(name).toLongLong() : 0;
    }

    test::TempHome home;
    // Tests that look for ZS00123 rely on this starting serial.
    vx41sim::test::Simulator sim{R"({"identity": {"serial": "ZS00123"}, "speed": 400})"};
};

TEST_F(SavedReportsCli, ShowGivesBackWhatReportSavedInEveryForm) {
    SaveAll("r");  // four Gets, one form each
    for (const char* form : {"txt", "xml", "qel", "xml.qel"}) {
        const QString file = Path(QStringLiteral("r.") + form);
        // Asking for the form the file already has must reproduce it byte for byte.
        const Outcome shown = Cli({"show", file, "--format", form});
        ASSERT_EQ(shown.code, 0) << form << ": " << shown.err.toStdString();
        EXPECT_EQ(shown.out, Read(file)) << form;
    }
    // A container converted to its plain form and back is the container again; --output
    // chooses the form by its ending, as report does.
    for (const auto& [container, plain] : {std::pair{"r.qel", "c.txt"}, {"r.xml.qel", "c.xml"}}) {
        Outcome r = Cli({"show", Path(container), "--output", Path(plain), "-q"});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        // section('.', 1) keeps everything after the first dot: "r.qel" gives "qel" and
        // "r.xml.qel" gives "xml.qel".
        r = Cli({"show", Path(plain), "--format", QString(container).section('.', 1)});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, Read(Path(container))) << container;
    }
    const Outcome text = Cli({"show", Path("r.qel")});  // text by default
    // Compared with c.txt, which the loop above made from r.qel, and not with r.txt, which came
    // from a different Get.
    EXPECT_EQ(text.out, Read(Path("c.txt")));
}

TEST_F(SavedReportsCli, ShowJsonHasFieldsUnderElementNamesAndEventsAsAList) {
    // Sent before saving, so that it is the last event in the report.
    sim.Ctl({"event", "6"});
    SaveAll("r");
    const Outcome r = Cli({"show", "--json", Path("r.qel")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonObject doc = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(doc["form"].toString(), "qel");
    EXPECT_EQ(doc["serial"].toString(), "ZS00123");
    EXPECT_EQ(doc["fields"].toObject()["Serial"].toString(), "ZS00123");
    EXPECT_TRUE(doc["fields"].toObject().contains("TotalInkConSumptionByMainte5_cc"));
    const QJsonArray events = doc["events"].toArray();
    ASSERT_FALSE(events.isEmpty());
    const QJsonObject last = events.last().toObject();
    EXPECT_EQ(last["text"].toString(), "Print Start");
    EXPECT_EQ(last["id"].toInt(), 6);
    EXPECT_GT(last["number"].toInt(), 0);
    // The date changes from run to run, so only its length is checked.
    EXPECT_EQ(last["date"].toString().size(), 20);
}

TEST_F(SavedReportsCli, ShowRefusesWhatItCannotReadOrDo) {
    SaveAll("r");
    QByteArray broken = Read(Path("r.qel"));
    // Flips one bit of the middle byte. XOR guarantees a changed byte, and the file keeps its
    // length.
    broken[broken.size() / 2] = static_cast<char>(broken[broken.size() / 2] ^ 0x40);
    QFile f(Path("broken.qel"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(broken);
    // Closing flushes the bytes to disk before the child process reads them.
    f.close();
    Outcome r = Cli({"show", Path("broken.qel")});
    EXPECT_EQ(r.code, 5);
    // Refused at a stage of the container, or (rarely, the check byte being one byte) by the
    // layout of what it unpacked to; never shown.
    EXPECT_TRUE(r.err.contains("container refused") || r.err.contains("in the container, line"))
        << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    r = Cli({"show", Path("none.txt")});
    EXPECT_EQ(r.code, 5);
    r = Cli({"show", Path("r.txt"), "--format", "pdf"});
    EXPECT_EQ(r.code, 2);
    // The ending asks for txt and the option for xml; the contradiction is refused, neither one
    // wins.
    r = Cli({"show", Path("r.txt"), "--output", Path("x.txt"), "--format", "xml"});
    EXPECT_EQ(r.code, 2);
}

TEST_F(SavedReportsCli, DiffOfAReportWithItselfIsSilent) {
    SaveAll("r");
    // No difference means exit code 0 and no output at all.
    Outcome r = Cli({"diff", Path("r.txt"), Path("r.txt")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    // The same Get in another form holds the same report.
    ASSERT_EQ(Cli({"show", Path("r.xml.qel"), "-o", Path("same.txt")}).code, 0);
    // same.txt was converted from r.xml.qel, so both sides hold one Get. The r.txt of SaveAll
    // would be another.
    r = Cli({"diff", "--json", Path("r.xml.qel"), Path("same.txt")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_FALSE(QJsonDocument::fromJson(r.out).object()["changed"].toBool());
}

TEST_F(SavedReportsCli, DiffAroundAPrintJobAndAnInkFill) {
    SaveAll("before");
    const QString before = Path("before.qel");
    // The job: its start and end events, a page, its area and the ink it used.
    sim.Ctl({"event", "26"});
    sim.Ctl({"event", "27", "0000012C000000C8"});
    // The counter command takes the new total, not a step, so each delta is added to the value in
    // the saved "before" file. If that file holds 40 for the ink, 55 is sent and diff has to show
    // +15.
    for (const auto& [name, delta] :
         std::initializer_list<std::pair<const char*, int>>{{"TotalPrinting_page", 1},
                                                            {"PrintingPage_page", 1},
                                                            {"TotalPrintingArea_m2", 2},
                                                            {"InkConsumptionByPrint1_cc", 15},
                                                            {"FillInk_time", 1},
                                                            {"DrainLiquid_cc", 50}})
        sim.Ctl({"counter", name, QString::number(Counter(before, name) + delta)});
    sim.Ctl({"event", "52"});  // and the ink fill
    SaveAll("after");

    // A container against plain text: the comparison works on the contents, whatever the form of
    // each file.
    Outcome r = Cli({"diff", before, Path("after.txt")});
    EXPECT_EQ(r.code, 1) << r.err.toStdString();
    const QString out = QString::fromUtf8(r.out);
    for (const char* line : {"TotalPrinting_page", "InkConsumptionByPrint1_cc", "FillInk_time",
                             "DrainLiquid_cc", "Filling Ink", "Job Done", "Job Start"})
        EXPECT_TRUE(out.contains(line)) << line << "\n" << out.toStdString();
    EXPECT_TRUE(out.contains("(+15)")) << out.toStdString();
    EXPECT_TRUE(out.contains("(+50)")) << out.toStdString();
    // The two snapshots are taken at different times, yet MachineDate must not be listed as a
    // change. The trailing space limits the match to that exact name.
    EXPECT_FALSE(out.contains("MachineDate ")) << out.toStdString();
    // With -q the exit code alone carries the answer.
    const Outcome quiet = Cli({"diff", "-q", before, Path("after.txt")});
    EXPECT_EQ(quiet.code, 1);
    EXPECT_TRUE(quiet.out.isEmpty());

    r = Cli({"diff", "--json", before, Path("after.xml")});
    EXPECT_EQ(r.code, 1);
    const QJsonObject doc = QJsonDocument::fromJson(r.out).object();
    EXPECT_TRUE(doc["changed"].toBool());
    // Found by searching, so the test does not depend on the order of the fields.
    bool ink = false;
    for (const QJsonValue& v : doc["fields"].toArray()) {
        const QJsonObject c = v.toObject();
        if (c["field"].toString() == "InkConsumptionByPrint1_cc") {
            ink = true;
            EXPECT_EQ(c["change"].toString(), "+15");
        }
    }
    EXPECT_TRUE(ink);
    // Events 26, 27 and 52 were sent since the first snapshot. They are listed oldest first, so
    // index 2 is the ink fill; the ASSERT makes sure that index exists.
    ASSERT_EQ(doc["newEvents"].toArray().size(), 3);
    EXPECT_EQ(doc["newEvents"].toArray()[2].toObject()["id"].toInt(), 52);
}

TEST_F(SavedReportsCli, DiffOfTwoPrintersIsRefusedUnlessForced) {
    SaveAll("a");
    // One simulator plays both printers by changing its serial between the snapshots.
    sim.Ctl({"serial", "ZS00999"});
    SaveAll("b");
    Outcome r = Cli({"diff", Path("a.txt"), Path("b.txt")});
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.err.contains("two printers")) << r.err.toStdString();
    r = Cli({"diff", "--force", Path("a.txt"), Path("b.txt")});
    // Forced, the comparison runs as usual and the serial itself counts as a change.
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.out.contains("Serial")) << r.out.toStdString();
    r = Cli({"diff", Path("a.txt"), Path("none.txt")});
    EXPECT_EQ(r.code, 5);
    // A single file is a usage error (2), unlike a named file that is missing (5).
    r = Cli({"diff", Path("a.txt")});
    EXPECT_EQ(r.code, 2);
}

// The words around the data follow the interface language; the data (field names, values,
// event texts) and the JSON stay as they are. What was saved is said on standard error.
TEST_F(SavedReportsCli, ShowAndDiffSpeakTheInterfaceLanguage) {
    SaveAll("a");
    // One counter step and one event separate a from b, which is why the expected heading counts 1
    // new event.
    sim.Ctl(
        {"counter", "FillInk_time", QString::number(Counter(Path("a.txt"), "FillInk_time") + 1)});
    sim.Ctl({"event", "52"});
    SaveAll("b");
    // Changed only after b is saved, so a and b belong to one printer and just "other" is refused.
    sim.Ctl({"serial", "ZS00999"});
    SaveAll("other");
    const struct {
        const char* name;
        QMap<QString, QString> env;
        // A regular expression, since the path and the times vary with each run; the serial and
        // the words around them are fixed.
        const char* head;    // the line of the report before, after its path
        const char* events;  // the line before the new events
        const char* saved;   // show --output FILE on standard error, FILE and size given
        const char* twoPrinters;
    } cases[] = {
        {"LANGUAGE=ja",
         {{"LANGUAGE", "ja"}},
         R"(^--- \S+  \S+ ZS00123、\S+ \S+ のレポート \(プリンターの時計 \S+ \S+\)$)",
         "新しいイベント (1 件):",
         "%1 に保存しました (%2 バイト)\n",
         "は別々のプリンターのレポートです (シリアル番号 ZS00123 と ZS00999)。"},
        {"LANGUAGE=ja LC_ALL=C",
         {{"LANGUAGE", "ja"}, {"LC_ALL", "C"}},
         R"(^--- \S+  \S+ ZS00123, report of \S+ \S+ \(printer clock \S+ \S+\)$)",
         "new events (1):",
         "saved %1 (%2 bytes)\n",
         " are reports of two printers (serial ZS00123 and ZS00999); --force compares them anyway"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome diff = Cli({"diff", Path("a.txt"), Path("b.txt")}, c.env);
        EXPECT_EQ(diff.code, 1) << diff.err.toStdString();
        const QString out = QString::fromUtf8(diff.out);
        // MultilineOption lets ^ and $ match at each line, because the heading is one line of a
        // longer output.
        EXPECT_TRUE(
            QRegularExpression(c.head, QRegularExpression::MultilineOption).match(out).hasMatch())
            << out.toStdString();
        // The line breaks on both sides require the heading to be a whole line.
        EXPECT_TRUE(out.contains(QString("\n") + c.events + "\n")) << out.toStdString();
        EXPECT_TRUE(out.contains("FillInk_time")) << out.toStdString();

        // The number of variables tells the cases apart: copy-1.xml for the first and copy-2.xml
        // for the second, so neither run meets the other's file.
        const QString copy = Path(QString("copy-%1.xml").arg(c.env.size()));
        const Outcome show = Cli({"show", Path("a.txt"), "--output", copy}, c.env);
        EXPECT_EQ(show.code, 0) << show.err.toStdString();
        EXPECT_TRUE(show.out.isEmpty()) << "standard output carries only data";
        // The size is taken from the file after the run, so the message must give the bytes really
        // on disk.
        EXPECT_EQ(show.err, QString(c.saved).arg(copy).arg(QFileInfo(copy).size()));

        const Outcome refused = Cli({"diff", Path("a.txt"), Path("other.txt")}, c.env);
        EXPECT_EQ(refused.code, 2);
        EXPECT_TRUE(refused.err.contains(c.twoPrinters)) << refused.err.toStdString();
    }
}
}  // namespace
}  // namespace mendora
