/*
 * Checks that a saved game restores to an equal one, that the text format stays fixed, and that
 * damaged saves are refused with a precise error. Most tests start from MakePlayedGame or from the
 * golden JSON file, which holds that same game as text. They then compare by saving again, since
 * equal text covers every saved field at once. The corruption tests edit one or more values in the
 * golden JSON tree and restore the result, so their member paths and indexes follow the order of
 * words, plugins and moves set in the fixture.
 */
#include "SavedGameFixture.h"

#include "puzzle/engine/WordPuzzleGameBuilder.h"
#include "puzzle/engine/WordPuzzleGameMagicWandExtensions.h"
#include "puzzle/engine/WordPuzzleGameWoodpeckerExtensions.h"

#include "framework/core/Exceptions.h"
#include "framework/json/JsonText.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

namespace Corvella::WordPuzzle::Serialization::Testing {
namespace {

using Json::JsonValue;
using Status = WordPuzzleMoveResultStatus;
namespace Boosters = Extensions::Boosters;

// The golden file is read from the source tree, and the corrupt-save tests use it as well as the
// byte comparison, so a change to it reaches all of them.
std::filesystem::path GoldenPath() {
    return std::filesystem::path(TILLORA_TEST_SOURCE_DIR) / "SavedGameGolden.json";
}

// The same game as saved before moves stopped carrying their game, move and player ids.
std::filesystem::path SaveWithMoveIdsPath() {
    return std::filesystem::path(TILLORA_TEST_SOURCE_DIR) / "SavedGameWithMoveIds.json";
}

// Binary mode keeps line endings as they are on disk, which the byte comparison needs. A file that
// cannot be opened gives an empty string instead of an error here, so the failure appears later in
// the comparing or parsing test.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Plays the same moves on a game; the random boosters draw from `random`, set back to one seed first.
std::vector<std::string> PlayOn(WordPuzzleGame& game, ManualClock& clock) {
    std::vector<std::string> results;
    // Keeps the result as text, so that two runs can be compared as lists, and then moves the
    // clock on one second, so that the timestamps of both games advance in step.
    const auto note = [&](const WordPuzzleMoveResult& result) {
        results.push_back(result.ToString());
        clock.Advance(std::chrono::seconds(1));
    };
    note(game.PlayWord("top"));
    // act is a new extra word, while opt was already found in MakePlayedGame, so the pair covers a
    // first find and a repeat that relies on the restored player's list.
    note(game.PlayWord("act"));
    note(game.PlayWord("opt"));
    note(Boosters::WordPuzzleGameWoodpeckerExtensions::PlayWoodpecker(
        game, std::make_shared<Tillora::WordPuzzleInGameWoodpeckerTrigger>()));
    note(Boosters::WordPuzzleGameMagicWandExtensions::PlayMagicWand(
        game, "up", std::make_shared<Tillora::WordPuzzlePreGameMagicWandTrigger>()));
    note(game.PlayWord("dog"));
    note(game.PlayWord("pup"));
    return results;
}

TEST(SavedGame, RestoresAnEqualGameThatPlaysOnAlike) {
    auto played = MakePlayedGame();
    auto plugins = TestPluginSerializer();
    const std::string json = Save(*played.game, *plugins);

    // Starts at the time the played game has reached, so later moves get equal timestamps in both
    // games. It is a separate clock, because PlayOn advances the one it is given.
    auto clock = std::make_shared<ManualClock>(played.clock->UtcNow());
    auto random = std::make_shared<ReseedableRandom>(11);
    auto restored = Restore(json, *plugins, random, clock);

    // Every saved field comes back: saving the copy gives the same text.
    EXPECT_EQ(Save(*restored, *plugins), json);
    EXPECT_EQ(restored->Id(), "game-1");
    EXPECT_EQ(restored->State(), WordPuzzleGameStatus::Started);
    // Compares addresses: the active player must be the restored game's own Master object and not
    // merely an equal one.
    EXPECT_EQ(restored->ActivePlayer(), &restored->Master());
    EXPECT_EQ(restored->Master().Uid(), "player-1");
    EXPECT_EQ(restored->Master().Streak(), played.game->Master().Streak());
    EXPECT_EQ(restored->Master().Score(), played.game->Master().Score());
    EXPECT_EQ(restored->ToString(), played.game->ToString());
    EXPECT_EQ(restored->Grid().ToString(), played.game->Grid().ToString());
    for (std::int32_t i = 0; i < restored->Grid().Count(); ++i) {
        EXPECT_EQ(restored->Grid()[i].IsRevealed(), played.game->Grid()[i].IsRevealed()) << i;
        // The two games have different player objects, so the owners cannot be compared by
        // pointer; the test checks that the same cells have an owner.
        EXPECT_EQ(restored->Grid()[i].Owner() != nullptr, played.game->Grid()[i].Owner() != nullptr) << i;
    }
    // Must stop the test on a mismatch, because the loop reads both histories with one index.
    ASSERT_EQ(restored->History().size(), played.game->History().size());
    for (std::size_t i = 0; i < restored->History().size(); ++i) {
        EXPECT_EQ(restored->History()[i]->ToString(), played.game->History()[i]->ToString());
        EXPECT_EQ(restored->History()[i]->Timestamp(), played.game->History()[i]->Timestamp());
    }
    // The trigger variants survive: the fireworks move was a pre-game one, the last one a beetle.
    EXPECT_NE(dynamic_cast<const Tillora::WordPuzzlePreGameFireworksTrigger*>(
                  restored->History()[3]->Input().Trigger().get()),
              nullptr);
    EXPECT_NE(
        dynamic_cast<const Tillora::WordPuzzleGameBeetleTrigger*>(restored->History().back()->Input().Trigger().get()),
        nullptr);
    // Plugins come back in their order with their states, told only that the game was created.
    ASSERT_EQ(restored->Plugins().Count(), 2);
    EXPECT_EQ(restored->Plugins()[0]->Id(), "SyncModel");
    auto counter = std::dynamic_pointer_cast<CounterPlugin>(restored->Plugins()[1]);
    ASSERT_NE(counter, nullptr);
    // The count comes from the saved state and not from replaying the history: passing the six
    // restored moves to OnMove as well would give 12.
    EXPECT_EQ(counter->Moves(), 6);
    EXPECT_EQ(counter->created, 1);

    // The next moves go the same way on both.
    played.random->Reseed(11);
    // Both sources have to be reset after the restore and right before PlayOn, since the original
    // has already drawn from seed 3. The games share neither clock nor random source, so it does
    // not matter which of the two PlayOn arguments C++ evaluates first.
    random->Reseed(11);
    EXPECT_EQ(PlayOn(*restored, *clock), PlayOn(*played.game, *played.clock));
    EXPECT_EQ(Save(*restored, *plugins), Save(*played.game, *plugins));
    // Move ids are not in the save, so this shows that numbering in the copy continues from the
    // restored history.
    EXPECT_EQ(restored->History().back()->Id(), played.game->History().back()->Id());
}

// The save is repeatable because its time comes from the manual clock and its draws from seed 3. A
// renamed or reordered JSON field, a changed move in the fixture or a different draw order makes
// this test fail.
TEST(SavedGame, IsWrittenByteForByteAsTheGoldenFile) {
    auto played = MakePlayedGame();
    auto plugins = TestPluginSerializer();
    const std::string json = Save(*played.game, *plugins);
    const std::string golden = ReadFile(GoldenPath());
    EXPECT_EQ(json, golden) << "written:\n" << json;
    // And the golden text restores into a game that writes it again.
    EXPECT_EQ(Save(*Restore(golden, *plugins), *plugins), golden);
}

TEST(SavedGame, MovesCarryNoIdsTheReaderIgnoresAndOlderSavesWithThemStillRestore) {
    const std::string golden = ReadFile(GoldenPath());
    const auto moves = Json::JsonText::Parse(golden)["history"]["moves"];
    // An empty list would let the loop below pass without checking a move.
    ASSERT_FALSE(moves.empty());
    for (const auto& move : moves) {
        EXPECT_FALSE(move.contains("gameId"));
        EXPECT_FALSE(move.contains("id"));
        EXPECT_FALSE(move.contains("playerId"));
        EXPECT_TRUE(move["input"].contains("playerId")) << "the input's player is read back";
    }

    auto plugins = TestPluginSerializer();
    const std::string older = ReadFile(SaveWithMoveIdsPath());
    // Makes sure the older file really contains the ids; without them the rest of the test would
    // prove nothing about reading such saves.
    ASSERT_NE(older.find(R"("gameId":"game-1","id":1)"), std::string::npos);
    auto restored = Restore(older, *plugins);
    // The ids in the older text are dropped when it is saved again, so the result equals the
    // golden file.
    EXPECT_EQ(Save(*restored, *plugins), golden);
    auto played = MakePlayedGame();
    ASSERT_EQ(restored->History().size(), played.game->History().size());
    // With no ids in the golden text, the restored moves must get them from elsewhere in the save.
    // They are compared with a game that was really played, where the first move has id 1.
    for (std::size_t i = 0; i < restored->History().size(); ++i) {
        EXPECT_EQ(restored->History()[i]->Id(), played.game->History()[i]->Id());
        EXPECT_EQ(restored->History()[i]->GameId(), played.game->History()[i]->GameId());
        EXPECT_EQ(restored->History()[i]->PlayerId(), played.game->History()[i]->PlayerId());
    }
}

TEST(SavedGame, UnsetTimesAndNoWordsAreWrittenAsZeroAndNull) {
    // The 700 milliseconds past the full second are there to be lost: the save holds whole
    // seconds, so 1,700,000,000.7 is written as 1700000000.
    auto clock = std::make_shared<ManualClock>(UtcTime{std::chrono::milliseconds{1'700'000'000'700}});
    auto game = WordPuzzleGame::Create(SavedLevel(), {}, "fresh", nullptr, clock);
    auto plugins = PluginSerializer::Default();
    const auto dto =
        WordPuzzleGameSerializationExtensions::GetSerializableState(*game, *plugins, *TriggerSerializer::Default());
    // Creation is the one time this game has, as it was never started. The others are written as
    // 0, which reads back as MinDate, while a createTime of 0 is refused on restore.
    EXPECT_EQ(dto.createTime, 1'700'000'000);
    EXPECT_EQ(dto.startTime, 0);
    EXPECT_EQ(dto.endTime, 0);
    EXPECT_EQ(dto.expireTime, 0);
    // Players are saved by index, so -1 can stand for no player without clashing with player 0.
    EXPECT_EQ(dto.players->winner, -1);
    EXPECT_EQ(dto.players->activePlayer, -1);
    ASSERT_TRUE(dto.history->moves);
    EXPECT_TRUE(dto.history->moves->empty());
    const auto& words = *dto.level->words;
    EXPECT_EQ(words[0].alt, std::nullopt) << "an alternative equal to the word";
    EXPECT_EQ(words[1].rls, std::nullopt) << "no shown letters";
    EXPECT_EQ(words[1].definition, std::nullopt);
    EXPECT_EQ(words[2].alt, std::optional<std::string>("tòp"));

    const std::string json = Json::DefaultSettings::ToJson(dto);
    // A game without moves writes an empty list and not null.
    EXPECT_NE(json.find(R"("history":{"moves":[]})"), std::string::npos);
    auto restored = WordPuzzleGameSerializationExtensions::CreateGame(
        Json::DefaultSettings::FromJson<WordPuzzleGameDto>(json), *plugins, *TriggerSerializer::Default());
    EXPECT_EQ(restored->CreateTime(), UtcTime{std::chrono::seconds{1'700'000'000}}) << "fractions are dropped";
    EXPECT_EQ(restored->StartTime(), WordPuzzleGame::MinDate());
    EXPECT_EQ(restored->State(), WordPuzzleGameStatus::Created);
    EXPECT_TRUE(restored->History().empty());
}

TEST(SavedGame, TheEngineTriggerSerializerKeepsOnlyIdsAndUnknownIdsComeBackPlain) {
    auto played = MakePlayedGame();
    auto plugins = TestPluginSerializer();
    // Uses the engine's trigger serializer in place of the Tillora one that Save uses, and hands
    // the state object straight to CreateGame without going through JSON text.
    const auto dto = WordPuzzleGameSerializationExtensions::GetSerializableState(*played.game, *plugins,
                                                                                 *TriggerSerializer::Default());
    for (const auto& move : *dto.history->moves) {
        EXPECT_EQ(move.input->trigger->triggerData, std::nullopt);
    }
    auto restored = WordPuzzleGameSerializationExtensions::CreateGame(dto, *plugins, *TriggerSerializer::Default());
    const auto& fireworks = *restored->History()[3]->Input().Trigger();
    // On a reference to a polymorphic object, typeid gives the exact runtime type. A dynamic_cast
    // would also accept a subclass and so could not show that the plain engine trigger came back.
    EXPECT_EQ(typeid(fireworks), typeid(WordPuzzlePlayFireworksTrigger));
    const auto& beetle = *restored->History().back()->Input().Trigger();
    EXPECT_EQ(typeid(beetle), typeid(WordPuzzleInputTrigger));
    // The type is lost but the id is kept, so the move can still be told apart as a beetle.
    EXPECT_EQ(beetle.Id(), "Beetle");
}

// The golden save with one change made to its JSON tree.
std::string Corrupted(const std::function<void(JsonValue&)>& change) {
    // Parses the file anew on each call, so the change made for one case cannot leak into the
    // next.
    auto json = Json::JsonText::Parse(ReadFile(GoldenPath()));
    change(json);
    return Json::JsonText::Write(json);
}

// Turns the outcome into text: the message if the restore throws TError or a subclass of it, the
// message after "wrong kind: " for another standard exception, and "restored" if nothing is
// thrown. The last two match no expected start in the case table, so a wrong exception type fails
// even when its message is right.
template <class TError> std::string RestoreError(const std::string& json) {
    auto plugins = TestPluginSerializer();
    try {
        Restore(json, *plugins);
    } catch (const TError& error) {
        return error.what();
    } catch (const std::exception& error) {
        return std::string("wrong kind: ") + error.what();
    }
    return "restored";
}

TEST(SavedGame, CorruptSavesAreRefusedWithTheirTexts) {
    const std::string golden = ReadFile(GoldenPath());
    using Check = std::function<std::string()>;
    // `error` is a function, so building the table restores nothing; the loop at the end runs the
    // cases one by one.
    struct Case {
        const char* name;
        Check error;
        std::string expected; // the start of the error text
    };
    const std::vector<Case> cases = {
        {"truncated", [&] { return RestoreError<FormatException>(golden.substr(0, golden.size() / 2)); },
         "Invalid JSON: "},
        {"wrong type",
         [&] { return RestoreError<FormatException>(Corrupted([](JsonValue& j) { j["turnId"] = "3"; })); },
         "Unable to read JSON member 'turnId': expected a 32-bit integer but found string."},
        {"wrong nested type",
         [&] { return RestoreError<FormatException>(Corrupted([](JsonValue& j) { j["players"]["players"] = 1; })); },
         "Unable to read JSON member 'players.players'"},
        {"no level",
         [&] { return RestoreError<InvalidDataException>(Corrupted([](JsonValue& j) { j["level"] = nullptr; })); },
         "Unable to restore the game. The saved game has no level."},
        {"unknown culture",
         [&] {
             return RestoreError<ArgumentException>(Corrupted([](JsonValue& j) { j["level"]["culture"] = "xx-QQ"; }));
         },
         "Culture is not supported. `xx-QQ` is an invalid culture identifier."},
        {"huge board",
         [&] {
             // The size is refused by the limit of 64 columns, before the words matter.
             return RestoreError<ArgumentOutOfRangeException>(
                 Corrupted([](JsonValue& j) { j["level"]["gridCx"] = 100000; }));
         },
         "The saved level asks for 100000 columns; at most 64 are allowed."},
        {"refused word",
         [&] { return RestoreError<Exception>(Corrupted([](JsonValue& j) { j["level"]["words"][2]["x"] = 0; })); },
         "Unable to restore level. The adding of the word `top` is not success Conflict"},
        {"word without axis",
         [&] { return RestoreError<Exception>(Corrupted([](JsonValue& j) { j["level"]["words"][0].erase("axis"); })); },
         "Unable to restore level. The adding of the word `cat` is not success InvalidAxis"},
        {"off-grid player cell",
         [&] {
             // The board has 5 columns, so x may run from 0 to 4.
             return RestoreError<ArgumentOutOfRangeException>(
                 Corrupted([](JsonValue& j) { j["players"]["players"][0]["cells"][0]["x"] = 9; }));
         },
         "The column 9 is off the board of 5 columns."},
        {"off-grid revealed cell",
         [&] {
             // The first cell that cat reveals is (1, 0), as its c was shown already, so y = -1
             // gives (1, -1). The text counts moves from 1, so moves[0] is move 1.
             return RestoreError<InvalidOperationException>(
                 Corrupted([](JsonValue& j) { j["history"]["moves"][0]["result"]["cellsRevealed"][0]["y"] = -1; }));
         },
         "Unable to get cell at (1, -1) of the move 1."},
        {"off-grid played cell",
         [&] {
             // 5 is the first column past the edge. The expected text stops before the row, which
             // depends on the cell the fireworks drew.
             return RestoreError<InvalidOperationException>(
                 Corrupted([](JsonValue& j) { j["history"]["moves"][3]["input"]["cells"][0]["x"] = 5; }));
         },
         "The input of the move 4 plays the cell (5, "},
        {"history word index past the end",
         [&] {
             // Five words have the indexes 0 to 4, so 5 is the first one outside.
             return RestoreError<InvalidDataException>(
                 Corrupted([](JsonValue& j) { j["history"]["moves"][0]["result"]["wordsRevealed"][0] = 5; }));
         },
         "Unable to restore the game. The member history.moves[0].result.wordsRevealed[0] names the index 5, "
         "outside the 5 words of the saved level."},
        {"history extra word index below -1",
         [&] {
             return RestoreError<InvalidDataException>(
                 Corrupted([](JsonValue& j) { j["history"]["moves"][1]["result"]["extraWordIndex"] = -2; }));
         },
         "Unable to restore the game. The member history.moves[1].result.extraWordIndex names the index -2"},
        {"player word index past the end",
         [&] {
             // The level has two extra words, act 0 and opt 1, so 2 is already outside even though
             // it would be a valid index of a board word.
             return RestoreError<InvalidDataException>(
                 Corrupted([](JsonValue& j) { j["players"]["players"][0]["extraWords"][0] = 2; }));
         },
         "Unable to restore the game. The member players.players[0].extraWords[0] names the index 2, outside "
         "the 2 extra words of the saved level."},
        {"unknown input type",
         [&] {
             return RestoreError<ArgumentOutOfRangeException>(
                 Corrupted([](JsonValue& j) { j["history"]["moves"][2]["input"]["inputType"] = 9; }));
         },
         "The input type 9 of history.moves[2] is not one of 1 to 4."},
        {"move without time",
         [&] {
             // 0 means an unset time. That is accepted for a game that has not started, but a move
             // in the history must have its time.
             return RestoreError<InvalidDataException>(
                 Corrupted([](JsonValue& j) { j["history"]["moves"][0]["timestamp"] = 0; }));
         },
         "Unable to restore the game. The time history.moves[0].timestamp is not set."},
        {"no create time",
         [&] { return RestoreError<InvalidDataException>(Corrupted([](JsonValue& j) { j["createTime"] = 0; })); },
         "Unable to restore the game. The time createTime is not set."},
        {"unknown plugin",
         [&] {
             // Entry 1 is the counter, because MakePlayedGame adds the SyncModel plugin first.
             return RestoreError<NotSupportedException>(
                 Corrupted([](JsonValue& j) { j["plugins"]["plugins"][1]["id"] = "Gone"; }));
         },
         "The serializer is not implemented for a plugin Gone"},
        {"unreadable plugin state",
         [&] {
             // A plugin state is JSON kept inside a string, so the outer text still parses and the
             // error comes from reading the inner one.
             return RestoreError<FormatException>(
                 Corrupted([](JsonValue& j) { j["plugins"]["plugins"][1]["state"] = "{\"moves\":"; }));
         },
         "Invalid JSON: "},
        {"active player not saved",
         [&] {
             // One player is saved, at index 0, so 1 points past the end; -1 would mean that
             // nobody is active.
             return RestoreError<InvalidDataException>(
                 Corrupted([](JsonValue& j) { j["players"]["activePlayer"] = 1; }));
         },
         "Unable to restore the game. The active player 1 is not one of the 1 saved players."},
        {"game status None",
         [&] { return RestoreError<ArgumentException>(Corrupted([](JsonValue& j) { j["state"] = 0; })); },
         "The value 0 is not a status a game can have."},
    };
    for (const auto& c : cases) {
        const std::string error = c.error();
        // rfind with position 0 looks for a match at the very start, so the result is 0 exactly
        // when the error begins with the expected text. EXPECT_EQ lets the remaining cases run
        // after a failure.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.name << ": " << error;
    }
}

TEST(SavedGame, ExtremeSavedScoresAndStreaksStopAtTheLargestValue) {
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    const std::string json = Corrupted([&](JsonValue& j) {
        j["level"]["words"][2]["score"] = max; // top, not found yet
        j["players"]["players"][0]["score"] = max;
        j["players"]["players"][0]["streak"] = max;
    });
    auto plugins = TestPluginSerializer();
    auto game = Restore(json, *plugins);
    // Playing top adds to a score and a streak that already stand at 2,147,483,647, where plain
    // signed addition would overflow. The status shows that the word was accepted, so the
    // unchanged numbers are due to the cap and not to a refused move.
    EXPECT_EQ(game->PlayWord("top").Status(), Status::CellsRevealed);
    EXPECT_EQ(game->Master().Score(), max);
    EXPECT_EQ(game->Master().Streak(), max);
}

} // namespace
} // namespace Corvella::WordPuzzle::Serialization::Testing
