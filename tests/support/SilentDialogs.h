#pragma once
// Dialogs for benchmarks and tools: every question is answered "no", nothing is opened, a save
// goes to `savePath` when one is set, and messages are only counted.

#include "base/Dialogs.h"

namespace mendora::test {

class SilentDialogs final : public Dialogs {
public:
    void MessageBox(const QString&, MessageKind) override { ++messages; }
    bool AskYesNo(const QString&) override { return false; }
    bool AskOkCancel(const QString&) override { return false; }
    std::optional<QString> ChooseOpenFile(const FileChoice&) override { return {}; }
    std::optional<QString> ChooseSaveFile(const FileChoice&) override { return savePath; }
    std::optional<int> AskNumber(const NumberPrompt&) override { return {}; }

    int messages = 0;
    std::optional<QString> savePath;
};

}  // namespace mendora::test
