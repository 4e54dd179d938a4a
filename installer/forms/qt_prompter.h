// Setup's boxes and folder choice through Qt's standard dialogs, and its program starter.
#pragma once

#include <QWidget>

#include "installer/setup/setup_system.h"
#include "platform/prompter.h"

namespace qv2::setup {

class QtPrompter final : public Prompter {
public:
    // Boxes are owned by `owner` when it is set (the wizard), else they have no owner (the uninstaller).
    void setOwner(QWidget* owner) { owner_ = owner; }

    MsgAnswer message(std::string_view text, std::string_view caption, MsgIcon icon, MsgButtons buttons,
                      MsgAnswer defaultAnswer) override;
    std::optional<std::string> input(std::string_view caption, std::string_view prompt,
                                     std::string_view initial) override;
    std::optional<std::string> openFile(const FileChoice& choice) override;
    std::optional<std::string> saveFile(const FileChoice& choice) override;
    std::optional<std::string> chooseFolder(std::string_view prompt, std::string_view start) override;

private:
    QWidget* owner_ = nullptr;
};

class QtLauncher final : public Launcher {
public:
    bool start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& folder) override;
};

// The busy cursor as Qt's override cursor, set at most once however often it is asked for.
void SetBusyCursor(bool on);

} // namespace qv2::setup
