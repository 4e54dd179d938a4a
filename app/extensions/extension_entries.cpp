/*
 * Turns one library's table into registrations and menu records. EnterExtensionTable walks the
 * entries and looks up the kind of each in Kinds; the function found there reads the part of the
 * entry that belongs to its kind and passes it to a registry or to a list of ExtensionMenus. An
 * EntryContext made for that one call carries the slot number, the menu lists and the separator
 * flag from entry to entry.
 */
#include "app/extensions/extension_entries.h"

#include <cstring>

#include "core/short_string.h"
#include "engine/effect_registry.h"
#include "engine/mix/mixing_methods.h"
#include "engine/track_fx/track_effects.h"
#include "formats/samples/sample_registry.h"

namespace qv2 {

namespace {

// Made anew for each table, so patternSeparatorDone starts false for every library and a separator
// comes before the first Pattern command of each.
struct EntryContext {
    int slot;
    ExtensionMenus& menus;
    bool patternSeparatorDone;
};

// Sample and export formats alike: the texts cut to their fields, the two routine fields as they are.
TSampleFormat FormatOf(const TExtFormatEntry& e) {
    TSampleFormat f = MakeFormatEntry(FieldView(e.Extension), FieldView(e.Description));
    f.First = e.First;
    f.Second = e.Second;
    return f;
}

void EnterSampleFormat(const TExtensionEntry& e, EntryContext&) {
    AddSampleFormat(FormatOf(e.Format));
}

void EnterExportFormat(const TExtensionEntry& e, EntryContext&) {
    AddExportFormat(FormatOf(e.Format));
}

void EnterEffectCommand(const TExtensionEntry& e, EntryContext&) {
    RegisterEffectCommand(e.Command.Command, e.Command.Handler, FieldView(e.Command.Name), e.Command.Param);
}

void EnterTrackEffect(const TExtensionEntry& e, EntryContext&) {
    RegisterExtensionEffect(e.TrackEffect.Effect, e.TrackEffect.Process, e.TrackEffect.Tick);
}

// The caption is copied into a string of its own, but the procedure stays an address inside the
// library: the menu lists must be emptied before the library is unloaded.
ExtensionCommandItem CommandOf(const TExtensionEntry& e, int slot) {
    return {std::string(FieldView(e.Menu.Caption)), e.Menu.Procedure, false, slot};
}

void EnterPatternCommand(const TExtensionEntry& e, EntryContext& c) {
    ExtensionCommandItem item = CommandOf(e, c.slot);
    item.separatorBefore = !c.patternSeparatorDone;
    c.patternSeparatorDone = true;
    c.menus.pattern.push_back(std::move(item));
}

void EnterExportCommand(const TExtensionEntry& e, EntryContext& c) {
    c.menus.exports.push_back(CommandOf(e, c.slot));
}

void EnterSampleFunctionItem(const TExtensionEntry& e, EntryContext& c) {
    c.menus.sampleFunctions.push_back(
        {std::string(FieldView(e.SampleFunction.Caption)), e.SampleFunction.Tag});
}

void EnterMixingMethod(const TExtensionEntry& e, EntryContext&) {
    TMixRoutine routines[UsedMixRoutines];
    // The memcpy below takes its length from routines. Were the table's field shorter, it would
    // read past the field; were it longer, routines would be dropped unnoticed.
    static_assert(sizeof routines == sizeof e.Mixing.Routines);
    std::memcpy(routines, e.Mixing.Routines, sizeof routines);
    RegisterMixingMethod(e.Mixing.Usage, FieldView(e.Mixing.Name), routines);
}

struct KindEntry {
    s32 kind;
    void (*enter)(const TExtensionEntry&, EntryContext&);
};

// The lookup does not stop at a match, so a kind listed twice would be entered twice. A new kind
// needs one row here and its own Enter function.
constexpr KindEntry Kinds[] = {
    {ExtKindSampleFormat, EnterSampleFormat},
    {ExtKindExportFormat, EnterExportFormat},
    {ExtKindEffectCommand, EnterEffectCommand},
    {ExtKindTrackEffect, EnterTrackEffect},
    {ExtKindPatternCommand, EnterPatternCommand},
    {ExtKindExportCommand, EnterExportCommand},
    {ExtKindSampleFunctionItem, EnterSampleFunctionItem},
    {ExtKindMixingMethod, EnterMixingMethod},
};

} // namespace

void EnterExtensionTable(const TExtensionTable& table, int slot, ExtensionMenus& menus) {
    // The entries follow HighIndex in the library's memory.
    const auto* entries = reinterpret_cast<const TExtensionEntry*>(reinterpret_cast<const char*>(&table) +
                                                                   sizeof(TExtensionTable));
    EntryContext context{slot, menus, false};
    // HighIndex is the last valid index and not a count: 0 means one entry, 2 means entries 0, 1
    // and 2. The 64-bit counter lets the test with <= end even when HighIndex is the largest
    // 32-bit value.
    for (s64 i = 0; i <= table.HighIndex; ++i) {
        const TExtensionEntry& e = entries[i];
        for (const KindEntry& k : Kinds)
            if (k.kind == e.Kind) k.enter(e, context);
    }
}

} // namespace qv2
