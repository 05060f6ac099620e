/*
 * Checks the text forms in which a saved game keeps its triggers and plugins. A trigger is
 * restored from its id and optional data: reading picks the booster variant the data names or
 * falls back to the plain trigger. Plugins go through a serializer that holds entries; an entry
 * ties one id to one plugin class, takes the state from a getter and hands it back to a factory.
 * The tests cover exact matching, missing state, and the errors for plugins or data that are not
 * accepted.
 */
#include "SavedGameFixture.h"

#include "puzzle/serialization/TriggerSerializer.h"

#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <typeindex>

namespace Corvella::WordPuzzle::Serialization::Testing {
namespace {

using Tillora::TilloraTriggerSerializer;
using namespace Tillora;

// typeid gives the runtime class only for an object of a polymorphic type, so the pointer is
// dereferenced first; on the shared_ptr itself all triggers would look alike. trigger must not be
// null.
std::type_index TypeOf(const TriggerPtr& trigger) {
    const auto& held = *trigger;
    return std::type_index(typeid(held));
}

TEST(TilloraTriggerSerializer, WritesThePhaseOfTheBoosterVariantsOnly) {
    const auto& serializer = *TilloraTriggerSerializer::Instance();
    const std::vector<std::pair<TriggerPtr, std::optional<std::string>>> cases = {
        {std::make_shared<WordPuzzlePreGameFireworksTrigger>(), "pre"},
        {std::make_shared<WordPuzzlePreGameMagicWandTrigger>(), "pre"},
        {std::make_shared<WordPuzzlePreGameWoodpeckerTrigger>(), "pre"},
        {std::make_shared<WordPuzzleInGameFireworksTrigger>(), "in"},
        {std::make_shared<WordPuzzleInGameMagicWandTrigger>(), "in"},
        {std::make_shared<WordPuzzleInGameWoodpeckerTrigger>(), "in"},
        {std::make_shared<WordPuzzlePlayFireworksTrigger>(), std::nullopt},
        {std::make_shared<WordPuzzleGameBeetleTrigger>(), std::nullopt},
        {std::make_shared<WordPuzzlePlayWordTrigger>(), std::nullopt},
    };
    for (const auto& [trigger, data] : cases) {
        EXPECT_EQ(serializer.Serialize(trigger.get()), data) << TypeOf(trigger).name();
    }
    // No trigger gives no data. The default serializer does not write the variants' phase, so even
    // a pre-game fireworks trigger yields none there.
    EXPECT_EQ(serializer.Serialize(nullptr), std::nullopt);
    EXPECT_EQ(TriggerSerializer::Default()->Serialize(cases.front().first.get()), std::nullopt);
}

TEST(TilloraTriggerSerializer, ReadsTheVariantTheDataNamesAndOtherwiseTheEngineTrigger) {
    const auto& serializer = *TilloraTriggerSerializer::Instance();
    struct Case {
        const char* id;
        std::optional<std::string> data;
        std::type_index type;
    };
    // Data matters only where it names a variant exactly: PRE in capitals gives the plain
    // fireworks trigger, and for Hammer and Beetle the phase is ignored. An id without a trigger
    // of its own still gives a general one that keeps the id.
    const std::vector<Case> cases = {
        {"Fireworks", "pre", typeid(WordPuzzlePreGameFireworksTrigger)},
        {"Fireworks", "in", typeid(WordPuzzleInGameFireworksTrigger)},
        {"Fireworks", "PRE", typeid(WordPuzzlePlayFireworksTrigger)},
        {"Fireworks", std::nullopt, typeid(WordPuzzlePlayFireworksTrigger)},
        {"MagicWand", "pre", typeid(WordPuzzlePreGameMagicWandTrigger)},
        {"Woodpecker", "in", typeid(WordPuzzleInGameWoodpeckerTrigger)},
        {"Hammer", "in", typeid(WordPuzzlePlayHammerTrigger)},
        {"Beetle", "pre", typeid(WordPuzzleGameBeetleTrigger)},
        {"DailyChase", std::nullopt, typeid(WordPuzzleGameDailyChaseTrigger)},
        {"Cheats", std::nullopt, typeid(WordPuzzleCheatTrigger)},
        {"SomeFeature", std::nullopt, typeid(WordPuzzleInputTrigger)},
    };
    for (const auto& c : cases) {
        const auto trigger = serializer.Deserialize(c.id, c.data);
        EXPECT_EQ(TypeOf(trigger), c.type) << c.id << " " << c.data.value_or("(none)");
        EXPECT_EQ(trigger->Id(), c.id);
    }
    // The product's own triggers and the engine's known ones are shared instances; variants are new.
    EXPECT_EQ(serializer.Deserialize("Beetle", std::nullopt), serializer.Deserialize("Beetle", std::nullopt));
    // Comparing shared_ptr values tests for the same instance, not for equal content.
    EXPECT_EQ(serializer.Deserialize("Hammer", std::nullopt), serializer.Deserialize("Hammer", "x"));
    EXPECT_NE(serializer.Deserialize("Fireworks", "in"), serializer.Deserialize("Fireworks", "in"));
    EXPECT_THROW(serializer.Deserialize("", std::nullopt), ArgumentException);
}

TEST(TriggerSerializer, BuildTriggersRefusesTwoTriggersWithOneId) {
    EXPECT_THROW(TriggerSerializer::BuildTriggers(
                     {std::make_shared<WordPuzzlePlayAntTrigger>(), std::make_shared<WordPuzzlePlayAntTrigger>()}),
                 ArgumentException);
    EXPECT_EQ(TriggerSerializer::BuildTriggers({std::make_shared<WordPuzzlePlayAntTrigger>()}).size(), 1u);
}

using CounterEntry = WordPuzzleSpecificPluginSerializer<CounterPlugin, CounterPlugin::State>;

// Shares the id Counter with CounterPlugin but does not derive from it, so a match by id alone
// would wrongly accept it.
class SubCounter final : public WordPuzzlePlugin {
public:
    SubCounter() : WordPuzzlePlugin("Counter") {}
};

TEST(WordPuzzleSpecificPluginSerializer, MatchesItsIdExactlyAndItsPluginClass) {
    auto played = MakePlayedGame();
    // The getter is wrapped in a named type because an entry can also take a StateGetter, which
    // receives the game as well.
    CounterEntry entry("Counter", CounterEntry::PluginStateGetter([](CounterPlugin& p) {
                           return std::optional<CounterPlugin::State>({p.Moves(), std::nullopt});
                       }),
                       [](std::optional<CounterPlugin::State>) { return std::make_shared<CounterPlugin>(); });
    CounterPlugin counter(4);
    SubCounter other;
    EXPECT_TRUE(entry.CanSerialize(counter));
    EXPECT_FALSE(entry.CanSerialize(other));
    EXPECT_TRUE(entry.CanDeserialize("Counter"));
    EXPECT_FALSE(entry.CanDeserialize("counter"));

    // An unset note is written as null rather than left out.
    EXPECT_EQ(entry.Serialize(counter, *played.game), std::optional<std::string>(R"({"moves":4,"note":null})"));
    try {
        entry.Serialize(other, *played.game);
        FAIL() << "another class was accepted";
    } catch (const ArgumentException& error) {
        EXPECT_EQ(error.ParamName(), "plugin");
    }
    try {
        entry.Deserialize("Other", std::nullopt);
        FAIL() << "another id was accepted";
    } catch (const ArgumentException& error) {
        EXPECT_EQ(error.ParamName(), "Id");
    }
}

TEST(WordPuzzleSpecificPluginSerializer, NoStateIsWrittenAsNoneAndRestoredAsNone) {
    auto played = MakePlayedGame();
    std::vector<std::optional<CounterPlugin::State>> seen;
    CounterEntry entry("Counter", CounterEntry::StateGetter([](CounterPlugin&, WordPuzzleGame&) {
                           return std::optional<CounterPlugin::State>{};
                       }),
                       [&](std::optional<CounterPlugin::State> state) {
                           seen.push_back(state);
                           return std::make_shared<CounterPlugin>(state ? state->moves : 0);
                       });
    CounterPlugin counter(4);
    EXPECT_EQ(entry.Serialize(counter, *played.game), std::nullopt);
    entry.Deserialize("Counter", std::nullopt);
    // The JSON text null means the same as no data at all: the factory gets an empty state both
    // times.
    entry.Deserialize("Counter", "null");
    auto restored = std::dynamic_pointer_cast<CounterPlugin>(entry.Deserialize("Counter", R"({"moves":9})"));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_FALSE(seen[0]);
    EXPECT_FALSE(seen[1]);
    EXPECT_EQ(restored->Moves(), 9);
    EXPECT_THROW(entry.Deserialize("Counter", R"({"moves":"nine"})"), FormatException);
}

TEST(WordPuzzleSpecificPluginSerializer, AStatelessEntryWritesNothingAndAlwaysMakesAFreshPlugin) {
    auto played = MakePlayedGame();
    int made = 0;
    // Built with a factory alone, the entry has no state to restore, so the data a save holds for
    // it is ignored rather than parsed, and one Deserialize runs the factory once.
    WordPuzzleSpecificPluginSerializer<SyncPlugin> entry("SyncModel", [&] {
        ++made;
        return std::make_shared<SyncPlugin>();
    });
    SyncPlugin plugin;
    EXPECT_EQ(entry.Serialize(plugin, *played.game), std::nullopt);
    EXPECT_NE(entry.Deserialize("SyncModel", "not even JSON"), nullptr);
    EXPECT_EQ(made, 1);
}

TEST(PluginSerializer, AsksItsEntriesInOrderAndRefusesAPluginWithoutOne) {
    auto played = MakePlayedGame();
    auto serializer = TestPluginSerializer();
    // The stranger's id is Counter, yet its class has no entry, so saving throws with that id in
    // the message instead of silently leaving the plugin out of the save.
    SubCounter stranger;
    try {
        serializer->Serialize(stranger, *played.game);
        FAIL() << "a plugin without an entry was saved";
    } catch (const NotSupportedException& error) {
        EXPECT_STREQ(error.what(), "The serializer is not implemented for a plugin Counter");
    }
    // The default serializer has no entry for SyncModel; the test serializer does.
    EXPECT_THROW(PluginSerializer::Default()->Deserialize("SyncModel", std::nullopt), NotSupportedException);
    EXPECT_NE(std::dynamic_pointer_cast<SyncPlugin>(serializer->Deserialize("SyncModel", std::nullopt)), nullptr);
}

} // namespace
} // namespace Corvella::WordPuzzle::Serialization::Testing
