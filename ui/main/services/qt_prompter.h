// The program's Prompter: Qt's message, input and file dialogs (not the desktop's own file dialogs, so that a
// window can watch the selection, as the sample preview does). Before each box the keyboard block selection
// ends and the focused control lets go, so that keys go to the box.
#pragma once

#include <functional>

#include "platform/prompter.h"

class QFileDialog;
class QWidget;

namespace qv2 {

class QtPrompter final : public Prompter {
public:
    // Boxes are centred on the parent (the main window once it exists).
    void SetParent(QWidget* parent) { parent_ = parent; }

    MsgAnswer message(std::string_view text, std::string_view caption, MsgIcon icon, MsgButtons buttons,
                      MsgAnswer defaultAnswer) override;
    std::optional<std::string> input(std::string_view caption, std::string_view prompt,
                                     std::string_view initial) override;
    std::optional<std::string> openFile(const FileChoice& choice) override;
    std::optional<std::string> saveFile(const FileChoice& choice) override;
    std::optional<std::string> chooseFolder(std::string_view prompt, std::string_view start) override;

    // Given the next open dialog before it shows (the sample preview connects to its selection); used once.
    void PrepareNextOpenDialog(std::function<void(QFileDialog&)> prepare) {
        prepareOpen_ = std::move(prepare);
    }

private:
    std::optional<std::string> fileDialog(const FileChoice& choice, bool save);

    QWidget* parent_ = nullptr;
    std::function<void(QFileDialog&)> prepareOpen_;
};

// Ends a keyboard block selection and takes the focus from the focused control (before any dialog, and when
// the program is deactivated).
void LeaveEditorsForDialog();

} // namespace qv2
