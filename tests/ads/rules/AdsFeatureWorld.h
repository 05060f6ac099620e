#pragma once

// An ads feature over fakes the test sets: the player record, ranked segments, the "advertisement" data set,
// the remote configuration, ad units by format (tests/ads/core's FakeAdUnit), the clock, and the engine
// console's lines. Restart builds a new feature over the same player, as the next launch does.

#include "AdsRulesSupport.h"

#include "ads/rules/AdsFeature.h"

#include "ads/core/IAdUnitGroup.h"

#include "ads/core/AdsCoreSupport.h"
#include "features/framework/product/ProductFeatureTestSupport.h"

#include "framework/core/TaskCompletionSource.h"
#include "platform/engine/Debug.h"
#include "support/MapKeyValueStorage.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

class AdsRecords final : public TaggedRecords<AdsConfig> {
public:
    AdsRecords() : TaggedRecords("advertisement", std::make_shared<AdsConfig>()) {}
};

class AdUnitList final : public Ads::IAdUnitGroup {
public:
    const std::vector<std::shared_ptr<Ads::IAdUnit>>& AdUnits() const override { return units; }
    std::vector<std::shared_ptr<Ads::IAdUnit>> units;
};

// A provider of ad units grouped by their format.
class UnitsProvider final : public Ads::IAdProvider {
public:
    const std::vector<std::shared_ptr<Ads::IAdUnit>>& AdUnits() const override { return units; }
    bool TryGetAdUnitsByName(std::string_view name, std::shared_ptr<Ads::IAdUnitGroup>& group) const override {
        const auto found = groups.find(std::string(name));
        if (found == groups.end()) {
            return false;
        }
        group = found->second;
        return true;
    }
    Task<> InitializeAsync(CancellationToken) override { return Task<>::CompletedTask(); }
    void Dispose() override {}
    const std::string& ProviderId() const override { return id; }
    const std::string& ProviderVersionStr() const override { return id; }

    void Add(const std::shared_ptr<Ads::IAdUnit>& unit) {
        units.push_back(unit);
        auto& group = groups[unit->AdUnitName()];
        if (!group) {
            group = std::make_shared<AdUnitList>();
        }
        group->units.push_back(unit);
    }

    std::vector<std::shared_ptr<Ads::IAdUnit>> units;
    std::map<std::string, std::shared_ptr<AdUnitList>> groups;
    std::string id = "TestProvider";
};

class ConsoleLines final : public Engine::ILogHandler {
public:
    void LogFormat(Engine::LogType type, const Engine::Object*, std::string_view format,
                   std::span<const std::string> args) override {
        lines.push_back((type == Engine::LogType::Warning ? "W " : "") + Engine::Debug::Format(format, args));
    }
    void LogException(std::exception_ptr, const Engine::Object*) override {}
    std::vector<std::string> lines;
};

// House videos whose rewarded play answers as set, or waits for `pending` when one is set, or fails; whose
// interstitial play ends at once or when the test ends `pendingInterstitial`.
class AdsHouseVideos final : public IAdsVideoService {
public:
    bool HasVideos() const override { return has; }
    Task<bool> PlayRewardedAsync(std::string placement) override {
        played.push_back(placement);
        if (onPlay) {
            onPlay();
        }
        if (fail) {
            return Task<bool>::FromException(std::make_exception_ptr(InvalidOperationException("video failed")));
        }
        return pending ? pending->Task() : Task<bool>::FromResult(watched);
    }
    Task<> PlayInterstitialAsync(std::string placement) override {
        played.push_back(placement);
        return pendingInterstitial ? pendingInterstitial->Task() : Task<>::CompletedTask();
    }
    bool has = true;
    bool watched = true;
    bool fail = false;
    std::optional<TaskCompletionSource<bool>> pending;
    // Runs as a rewarded video starts to play.
    std::function<void()> onPlay;
    // The interstitial plays until the test ends it, when set.
    std::optional<TaskCompletionSource<>> pendingInterstitial;
    std::vector<std::string> played;
};

struct AdsFeatureWorld : FeatureTestWorld {
    AdsFeatureWorld() {
        Serve(segments, records);
        context = std::make_shared<FeatureContext>(services);
        records->config->s = std::vector<std::int32_t>{0};
        records->config->rvs = std::vector<std::int32_t>{0};
        records->config->its = std::vector<std::int32_t>{0};
        rewarded->Load(3.0);
        interstitial->Load(4.0);
        provider->Add(rewarded);
        provider->Add(interstitial);
    }

    AdsFeatureServices Services() {
        AdsFeatureServices parts;
        parts.GameConfig = [config = gameConfig] { return config.get(); };
        parts.LocalOffset = &PlusThreeHours;
        parts.IsInLevel = [this] { return inLevel; };
        parts.LevelsPassedToday = [this] { return levelsToday; };
        parts.LastRunTime = [this] { return lastRun; };
        parts.IsEditor = [this] { return editor; };
        parts.VideoService = [this](std::vector<const AdsVideoDto*>) { return houseVideos; };
        parts.SaveNow = [this] {
            if (saveNow) {
                saveNow();
            }
        };
        return parts;
    }

    std::shared_ptr<AdsFeature> Make() {
        return std::make_shared<AdsFeature>(
            context, provider, placements, [] { return Task<>::CompletedTask(); }, force,
            [this] {
                ++rewardActions;
                return Task<>::CompletedTask();
            },
            [this](std::int32_t id) {
                inApps.push_back(id);
                return Task<>::CompletedTask();
            },
            Services());
    }

    // A new feature, initialized and fetched.
    std::shared_ptr<AdsFeature> Start() {
        auto made = Make();
        RunUntilComplete(made->InitializeAsync({}), queue);
        return made;
    }

    std::string SavedState() const { return FeatureState(AdsFeature::FeatureTag); }

    // Records each raise of the placement with its boolean argument.
    void Record(const std::string& id) {
        placements->AddPlacement(id)->AddListener([this, id](IUiActionQueue&, PlacementArgs& args) {
            raised.push_back(id + (args.BoolParam() ? " 1" : " 0"));
        });
    }

    std::shared_ptr<RankedSegments> segments = std::make_shared<RankedSegments>();
    std::shared_ptr<AdsRecords> records = std::make_shared<AdsRecords>();
    std::shared_ptr<Corvella::Testing::MapKeyValueStorage> gameConfig =
        std::make_shared<Corvella::Testing::MapKeyValueStorage>();
    std::shared_ptr<FeatureContext> context;
    std::shared_ptr<UnitsProvider> provider = std::make_shared<UnitsProvider>();
    std::shared_ptr<Ads::Testing::FakeAdUnit> rewarded = Ads::Testing::FakeAdUnit::RewardedVideo();
    std::shared_ptr<Ads::Testing::FakeAdUnit> interstitial = Ads::Testing::FakeAdUnit::Interstitial();
    std::shared_ptr<AdsHouseVideos> houseVideos;
    std::shared_ptr<ConsoleLines> console = std::make_shared<ConsoleLines>();
    Engine::LogHandlerScope consoleScope{console};
    std::shared_ptr<PlacementCollection> placements = std::make_shared<PlacementCollection>();
    std::vector<std::string> raised;
    // Runs when the feature asks for the save file to be written now.
    std::function<void()> saveNow;
    std::int32_t rewardActions = 0;
    std::vector<std::int32_t> inApps;
    std::optional<UtcTime> lastRun;
    bool inLevel = false;
    std::int32_t levelsToday = 0;
    bool editor = false;
    bool force = false;
};

} // namespace Corvella::Tillora::Testing
