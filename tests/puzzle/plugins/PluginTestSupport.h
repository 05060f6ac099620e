#pragma once

// Fakes of the services the level plugins use, a service registry holding them, and a small level made from a
// level record: "cat" across the top row and "top" down from its t, with the extra words "act" and "opt".
// The functions and the fakes' virtual functions are compiled once, in PluginTestSupport.cpp (the library
// test_puzzle_plugins_support, which every user of this header links); each fake declares its destructor here
// so that its vtable is emitted there and not in every file that makes one.

#include "player/state/PlayerTestSupport.h"

#include "ItemPluginFakes.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "puzzle/engine/SaturatingArithmetic.h"
#include "puzzle/plugins/FeatureServices.h"
#include "puzzle/plugins/HasItemComponent.h"
#include "puzzle/plugins/IWordGameSaves.h"
#include "puzzle/plugins/LiveOpsServices.h"
#include "puzzle/plugins/TilloraPluginSerializer.h"
#include "puzzle/plugins/TournamentServices.h"
#include "puzzle/serialization/CrossWordLevelDataExtensions.h"
#include "puzzle/serialization/TilloraTriggerSerializer.h"
#include "puzzle/serialization/WordPuzzleChunkLevelDto.h"
#include "puzzle/serialization/WordPuzzleGameSerializationExtensions.h"

#include "puzzle/engine/WordPuzzleGamePluginsExtensions.h"

#include "framework/app/StrongReferenceMessenger.h"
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
    ~FakeTransaction() override;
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
    ~FakeTransactionManager() override;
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
    ~FakeTournament() override;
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
    ~FakeCampaign() override;
    std::int32_t GetDataInt(std::string_view key, std::int32_t defaultValue) const override {
        const auto it = data.find(std::string(key));
        return it != data.end() ? it->second : defaultValue;
    }
    std::map<std::string, std::int32_t> data;
};

class FakeTournamentsFeature final : public ITournamentsFeature, public ITeamsTournamentsFeature {
public:
    ~FakeTournamentsFeature() override;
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
    ~FakeTeamsFeature() override;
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
    ~FakeNetwork() override;
    bool IsInternetReachable() const override { return reachable; }
    bool reachable = true;
};

// Records every call of the bonus-words campaign as a line.
class FakeBonusWords final : public IBonusWordsFeature, public IBonusWordsCampaign {
public:
    ~FakeBonusWords() override;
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
    const std::vector<std::string>& CollectedWords() const override { return collected; }
    std::shared_ptr<BonusWordsProgressBar> CurrentProgressBar() const override { return nullptr; }
    bool IsExpired() const override { return false; }
    bool IsInitializedAndEnabled() const override { return running; }

    bool running = true;
    std::vector<std::string> calls;
    std::vector<std::string> collected;
};

class FakeVip final : public IVipBenefitsFeature {
public:
    ~FakeVip() override;
    bool HasActiveVipSubscription() const override { return active; }
    bool active = false;
};

class FakeTiles final : public ITileFeature {
public:
    ~FakeTiles() override;
    bool IsInitializedAndEnabled() const override { return enabled; }
    std::int32_t SelectedTileId() const override { return tileId; }
    bool enabled = false;
    std::int32_t tileId = 0;
};

class FakeBoosters final : public IPreGameBoosterController {
public:
    ~FakeBoosters() override;
    bool IsPreGameBoosterActivated(SkuId sku) const override {
        for (const auto chosenSku : chosen) {
            if (chosenSku == sku) {
                return true;
            }
        }
        return false;
    }
    std::shared_ptr<IBeetleAssetHandle> BeetleAsset() const override { return beetleAsset; }
    std::vector<SkuId> chosen;
    std::shared_ptr<FakeBeetleAsset> beetleAsset = std::make_shared<FakeBeetleAsset>();
};

class FakeSwitch final : public IVistaraSwitchController {
public:
    ~FakeSwitch() override;
    std::string CurrentFarmType() const override { return farmType.value_or(std::string()); }
    std::optional<std::string> SeasonalRoomFarmType() const override { return farmType; }
    std::optional<std::int64_t> ActiveFarmShovelsNeed() const override { return std::nullopt; }
    std::optional<std::string> farmType;
};

// Keeps the saved games as JSON text, the way the word-game feature stores them, and answers the feature's
// beetle campaign.
class FakeSaves final : public IWordGameFeature {
public:
    ~FakeSaves() override;
    bool TryGetBeetleBoosterCampaign(std::shared_ptr<const IBeetleBoosterCampaign>& campaign) const override {
        campaign = beetleCampaign;
        return campaign != nullptr;
    }
    std::shared_ptr<const Funnel> CreateFunnel(const std::optional<std::string>& source,
                                               const std::optional<std::string>& trigger) const override {
        return Funnel::CreateExplicit("word-game", source.value_or("in_level"), trigger, "WordGame");
    }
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
    // None: no beetle campaign runs.
    std::shared_ptr<FakeBeetleCampaign> beetleCampaign;
    std::map<LevelType, std::string> saves;
    // Every save text, and "deleted" for each deletion, in order.
    std::vector<std::string> history;
};

// Every service of the plugins, registered under its interface, and the plugin serializer over them.
struct PluginServices : ITilloraPluginContext, std::enable_shared_from_this<PluginServices> {
    // The loggers write from the level given on (every entry by default).
    explicit PluginServices(Logging::LogLevel minimumLevel = Logging::LogLevel::Trace);
    ~PluginServices() override;

    States::IServiceProvider& ServiceProvider() override { return registry; }
    std::shared_ptr<IPlayerInventory> PlayerInventory() override {
        return std::shared_ptr<IPlayerInventory>(player, &player->Inventory());
    }
    std::shared_ptr<IWordGameFeature> WordGameFeature() override {
        return wordGameFeature ? wordGameFeature : std::static_pointer_cast<IWordGameFeature>(saves);
    }
    std::shared_ptr<IWordGame> WordGame() override { return wordGame; }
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
    std::shared_ptr<StrongReferenceMessenger> messenger = std::make_shared<StrongReferenceMessenger>();
    std::shared_ptr<FakeAppInfo> appInfo = std::make_shared<FakeAppInfo>();
    std::shared_ptr<FakeWordGame> wordGame = std::make_shared<FakeWordGame>();
    std::shared_ptr<FakeDailyChaseCampaign> dailyChase = std::make_shared<FakeDailyChaseCampaign>();
    std::shared_ptr<FakeInGameRewards> inGameRewards = std::make_shared<FakeInGameRewards>();
    std::shared_ptr<FakeWeeklyBonus> weeklyBonus = std::make_shared<FakeWeeklyBonus>();
    std::shared_ptr<FakeSaga> saga = std::make_shared<FakeSaga>();
    std::shared_ptr<FakeBubbleGift> bubbleGift = std::make_shared<FakeBubbleGift>();
    std::shared_ptr<FakeCollectables> collectables = std::make_shared<FakeCollectables>();
    std::shared_ptr<FakeCollectionEvents> collectionEvents = std::make_shared<FakeCollectionEvents>();
    // The feature restored save plugins write to; the fake store when not set.
    std::shared_ptr<IWordGameFeature> wordGameFeature;
    std::shared_ptr<TilloraPluginSerializer> serializer;
    States::ServiceRegistry registry;
};

WordPuzzle::Serialization::WordPuzzleChunkLevelDto CatTopRecord(std::int32_t moves = 20);

std::shared_ptr<const WordPuzzle::WordPuzzleLevel> CatTopLevel(std::int32_t moves = 20);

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

WordLevelRulesV2 Rules(std::int32_t id = 7);

// The factories of the plugins of a new level of the cat/top record, as the game makes them.
WordGameLevelPlugins::Factories LevelPluginFactories(PluginServices& services, GameMode gameMode = GameMode::Word,
                                                     LevelType levelType = LevelType::Main);

// The plugins of a new main level of the cat/top record, in level order (the ones this library has).
std::vector<WordPuzzle::PluginPtr> NewLevelPlugins(PluginServices& services, bool withSave = true,
                                                   GameMode gameMode = GameMode::Word,
                                                   LevelType levelType = LevelType::Main);

std::shared_ptr<WordPuzzle::WordPuzzleGame>
NewGame(PluginServices& services, std::vector<WordPuzzle::PluginPtr> plugins, std::int32_t moves = 20);

std::vector<std::string> PluginIds(const WordPuzzle::WordPuzzleGame& game);

// --- small boards for the item plugins ---

// Three words that touch nothing: "cat" on row 0, "dog" on row 2, "pig" on row 4, each from column 0.
std::string IslandsRecord();

// g a r d e n . .
// r . . . . e . .
// a n t . . s . .
// p . . . . t . .
// e a t . . . . .
// . . . . o w l .
// Six words: "garden", "grape" down from its g, "nest" down from its n, "ant" and "eat" across from the a and
// the e of "grape", and the island "owl".
std::string GardenRecord();

std::string CatTopJson();

std::shared_ptr<const WordPuzzle::WordPuzzleLevel> LevelOf(const std::string& record);

// The "Config" plugin of a level of that type whose config id is the given one.
WordPuzzle::PluginPtr ConfigPlugin(PluginServices& services, LevelType levelType = LevelType::Main,
                                   std::int32_t configId = 7);

// A game of the record carrying the "Config" plugin and then the given ones, on a seeded source.
std::shared_ptr<WordPuzzle::WordPuzzleGame> ItemGame(PluginServices& services, const std::string& record,
                                                     std::vector<WordPuzzle::PluginPtr> plugins, std::uint64_t seed = 3,
                                                     LevelType levelType = LevelType::Main);

// The game's save text.
std::string SaveText(PluginServices& services, WordPuzzle::WordPuzzleGame& game);

// The game made again from a save text, with the plugins the serializer restores.
std::shared_ptr<WordPuzzle::WordPuzzleGame> RestoreGame(PluginServices& services, const std::string& text,
                                                        std::uint64_t seed = 5);

std::shared_ptr<WordPuzzle::WordPuzzleGame> SaveAndRestore(PluginServices& services, WordPuzzle::WordPuzzleGame& game,
                                                           std::uint64_t seed = 5);

// The saved state text of the game's plugin with that id ("(null)" for none).
std::string SavedState(PluginServices& services, WordPuzzle::WordPuzzleGame& game, const std::string& id);

// The first plugin of the game that is a T.
template <class T> std::shared_ptr<T> PluginOf(const WordPuzzle::WordPuzzleGame& game) {
    return WordPuzzle::Extensions::WordPuzzleGameExtensions::GetPlugin<T>(game);
}

// The positions "(x,y)" of the cells that carry a T, in grid order.
template <class T> std::vector<std::string> CellsWith(WordPuzzle::WordPuzzleGame& game) {
    std::vector<std::string> cells;
    for (const auto& cell : game.Grid()) {
        if (cell.ContainsComponent<T>()) {
            cells.push_back(CellText(cell.X(), cell.Y()));
        }
    }
    return cells;
}

// The log lines of the recorder at that level and above, in order.
std::vector<std::string> LoggedAtLeast(const Logging::RecordingLoggerTarget& logs, Logging::LogLevel level);

// Every item feature running for a new main level: a jumping coin item and a sticky hammer item, two collection
// items a level, a jumping butterfly, the seasonal quest's item in every level (it may move twice in a level of
// six words), and beetles: two a level from a stock of five.
void RunEveryItemFeature(PluginServices& services);

// A random source whose first draws are scripted: each queued (value, range) pair makes the next Next(range)
// (or Next(0, range)) give value; afterwards it draws from a seeded generator.
class ScriptedRandom final : public IRandom {
public:
    ~ScriptedRandom() override;
    explicit ScriptedRandom(std::vector<std::pair<std::int32_t, std::int32_t>> script, std::uint64_t seed = 1)
        : script_(std::move(script)), fallback_(seed) {}
    std::uint64_t NextUInt64() override {
        if (next_ >= script_.size()) {
            return fallback_.NextUInt64();
        }
        const auto [value, range] = script_[next_++];
        __extension__ using UInt128 = unsigned __int128;
        return static_cast<std::uint64_t>((static_cast<UInt128>(value) << 64) / static_cast<UInt128>(range)) + 1;
    }

private:
    std::vector<std::pair<std::int32_t, std::int32_t>> script_;
    std::size_t next_ = 0;
    SeededRandom fallback_;
};

} // namespace Corvella::Tillora::Testing
