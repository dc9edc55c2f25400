#pragma once
// Dialogs for tests: every question is answered from a script, everything shown is recorded.
// A question with no scripted answer fails the test instead of guessing.

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "base/Dialogs.h"

namespace mendora::test {

class ScriptedDialogs final : public Dialogs {
public:
    struct Shown {
        QString kind;  ///< "message", "yesno", "okcancel", "open", "save", "number"
        QString text;
    };

    void MessageBox(const QString& text, MessageKind) override {
        shown.push_back({"message", text});
    }
    bool AskYesNo(const QString& text) override { return Answer("yesno", text); }
    bool AskOkCancel(const QString& text) override { return Answer("okcancel", text); }
    std::optional<QString> ChooseOpenFile(const FileChoice& c) override { return Path("open", c); }
    std::optional<QString> ChooseSaveFile(const FileChoice& c) override { return Path("save", c); }
    /// Answers from `numbers`; an answer outside the prompt's range fails the test.
    std::optional<int> AskNumber(const NumberPrompt& p) override {
        shown.push_back({"number", p.text});
        numberPrompts.push_back(p);
        if (numbers.empty()) {
            ADD_FAILURE() << "unexpected number prompt: " << p.text.toStdString();
            return std::nullopt;
        }
        const std::optional<int> n = numbers.front();
        numbers.pop_front();
        if (n && (*n < p.minimum || *n > p.maximum))
            ADD_FAILURE() << "scripted number out of range";
        return n;
    }

    std::deque<bool> answers;                  ///< for AskYesNo / AskOkCancel, in order
    std::function<void()> whileAsked;          ///< runs while a Yes/No or OK/Cancel is open
    std::deque<std::optional<QString>> paths;  ///< for file choices, in order
    std::vector<Shown> shown;
    std::vector<FileChoice> fileChoices;
    std::deque<std::optional<int>> numbers;  ///< for AskNumber, in order (nothing = Cancel)
    std::vector<NumberPrompt> numberPrompts;

    QStringList Messages() const {
        QStringList out;
        for (const auto& s : shown)
            if (s.kind == "message") out << s.text;
        return out;
    }

private:
    bool Answer(const QString& kind, const QString& text) {
        shown.push_back({kind, text});
        if (whileAsked) whileAsked();
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text.toStdString();
            return false;
        }
        bool a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<QString> Path(const QString& kind, const FileChoice& c) {
        shown.push_back({kind, c.caption});
        fileChoices.push_back(c);
        if (paths.empty()) {
            ADD_FAILURE() << "unexpected file choice: " << c.caption.toStdString();
            return std::nullopt;
        }
        const bool chosen = paths.front().has_value();
        const QString path = chosen ? *paths.front() : QString();
        paths.pop_front();
        if (!chosen) return std::nullopt;
        return path;
    }
};

}  // namespace mendora::test
