#include "installer/setup/records.h"

#include <array>
#include <span>

#include "installer/setup/desktop_entry.h"
#include "installer/setup/earlier_records.h"
#include "installer/setup/file_types.h"
#include "installer/setup/reg_values.h"

namespace qv2::setup {

const std::uint32_t DefaultColorTable[ColorCount] = {
    0x00FF00, 0xFF0000, 0xFFFFFF, 0x00FFFF, 0xFF8000, 0x00FFFF, 0xFFFF00, 0xFF0000,
    0x000000, 0xFF0000, 0xFFFF00, 0x800000, 0xFF0000, 0,        0,        0};
const std::uint32_t QuorvalindColorTable[ColorCount] = {
    0x60FF00, 0xC06000, 0xFFFFFF, 0xC0FF00, 0x803000, 0x60FF00, 0x60FF00, 0x308000,
    0x000000, 0x803000, 0x80FF00, 0x803000, 0xC06000, 0,        0,        0};

namespace {

template <std::size_t N>
void SetBinary(const RegKey& key, std::string_view name, const std::array<std::uint8_t, N>& bytes) {
    key.setValue(name, RegType::Binary, std::as_bytes(std::span(bytes)));
}

void SetColors(const RegKey& key, std::string_view name, const std::uint32_t (&table)[ColorCount]) {
    std::array<std::uint8_t, ColorCount * 4> bytes{};
    for (std::size_t i = 0; i < ColorCount; ++i)
        for (std::size_t b = 0; b < 4; ++b) bytes[i * 4 + b] = static_cast<std::uint8_t>(table[i] >> (8 * b));
    SetBinary(key, name, bytes);
}

bool HasSize(const RegKey& key, std::string_view name, std::size_t size) {
    const auto bytes = ReadValueBytes(key, name);
    return bytes && bytes->size() == size;
}

// The types and shortcuts of earlier installations stay recorded (their files stay too), so that the
// uninstaller removes everything any installation made.
void WriteProgramKey(const RegKey& machine, const RecordInputs& in, const ReplacedHandlers& replaced) {
    RegKey program;
    if (machine.createKey(ProgramKeyPath, program) != RegStatus::Success) return;
    program.setString("Path", in.registryPath);
    program.setDword("Extensions", in.extensionsMask | ReadDwordValue(program, "Extensions").value_or(0));
    const std::uint32_t earlierShortcuts = ReadDwordValue(program, "InstalledShortcuts").value_or(0);
    program.setDword("InstalledShortcuts", in.shortcutsMask | earlierShortcuts);
    RecordReplacedHandlers(program, replaced);
    if (in.shortcutsMask & ProgramsMenuBit) {
        if (earlierShortcuts & ProgramsMenuBit)
            KeepEarlierMenu(program, {in.startMenuPath, in.newMenuFolder});
        program.setString("StartMenuPath", in.startMenuPath);
        if (!in.newMenuFolder.empty())
            program.setString("NewMenuPath", in.newMenuFolder);
        else
            program.deleteValue("NewMenuPath");
    }
}

void WriteUninstallEntry(const RegKey& machine, const SetupPaths& paths, const RecordInputs& in) {
    RegKey help, current, entry;
    if (machine.openKey(HelpKeyPath, RegAccess::All, help) == RegStatus::Success)
        help.setString("QV2.hlp", in.registryPath);
    if (machine.openKey(CurrentVersionKeyPath, RegAccess::All, current) == RegStatus::Success &&
        current.createKey(UninstallSubkey, entry) == RegStatus::Success) {
        entry.setString("DisplayName", "Quorvalind 2.0");
        entry.setString("UninstallString", "\"" + (in.toolsFolder / "QVUninst").string() + "\" /uninstall");
    }
    if (EnsurePrivateFolder(paths.applications))
        WriteFileWhole(paths.applications / UninstallEntryName,
                       UninstallEntry(in.toolsFolder / "QVUninst").text());
}

void WriteUserKey(const RegKey& user, const RecordInputs& in) {
    RegKey program, colors;
    if (user.createKey(ProgramKeyPath, program) != RegStatus::Success) return;
    program.deleteValue("WaveOutDevice");
    program.setDword("Language", static_cast<std::uint32_t>(in.language));
    if (!HasSize(program, "Options", OptionsSize)) SetBinary(program, "Options", DefaultOptions());
    if (!HasSize(program, "Display", DisplaySize))
        SetBinary(program, "Display", DefaultDisplay(in.colorScreen, in.comCtlOk));
    if (program.createKey("Colors", colors) != RegStatus::Success) return;
    SetColors(colors, "", DefaultColorTable);
    SetColors(colors, "Default", DefaultColorTable);
    SetColors(colors, "Quorvalind", QuorvalindColorTable);
}

} // namespace

std::array<std::uint8_t, OptionsSize> DefaultOptions() {
    std::array<std::uint8_t, OptionsSize> options{};
    options.fill(1);
    options[10] = 0; // multichannel edit
    return options;
}

std::array<std::uint8_t, DisplaySize> DefaultDisplay(bool colorScreen, bool comCtlOk) {
    std::array<std::uint8_t, DisplaySize> display{};
    display[1] = 1; // track numbering
    display[2] = 1; // framework
    display[4] = colorScreen ? 1 : 0;
    display[5] = comCtlOk ? 1 : 0; // flat buttons
    display[6] = 1;                // cursor position display
    display[7] = 1;                // show marks
    display[16] = colorScreen ? 2 : 0;
    display[17] = 1; // pattern editor docked
    return display;
}

void WriteRegistry(RegistryStore& store, const SetupPaths& paths, const RecordInputs& in,
                   const std::function<void(const std::string&, const std::filesystem::path&)>& runTool) {
    if (in.isAdmin) {
        RegKey machine = store.root(RegHive::LocalMachine);
        RegKey classes;
        ReplacedHandlers replaced;
        if (machine.createKey(ClassesKeyPath, classes) == RegStatus::Success) {
            for (const auto& type : FileTypes) {
                if (type.maskBit >= 0 && !(in.extensionsMask & (1u << type.maskBit))) continue;
                RegisterFileTypeRecords(classes, type, in.registryPath);
                if (auto handlers = RegisterFileTypeDesktop(paths, type, in.registryPath); !handlers.empty())
                    replaced.emplace_back(type.mimeType, std::move(handlers));
            }
        }
        WriteProgramKey(machine, in, replaced);
        WriteUninstallEntry(machine, paths, in);
        if (runTool) {
            runTool("update-mime-database", paths.dataHome / "mime");
            runTool("update-desktop-database", paths.applications);
        }
    }
    WriteUserKey(store.root(RegHive::CurrentUser), in);
    store.flush();
}

} // namespace qv2::setup
