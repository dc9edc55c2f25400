#pragma once
// The engineer's questions answered from the command line: messages go to the error stream,
// confirmations take the answer given by an option, file choices take the paths given as
// arguments.

#include <QStringList>
#include <deque>
#include <iosfwd>

#include "base/Dialogs.h"

namespace mendora {

class CliDialogs final : public Dialogs {
public:
    explicit CliDialogs(std::ostream& err) : err_(err) {}

    void MessageBox(const QString& text, MessageKind kind) override;
    /// "mendora-cli: cannot write PATH: the disk is full": the cause in words; counted.
    void FileError(const FileProblem& problem) override;
    bool AskYesNo(const QString& text) override;
    bool AskOkCancel(const QString& text) override;
    std::optional<QString> ChooseOpenFile(const FileChoice& choice) override;
    std::optional<QString> ChooseSaveFile(const FileChoice& choice) override;
    std::optional<int> AskNumber(const NumberPrompt& prompt) override;

    bool answerYes = false;         ///< the answer to every Yes/No and OK/Cancel question
    bool quiet = false;             ///< only error boxes reach the error stream
    std::deque<QString> openPaths;  ///< answers to open-file choices, in order
    std::deque<QString> savePaths;  ///< answers to save-file choices, in order
    std::deque<int> numbers;        ///< answers to number prompts, in order
    QStringList messages;           ///< everything shown, for the closing line
    int fileErrors = 0;             ///< files that could not be read or written (exit 5)

private:
    std::ostream& err_;
};

}  // namespace mendora
