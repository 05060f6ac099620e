/*
 * Checks the plugin serializer in both directions: from a running game's plugins to saved text,
 * and from an id plus saved text back to a plugin of the right type. The tests work on a fixture
 * that owns the fake services, and take the serializer from it, built on first request; the test
 * of added entries builds its own. Restored plugins are cast to their concrete type before their
 * state is compared, so a wrong type shows up as a null pointer. Failures are told apart by
 * exception type and, where the text is fixed, by message. The serializer depends on the services
 * staying alive, which the last test ends on purpose.
 */
#include "PluginTestSupport.h"

#include "puzzle/plugins/TilloraPuzzlePlugin.h"
#include "puzzle/plugins/WordPuzzleGameDailyChasePlugin.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using WordPuzzle::PluginPtr;

// Turns the expected exception into its message so that a test can compare plain text. A call that
// throws nothing gives "no error", which then shows up as a mismatch, while another exception type
// passes through and fails the test by itself.
std::string NotImplementedMessage(const std::function<void()>& call) {
    try {
        call();
    } catch (const NotSupportedException& error) {
        return error.Message();
    }
    return "no error";
}

class PluginSerializerTest : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so switching a fake off or dropping
    // the services does not reach the next one. It has to be held by a shared_ptr because
    // Serializer() calls shared_from_this().
    std::shared_ptr<PluginServices> services = std::make_shared<PluginServices>();
};

TEST_F(PluginSerializerTest, Serialize_WritesEachStateGolden) {
    auto game = NewGame(*services, NewLevelPlugins(*services));
    game->Start(0);
    game->PlayWord("cat");
    // The clock is moved by hand, so the session length is exact: 42,700 ms comes out as "ssp":42
    // below, cut to whole seconds and not rounded to 43.
    services->clock->Advance(std::chrono::milliseconds(42'700));
    auto& serializer = *services->Serializer();

    std::vector<std::string> written;
    for (const auto& plugin : game->Plugins()) {
        // "(null)" stands for a plugin that gives no state text, and the id in front ties each
        // text to its plugin.
        written.push_back(plugin->Id() + " " + serializer.Serialize(*plugin, *game).value_or("(null)"));
    }

    // Comparing the whole list checks the plugin order and count as well as the texts. The Config
    // numbers come from Rules(): id 7, d 2, s 1, c 10 and cmlpmt 50 appear as cid, diff, shs, cns
    // and cnsc. The letters are "catop" of the cat/top record, one entry a letter.
    EXPECT_EQ(written, (std::vector<std::string>{
                           R"(WordGameAnalytics {"cgm":2,"ssp":42})",
                           R"(Config {"lt":0,"cid":7,"diff":2,"shs":1,"cns":10,"cnsc":50})",
                           R"(Letters {"ltrs":["c","a","t","o","p"]})",
                           "BonusWords (null)",
                           // No item feature runs: nothing on the board, an empty purse.
                           "Beetle (null)",
                           R"(InGameRewards {"items":[],"rewards":{"skus":null}})",
                           "Collections (null)",
                           "SeasonalQuest (null)",
                           "BubbleGift (null)",
                           // Without a tournament there is no transaction, so nothing to carry.
                           "Tournaments (null)",
                           R"(Save {"c":0})",
                       }));
}

TEST_F(PluginSerializerTest, Deserialize_RestoresEachPluginFromItsState) {
    auto& serializer = *services->Serializer();

    auto analytics = std::dynamic_pointer_cast<WordGameAnalyticsPlugin>(
        serializer.Deserialize("WordGameAnalytics", R"({"cgm":16,"ssp":95})"));
    ASSERT_TRUE(analytics);
    EXPECT_EQ(analytics->GetState(), (WordGameAnalyticsPlugin::State{GameMode::SeasonRoom, 95}));

    // The six numbers all differ, so two fields read in swapped order would fail the comparison.
    auto config = std::dynamic_pointer_cast<WordPuzzleLevelConfigPlugin>(
        serializer.Deserialize("Config", R"({"lt":2,"cid":31,"diff":1,"shs":4,"cns":9,"cnsc":0})"));
    ASSERT_TRUE(config);
    EXPECT_EQ(config->GetState(), (WordPuzzleLevelConfigPlugin::State{LevelType::Saga, 31, 1, 4, 9, 0}));

    // A wheel entry may hold more than one character: "ca" has to come back whole, not split into
    // "c" and "a".
    auto letters = std::dynamic_pointer_cast<WordPuzzleLetterWheelPlugin>(
        serializer.Deserialize("Letters", R"({"ltrs":["ca","t"]})"));
    ASSERT_TRUE(letters);
    EXPECT_EQ(letters->Letters(), (std::vector<std::string>{"ca", "t"}));

    // A restore counts one more generation.
    auto save = std::dynamic_pointer_cast<WordPuzzleGameSavePlugin>(serializer.Deserialize("Save", R"({"c":1})"));
    ASSERT_TRUE(save);
    EXPECT_EQ(save->SaveGeneration(), 2);

    // The restore succeeds although the fixture's tournaments feature holds no tournament, so a
    // saved state is enough for it.
    EXPECT_TRUE(std::dynamic_pointer_cast<WordPuzzleTournamentsPlugin>(
        serializer.Deserialize("Tournaments", R"({"rti":3,"tti":0})")));
}

TEST_F(PluginSerializerTest, Deserialize_NullStateStartsAsANewLevel) {
    auto& serializer = *services->Serializer();

    auto analytics =
        std::dynamic_pointer_cast<WordGameAnalyticsPlugin>(serializer.Deserialize("WordGameAnalytics", std::nullopt));
    // Without a state the mode is Vistara, not GameMode::Word, which the level helpers pass by
    // default.
    EXPECT_EQ(analytics->GetState(), (WordGameAnalyticsPlugin::State{GameMode::Vistara, 0}));
    auto save = std::dynamic_pointer_cast<WordPuzzleGameSavePlugin>(serializer.Deserialize("Save", std::nullopt));
    // With no saved state there is no generation to count on from: this gives 0, where the saved
    // "c":1 became 2 in the test above.
    EXPECT_EQ(save->SaveGeneration(), 0);
    // The stateless entry ignores a saved text, even one it could not read.
    EXPECT_TRUE(std::dynamic_pointer_cast<WordPuzzleBonusWordsPlugin>(serializer.Deserialize("BonusWords", "{oops")));
}

TEST_F(PluginSerializerTest, UnknownIdOrPlugin_FailsWithTheFixedText) {
    auto& serializer = *services->Serializer();
    // Serialize takes a game, so one without plugins is made to pass along.
    auto game = NewGame(*services, {});

    // Ids are matched by case: "Config" has an entry, "config" has none.
    EXPECT_EQ(NotImplementedMessage([&] { serializer.Deserialize("config", "{}"); }),
              "The serializer is not implemented for a plugin config");
    // The stranger borrows an id that has an entry but is not the plugin class that entry writes.
    // This shows that Serialize does not go by the id alone.
    struct Stranger final : WordPuzzle::WordPuzzlePlugin {
        Stranger() : WordPuzzlePlugin("Config") {}
    } stranger;
    EXPECT_EQ(NotImplementedMessage([&] { serializer.Serialize(stranger, *game); }),
              "The serializer is not implemented for a plugin Config");
}

TEST_F(PluginSerializerTest, Deserialize_UnreadableStateFails) {
    auto& serializer = *services->Serializer();

    // A value of the wrong type and a text that breaks off end in the same exception type, and
    // neither falls back to a new level's state.
    EXPECT_THROW(serializer.Deserialize("Config", R"({"cid":"seven"})"), FormatException);
    EXPECT_THROW(serializer.Deserialize("Save", "{"), FormatException);
}

TEST_F(PluginSerializerTest, Entries_FollowTheTableOrderWithAddedEntriesInTheirPlace) {
    // One type that takes its id from outside can serve several added entries, and the cast to it
    // tells them from the library's own plugins.
    struct StandIn final : WordPuzzle::WordPuzzlePlugin {
        explicit StandIn(std::string id) : WordPuzzlePlugin(std::move(id)) {}
    };
    using Stateless = WordPuzzleSpecificPluginSerializer<StandIn>;
    // The factory keeps the bare pointer and runs after this lambda has returned. That works
    // because the ids passed in are string literals, which live as long as the program.
    const auto stateless = [](const char* id) {
        return std::make_shared<Stateless>(
            id, Stateless::StatelessFactory([id]() -> PluginPtr { return std::make_shared<StandIn>(id); }));
    };
    // An owner's "DailyChase" entry stands in for the library's own: the table still holds each id once.
    TilloraPluginSerializer serializer(services,
                                       {stateless("LevelRush"), stateless("DailyChase"), stateless("SyncModel")});
    EXPECT_TRUE(std::dynamic_pointer_cast<StandIn>(serializer.Deserialize("DailyChase", std::nullopt)));

    // The expected order differs from the order the entries were passed in: "SyncModel" was given
    // last but leads, and "LevelRush" was given first but sits between "BonusWords" and
    // "Tournaments".
    const std::vector<std::string> table{
        "SyncModel",   "WordGameAnalytics", "Config",     "Letters", "Beetle",     "DailyChase", "InGameRewards",
        "Collections", "SeasonalQuest",     "BubbleGift", "Save",    "BonusWords", "LevelRush",  "Tournaments"};
    std::vector<std::string> ids;
    // Entries are asked in the serializer's order which ids they accept. An entry accepting two of
    // these ids, or two entries accepting the same one, would make the list longer than the table.
    for (const auto& entry : serializer.Serializers()) {
        for (const auto& id : table) {
            if (entry->CanDeserialize(id)) {
                ids.push_back(id);
            }
        }
    }
    EXPECT_EQ(ids, table);
}

TEST_F(PluginSerializerTest, DailyChase_RestoresOnlyWhileTheFeatureHasACampaign) {
    auto& serializer = *services->Serializer();
    services->dailyChase->running = false;
    try {
        serializer.Deserialize("DailyChase", R"({"ip":null,"fip":[],"ic":1,"uw":[],"fn":"chase_0310"})");
        // FAIL() records the failure and returns from the test; it does not throw, so the catch
        // below cannot swallow it.
        FAIL() << "restored without a campaign";
    } catch (const InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Unable to restore the daily chase plugin.");
    }
    // The same serializer and the same text now succeed, so the campaign is looked up at restore
    // time and not when the serializer is built.
    services->dailyChase->running = true;
    EXPECT_TRUE(std::dynamic_pointer_cast<WordPuzzleGameDailyChasePlugin>(
        serializer.Deserialize("DailyChase", R"({"ip":null,"fip":[],"ic":1,"uw":[],"fn":"chase_0310"})")));
}

TEST_F(PluginSerializerTest, Deserialize_AfterTheContextIsGoneFails) {
    // This pointer keeps the serializer alive through the resets. The next two lines go through
    // services and so must run before services itself is dropped. The test relies on the
    // serializer not owning its context: if it did, the context would outlive the last reset and
    // "Config" would be restored instead of failing.
    auto serializer = services->Serializer();
    services->serializer.reset();
    services->saves->serializer.reset();
    services.reset();

    EXPECT_THROW(serializer->Deserialize("Config", std::nullopt), ObjectDisposedException);
}

} // namespace
} // namespace Corvella::Tillora::Testing
