// Seeds of the puzzle readers: level records written by the level generator's record writer, chunk
// archives and parameters as the chunk packer writes them, and saved games written by the game's own
// save writer after real play.

#include "tools/fuzzseeds/Seeds.h"

#include "fuzz/saved_game/SavedGamePlugins.h"
#include "tools/chunkpack/ChunkArchiveWriter.h"
#include "tools/levelgen/LevelRecord.h"

#include "puzzle/levelbank/CacheFileNameEncoding.h"
#include "puzzle/levelbank/LevelsChunksParamsDto.h"
#include "puzzle/serialization/TilloraTriggerSerializer.h"
#include "puzzle/serialization/WordPuzzleGameSerializationExtensions.h"

#include "puzzle/engine/WordPuzzleGame.h"
#include "puzzle/engine/WordPuzzleGameFireworksExtensions.h"
#include "puzzle/engine/WordPuzzleGameHammerExtensions.h"
#include "puzzle/engine/WordPuzzleLevelBuilder.h"
#include "puzzle/engine/WordPuzzleTilloraTriggers.h"

#include "framework/core/Clock.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Random.h"
#include "framework/globalization/Culture.h"
#include "framework/json/DefaultSettingsJson.h"
#include "framework/platform/JsonObjectSerializer.h"

#include <chrono>
#include <string>
#include <vector>

namespace Corvella::Tools::FuzzSeeds {

namespace {

using LevelGen::LevelRecord;
using LevelGen::LevelWordRecord;

// cat across the top, top down from its t, dog apart; two extra words.
LevelRecord Crossing() {
    LevelRecord record;
    record.Id = "en_1";
    // These are the seven distinct letters of cat, top and dog, which also spell both extra words.
    record.Letters = "catopdg";
    // dog starts at row 2 in column 4 and ends at row 4, so five rows and five columns are the
    // least that hold it.
    record.Rows = 5;
    record.Cols = 5;
    record.Mov = 20;
    record.Dws = {"act", "opt"};
    // The two numbers are row then column: top at 0, 2 starts on the t of cat, which fills row 0
    // from column 0 to 2.
    record.Ws = {{"cat", false, 0, 0, std::vector<std::int32_t>{0}},
                 {"top", true, 0, 2, std::nullopt},
                 {"dog", true, 2, 4, std::nullopt}};
    return record;
}

// Two letters shown as one tile, and a moves limit that ends the game before the board is full.
LevelRecord PairedLetters() {
    LevelRecord record;
    record.Id = "en_2";
    record.Letters = "thing";
    record.PLetters = "th";
    // The pair is given as indexes into Letters: 0 is t and 1 is h, the same two letters as
    // PLetters.
    record.Pair1 = 0;
    record.Pair2 = 1;
    record.Rows = 3;
    record.Cols = 5;
    record.Mov = 1;
    record.Ws = {{"thing", false, 0, 0, std::nullopt}, {"tin", true, 0, 0, std::nullopt}};
    return record;
}

// Letters outside ASCII.
LevelRecord Accented() {
    LevelRecord record;
    record.Id = "fr_3";
    // Each é takes two bytes in UTF-8, so this string is five bytes but three letters, and Cols
    // below counts letters. The t that follows an escape is not a hex digit, so it ends the
    // escape.
    record.Letters = "\xC3\xA9t\xC3\xA9";
    record.Rows = 1;
    record.Cols = 3;
    record.Mov = 5;
    record.Ws = {{"\xC3\xA9t\xC3\xA9", false, 0, 0, std::vector<std::int32_t>{1}}};
    return record;
}

std::vector<LevelRecord> Records() {
    // Chunk numbers the records by their place in this list, while the other makers name them by
    // Id. Both the order and distinct Ids therefore matter.
    return {Crossing(), PairedLetters(), Accented()};
}

// A difficulty file for levels 1 to `count`, each naming its record.
std::string Difficulties(std::int32_t count) {
    std::string json = R"({"levelConfigs":[)";
    // The comma goes before each entry but the first. A count of 2 lists en_1.bytes and
    // en_2.bytes, and a count of 0 would leave an empty array.
    for (std::int32_t id = 1; id <= count; ++id) {
        json += (id == 1 ? "" : ",");
        json += R"({"id":)" + std::to_string(id) + R"(,"custom":"en_)" + std::to_string(id) + R"(.bytes","d":1})";
    }
    return json + "]}";
}

ChunkPack::ChunkContents Chunk() {
    ChunkPack::ChunkContents contents;
    contents.Meta = R"({"lang":"en","chunk":1})";
    contents.Entries.push_back({"difficulties_a.json", Difficulties(3)});
    // The second file starts with the UTF-8 byte order mark, so that a reader meets a difficulty
    // file both with and without one.
    contents.Entries.push_back({"difficulties_b.json", "\xEF\xBB\xBF" + Difficulties(2)});
    // LevelRecords is optional, so it has to be given a value before records can be pushed into
    // it.
    contents.LevelRecords.emplace();
    std::int32_t id = 1;
    for (const auto& record : Records()) {
        // The name comes from the running number and not from the record's Id: the third record,
        // fr_3, is stored as en_3.bytes. That way the names listed by Difficulties(3) match the
        // stored ones.
        contents.LevelRecords->push_back({"en_" + std::to_string(id++) + ".bytes", record.ToJson()});
    }
    return contents;
}

// The board of the saved-game tests: cat, cup, top, pup, dog and two extra words.
std::shared_ptr<const WordPuzzle::WordPuzzleLevel> SavedLevel() {
    using WordPuzzle::WordPuzzleAxis;
    // Positions here are column then row, the reverse of the level records above. cat, cup, top
    // and pup form a closed 3 by 3 ring sharing its corners, and dog stands apart in column 4, so
    // the board needs five columns.
    WordPuzzle::WordPuzzleLevelBuilder builder("lvl-7", 5, 4, 30, Globalization::Culture::Get("en"));
    builder.AddWord("cat", std::nullopt, std::string("a small feline"), 0, 0, WordPuzzleAxis::Horizontal,
                    std::vector<std::int32_t>{0}, 10);
    builder.AddWord("cup", std::nullopt, std::nullopt, 0, 0, WordPuzzleAxis::Vertical, std::nullopt, 20);
    // Starts at column 2, row 0, on the t of cat, and ends on the last p of pup. The accented text
    // goes with the plain word so that a saved game holds non-ASCII text too.
    builder.AddWord("top", std::string("t\xC3\xB2p"), std::nullopt, 2, 0, WordPuzzleAxis::Vertical, std::nullopt, 30);
    builder.AddWord("pup", std::nullopt, std::nullopt, 0, 2, WordPuzzleAxis::Horizontal, std::nullopt, 40);
    builder.AddWord("dog", std::nullopt, std::nullopt, 4, 0, WordPuzzleAxis::Vertical, std::vector<std::int32_t>{2},
                    50);
    builder.AddExtraWord("act", std::nullopt, 5);
    builder.AddExtraWord("opt", std::string("to choose"), 7);
    return builder.Build();
}

std::string Save(WordPuzzle::WordPuzzleGame& game, WordPuzzle::Serialization::IPluginSerializer& plugins) {
    // The state is taken from the game at the moment of the call, so one game can be saved
    // repeatedly as it moves on.
    return Json::DefaultSettings::ToJson(
        WordPuzzle::Serialization::WordPuzzleGameSerializationExtensions::GetSerializableState(
            game, plugins, *Tillora::TilloraTriggerSerializer::Instance()));
}

} // namespace

void LevelRecordSeeds(SeedWriter& seeds) {
    for (const auto& record : Records()) {
        // Gives en_1.json, en_2.json and fr_3.json. Two records with the same Id would make
        // SeedWriter::Add throw.
        seeds.Add(record.Id + ".json", record.ToJson());
    }
}

void ChunkArchiveSeeds(SeedWriter& seeds) {
    seeds.Add("chunk_1.zip", ChunkPack::ChunkArchiveWriter::BuildChunkArchive(Chunk()));
    auto withoutLevels = Chunk();
    // Leaves the optional without a value, which is not the same as an empty list. The difficulty
    // files stay in and still name level records that this archive does not hold.
    withoutLevels.LevelRecords.reset();
    seeds.Add("chunk_without_levels.zip", ChunkPack::ChunkArchiveWriter::BuildChunkArchive(withoutLevels));
    // The nested archive on its own, and a plain archive of one difficulty file.
    std::vector<ChunkPack::ZipEntry> scrambled;
    for (const auto& record : Records()) {
        // Scrambled here by hand, since these entries go straight to BuildZip. The names use the
        // record's own Id, so the third is fr_3.bytes and not en_3.bytes as in Chunk.
        scrambled.push_back({record.Id + ".bytes", ChunkPack::ChunkArchiveWriter::ScrambleRecord(record.ToJson())});
    }
    seeds.Add("custom.bytes", ChunkPack::ChunkArchiveWriter::BuildZip(scrambled));
    seeds.Add("difficulties.zip", ChunkPack::ChunkArchiveWriter::BuildZip({{"difficulties_c.json", Difficulties(10)}}));
}

void ChunkParamsSeeds(SeedWriter& seeds) {
    using LevelBank::Chunks::LevelsChunksParamsDto;
    const auto& serializer = JsonObjectSerializer::Instance();
    seeds.Add("object.json", serializer.Serialize(LevelsChunksParamsDto("en", 50, 300, 151)));
    // The same type as a list instead of a single object. Its last element holds the largest
    // signed 32-bit value and the one below it, where adding to the larger would overflow.
    seeds.Add("array.json", serializer.Serialize(std::vector<LevelsChunksParamsDto>{
                                LevelsChunksParamsDto("fr", 10, 100, 0), LevelsChunksParamsDto("default", 25, 75, 26),
                                LevelsChunksParamsDto("en", 7, 2147483647, 2147483646)}));
    seeds.Add("no_loop.json", serializer.Serialize(LevelsChunksParamsDto("default", 3, 10, 0)));
}

void SavedGameSeeds(SeedWriter& seeds) {
    const auto plugins = Fuzz::SavedGames::Plugins();
    // A clock moved by hand and a fixed random seed keep wall time and chance out of the saved
    // games. The one game below is saved at four stages, so the order of its steps shapes each
    // later seed.
    auto clock = std::make_shared<ManualClock>();
    auto game = WordPuzzle::WordPuzzleGame::Create(
        SavedLevel(),
        {std::make_shared<Fuzz::SavedGames::SyncPlugin>(), std::make_shared<Fuzz::SavedGames::CounterPlugin>()},
        "game-1", std::make_shared<SeededRandom>(3), clock);
    seeds.Add("created.json", Save(*game, *plugins));
    clock->Advance(std::chrono::seconds(1));
    game->Start(0);
    game->Master().SetUid("player-1");
    game->Master().SetName("Ann");
    seeds.Add("started.json", Save(*game, *plugins));
    // One word of the board, one extra word and one that is neither, each played a second after
    // the step before, so the save holds the three kinds of attempt.
    for (const char* word : {"cat", "opt", "xyz"}) {
        clock->Advance(std::chrono::seconds(1));
        game->PlayWord(word);
    }
    WordPuzzle::Extensions::Boosters::WordPuzzleGameFireworksExtensions::PlayFireworks(
        *game, std::make_shared<Tillora::WordPuzzlePreGameFireworksTrigger>());
    WordPuzzle::WordPuzzleCell* hidden = nullptr;
    // The result is not looked at, so the board must still have an unrevealed cell at this point.
    // cat covers 3 of the 11 letter cells.
    game->Grid().TryGetRandomUnrevealedCell(hidden);
    WordPuzzle::Extensions::Boosters::WordPuzzleGameHammerExtensions::PlayHammer(*game, hidden);
    // Picked afresh after the hammer, so that the choice is made from the cells still unrevealed
    // then.
    game->Grid().TryGetRandomUnrevealedCell(hidden);
    game->RevealCells({hidden}, std::make_shared<Tillora::WordPuzzleGameBeetleTrigger>());
    seeds.Add("played.json", Save(*game, *plugins));
    // With cat played above, these are the other four board words, so the last save comes after
    // all five.
    for (const char* word : {"cup", "top", "pup", "dog"}) {
        game->PlayWord(word);
    }
    seeds.Add("completed.json", Save(*game, *plugins));
}

void CacheFileNameSeeds(SeedWriter& seeds) {
    using LevelBank::FileCache::CacheFileNameEncoding;
    // An HTTP weak entity tag: its slash and quotes make it a poor file name as it stands. The
    // next seed is the same text after encoding.
    seeds.Add("tag", "W/\"5e1f-a0\"");
    seeds.Add("encoded_tag", CacheFileNameEncoding::EncodePart("W/\"5e1f-a0\""));
    seeds.Add("language", "zh-Hant-TW");
    // The dots are the content. The seed's own name has to be spelled out, because SeedWriter::Add
    // rejects names that start with a dot.
    seeds.Add("dot_dot", "..");
    seeds.Add("encoded_name", CacheFileNameEncoding::EncodePart("chunk_1.zip", true));
    seeds.Add("address", "https://cdn.example.test/banks/en/chunk_1.zip?v=3");
    seeds.Add("resource", "res://pack/level 1.json");
    seeds.Add("unicode", "videos/\xC3\xA9t\xC3\xA9 clip.mp4");
}

} // namespace Corvella::Tools::FuzzSeeds
