#pragma once

// Fakes of the services the level plugins use, a service registry holding them, and a small level made from a
// level record: "cat" across the top row and "top" down from its t, with the extra words "act" and "opt".

#include "player/state/PlayerTestSupport.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "puzzle/engine/SaturatingArithmetic.h"
#include "puzzle/plugins/FeatureServices.h"
#include "puzzle/plugins/IWordGameSaves.h"
#include "puzzle/plugins/LiveOpsServices.h"
#include "puzzle/plugins/TilloraPluginSerializer.h"
#include "puzzle/plugins/TournamentServices.h"
#include "puzzle/serialization/CrossWordLevelDataExtensions.h"
#include "puzzle/serialization/TilloraTriggerSerializer.h"
#include "puzzle/serialization/WordPuzzleChunkLevelDto.h"
#include "puzzle/serialization/WordPuzzleGameSerializationExtensions.h"

#include "framework/core/Clock.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Random.h"
#include "framework/globalization/Culture.h"
#include "framework/json/DefaultSettingsJson.h"
#include "framework/json/FieldBasedJson.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "framework/states/ServiceProvider.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

// A transaction as the feature framework keeps it: items counted while open, applied at commit.
class FakeTransaction final : public IFeatureTransaction {
public:
    enum class Status { Open, Committed, RolledBack };
    void Commit() override {
        if (status == Status::RolledBack) {
            throw InvalidOperationException("The transaction was rolled back.");
        }
        status = Status::Committed;
    }
    void Rollback() override {
        if (status == Status::Committed) {
            throw InvalidOperationException("The transaction was committed.");
        }
        status = Status::RolledBack;
    }
    Status status = Status::Open;
    std::int32_t items = 0;
};

class FakeTransactionManager final : public IFeatureTransactionManager {
public:
    std::shared_ptr<IFeatureTransaction> BeginTransaction(const std::string& tag,
                                                          std::shared_ptr<const Funnel> funnel) override {
        if (tag.empty()) {
            throw ArgumentException("The tag is empty.", "tag");
        }
        if (!funnel) {
            throw ArgumentNullException("funnel");
        }
        if (auto open = Open(tag)) {
            return open;
        }
        auto transaction = std::make_shared<FakeTransaction>();
        opened.emplace_back(tag, transaction);
        return transaction;
    }
    std::int32_t GetTransactionItems(const std::string& tag) const override {
        const auto open = Open(tag);
        return open ? open->items : 0;
    }
    std::shared_ptr<FakeTransaction> Open(const std::string& tag) const {
        for (const auto& [openTag, transaction] : opened) {
            if (openTag == tag && transaction->status == FakeTransaction::Status::Open) {
                return transaction;
            }
        }
        return nullptr;
    }
    std::vector<std::pair<std::string, std::shared_ptr<FakeTransaction>>> opened;
};

class FakeTournament final : public ITournament {
public:
    bool IsActive() const override { return active; }
    IFeatureTransactionManager& Transactions() override { return transactions; }
    void AddScore(const std::string& tag, std::int32_t count, std::shared_ptr<const Funnel>) override {
        if (auto open = transactions.Open(tag)) {
            open->items = WordPuzzle::SaturatingArithmetic::Add(open->items, count);
        }
    }
    // Trophies that reached the tournament: those of committed transactions.
    std::int32_t CommittedScore() const {
        std::int32_t score = 0;
        for (const auto& entry : transactions.opened) {
            if (entry.second->status == FakeTransaction::Status::Committed) {
                score = WordPuzzle::SaturatingArithmetic::Add(score, entry.second->items);
            }
        }
        return score;
    }
    bool active = true;
    FakeTransactionManager transactions;
};

class FakeCampaign final : public IFeatureCampaign {
public:
    std::int32_t GetDataInt(std::string_view key, std::int32_t defaultValue) const override {
        const auto it = data.find(std::string(key));
        return it != data.end() ? it->second : defaultValue;
    }
    std::map<std::string, std::int32_t> data;
};

class FakeTournamentsFeature final : public ITournamentsFeature, public ITeamsTournamentsFeature {
public:
    explicit FakeTournamentsFeature(std::shared_ptr<Logging::ILogger> featureLogger = nullptr)
        : logger(std::move(featureLogger)) {}
    bool TryGetTournament(std::shared_ptr<ITournament>& result) const override {
        result = tournament;
        return tournament != nullptr;
    }
    bool TryGetCampaign(std::shared_ptr<IFeatureCampaign>& result) const override {
        result = campaign;
        return campaign != nullptr;
    }
    bool IsPaused() const override { return paused; }
    std::shared_ptr<Logging::ILogger> Logger() const override { return logger; }

    std::shared_ptr<FakeTournament> tournament;
    std::shared_ptr<FakeCampaign> campaign;
    bool paused = false;
    std::shared_ptr<Logging::ILogger> logger;
};

// The team feature differs from the solo one only in its interface.
class FakeTeamsFeature final : public ITeamsTournamentsFeature {
public:
    bool TryGetTournament(std::shared_ptr<ITournament>& result) const override {
        result = tournament;
        return tournament != nullptr;
    }
    bool TryGetCampaign(std::shared_ptr<IFeatureCampaign>& result) const override {
        result = campaign;
        return campaign != nullptr;
    }
    bool IsPaused() const override { return paused; }
    std::shared_ptr<FakeTournament> tournament;
    std::shared_ptr<FakeCampaign> campaign;
    bool paused = false;
};

class FakeNetwork final : public INetworkReachability {
public:
    bool IsInternetReachable() const override { return reachable; }
    bool reachable = true;
};

// Records every call of the bonus-words campaign as a line.
class FakeBonusWords final : public IBonusWordsFeature, public IBonusWordsCampaign {
public:
    bool TryGetCampaign(std::shared_ptr<IBonusWordsCampaign>& result) const override {
        if (!running) {
            result.reset();
            return false;
        }
        result = std::shared_ptr<IBonusWordsCampaign>(std::shared_ptr<void>(), const_cast<FakeBonusWords*>(this));
        return true;
    }
    std::shared_ptr<const Funnel> CreateFunnel(const std::string& source, const std::string& trigger) const override {
        return Funnel::CreateExplicit("bonus", source, trigger, "BonusWords");
    }
    void ResetBonusWords(const std::vector<std::string>& words) override {
        std::string line = "reset:";
        for (const auto& word : words) {
            line += " " + word;
        }
        calls.push_back(line);
    }
    void AddBonusWord(const std::string& word, std::shared_ptr<const Funnel> funnel) override {
        calls.push_back("add " + word + " " + *funnel->Source() + "/" + *funnel->Trigger());
    }
    void BonusWordFailed(const std::string& word, bool alreadyFound, std::shared_ptr<const Funnel> funnel) override {
        calls.push_back("failed " + word + (alreadyFound ? " already" : " new") + " " + *funnel->Source() + "/" +
                        *funnel->Trigger());
    }
    void ClearFoundBonusWords() override { calls.push_back("clear"); }

    bool running = true;
    std::vector<std::string> calls;
};

class FakeSeasonalQuest final : public ISeasonalQuestFeature {
public:
    bool TryGetCollectedItemsCount(std::int32_t& count) const override {
        count = collected.value_or(0);
        return collected.has_value();
    }
    std::optional<std::int32_t> collected;
};

class FakeVip final : public IVipBenefitsFeature {
public:
    bool HasActiveVipSubscription() const override { return active; }
    bool active = false;
};

class FakeTiles final : public ITileFeature {
public:
    bool IsInitializedAndEnabled() const override { return enabled; }
    std::int32_t SelectedTileId() const override { return tileId; }
    bool enabled = false;
    std::int32_t tileId = 0;
};

class FakeBoosters final : public IPreGameBoosterController {
public:
    bool IsPreGameBoosterActivated(SkuId sku) const override {
        for (const auto chosenSku : chosen) {
            if (chosenSku == sku) {
                return true;
            }
        }
        return false;
    }
    std::vector<SkuId> chosen;
};

class FakeSwitch final : public IVistaraSwitchController {
public:
    std::optional<std::string> SeasonalRoomFarmType() const override { return farmType; }
    std::optional<std::string> farmType;
};

// Keeps the saved games as JSON text, the way the word-game feature stores them.
class FakeSaves final : public IWordGameSaves {
public:
    void SaveState(LevelType levelType, WordPuzzle::WordPuzzleGame& game) override {
        auto dto = WordPuzzle::Serialization::WordPuzzleGameSerializationExtensions::GetSerializableState(
            game, *serializer, *TilloraTriggerSerializer::Instance());
        saves[levelType] = Json::DefaultSettings::ToJson(dto);
        history.push_back(saves[levelType]);
    }
    void DeleteSave(LevelType levelType) override {
        saves.erase(levelType);
        history.push_back("deleted");
    }
    std::shared_ptr<WordPuzzle::Serialization::IPluginSerializer> serializer;
    std::map<LevelType, std::string> saves;
    // Every save text, and "deleted" for each deletion, in order.
    std::vector<std::string> history;
};

// Every service of the plugins, registered under its interface, and the plugin serializer over them.
struct PluginServices : ITilloraPluginContext, std::enable_shared_from_this<PluginServices> {
    PluginServices() {
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Trace, clock);
        loggerFactory = factory;
        logs = recorder;
        logger = loggerFactory->CreateLogger("WordGame");
        tournaments = std::make_shared<FakeTournamentsFeature>(loggerFactory->CreateLogger("Tournaments"));
        registry.Add<Analytics::IAnalyticsProvider>(analytics)
            .Add<IPlayer>(player)
            .Add<IVipBenefitsFeature>(vip)
            .Add<ITournamentsFeature>(tournaments)
            .Add<ITeamsTournamentsFeature>(teams)
            .Add<ISeasonalQuestFeature>(seasonalQuest)
            .Add<ITileFeature>(tiles)
            .Add<IBonusWordsFeature>(bonusWords)
            .Add<INetworkReachability>(network);
    }

    States::IServiceProvider& ServiceProvider() override { return registry; }
    std::shared_ptr<IPlayerInventory> PlayerInventory() override {
        return std::shared_ptr<IPlayerInventory>(player, &player->Inventory());
    }
    std::shared_ptr<IWordGameSaves> WordGameFeature() override {
        return wordGameFeature ? wordGameFeature : std::static_pointer_cast<IWordGameSaves>(saves);
    }
    std::shared_ptr<IPreGameBoosterController> PreGameBoosterController() override { return boosters; }
    std::shared_ptr<IVistaraSwitchController> SwitchController() override { return switchController; }
    std::shared_ptr<Logging::ILogger> WordGameLogger() override { return logger; }

    // The plugin serializer over these services; the saves store writes with it.
    std::shared_ptr<TilloraPluginSerializer> Serializer() {
        if (!serializer) {
            serializer = std::make_shared<TilloraPluginSerializer>(shared_from_this());
            saves->serializer = serializer;
        }
        return serializer;
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<Logging::ILoggerFactory> loggerFactory;
    std::shared_ptr<Logging::RecordingLoggerTarget> logs;
    std::shared_ptr<Logging::ILogger> logger;
    std::shared_ptr<Analytics::RecordingAnalyticsProvider> analytics =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
    // The real player record over the services' clock.
    std::shared_ptr<Player2> player = MakeTestPlayer(clock);
    std::shared_ptr<FakeVip> vip = std::make_shared<FakeVip>();
    std::shared_ptr<FakeTournamentsFeature> tournaments;
    std::shared_ptr<FakeTeamsFeature> teams = std::make_shared<FakeTeamsFeature>();
    std::shared_ptr<FakeSeasonalQuest> seasonalQuest = std::make_shared<FakeSeasonalQuest>();
    std::shared_ptr<FakeTiles> tiles = std::make_shared<FakeTiles>();
    std::shared_ptr<FakeBonusWords> bonusWords = std::make_shared<FakeBonusWords>();
    std::shared_ptr<FakeNetwork> network = std::make_shared<FakeNetwork>();
    std::shared_ptr<FakeBoosters> boosters = std::make_shared<FakeBoosters>();
    std::shared_ptr<FakeSwitch> switchController = std::make_shared<FakeSwitch>();
    std::shared_ptr<FakeSaves> saves = std::make_shared<FakeSaves>();
    // The store restored save plugins write to; the fake store when not set.
    std::shared_ptr<IWordGameSaves> wordGameFeature;
    std::shared_ptr<TilloraPluginSerializer> serializer;
    States::ServiceRegistry registry;
};

inline WordPuzzle::Serialization::WordPuzzleChunkLevelDto CatTopRecord(std::int32_t moves = 20) {
    return Json::FieldBased::FromJson<WordPuzzle::Serialization::WordPuzzleChunkLevelDto>(
        R"({"id":"lvl-7","letters":"catop","rows":3,"cols":3,"mov":)" + std::to_string(moves) +
        R"(,"dws":["act","opt"],"ws":[{"w":"cat","v":false,"row":0,"col":0},{"w":"top","v":true,"row":0,"col":2}]})");
}

inline std::shared_ptr<const WordPuzzle::WordPuzzleLevel> CatTopLevel(std::int32_t moves = 20) {
    return WordPuzzle::Serialization::CrossWordLevelDataExtensions::BuildLevel(CatTopRecord(moves),
                                                                               Globalization::Culture::Get("en"));
}

} // namespace Corvella::Tillora::Testing

#include "puzzle/plugins/WordGameAnalyticsPlugin.h"
#include "puzzle/plugins/WordGameLevelPlugins.h"
#include "puzzle/plugins/WordLevelRulesV2.h"
#include "puzzle/plugins/WordPuzzleBonusWordsPlugin.h"
#include "puzzle/plugins/WordPuzzleGameSavePlugin.h"
#include "puzzle/plugins/WordPuzzleLetterWheelPlugin.h"
#include "puzzle/plugins/WordPuzzleLevelConfigPlugin.h"
#include "puzzle/plugins/WordPuzzleTournamentsPlugin.h"

namespace Corvella::Tillora::Testing {

inline WordLevelRulesV2 Rules(std::int32_t id = 7) {
    WordLevelRulesV2 rules;
    rules.id = id;
    rules.custom = "l7";
    rules.d = 2;
    rules.c = 10;
    rules.s = 1;
    rules.cmlpmt = 50;
    return rules;
}

// The factories of the plugins this library has, for a new level of the cat/top record.
inline WordGameLevelPlugins::Factories LevelPluginFactories(PluginServices& services,
                                                            GameMode gameMode = GameMode::Word,
                                                            LevelType levelType = LevelType::Main) {
    return {
        {WordGameAnalyticsPlugin::PluginId,
         [&services, gameMode] {
             return std::make_shared<WordGameAnalyticsPlugin>(services.ServiceProvider(), services.boosters,
                                                              services.switchController, services.logger, gameMode);
         }},
        {WordPuzzleLevelConfigPlugin::PluginId,
         [&services, levelType] {
             return std::make_shared<WordPuzzleLevelConfigPlugin>(
                 services.PlayerInventory(),
                 WordPuzzleLevelConfigPluginExtensions::ToConfigPluginState(Rules(), levelType));
         }},
        {WordPuzzleLetterWheelPlugin::PluginId,
         [] {
             return std::make_shared<WordPuzzleLetterWheelPlugin>(
                 WordPuzzleLetterWheelPluginExtensions::ToLetterWheelPluginState(CatTopRecord()));
         }},
        {WordPuzzleBonusWordsPlugin::PluginId,
         [&services] { return std::make_shared<WordPuzzleBonusWordsPlugin>(services.ServiceProvider()); }},
        {WordPuzzleTournamentsPlugin::PluginId,
         [&services] {
             return std::make_shared<WordPuzzleTournamentsPlugin>(services.ServiceProvider(), std::nullopt);
         }},
        {WordPuzzleGameSavePlugin::PluginId,
         [&services] {
             services.Serializer();
             return std::make_shared<WordPuzzleGameSavePlugin>(services.saves, std::nullopt);
         }},
    };
}

// The plugins of a new main level of the cat/top record, in level order (the ones this library has).
inline std::vector<WordPuzzle::PluginPtr> NewLevelPlugins(PluginServices& services, bool withSave = true,
                                                          GameMode gameMode = GameMode::Word,
                                                          LevelType levelType = LevelType::Main) {
    WordGameLevelPlugins::Conditions conditions;
    conditions.UsesSaves = withSave;
    return WordGameLevelPlugins::CreateNewLevelPlugins(conditions, LevelPluginFactories(services, gameMode, levelType));
}

inline std::shared_ptr<WordPuzzle::WordPuzzleGame>
NewGame(PluginServices& services, std::vector<WordPuzzle::PluginPtr> plugins, std::int32_t moves = 20) {
    return WordPuzzle::WordPuzzleGame::Create(CatTopLevel(moves), std::move(plugins), "game-1",
                                              std::make_shared<SeededRandom>(3), services.clock);
}

inline std::vector<std::string> PluginIds(const WordPuzzle::WordPuzzleGame& game) {
    std::vector<std::string> ids;
    for (const auto& plugin : game.Plugins()) {
        ids.push_back(plugin->Id());
    }
    return ids;
}

} // namespace Corvella::Tillora::Testing
