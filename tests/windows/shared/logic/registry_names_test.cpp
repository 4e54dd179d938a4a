/*
 * Checks the French names of registry entries against the registries themselves, so a built-in
 * entry added without a translation fails here. One helper fills the registries and gathers their
 * names; the tests then look these up, along with fixed samples and names that must stay
 * untouched. The global Language selects the shown text, 0 for French and 1 for the stored name,
 * so the tests set it before they ask.
 */
#include "ui/windows/shared/logic/registry_names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/config_state.h"
#include "core/song_state.h"
#include "engine/effect_registry.h"
#include "engine/effects/builtin_effects.h"
#include "engine/mix/mixing_methods.h"
#include "engine/track_fx/track_effects.h"

namespace qv2 {
namespace {

template <std::size_t N>
std::string NameOf(const char (&field)[N]) {
    // The bound N matters for a field filled to its last byte, which has no terminating zero.
    return {field, strnlen(field, N)};
}

// Every name the built-in registries hold as the program starts: the effect commands, the track effects
// with their short names and parameters, the instrument's automation targets, the mixing methods.
std::vector<std::string> BuiltinRegistryNames() {
    // The tables are read below, so they have to be filled first.
    RegisterBuiltinEffects();
    FxInitRegistry();
    InitMixingMethods();
    std::vector<std::string> names;
    for (const TEffectCommand& c : EffectCommands)
        if (!c.Name.empty()) names.push_back(c.Name.str());
    for (const TTrackEffect& fx : TrackEffects) {
        if (NameOf(fx.Name).empty()) continue;
        names.push_back(NameOf(fx.Name));
        names.push_back(NameOf(fx.ShortName));
        // A parameter with an empty range (Min not below Max) is left out and needs no French
        // name.
        for (const TTrackEffectParam& p : fx.Params)
            if (p.Min < p.Max) names.push_back(NameOf(p.Name));
    }
    for (const TAutomationParam& p : InstrumentAutomationParams) names.push_back(p.Name);
    for (int m = 0; m < MixingMethodCount; ++m)
        names.emplace_back(MixingMethods[m].Name, MixingMethods[m].NameLength);
    return names;
}

TEST(RegistryNames, EveryBuiltinNameHasAFrenchNameShownOnlyInFrench) {
    const std::vector<std::string> names = BuiltinRegistryNames();
    // Without this check, empty registries would let the loop below pass without testing anything.
    ASSERT_GT(names.size(), 60u) << "the registries were filled";
    for (const std::string& name : names) {
        // This lookup does not depend on Language, so it runs before the language is set.
        const char* french = FrenchRegistryName(name);
        ASSERT_NE(french, nullptr) << name;
        Language = 0;
        EXPECT_EQ(ShownRegistryName(name), french);
        Language = 1;
        EXPECT_EQ(ShownRegistryName(name), name);
    }
}

TEST(RegistryNames, FrenchNamesForWhatTheWindowsShow) {
    Language = 0;
    const std::pair<const char*, const char*> cases[] = {
        {"Portamento up", "Portamento haut"},
        {"No effect", "Sans effet"},
        {"Anlog Flt", "Filtre ana."},
        {"Cutoff", "Coupure"},
        {"Instrument Cutoff", "Coupure de l'instrument"},
        {"Linear interpolation", "Interpolation linéaire"},
    };
    for (const auto& [english, french] : cases) EXPECT_EQ(ShownRegistryName(english), french) << english;
}

TEST(RegistryNames, OtherNamesPassUnchangedInBothLanguages) {
    // An extension's names, near misses of built-in ones, and nothing at all.
    for (const char* name : {"Chorus", "Cubic spline", "cutoff", "Cutoff ", "Set track parameter 9", ""}) {
        for (const u16 language : {u16{0}, u16{1}}) {
            Language = language;
            EXPECT_EQ(ShownRegistryName(name), name) << name;
            EXPECT_EQ(FrenchRegistryName(name), nullptr) << name;
        }
    }
}

} // namespace
} // namespace qv2
