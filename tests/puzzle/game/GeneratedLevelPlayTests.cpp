// A level of a generated "en" pack, read through the word-game feature's level entry provider and played
// headless through the level plugins: started, quit half-way, restored from the feature's save, finished, and
// the save deleted.

#include "puzzle/plugins/PluginTestSupport.h"

#include "puzzle/game/GameTestSupport.h"
#include "puzzle/game/WordGameFeature.h"
#include "puzzle/levelbank/LevelBankChunkReader.h"
#include "puzzle/levelbank/LevelDiffConfig.h"
#include "puzzle/levelbank/LocalFileCache.h"
#include "puzzle/plugins/TilloraPuzzlePlugin.h"
#include "puzzle/plugins/WordPuzzleGameQueries.h"
#include "tools/chunkpack/ChunkPacker.h"
#include "tools/levelgen/LevelGenCommand.h"

#include "framework/core/TaskUtilities.h"
#include "framework/platform/JsonObjectSerializer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace Corvella::Tillora::Testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A scratch folder named after the process id and the running test, so test processes running side
// by side do not share one. It must be created inside a running test, because current_test_info()
// returns null elsewhere.
class TempDirectory {
public:
    TempDirectory()
        : path_(fs::temp_directory_path() / ("tillora_game_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        // Clears what an earlier process with the same id may have left behind, so the test starts
        // from an empty folder.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDirectory() {
        // The overload taking an error code does not throw when deletion fails; an exception
        // leaving a destructor would end the whole test program.
        std::error_code error;
        fs::remove_all(path_, error);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// The bank over one downloaded pack: reads go to the bank's chunk reader.
class PackLevelBank final : public LevelBank::ILevelBank {
public:
    // The level count comes from the caller and is not read from the pack, so it has to agree with
    // the number of levels generated.
    explicit PackLevelBank(std::shared_ptr<LevelBank::LevelBankChunkReader> reader, std::int32_t levelCount)
        : reader_(std::move(reader)), levelCount_(levelCount) {}
    Task<> ReadChunk(std::string language, std::int32_t level, ChunkReadOperation<void> readOperation,
                     CancellationToken cancellationToken) override {
        return reader_->ReadChunk(std::move(language), level, std::move(readOperation), std::move(cancellationToken));
    }
    // The pack is already on disk, so there is nothing to wait for.
    Task<> EnsureLevelIsUpToDate(std::string, std::int32_t, CancellationToken) override {
        return Task<>::CompletedTask();
    }
    bool HasDownloadedLevel(const std::string& language, std::int32_t level) override {
        // Levels count from 1: with five levels, 3 is present while 0 and 6 are not.
        return language == "en" && level >= 1 && level <= levelCount_;
    }
    bool IsNecessaryChunksLoaded(const std::string& language, std::int32_t level) override {
        return HasDownloadedLevel(language, level);
    }
    bool ChunksDownloadInProgress() const override { return false; }
    LevelBank::LevelBankDownloadProgress DownloadProgress() const override { return {}; }

private:
    std::shared_ptr<LevelBank::LevelBankChunkReader> reader_;
    std::int32_t levelCount_;
};

TEST(GeneratedLevelPlay, ALevelOfTheEnPackPlayedThroughThePlugins) {
    // Declared first so that it is destroyed last, after the local objects below that work with
    // files in the folder.
    TempDirectory root;
    const fs::path generated = root.Path() / "generated";
    std::ostringstream out;
    std::ostringstream err;
    // Needs the system word list at this path. Five levels at five per chunk give a single chunk,
    // which is why packing below must return 1, and the fixed seed keeps the choice of levels
    // repeatable for the same word list. A failure stops the test here and prints the generator's
    // error text.
    ASSERT_EQ(Tools::LevelGen::RunLevelGen({"--words", "/usr/share/dict/american-english", "--out", generated.string(),
                                            "--lang", "en", "--count", "5", "--per-chunk", "5", "--seed", "11"},
                                           fs::path(TILLORA_RESOURCES_DIR) / "levelgen", out, err),
              0)
        << err.str();
    const fs::path packed = root.Path() / "packed";
    ASSERT_EQ(Tools::ChunkPack::ChunkPacker::PackFolder(generated, packed), 1);

    auto services = std::make_shared<PluginServices>();
    auto cache = std::make_shared<LevelBank::FileCache::LocalFileCache>(services->logger, root.Path(), "MainLevelBank");
    LevelBank::Chunks::ChunkParamsProviderOptions paramsOptions;
    paramsOptions.Version = 1;
    // The serializer is a shared instance that nobody here owns, so the pointer around it gets a
    // deleter that does nothing.
    auto params = std::make_shared<LevelBank::Chunks::ChunkParamsProvider>(
        services->logger, paramsOptions, cache,
        std::shared_ptr<const IObjectSerializer>(&JsonObjectSerializer::Instance(), [](const IObjectSerializer*) {}));
    // Puts the packed files into the cache by hand, where a download would otherwise have placed
    // them. The key comes from the params provider itself, so its own lookup finds the file.
    cache->Add(params->GetParamsKey("en"), "p", packed / "params.json");
    cache->Add(LevelBank::FileCache::LocalFileCacheKey("chunk_1.zip", "en", 1), "c1", packed / "chunk_1.zip");
    LevelBank::LevelBankChunkReaderOptions readerOptions;
    readerOptions.Tag = "MainLevelBank";
    readerOptions.Version = 1;
    auto bank = std::make_shared<PackLevelBank>(
        std::make_shared<LevelBank::LevelBankChunkReader>(readerOptions, params, cache, nullptr, services->logger), 5);
    auto diffConfig = std::make_shared<LevelBank::DiffConfig::LevelDiffConfig>(
        [] { return std::optional<std::string>("A"); }, LevelBank::DiffConfig::LevelDiffConfig::ConfigurationValue{},
        LevelBank::DiffConfig::LevelDiffConfig::MainLevelsPrefix);
    WordGameFeature::Services featureServices;
    featureServices.Player = services->player;
    featureServices.Segments = std::make_shared<FakeSegments>();
    featureServices.LevelBank = bank;
    featureServices.LevelDiffConfig = diffConfig;
    featureServices.PluginSerializer = services->Serializer();
    featureServices.Logger = services->logger;
    // Nothing is written out: the saves stay in the feature's state, where the test reads them.
    featureServices.StoreState = [] {};
    featureServices.Random = std::make_shared<SeededRandom>(4);
    featureServices.Clock = services->clock;
    auto feature = std::make_shared<WordGameFeature>(featureServices);
    services->wordGameFeature = feature;
    // The one item is for segment 0, the segment FakeSegments gives the player by default. Saves
    // have to be in use after the fetch, because the quit and restore below depend on them.
    feature->Initialize(Json::FieldBased::FromJson<WordGameConfig>(R"({"items":[{"segment":0,"msl":1}]})"));
    feature->Fetch(std::nullopt);
    ASSERT_TRUE(feature->IsUsingSaves());
    auto& provider = feature->GetLevelEntryProvider();
    EXPECT_TRUE(provider.HaveLevelChunk(3));
    EXPECT_FALSE(provider.HaveLevelChunk(6));

    // The level's rules and record, and the new level's plugins made from them.
    const auto data = GetResult(provider.GetLevelDataAsync(3), 10s);
    EXPECT_EQ(data.levelConfig.id, 3);
    EXPECT_EQ(GetResult(provider.GetLevelDifficulty(3, {}), 10s), data.levelConfig.d);
    // Reads the feature's state anew at each call, so it shows the saves at that moment; a state
    // without a level list counts as no saves.
    const auto saves = [&feature] {
        return feature->GetFeatureState().levels.value_or(std::vector<WordGameFeatureLevelSave>{});
    };
    // The game shares the services' manual clock, so advancing that clock is what makes play time
    // pass. The id "generated-3" returns as game_funnel_id in the analytics checked at the end.
    auto game = WordPuzzle::WordPuzzleGame::Create(
        WordPuzzle::Serialization::CrossWordLevelDataExtensions::BuildLevel(data.levelDto,
                                                                            Globalization::Culture::Get("en")),
        {std::make_shared<WordGameAnalyticsPlugin>(services->ServiceProvider(), services->boosters,
                                                   services->switchController, services->logger, GameMode::Word),
         std::make_shared<WordPuzzleLevelConfigPlugin>(
             services->player->inventory,
             WordPuzzleLevelConfigPluginExtensions::ToConfigPluginState(data.levelConfig, LevelType::Main)),
         std::make_shared<WordPuzzleLetterWheelPlugin>(
             WordPuzzleLetterWheelPluginExtensions::ToLetterWheelPluginState(data.levelDto)),
         std::make_shared<WordPuzzleBonusWordsPlugin>(services->ServiceProvider()),
         std::make_shared<WordPuzzleTournamentsPlugin>(services->ServiceProvider(), std::nullopt),
         std::make_shared<WordPuzzleGameSavePlugin>(feature, std::nullopt)},
        "generated-3", std::make_shared<SeededRandom>(4), services->clock);
    EXPECT_EQ(PluginIds(*game), (std::vector<std::string>{"WordGameAnalytics", "Config", "Letters", "BonusWords",
                                                          "Tournaments", "Save"}));
    const auto words = game->Level().Words().ToVector();
    // At least two words are needed so that the level can still be unfinished after the first one
    // is played.
    ASSERT_GE(words.size(), 2u);

    // First word, then quit.
    game->Start(0);
    TilloraPuzzlePluginHooks::OnBoardSetup(*game, nullptr);
    // These seven seconds are the total_time=7 expected in the paused and resumed events.
    services->clock->Advance(7s);
    game->PlayWord(words[0]->WordStr());
    TilloraPuzzlePluginHooks::OnLevelQuit(*game, nullptr, game->Funnel());
    EXPECT_EQ(saves().size(), 1u);

    // Restored in the middle: the same board and counters.
    std::shared_ptr<WordPuzzle::WordPuzzleGame> restored;
    ASSERT_TRUE(feature->TryRestoreLevel(LevelType::Main, *services->Serializer(), restored));
    // The restored game is a separate object, so comparing it with the one that was quit shows
    // that the save carried the board, turns, streak and score across.
    EXPECT_EQ(restored->Grid().ToString(), game->Grid().ToString());
    EXPECT_EQ(restored->TurnId(), game->TurnId());
    EXPECT_EQ(restored->TurnsLeft(), game->TurnsLeft());
    EXPECT_EQ(restored->ActivePlayer()->Streak(), game->ActivePlayer()->Streak());
    EXPECT_EQ(restored->ActivePlayer()->Score(), game->ActivePlayer()->Score());
    EXPECT_EQ(WordPuzzleGameConfigExtensions::GetConfigId(*restored), 3);
    EXPECT_EQ(WordPuzzleGameSaveExtensions::GetSaveGeneration(*restored), 1);

    // Played to its end.
    TilloraPuzzlePluginHooks::OnBoardSetup(*restored, nullptr);
    services->clock->Advance(3s);
    std::vector<std::string> savesAfterMoves;
    for (auto& word : restored->Words()) {
        // Skips words already on the board: the one played before the quit, and any whose letters
        // were all shown by crossing words.
        if (!word.IsRevealed()) {
            restored->PlayWord(word.WordStr());
            const auto levels = saves();
            // Compares the turn inside the saved state with the game's turn straight after the
            // move. A save left from an earlier move gives "stale" and a missing one "none", so a
            // failure shows which move went wrong and how.
            savesAfterMoves.push_back(
                levels.empty() ? "none"
                : Json::DefaultSettings::FromJson<WordPuzzle::Serialization::WordPuzzleGameDto>(*levels[0].state)
                            .turnId == restored->TurnId()
                    ? "saved"
                    : "stale");
        }
    }
    ASSERT_TRUE(restored->IsCompleted());
    // The expected list takes its length from the actual one, since the number of moves depends on
    // the generated level.
    EXPECT_EQ(savesAfterMoves, std::vector<std::string>(savesAfterMoves.size(), "saved"));
    TilloraPuzzlePluginHooks::OnLevelComplete(*restored, nullptr, restored->Funnel());
    EXPECT_TRUE(saves().empty());

    // The analytics of the whole level, in order.
    const auto events = services->analytics->Events();
    std::vector<std::string> names;
    for (const auto& event : events) {
        // Found words are left out here because their number depends on the level; they are
        // counted separately below.
        if (event.Name != "word_found") {
            names.push_back(event.Name);
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"level_started", "level_paused", "level_resumed", "level_ended_a",
                                               "level_ended_b"}));
    std::size_t wordsFound = 0;
    for (const auto& event : events) {
        wordsFound += event.Name == "word_found" ? 1 : 0;
    }
    // Words found before the quit and after the restore add up to the level's words, so restoring
    // must not report the first word again.
    EXPECT_EQ(wordsFound, words.size());
    const auto texts = services->analytics->EventTexts();
    // The comma after the difficulty makes the match exact: without it, an expected 1 would also
    // accept 12.
    EXPECT_TRUE(texts[0].starts_with("level_started(level_config_id=3, level_id=" + data.levelDto.id.value() +
                                     ", level_df=" + std::to_string(data.levelConfig.d) + ","))
        << texts[0];
    // Index 1 is the word_found event of the first word, so the pause comes at index 2 and the
    // resume at 3.
    EXPECT_EQ(texts[2], "level_paused(game_funnel_id=generated-3, pause_num=1, total_time=7)");
    EXPECT_EQ(texts[3], "level_resumed(game_funnel_id=generated-3, pause_num=1, total_time=7)");
    // The last event but one is level_ended_a. Its total time is the 7 seconds before the quit
    // plus the 3 after the restore, so the saved time has to be carried over.
    EXPECT_NE(texts[texts.size() - 2].find("pause_num=1, total_time=10)"), std::string::npos)
        << texts[texts.size() - 2];
}

} // namespace
} // namespace Corvella::Tillora::Testing
