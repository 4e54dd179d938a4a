// The installer's state and routines behind its window: the first page's path and space texts, the file
// types of the second, the menu folders and shortcut choices of the third, and the install sequence. The
// window only shows this state and forwards its events here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "installer/setup/install_texts.h"
#include "installer/setup/records.h"
#include "installer/setup/setup_data.h"
#include "installer/setup/setup_system.h"

namespace qv2::setup {

inline constexpr std::string_view DefaultMenuName = "Quorvalind 2";
inline constexpr std::size_t MenuNameLimit = 64;
inline constexpr int ExtensionItems = 5; // "*.XM", "*.IT", "*.S3M", "*.MOD", "*.XI"
inline constexpr std::string_view ExtensionItemTexts[ExtensionItems] = {"*.XM", "*.IT", "*.S3M", "*.MOD",
                                                                        "*.XI"};

enum class InstallOutcome { Stopped, Finished };
enum class ExpandOutcome { Written, Skipped, Failed };

class SetupWizard {
public:
    SetupWizard(SetupContext& context, SetupLanguage language,
                char decimalSeparator = LocaleDecimalSeparator());

    // What the window's creation does before it is shown: the administrator probe (warning when denied),
    // the default path, the menu folders, and Setup.dat. False when Setup.dat cannot be read: the read error
    // was shown and Setup ends.
    bool start();

    const InstallTexts& texts() const { return *texts_; }
    SetupLanguage language() const { return language_; }

    // Page 1.
    std::string pathText;    // the path edit's text
    std::string installPath; // empty while the text names no valid folder
    std::string freeText;
    std::string neededText;
    bool nextEnabled = false;
    void pathChanged(std::string_view text);
    // The folder dialog: a chosen folder makes the path "<folder>/Quorvalind".
    bool browse();

    // Page 2.
    bool extensionChecked[ExtensionItems] = {true, true, true, true, true};

    // Page 3.
    bool programsMenu = true;
    bool startMenu = false;
    bool desktop = false;
    std::filesystem::path menuFolder;
    std::vector<std::string> menuFolders; // the list's names
    std::string menuName;                 // the menu-folder edit
    void listMenuFolders();
    void menuClicked(std::optional<std::size_t> index);
    void menuDoubleClicked(std::optional<std::size_t> index);
    void menuBack();

    // Install.
    InstallOutcome install();
    ExpandOutcome expandSetupFile(const std::string& name, const std::string& sourceName,
                                  const std::string& folder);
    void createShortcuts();
    bool copyUninstaller();
    void writeRegistry();

    bool isAdmin() const { return isAdmin_; }
    const SetupData& table() const { return data_; }
    const RecordInputs& records() const { return records_; }

private:
    bool createFolders();
    // Removes the temporaries of the table's files under `folder` whose process no longer runs (the
    // expansion of each file removes those of that file, too).
    void removeDeadExpansions(const std::filesystem::path& folder) const;
    void writeProgramIcon();
    void message(std::string_view text, MsgIcon icon) const;

    SetupContext& ctx_;
    SetupLanguage language_;
    const InstallTexts* texts_;
    char separator_;
    bool isAdmin_ = true;
    SetupData data_;
    RecordInputs records_;
};

} // namespace qv2::setup
