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
    // Boxes stand over the window that opens them; the parent (the main window once it exists) opens those
    // that come while no window is active.
    void SetParent(QWidget* parent) { parent_ = parent; }

    MsgAnswer message(std::string_view text, std::string_view caption, MsgIcon icon, MsgButtons buttons,
                      MsgAnswer defaultAnswer) override;
    std::optional<std::string> input(std::string_view caption, std::string_view prompt,
                                     std::string_view initial) override;
    std::optional<std::string> openFile(const FileChoice& choice) override;
    std::optional<std::string> saveFile(const FileChoice& choice) override;
    std::optional<std::string> chooseFolder(std::string_view prompt, std::string_view start) override;
    std::optional<DelayAnswer> delay(const DelayDialog& d) override;
    std::optional<std::uint32_t> chooseColor(std::uint32_t initial) override;
    std::vector<std::string> openFiles(const FileChoice& choice, bool multiple,
                                       const std::function<void(const std::string&)>& onSelection) override;

    // Given the next open dialog before it shows (the sample preview connects to its selection); used once.
    void PrepareNextOpenDialog(std::function<void(QFileDialog&)> prepare) {
        prepareOpen_ = std::move(prepare);
    }

private:
    // The chosen files (one unless multiple); each file selected while it is open goes to onSelection.
    std::vector<std::string> fileDialog(const FileChoice& choice, bool save, bool multiple = false,
                                        const std::function<void(const std::string&)>& onSelection = {});

    QWidget* parent_ = nullptr;
    std::function<void(QFileDialog&)> prepareOpen_;
};

// Ends a keyboard block selection and takes the focus from the focused control (before any dialog, and when
// the program is deactivated).
void LeaveEditorsForDialog();

} // namespace qv2
