/*
 * Answers the program's dialogs without waiting for anybody. Messages and questions go to the
 * error stream as single lines with the prefix "mendora-cli: ", and yes/no questions take the
 * preset answerYes. File and number prompts take the front entry of a queue, so the caller must
 * fill the queues beforehand in the order the operation asks.
 */
#include "cli/CliDialogs.h"

#include <QCoreApplication>
#include <ostream>

namespace mendora {

namespace {
// The answers the tool gives in the engineer's place, in the interface language.
QString Tr(const char* text) {
    return QCoreApplication::translate("mendora::CliDialogs", text);
}

// Folds each run of white space, line breaks included, into one space, so that a message stays one
// line for scripts.
std::string OneLine(QString text) {
    return text.replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified().toStdString();
}
}  // namespace

void CliDialogs::MessageBox(const QString& text, MessageKind kind) {
    // Recorded before the quiet test, so messages also holds what was not printed.
    messages << text;
    if (quiet && kind != MessageKind::Error) return;
    err_ << "mendora-cli: " << OneLine(text) << '\n';
}

// Ignores quiet, since a file problem is an error.
void CliDialogs::FileError(const FileProblem& problem) {
    ++fileErrors;
    messages << problem.Words();
    err_ << "mendora-cli: " << OneLine(problem.Words()) << '\n';
}

bool CliDialogs::AskYesNo(const QString& text) {
    if (quiet) return answerYes;
    err_ << "mendora-cli: " << OneLine(text) << ' '
         << (answerYes ? Tr(QT_TRANSLATE_NOOP("mendora::CliDialogs", "Yes"))
                       : Tr(QT_TRANSLATE_NOOP("mendora::CliDialogs", "No")))
                .toStdString()
         << '\n';
    return answerYes;
}

bool CliDialogs::AskOkCancel(const QString& text) {
    if (quiet) return answerYes;
    err_ << "mendora-cli: " << OneLine(text) << ' '
         << (answerYes ? Tr(QT_TRANSLATE_NOOP("mendora::CliDialogs", "OK"))
                       : Tr(QT_TRANSLATE_NOOP("mendora::CliDialogs", "Cancel")))
                .toStdString()
         << '\n';
    return answerYes;
}

std::optional<QString> CliDialogs::ChooseOpenFile(const FileChoice&) {
    // An empty queue answers like a cancelled dialog.
    if (openPaths.empty()) return std::nullopt;
    QString p = openPaths.front();
    openPaths.pop_front();
    return p;
}

std::optional<QString> CliDialogs::ChooseSaveFile(const FileChoice&) {
    if (savePaths.empty()) return std::nullopt;
    QString p = savePaths.front();
    savePaths.pop_front();
    return p;
}

std::optional<int> CliDialogs::AskNumber(const NumberPrompt& p) {
    if (numbers.empty()) return std::nullopt;
    // The number is used up even when it is refused, so the next prompt gets the following one.
    const int n = numbers.front();
    numbers.pop_front();
    if (n < p.minimum || n > p.maximum) {
        err_ << "mendora-cli: "
             << Tr(QT_TRANSLATE_NOOP("mendora::CliDialogs", "%1: %2 is outside %3..%4"))
                    .arg(QString::fromStdString(OneLine(p.text)))
                    .arg(n)
                    .arg(p.minimum)
                    .arg(p.maximum)
                    .toStdString()
             << '\n';
        return std::nullopt;
    }
    return n;
}

}  // namespace mendora
