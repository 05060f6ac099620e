// The first level of the "en" pack the game ships, read through the word-game feature's level entry provider
// from a level bank that cannot reach its content server (every request is refused), so the level comes out
// of the shipped chunk; then played headless through the level plugins: started, quit half-way, restored from
// the feature's save, finished, and the save deleted.

#include "puzzle/plugins/PluginTestSupport.h"
#include "support/ScratchFolder.h"

#include "puzzle/game/GameTestSupport.h"
#include "puzzle/game/WordGameFeature.h"
#include "puzzle/levelbank/LevelBankBuilder.h"
#include "puzzle/levelbank/LevelBankImpl.h"
#include "puzzle/levelbank/LevelBankOptionsScriptableObject.h"
#include "puzzle/levelbank/LevelDiffConfig.h"
#include "puzzle/levelbank/StreamingAssetsFallbackChunkProvider.h"
#include "puzzle/plugins/TilloraPuzzlePlugin.h"
#include "puzzle/plugins/WordPuzzleGameQueries.h"

#include "backend/http/HttpClientFactory.h"
#include "backend/http/HttpMessageHandler.h"
#include "backend/http/HttpRequestException.h"

#include "framework/core/IDisposable.h"
#include "framework/core/TaskUtilities.h"
#include "framework/core/TimerQueue.h"
#include "framework/platform/JsonObjectSerializer.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace Corvella::Tillora::Testing {
namespace {

namespace fs = std::filesystem;
using TempDirectory = Corvella::Testing::ScratchFolder;
using namespace std::chrono_literals;

const fs::path ShippedDir = TILLORA_SHIPPED_DIR;

// The transport of a device without a connection: every request fails at once the way a refused connection
// does, and its address is kept.
class OfflineHandler final : public Http::HttpMessageHandler {
public:
    Task<Http::HttpResponsePtr> SendAsync(Http::HttpRequestPtr request, CancellationToken) override {
        {
            std::lock_guard lock(mutex_);
            requested_.push_back(request->RequestUri() ? request->RequestUri()->ToString() : std::string());
        }
        return Task<Http::HttpResponsePtr>::FromException(std::make_exception_ptr(Http::HttpRequestException(
            "Cannot connect to destination host",
            std::make_exception_ptr(
                Http::WebException("Cannot connect to destination host", Http::WebExceptionStatus::ConnectFailure)))));
    }
    std::vector<std::string> Requested() const {
        std::lock_guard lock(mutex_);
        return requested_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> requested_;
};

// Waits (bounded, real time) for work that finishes on the bank's worker threads.
bool WaitUntil(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds{10};
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds{1});
    }
    return true;
}

// An event's parameters by name, in their text form ("True"/"False" for flags).
std::map<std::string, std::string> Parameters(const Analytics::RecordedAnalyticsEvent& event) {
    std::map<std::string, std::string> parameters;
    for (const auto& parameter : event.Parameters) {
        parameters[parameter.Name()] = parameter.ToString();
    }
    return parameters;
}

TEST(ShippedLevelPlay, TheFirstShippedLevelPlayedOfflineThroughTheFeature) {
    TempDirectory root;
    auto services = std::make_shared<PluginServices>();

    // The bank as the game makes it: the settings asset describing the shipped "en" pack, the shipped-chunk
    // provider over the same folder, and a content server it cannot reach.
    LevelBank::LevelBankOptionsScriptableObject asset;
    const auto shippedEn = asset.DescribeShippedLanguage(ShippedDir, "en");
    ASSERT_GE(shippedEn.Params.LevelCount(), 1);
    asset.SetCache({shippedEn});
    const auto options = asset.ToOptions("https://content.test", root.Path());
    auto offline = std::make_shared<OfflineHandler>();
    Http::HttpClientFactory httpClients(services->loggerFactory, offline);
    auto retryTimers = std::make_shared<ManualTimerQueue>();
    auto bank = LevelBank::LevelBankBuilder::Create(
        options, *services->loggerFactory, httpClients,
        std::shared_ptr<const IObjectSerializer>(&JsonObjectSerializer::Instance(), [](const IObjectSerializer*) {}),
        std::make_shared<LevelBank::StreamingAssetsFallbackChunkProvider>(
            asset.Tag(), asset.StreamingAssetsFolderName(), ShippedDir.string()),
        retryTimers, services->clock);

    WordGameFeature::Services featureServices;
    featureServices.Player = services->player;
    featureServices.Segments = std::make_shared<FakeSegments>();
    featureServices.LevelBank = bank;
    featureServices.LevelDiffConfig = std::make_shared<LevelBank::DiffConfig::LevelDiffConfig>(
        [] { return std::optional<std::string>("A"); }, LevelBank::DiffConfig::LevelDiffConfig::ConfigurationValue{},
        LevelBank::DiffConfig::LevelDiffConfig::MainLevelsPrefix);
    featureServices.PluginSerializer = services->Serializer();
    featureServices.Logger = services->logger;
    featureServices.StoreState = [] {};
    featureServices.Random = std::make_shared<SeededRandom>(4);
    featureServices.Clock = services->clock;
    auto feature = std::make_shared<WordGameFeature>(featureServices);
    services->wordGameFeature = feature;
    services->player->SetLevel(0);
    feature->Initialize(Json::FieldBased::FromJson<WordGameConfig>(R"({"items":[{"segment":0,"msl":1}]})"));
    feature->Fetch(std::nullopt);
    ASSERT_TRUE(feature->IsUsingSaves());

    // The fetch asked the bank for level 1. Its first attempt tried the parameters, fell back to the shipped
    // ones, and then tried the level's chunk; the bank keeps retrying in the background.
    const std::vector<std::string> attempt{"https://content.test/Banks/v1/en/params.json",
                                           "https://content.test/Banks/v1/en/chunk_1.zip"};
    ASSERT_TRUE(WaitUntil([&] { return offline->Requested().size() == attempt.size(); }));
    EXPECT_EQ(offline->Requested(), attempt);
    EXPECT_TRUE(feature->IsLevelDownloading());
    // An update that joins the running job waits for the job, retries included; the level is there all the
    // same, shipped.
    auto joined = feature->UpdateLevels({});
    for (std::int32_t retry = 1; retry <= LevelBank::LevelBankImpl::RetryAttempts; ++retry) {
        ASSERT_TRUE(WaitUntil([&] { return retryTimers->PendingCount() == 1; })) << retry;
        EXPECT_FALSE(joined.IsCompleted()) << retry;
        const auto requested = offline->Requested().size();
        retryTimers->Advance(LevelBank::LevelBankImpl::RetryDelay);
        ASSERT_TRUE(WaitUntil([&] { return offline->Requested().size() > requested; })) << retry;
    }
    GetResult(joined, 10s);
    EXPECT_FALSE(feature->IsLevelDownloading());
    for (const auto& entry : services->logs->Entries()) {
        EXPECT_NE(entry.Message, "Unable to update levels.");
    }
    auto& provider = feature->GetLevelEntryProvider();
    EXPECT_TRUE(provider.HaveLevelChunk(1));
    EXPECT_TRUE(provider.HaveLevelChunk(shippedEn.Params.LevelCount()));

    // The level's rules and record, and the new level's plugins made from them.
    const auto data = GetResult(provider.GetLevelDataAsync(1), 10s);
    EXPECT_EQ(data.levelConfig.id, 1);
    ASSERT_TRUE(data.levelDto.id.has_value());
    EXPECT_EQ(GetResult(provider.GetLevelDifficulty(1, {}), 10s), data.levelConfig.d);
    const auto saves = [&feature] {
        return feature->GetFeatureState().levels.value_or(std::vector<WordGameFeatureLevelSave>{});
    };
    // The turn of the saved game, or -1 without one.
    const auto savedTurn = [&saves] {
        const auto levels = saves();
        if (levels.empty()) {
            return -1;
        }
        EXPECT_EQ(levels.size(), 1u);
        EXPECT_EQ(levels[0].levelType, LevelType::Main);
        return Json::DefaultSettings::FromJson<WordPuzzle::Serialization::WordPuzzleGameDto>(*levels[0].state).turnId;
    };
    // The plugins as the game makes them for a new level; the feature puts them in the level's order.
    WordGameLevelPlugins::NewLevel newLevel;
    newLevel.Mode = GameMode::Word;
    newLevel.Config = WordPuzzleLevelConfigPluginExtensions::ToConfigPluginState(data.levelConfig, LevelType::Main);
    newLevel.Letters = WordPuzzleLetterWheelPluginExtensions::ToLetterWheelPluginState(data.levelDto);
    const auto factories = WordGameLevelPlugins::CreateFactories(services, newLevel);
    auto game = WordPuzzle::WordPuzzleGame::Create(WordPuzzle::Serialization::CrossWordLevelDataExtensions::BuildLevel(
                                                       data.levelDto, Globalization::Culture::Get("en")),
                                                   feature->CreateNewLevelPlugins(false, false, factories), "shipped-1",
                                                   std::make_shared<SeededRandom>(4), services->clock);
    EXPECT_EQ(PluginIds(*game), (std::vector<std::string>{"WordGameAnalytics", "Config", "Letters", "BonusWords",
                                                          "Beetle", "InGameRewards", "Collections", "SeasonalQuest",
                                                          "BubbleGift", "Tournaments", "Save"}));
    const auto words = game->Level().Words().ToVector();
    ASSERT_GE(words.size(), 2u);

    // First word (saved), then quit.
    game->Start(0);
    TilloraPuzzlePluginHooks::OnBoardSetup(*game, nullptr);
    EXPECT_EQ(savedTurn(), -1);
    services->clock->Advance(7s);
    game->PlayWord(words[0]->WordStr());
    EXPECT_EQ(savedTurn(), game->TurnId());
    const auto movesLeftAfterFirstWord = game->TurnsLeft();
    TilloraPuzzlePluginHooks::OnLevelQuit(*game, nullptr, game->Funnel());
    EXPECT_EQ(savedTurn(), game->TurnId());

    // Restored in the middle: the same board and counters.
    std::shared_ptr<WordPuzzle::WordPuzzleGame> restored;
    ASSERT_TRUE(feature->TryRestoreLevel(LevelType::Main, *services->Serializer(), restored));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->Id(), "shipped-1");
    EXPECT_EQ(restored->Grid().ToString(), game->Grid().ToString());
    EXPECT_EQ(restored->TurnId(), game->TurnId());
    EXPECT_EQ(restored->TurnsLeft(), game->TurnsLeft());
    EXPECT_EQ(restored->ActivePlayer()->Streak(), game->ActivePlayer()->Streak());
    EXPECT_EQ(restored->ActivePlayer()->Score(), game->ActivePlayer()->Score());
    EXPECT_EQ(PluginIds(*restored), PluginIds(*game));
    EXPECT_EQ(WordPuzzleGameConfigExtensions::GetConfigId(*restored), 1);
    EXPECT_EQ(WordPuzzleGameSaveExtensions::GetSaveGeneration(*restored), 1);

    // Played to its end; every word is a saving move.
    TilloraPuzzlePluginHooks::OnBoardSetup(*restored, nullptr);
    services->clock->Advance(3s);
    std::vector<std::int32_t> turnsPlayed;
    std::vector<std::int32_t> turnsSaved;
    for (auto& word : restored->Words()) {
        if (!word.IsRevealed()) {
            restored->PlayWord(word.WordStr());
            turnsPlayed.push_back(restored->TurnId());
            turnsSaved.push_back(savedTurn());
        }
    }
    ASSERT_TRUE(restored->IsCompleted());
    EXPECT_FALSE(turnsPlayed.empty());
    EXPECT_EQ(turnsSaved, turnsPlayed);
    TilloraPuzzlePluginHooks::OnLevelComplete(*restored, nullptr, restored->Funnel());
    EXPECT_TRUE(saves().empty());
    EXPECT_FALSE(feature->HasSave(LevelType::Main));

    // The analytics of the whole level, in order.
    const auto events = services->analytics->Events();
    std::vector<std::string> names;
    std::vector<std::string> wordsFound;
    for (const auto& event : events) {
        if (event.Name == "word_found") {
            wordsFound.push_back(Parameters(event).at("word"));
        } else {
            names.push_back(event.Name);
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"level_started", "level_paused", "level_resumed", "level_ended_a",
                                               "level_ended_b"}));
    std::vector<std::string> boardWords;
    for (const auto* word : words) {
        boardWords.push_back(word->WordStr());
    }
    std::sort(boardWords.begin(), boardWords.end());
    std::vector<std::string> sortedWordsFound = wordsFound;
    std::sort(sortedWordsFound.begin(), sortedWordsFound.end());
    EXPECT_EQ(sortedWordsFound, boardWords);

    ASSERT_GE(events.size(), 2u);
    ASSERT_EQ(events[0].Name, "level_started");
    const auto started = Parameters(events[0]);
    EXPECT_EQ(started.at("level_config_id"), "1");
    EXPECT_EQ(started.at("level_id"), data.levelDto.id.value());
    EXPECT_EQ(started.at("level_df"), std::to_string(data.levelConfig.d));
    EXPECT_EQ(started.at("game_funnel_id"), "shipped-1");
    EXPECT_EQ(started.at("is_daily_challenge"), "False");
    ASSERT_EQ(events[1].Name, "word_found");
    const auto firstWord = Parameters(events[1]);
    EXPECT_EQ(firstWord.at("word"), words[0]->WordStr());
    EXPECT_EQ(firstWord.at("level_config_id"), "1");
    EXPECT_EQ(firstWord.at("level_id"), data.levelDto.id.value());
    EXPECT_EQ(firstWord.at("remaining_moves"), std::to_string(movesLeftAfterFirstWord));
    EXPECT_EQ(firstWord.at("wrong_moves"), "0");

    const auto texts = services->analytics->EventTexts();
    const auto textOf = [&texts, &events](const std::string& name) {
        for (std::size_t i = 0; i < events.size(); ++i) {
            if (events[i].Name == name) {
                return texts[i];
            }
        }
        return std::string("missing ") + name;
    };
    EXPECT_EQ(textOf("level_paused"), "level_paused(game_funnel_id=shipped-1, pause_num=1, total_time=7)");
    EXPECT_EQ(textOf("level_resumed"), "level_resumed(game_funnel_id=shipped-1, pause_num=1, total_time=7)");
    const auto ended = Parameters(events[events.size() - 2]);
    EXPECT_EQ(ended.at("event_ID"), "shipped-1");
    EXPECT_EQ(ended.at("level_config_id"), "1");
    EXPECT_EQ(ended.at("level_id"), data.levelDto.id.value());
    EXPECT_EQ(ended.at("moves_used"), std::to_string(restored->TurnId()));
    EXPECT_EQ(ended.at("pause_num"), "1");
    EXPECT_EQ(ended.at("total_time"), "10");
    const auto endedB = Parameters(events.back());
    EXPECT_EQ(endedB.at("event_ID"), "shipped-1");
    EXPECT_EQ(endedB.at("hammers_used"), "0");
    EXPECT_TRUE(endedB.at("extra_params").starts_with("mistakes:0;")) << endedB.at("extra_params");

    // Disposing the bank ends its retries.
    std::dynamic_pointer_cast<IDisposable>(bank)->Dispose();
    EXPECT_FALSE(feature->IsLevelDownloading());
}

} // namespace
} // namespace Corvella::Tillora::Testing
