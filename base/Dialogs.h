#pragma once
// Every question the program puts to the engineer goes through this interface: message boxes,
// Yes/No and OK/Cancel confirmations, file choices. The window shows Qt dialogs, the
// command-line tool answers from its arguments, tests answer from a script.

#include <QString>
#include <QStringList>
#include <optional>

#include "base/FileIo.h"

namespace mendora {

enum class MessageKind { Information, Warning, Error };

struct FileChoice {
    QString caption;
    /// The kind of file ("report", "parameters", ...): the window's chooser opens where the
    /// last file of this kind was chosen.
    QString kind;
    QString folder;       ///< folder the chooser starts in (empty: by its kind)
    QString fileName;     ///< proposed name (save) or empty
    QStringList filters;  ///< e.g. "Text (*.txt)"; the first one is the default
    QString defaultSuffix;
    bool confirmOverwrite = true;  ///< ask before replacing an existing file (save only)
};

/// A whole number asked for within a range (a tool pressure in gf, a fan speed in percent).
struct NumberPrompt {
    QString caption;
    QString text;
    int minimum = 0;
    int maximum = 0;
    int value = 0;  ///< proposed
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual void MessageBox(const QString& text, MessageKind kind = MessageKind::Information) = 0;
    /// A file that could not be read or written. The window shows the error box with the
    /// numeric cause ("13, PATH could not be written"); the command-line tool says it in words.
    virtual void FileError(const FileProblem& problem) {
        MessageBox(problem.BoxText(), MessageKind::Error);
    }
    /// True for Yes.
    virtual bool AskYesNo(const QString& text) = 0;
    /// True for OK.
    virtual bool AskOkCancel(const QString& text) = 0;
    /// The chosen path, or nothing when the engineer cancelled.
    virtual std::optional<QString> ChooseOpenFile(const FileChoice& choice) = 0;
    virtual std::optional<QString> ChooseSaveFile(const FileChoice& choice) = 0;
    /// A number within [minimum, maximum], or nothing when the engineer cancelled.
    virtual std::optional<int> AskNumber(const NumberPrompt& prompt) = 0;
};

}  // namespace mendora
