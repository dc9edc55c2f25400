#pragma once
// The window's dialogs: Qt message boxes and file choosers over the main window.

#include <QPointer>
#include <QWidget>

#include "base/Dialogs.h"
#include "base/FileFolders.h"

namespace mendora {

class QtDialogs final : public Dialogs {
public:
    void SetParent(QWidget* parent) { parent_ = parent; }
    /// Where the choosers open (the folder last used for each kind of file).
    FileFolders& folders() { return folders_; }

    void MessageBox(const QString& text, MessageKind kind) override;
    bool AskYesNo(const QString& text) override;
    bool AskOkCancel(const QString& text) override;
    std::optional<QString> ChooseOpenFile(const FileChoice& choice) override;
    std::optional<QString> ChooseSaveFile(const FileChoice& choice) override;
    std::optional<int> AskNumber(const NumberPrompt& prompt) override;

private:
    QWidget* Owner() const;
    QPointer<QWidget> parent_;
    FileFolders folders_;
};

}  // namespace mendora
