// A prompter for tests: records every box and answers from a script (then with each box's default).
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/prompter.h"

namespace qv2::test {

struct ShownBox {
    std::string text;
    std::string caption;
    MsgIcon icon;
    MsgButtons buttons;
};

class ScriptedPrompter final : public Prompter {
public:
    std::vector<ShownBox> shown;                  // every message box, in order
    std::deque<MsgAnswer> answers;                // answers to the next boxes
    std::deque<std::optional<std::string>> texts; // answers to input boxes and file choices
    std::vector<std::string> asked;               // titles and prompts of input boxes and file choices
    std::vector<FileChoice> choices;              // every file choice, as offered
    // openFiles: the files each dialog selects in turn (each reaches onSelection), then its answer
    // (nullopt: cancelled).
    std::deque<std::vector<std::string>> selections;
    std::deque<std::optional<std::vector<std::string>>> fileLists;
    std::deque<std::optional<DelayAnswer>> delays; // answers to Delay dialogs
    std::vector<DelayDialog> delayDialogs;         // every Delay dialog shown
    std::function<void()> whileShown;              // runs while each message box is open
    std::deque<std::optional<std::uint32_t>> colors; // answers to colour dialogs (nullopt: cancelled)
    std::vector<std::uint32_t> colorsOffered;        // the colour each colour dialog opened on

    MsgAnswer message(std::string_view text, std::string_view caption, MsgIcon icon, MsgButtons buttons,
                      MsgAnswer defaultAnswer) override {
        shown.push_back({std::string(text), std::string(caption), icon, buttons});
        if (whileShown) whileShown();
        if (answers.empty()) return defaultAnswer;
        MsgAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<std::string> input(std::string_view caption, std::string_view prompt,
                                     std::string_view) override {
        asked.push_back(std::string(caption) + ": " + std::string(prompt));
        return nextText();
    }
    std::optional<std::string> openFile(const FileChoice& c) override {
        asked.push_back(c.title);
        choices.push_back(c);
        return nextText();
    }
    std::optional<std::string> saveFile(const FileChoice& c) override {
        asked.push_back(c.title);
        choices.push_back(c);
        return nextText();
    }
    std::vector<std::string> openFiles(const FileChoice& c, bool,
                                       const std::function<void(const std::string&)>& onSelection) override {
        asked.push_back(c.title);
        choices.push_back(c);
        if (!selections.empty()) {
            for (const std::string& file : selections.front())
                if (onSelection) onSelection(file);
            selections.pop_front();
        }
        if (fileLists.empty()) return {};
        auto files = fileLists.front();
        fileLists.pop_front();
        return files.value_or(std::vector<std::string>{});
    }
    std::optional<std::string> chooseFolder(std::string_view prompt, std::string_view) override {
        asked.push_back(std::string(prompt));
        return nextText();
    }

    std::optional<DelayAnswer> delay(const DelayDialog& d) override {
        delayDialogs.push_back(d);
        if (delays.empty()) return std::nullopt;
        auto a = delays.front();
        delays.pop_front();
        return a;
    }

    std::optional<std::uint32_t> chooseColor(std::uint32_t initial) override {
        colorsOffered.push_back(initial);
        if (colors.empty()) return std::nullopt;
        auto c = colors.front();
        colors.pop_front();
        return c;
    }

    // The texts of the boxes shown, for compact assertions.
    std::vector<std::string> texts_shown() const {
        std::vector<std::string> out;
        for (const auto& b : shown) out.push_back(b.text);
        return out;
    }

private:
    std::optional<std::string> nextText() {
        if (texts.empty()) return std::nullopt;
        auto t = texts.front();
        texts.pop_front();
        return t;
    }
};

} // namespace qv2::test
