/*
 * Lets tests run the level flow from memory and steer it through public fields. Level records
 * enter the bank, which packs them with the difficulty files into one archive; a read streams that
 * archive to the caller's operation, and the feature, controller and loader work on from there.
 * The world builds these parts once and hands the same fakes to every loader, so changing a fake's
 * field affects them all. What the flow did is read back from counters and lists that the fakes
 * keep. Records and feature settings are different: they must change through SetRecord and
 * ConfigureFeature, because both are processed when set.
 */
#pragma once

// A level source held in memory (one chunk of "en" levels in the bank's own archive form), fakes of the
// services the level flow reads (configuration, game manager, application root, daily chase, saga, segments,
// localization, messenger), and a world that puts the word-game feature, the level controller and the puzzle
// loader together over the plugin services of the plugin tests. What is not a template is compiled once, in
// LevelTestSupport.cpp (test_wordgame_level_support); each fake declares its destructor here so that its vtable
// is emitted there.

#include "puzzle/game/GameTestSupport.h"
#include "puzzle/plugins/PluginTestSupport.h"

#include "events/dailychase/IDailyChaseFeature.h"
#include "events/saga/ISagaFeature.h"
#include "features/segments/ISegmentQuery.h"
#include "puzzle/game/WordGameFeature.h"
#include "puzzle/levelbank/ILevelBank.h"
#include "puzzle/levelbank/LevelDiffConfig.h"
#include "puzzle/levelbank/LevelsChunksParamsDto.h"
#include "puzzle/serialization/WordPuzzleSpecificPluginSerializer.h"
#include "tools/chunkpack/ChunkArchiveWriter.h"
#include "wordgame/level/ApplicationShellServices.h"
#include "wordgame/level/IWordGameLevelConfig.h"
#include "wordgame/level/OldModelSynchronizationSystemPlugin.h"
#include "wordgame/level/WordGameLevelController.h"
#include "wordgame/level/WordGamePuzzleLoader.h"

#include "backend/localization/ILocalizationProvider.h"
#include "framework/app/IMessenger.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "support/MapLocalization.h"

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

using namespace std::chrono_literals;

// A level record of one horizontal word (plus the extra word "ab"), with the given id.
std::string OneWordRecord(const std::string& id, const std::string& word);

// The cat/top record of the plugin tests with another id.
std::string CatTopText(const std::string& id = "lvl-7");

// Levels 1..n of "en" in one chunk. Each difficulty group's file gives every level its own difficulty.
class MemoryLevelBank final : public LevelBank::ILevelBank {
public:
    ~MemoryLevelBank() override;
    // One level as a test describes it: its record text, packed as it stands, and its
    // difficulties. A group left out of the map gets difficulty 0.
    struct Level {
        std::string record;
        // Difficulty by group letter 'A', 'B', 'C'.
        std::map<char, std::int32_t> difficulty;
    };

    // Packs the archive at once, so the bank can be read as soon as it exists.
    explicit MemoryLevelBank(std::vector<Level> levels) : levels_(std::move(levels)) { Rebuild(); }

    // Replaces a level's record (a new revision of the pack).
    void SetRecord(std::int32_t level, std::string record) {
        // Levels count from 1. Level 0 wraps to a huge index, and at() throws for it as it does
        // for a level past the end.
        levels_.at(static_cast<std::size_t>(level - 1)).record = std::move(record);
        // The archive holds a copy of the records, so without this step reads would still deliver
        // the old text.
        Rebuild();
    }

    // Serves the same single chunk whatever language and level are asked for, since all levels are
    // in it.
    Task<> ReadChunk(std::string, std::int32_t, ChunkReadOperation<void> readOperation,
                     CancellationToken cancellationToken) override {
        // Counted before the failure check, so a refused read counts as well.
        ++reads;
        if (failReads) {
            // The failure arrives through the returned task and not as a throw from the call, so
            // callers meet it when they await.
            return Task<>::FromException(std::make_exception_ptr(InvalidOperationException("The chunk is not here.")));
        }
        // The stream owns a copy of the bytes, so a later SetRecord does not disturb a read that
        // has already begun.
        auto stream = std::make_shared<std::istringstream>(std::string(archive_.begin(), archive_.end()));
        return Read(stream, std::move(readOperation), params_, std::move(cancellationToken));
    }
    // Only notes the request, for example "en 2", and completes at once; the stored record stays
    // as it is.
    Task<> EnsureLevelIsUpToDate(std::string language, std::int32_t level, CancellationToken) override {
        updates.push_back(language + " " + std::to_string(level));
        return Task<>::CompletedTask();
    }
    bool HasDownloadedLevel(const std::string&, std::int32_t level) override { return level <= levelsOnDevice; }
    bool IsNecessaryChunksLoaded(const std::string&, std::int32_t level) override { return level <= levelsOnDevice; }
    bool ChunksDownloadInProgress() const override { return downloading; }
    LevelBank::LevelBankDownloadProgress DownloadProgress() const override { return {}; }

    int reads = 0;
    bool failReads = false;
    bool downloading = false;
    // The highest level that counts as present. At 1000 all levels of a small bank are there; set
    // to 1, level 2 is reported as missing, although ReadChunk would still deliver it.
    std::int32_t levelsOnDevice = 1000;
    std::vector<std::string> updates;

private:
    // A coroutine, static and with its parameters by value, so that its frame keeps the stream and
    // the operation alive until the read ends. The operation gets the stream only by reference;
    // returning its task directly from ReadChunk would let the stream die too early.
    static Task<> Read(std::shared_ptr<std::istringstream> stream, ChunkReadOperation<void> readOperation,
                       ChunkParamsPtr params, CancellationToken cancellationToken) {
        Task<> read = readOperation(*stream, std::move(params), std::move(cancellationToken));
        co_await read;
    }

    // Builds the archive and its parameters again from the levels: one difficulty file for each of
    // the three groups, then one record file for each level.
    void Rebuild() {
        Tools::ChunkPack::ChunkContents contents;
        // The record list is optional and must exist before the last loop pushes into it.
        contents.LevelRecords.emplace();
        for (const char group : {'A', 'B', 'C'}) {
            std::string json = R"({"levelConfigs":[)";
            for (std::size_t i = 0; i < levels_.size(); ++i) {
                const auto id = std::to_string(i + 1);
                const auto found = levels_[i].difficulty.find(group);
                // A level without an entry for this group falls back to 0.
                const std::int32_t d = found != levels_[i].difficulty.end() ? found->second : 0;
                json += (i == 0 ? "" : ",");
                // Level 2 with difficulty 2 becomes
                // {"id":2,"custom":"en_2.bytes","d":2,"c":20,"s":1}. The custom name must match
                // the name its record is stored under below.
                json += R"({"id":)" + id + R"(,"custom":"en_)" + id + R"(.bytes","d":)" + std::to_string(d) +
                        R"(,"c":)" + std::to_string(10 * (i + 1)) + R"(,"s":1})";
            }
            // Maps the group letter to lower case for the file name: 'B' - 'A' + 'a' is 'b',
            // giving difficulties_b.json.
            contents.Entries.push_back(
                {std::string("difficulties_") + static_cast<char>(group - 'A' + 'a') + ".json", json + "]}"});
        }
        for (std::size_t i = 0; i < levels_.size(); ++i) {
            // The index starts at 0 and the names at 1, so the first level is en_1.bytes, the name
            // the difficulty files refer to.
            contents.LevelRecords->push_back({"en_" + std::to_string(i + 1) + ".bytes", levels_[i].record});
        }
        archive_ = Tools::ChunkPack::ChunkArchiveWriter::BuildChunkArchive(contents);
        params_ = std::make_shared<LevelBank::Chunks::LevelsChunksParamsDto>(
            "en", 100, static_cast<std::int32_t>(levels_.size()), 0);
    }

    std::vector<Level> levels_;
    std::vector<std::uint8_t> archive_;
    ChunkParamsPtr params_;
};

// Answers each question from a plain field at the moment it is asked, so a test may change a
// setting between two calls.
class FakeLevelConfig final : public IWordGameLevelConfig {
public:
    ~FakeLevelConfig() override;
    std::int32_t GetHardDifficulty() const override { return hard; }
    std::int32_t GetExtremeDifficulty() const override { return extreme; }
    bool GetRejectLevelSaveOnChange() const override { return reject; }
    std::string GetFtueStartFromLevelSegments() const override { return ftueSegments; }
    std::string GetStartFromLevelEverySessionSegments() const override { return everySessionSegments; }
    std::string GetUseUnlimBoostersIfPreGameDisabledSegments() const override { return unlimBoosterSegments; }

    // The defaults 1 and 2 line up with level 1 of the default world, whose difficulty is 0, 1 or
    // 2 for groups A, B and C: below hard, at hard and at extreme.
    std::int32_t hard = 1;
    std::int32_t extreme = 2;
    bool reject = true;
    std::string ftueSegments;
    std::string everySessionSegments;
    std::string unlimBoosterSegments;
};

// The mode and the daily chase flag are separate fields and neither follows the other; a test that
// needs them to agree sets both.
class FakeGameManager final : public IGameManager {
public:
    ~FakeGameManager() override;
    GameMode CurrentGameMode() const override { return mode; }
    bool IsDailyChaseActive() const override { return dailyChase; }
    GameMode mode = GameMode::Vistara;
    bool dailyChase = false;
};

class FakeApplication final : public IWordGameApplication {
public:
    ~FakeApplication() override;
    std::string GameFunnelId() const override { return funnelId; }
    void SetGameFunnelId(std::string id) override { funnelId = std::move(id); }
    bool ExternalGameFunnelId() const override { return external; }
    void SetExternalGameFunnelId(bool value) override { external = value; }
    // Keeps the code and message as one text: code 7 with message "bad" is stored as "7 bad".
    void LogErrorEvent(std::int32_t code, const std::string& message) override {
        errors.push_back(std::to_string(code) + " " + message);
    }
    std::string funnelId = "start";
    bool external = false;
    std::vector<std::string> errors;
};

// One object plays the feature, its campaign and its level loader, so a test controls all three
// through the same fields.
class FakeDailyChase final : public IDailyChaseFeature, public IDailyChaseCampaign, public IDailyChaseLevelLoader {
public:
    ~FakeDailyChase() override;
    bool TryGetCampaign(std::shared_ptr<IDailyChaseCampaign>& campaign) const override {
        // The campaign pointer refers to this object but owns nothing: it is made from an empty
        // owner, so it neither prolongs the fake's life nor counts as a reference. The fake must
        // outlive it. The const cast is needed because this method is const and the campaign
        // interface has methods that change state. When not running, the pointer is cleared and
        // the result is false.
        campaign =
            running ? std::shared_ptr<IDailyChaseCampaign>(std::shared_ptr<void>(), const_cast<FakeDailyChase*>(this))
                    : nullptr;
        return campaign != nullptr;
    }
    bool IsLevelDataLoaded() const override { return loaded; }
    std::string LevelFileName() const override { return fileName; }
    // The level's progress is the plugin's business, not the level flow's.
    std::int32_t CollectedItemsCount() const override { return 0; }
    std::int32_t MaxItemsToCollect() const override { return 0; }
    void ResetCollectedItems(std::int32_t, std::int32_t) override {}
    void CollectItem() override {}
    std::int32_t FreeBeesAmount() const override { return 0; }
    void UnlockMilestonesExtraReward() override {}
    bool TryGetDailyChaseLevelJson(const std::string& name, std::string& text) override {
        // The name is noted before the lookup, so requests for files that do not exist show up
        // too. On a miss the caller's text is left untouched.
        asked.push_back(name);
        const auto found = files.find(name);
        if (found == files.end()) {
            return false;
        }
        text = found->second;
        return true;
    }

    bool running = true;
    bool loaded = true;
    // Changing this while the feature runs simulates a new campaign: plugins made for the old one
    // stop being active.
    std::string campaignId = "chase-1";
    std::string fileName = "chase_1.json";
    std::map<std::string, std::string> files;
    std::vector<std::string> asked;
};

// The daily chase's level plugin as far as saves and the level flow see it: it remembers its campaign.
class FakeDailyChasePlugin final : public WordPuzzle::WordPuzzlePlugin, public IDailyChaseLevelPlugin {
public:
    ~FakeDailyChasePlugin() override;
    // What a save holds for this plugin. The campaign name is enough to decide after loading
    // whether the plugin still belongs to the running campaign.
    struct State {
        std::string campaign;
        bool operator==(const State&) const = default;
        CORVELLA_JSON_FRIEND_FIELDS(State, campaign)
    };
    FakeDailyChasePlugin(std::shared_ptr<FakeDailyChase> feature, std::string campaign)
        : WordPuzzlePlugin("DailyChase"), feature_(std::move(feature)), campaign_(std::move(campaign)) {}
    // Compares against the feature's present campaign on each call. A plugin saved under "chase-1"
    // turns inactive once the feature's id becomes "chase-2" or the feature stops running.
    bool IsCampaignActive() const override { return feature_->running && feature_->campaignId == campaign_; }
    State GetState() const { return State{campaign_}; }

    static std::shared_ptr<WordPuzzle::Serialization::ISpecificPluginSerializer>
    SerializerEntry(std::shared_ptr<FakeDailyChase> feature) {
        using Entry = WordPuzzleSpecificPluginSerializer<FakeDailyChasePlugin, State>;
        // Registered under the same id that the plugin's constructor passes to its base, which
        // ties saved state to the right plugin type.
        return std::make_shared<Entry>("DailyChase", Entry::PluginStateGetter([](FakeDailyChasePlugin& plugin) {
                                           return std::optional<State>(plugin.GetState());
                                       }),
                                       [feature](std::optional<State> state) -> WordPuzzle::PluginPtr {
                                           // Restores the plugin over the live feature captured by
                                           // the entry, not over one taken from the save. Missing
                                           // state still yields a plugin, with an empty campaign
                                           // name.
                                           return std::make_shared<FakeDailyChasePlugin>(
                                               feature, state ? state->campaign : std::string());
                                       });
    }

private:
    std::shared_ptr<FakeDailyChase> feature_;
    std::string campaign_;
};

// A plugin that stands for an in-level feature's own plugin: only its id matters here.
class StandInPlugin final : public WordPuzzle::WordPuzzlePlugin {
public:
    ~StandInPlugin() override;
    explicit StandInPlugin(std::string id) : WordPuzzlePlugin(std::move(id)) {}
};

// The bank stays null until it is assigned; the level world does so at the end of its constructor.
class FakeSagaFeature final : public ISagaFeature {
public:
    ~FakeSagaFeature() override;
    std::shared_ptr<LevelBank::ILevelBank> LevelBank() const override { return bank; }
    std::int32_t CurrentLevel() const override { return 0; }
    std::shared_ptr<LevelBank::ILevelBank> bank;
};

// Answers membership only. For an id in the set the second overload returns true but still clears
// the segment pointer, and Find returns null, so this fake suits code that needs just the yes or
// no.
class FakeSegmentQuery final : public Segments::ISegmentQuery {
public:
    ~FakeSegmentQuery() override;
    bool Contains(std::int32_t id) const override { return ids.contains(id); }
    bool Contains(std::int32_t id, std::shared_ptr<const Segments::Segment>& segment) const override {
        segment.reset();
        return ids.contains(id);
    }
    const Segments::Segment* Find(std::int32_t) const override { return nullptr; }
    std::span<const std::shared_ptr<const Segments::Segment>> AsSpan() const override { return {}; }
    std::set<std::int32_t> ids;
};

// Finds no text, so the code shows its fallbacks; tests set its culture.
using FakeLocalization = Corvella::Testing::MapLocalization;

// Keeps the text form of every message sent, in order.
class RecordingMessenger final : public IMessenger {
public:
    ~RecordingMessenger() override;
    // Registrations are not kept, so a sent message reaches no handler and code that waits for a
    // reply gets none.
    bool IsRegistered(std::type_index, const void*, const std::string&) override { return false; }
    void Register(MessageRegistration, const std::string&) override {}
    void UnregisterAll(const void*) override {}
    void Unregister(std::type_index, const void*, const std::string&) override {}
    // The text is made at the time of sending, so later changes to the sender's data do not alter
    // the record.
    void Send(const MessageEnvelope& message, const std::string&) override { sent.push_back(message.ToString()); }
    void Reset() override {}
    std::vector<std::string> sent;
};

// The word-game feature over a memory bank, its level controller and the puzzle loader, with the plugin
// services of the plugin tests. Level 1 is the cat/top record, level 2 a one-word level.
struct LevelWorld {
    // Level 1 has a different difficulty in each group while level 2 has 2 in all of them, so a
    // test can tell a choice made by group from one that ignores it.
    explicit LevelWorld(std::vector<MemoryLevelBank::Level> levels = {
                            {CatTopText(), {{'A', 0}, {'B', 1}, {'C', 2}}},
                            {OneWordRecord("lvl-8", "owl"), {{'A', 2}, {'B', 2}, {'C', 2}}},
                        });
    ~LevelWorld();

    // A new feature configuration; the settings row of segment 0 applies to the player.
    void ConfigureFeature(const std::string& json);

    // The plugin factories are moved into the new loader, so a test passes them anew for each
    // loader it asks for.
    std::shared_ptr<WordGamePuzzleLoader> Loader(WordGameLevelPlugins::Factories featurePlugins = {},
                                                 bool withController = true);

    std::vector<std::string> Messages() const;

    std::shared_ptr<PluginServices> services = std::make_shared<PluginServices>();
    std::shared_ptr<FakeSegments> segments = std::make_shared<FakeSegments>();
    std::shared_ptr<MemoryLevelBank> bank;
    std::shared_ptr<RecordingMessenger> messenger = std::make_shared<RecordingMessenger>();
    std::shared_ptr<FakeDailyChase> dailyChase = std::make_shared<FakeDailyChase>();
    std::shared_ptr<FakeSagaFeature> saga = std::make_shared<FakeSagaFeature>();
    std::shared_ptr<FakeLevelConfig> config = std::make_shared<FakeLevelConfig>();
    std::shared_ptr<FakeGameManager> gameManager = std::make_shared<FakeGameManager>();
    std::shared_ptr<FakeApplication> application = std::make_shared<FakeApplication>();
    std::shared_ptr<FakeLocalization> localization = std::make_shared<FakeLocalization>();
    // Read by key whenever the controller asks, so entries added after construction count as well.
    std::map<std::string, std::string> configuration;
    // Like the bank, the serializer, feature and controller have no default here and are made in
    // the constructor body, because they depend on the other members.
    std::shared_ptr<TilloraPluginSerializer> serializer;
    std::shared_ptr<WordGameFeature> feature;
    std::shared_ptr<WordGameLevelController> controller;
    int hashes = 0;
};

// Waits for a task's value with a limit of ten seconds, so that a task that never finishes does
// not hold up the test run.
template <class T> T Await(Task<T> task) {
    return GetResult(std::move(task), 10s);
}

} // namespace Corvella::Tillora::Testing
