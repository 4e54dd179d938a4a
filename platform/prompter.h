// Message boxes, questions, input boxes and file choices, as the program's code asks for them.
// The program implements this with Qt dialogs; tests use ScriptedPrompter (scripted_prompter.h).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv2 {

// The product caption of every message box of the tracker.
inline constexpr std::string_view ProductCaption = "Quorvalind";

enum class MsgIcon { None, Information, Question, Exclamation, Stop };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, AbortRetryIgnore };
enum class MsgAnswer { Ok, Cancel, Yes, No, Abort, Retry, Ignore };

struct FileChoice {
    std::string title;
    std::string filter;  // "Description|*.ext;*.ext2|..." pairs, as the file dialogs' filter texts
    std::string folder;  // folder to start in; empty for the current one
    std::string name;    // proposed file name (save dialogs)
    int filterIndex = 1; // 1-based, as the dialogs count
    // Set by a save or open dialog that knows it: the filter entry left selected when it closed (0: unknown).
    mutable int chosenFilterIndex = 0;
};

// The sample Delay's dialog: a caption (also its label), an edit with its preset text, two channel choices
// (the first checked) and a default button.
struct DelayDialog {
    std::string caption;
    std::string initial;
    std::string left;
    std::string right;
    std::string ok;
};
struct DelayAnswer {
    std::string text; // the edit's text
    int channel;      // 0 left, 1 right
};

class Prompter {
public:
    virtual ~Prompter() = default;

    // A message box; returns the button pressed (the default button when the box is dismissed).
    virtual MsgAnswer message(std::string_view text, std::string_view caption, MsgIcon icon,
                              MsgButtons buttons, MsgAnswer defaultAnswer) = 0;
    // An input box; nullopt when cancelled.
    virtual std::optional<std::string> input(std::string_view caption, std::string_view prompt,
                                             std::string_view initial) = 0;
    virtual std::optional<std::string> openFile(const FileChoice& choice) = 0;
    virtual std::optional<std::string> saveFile(const FileChoice& choice) = 0;
    virtual std::optional<std::string> chooseFolder(std::string_view prompt, std::string_view start) = 0;
    // The Delay dialog, shown 32 pixels up and left of the mouse; nullopt unless closed with its button. A
    // prompter that cannot show it answers nothing.
    virtual std::optional<DelayAnswer> delay(const DelayDialog&) { return std::nullopt; }
    // The colour dialog, opened on `initial` ($00BBGGRR); the colour chosen, nullopt when cancelled. A
    // prompter that cannot show it answers nothing.
    virtual std::optional<std::uint32_t> chooseColor(std::uint32_t initial) {
        (void)initial;
        return std::nullopt;
    }
    // An open dialog for existing files, one or (multiple) several, calling onSelection with each file the
    // user selects while it is open (the sample preview). The chosen files in the dialog's order; empty
    // when cancelled. Without its own dialog a prompter offers the single choice.
    virtual std::vector<std::string> openFiles(const FileChoice& choice, bool multiple,
                                               const std::function<void(const std::string&)>& onSelection) {
        (void)multiple;
        (void)onSelection;
        std::optional<std::string> one = openFile(choice);
        return one ? std::vector<std::string>{*one} : std::vector<std::string>{};
    }

    // The common forms, all with the product caption.
    void error(std::string_view text) {
        message(text, ProductCaption, MsgIcon::Stop, MsgButtons::Ok, MsgAnswer::Ok);
    }
    void warning(std::string_view text) {
        message(text, ProductCaption, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok);
    }
    bool askYesNo(std::string_view text, MsgAnswer defaultAnswer = MsgAnswer::Yes) {
        return message(text, ProductCaption, MsgIcon::Question, MsgButtons::YesNo, defaultAnswer) ==
               MsgAnswer::Yes;
    }
};

// Answers every box with its default and every choice with nothing: used where no user can be asked.
class SilentPrompter final : public Prompter {
public:
    MsgAnswer message(std::string_view, std::string_view, MsgIcon, MsgButtons,
                      MsgAnswer defaultAnswer) override {
        return defaultAnswer;
    }
    std::optional<std::string> input(std::string_view, std::string_view, std::string_view) override {
        return std::nullopt;
    }
    std::optional<std::string> openFile(const FileChoice&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const FileChoice&) override { return std::nullopt; }
    std::optional<std::string> chooseFolder(std::string_view, std::string_view) override {
        return std::nullopt;
    }
    std::optional<DelayAnswer> delay(const DelayDialog&) override { return std::nullopt; }
};

} // namespace qv2
