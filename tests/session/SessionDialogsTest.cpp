// The session's dialogs: every question reaches the real dialogs unchanged (none falls to the
// interface's default), and while it is open the session knows it waits on the engineer.
#include <gtest/gtest.h>

#include "FakeClock.h"
#include "base/Dialogs.h"
#include "base/FileIo.h"
#include "session/Session.h"

namespace mendora {
namespace {

// Takes the place of the real dialogs and notes each call together with the session's waiting
// state at that very moment. The answers are distinctive ("/in", "/out", 7), so one that was lost
// or replaced on the way back would show.
class Recording final : public Dialogs {
public:
    // Holds a reference to the caller's pointer, not a copy of it. The session needs its dialogs
    // at construction, so the pointer can only be filled in later, and Note() must see that
    // change.
    explicit Recording(const Session*& session) : session_(session) {}
    void MessageBox(const QString&, MessageKind) override { Note("message"); }
    void FileError(const FileProblem&) override { Note("file error"); }
    bool AskYesNo(const QString&) override { return Note("yes/no"); }
    bool AskOkCancel(const QString&) override { return Note("ok/cancel"); }
    std::optional<QString> ChooseOpenFile(const FileChoice&) override {
        Note("open");
        return QString("/in");
    }
    std::optional<QString> ChooseSaveFile(const FileChoice&) override {
        Note("save");
        return QString("/out");
    }
    std::optional<int> AskNumber(const NumberPrompt&) override {
        Note("number");
        return 7;
    }

    QStringList seen;
    std::vector<bool> waitingOnEngineer;

private:
    bool Note(const QString& what) {
        seen << what;
        // The null check covers a call that comes before the test has set the pointer; such a call
        // counts as not waiting.
        waitingOnEngineer.push_back(session_ && session_->WaitingOnEngineer());
        return true;
    }
    const Session*& session_;
};

TEST(SessionDialogs, EveryQuestionReachesTheDialogsAsAWaitOnTheEngineer) {
    test::FakeClock clock;
    const Session* current = nullptr;
    Recording real(current);
    Session session(clock, real);
    // Must come before the first question, or Note() would record false for it.
    current = &session;
    Dialogs& d = session.dialogs();
    d.MessageBox("m", MessageKind::Information);
    d.FileError(FileProblem{"/x", FileResultFromErrno(28), FileAction::Write});
    EXPECT_TRUE(d.AskYesNo("q"));
    EXPECT_TRUE(d.AskOkCancel("q"));
    EXPECT_EQ(d.ChooseOpenFile({}), QString("/in"));
    EXPECT_EQ(d.ChooseSaveFile({}), QString("/out"));
    EXPECT_EQ(d.AskNumber({}), 7);
    EXPECT_EQ(real.seen, QStringList({"message", "file error", "yes/no", "ok/cancel", "open",
                                      "save", "number"}));
    EXPECT_EQ(real.waitingOnEngineer, std::vector<bool>(7, true));
    // The waiting state ends with the last answer and does not stick to the session.
    EXPECT_FALSE(session.WaitingOnEngineer());
}

}  // namespace
}  // namespace mendora
