#pragma once

// The puzzle adventure and its collection over a manual clock, a real player record, the player's segments as a
// list, both data sets served by tag and the analytics as lines; a fake farm for the activation rules; helpers
// that build campaign records.

#include "events/adventure/IPuzzleAdventureFarm.h"
#include "events/adventure/PuzzleAdventureCollectionFeature.h"
#include "events/adventure/PuzzleAdventureFeature.h"

#include "features/framework/product/ProductFeatureTestSupport.h"

#include "support/AnalyticsEventLines.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Tillora::Testing {

// The farm: per farm the task group ordinal of the player's last task, the location order numbers by id.
class FakeAdventureFarm final : public IPuzzleAdventureFarm {
public:
    bool HasActiveFarm() const override { return active; }
    std::optional<std::int32_t> LastTaskGroupOrdinal(const std::string& farm) const override {
        const auto found = lastTask.find(farm);
        return found == lastTask.end() ? std::nullopt : std::optional(found->second);
    }
    std::optional<std::int32_t> LocationOrder(const std::string& farm, const std::string& id) const override {
        const auto found = locations.find(farm + "/" + id);
        return found == locations.end() ? std::nullopt : std::optional(found->second);
    }
    std::optional<bool> IsOutOfContent() const override { return outOfContent; }

    bool active = true;
    std::map<std::string, std::int32_t> lastTask;
    // "farm/location" → order number.
    std::map<std::string, std::int32_t> locations;
    std::optional<bool> outOfContent = false;
};

// The two data sets by tag.
class AdventureRecords final : public Data::IDataProvider {
public:
    using IDataProvider::GetDataAsync;
    Task<std::any> GetDataAsync(std::string tag, const Data::DataType&, CancellationToken) override {
        if (tag == "puzzleAdventure" && adventure) {
            return Task<std::any>::FromResult(std::any(adventure));
        }
        if (tag == "puzzleAdventureCollection" && collection) {
            return Task<std::any>::FromResult(std::any(collection));
        }
        return Task<std::any>::FromResult(std::any());
    }
    std::shared_ptr<PuzzleAdventureConfig> adventure = std::make_shared<PuzzleAdventureConfig>();
    std::shared_ptr<PuzzleAdventureCollectionConfig> collection = std::make_shared<PuzzleAdventureCollectionConfig>();
};

SkuBundleDto AdventureCoins(std::int64_t coins);

// A piece of share 0.5 between `minimum` and `maximum` shovels, `videos` to unlock by video, `coins` reward.
PuzzleAdventurePieceDto AdventurePiece(std::int32_t id, std::int32_t minimum = 1, std::int32_t maximum = 3,
                                       std::int32_t videos = 2, std::int64_t coins = 0);
// A campaign of `pieces` pieces (ids 1..pieces), `tem` = pieces, reward 200 coins, on farm "Venice" between
// "Square" and "Harbor", every player's segment.
PuzzleAdventureCampaignDto AdventureCampaign(std::int32_t id, std::int32_t pieces = 6);
PuzzleAdventureCollectionCampaignDto AdventureWall(std::int32_t id, std::vector<std::int32_t> pictures,
                                                   std::int64_t coins = 500);

struct AdventureWorld : FeatureTestWorld {
    AdventureWorld();
    std::shared_ptr<PuzzleAdventureFeature> StartAdventure();
    // Starts the adventure first when it is not started.
    std::shared_ptr<PuzzleAdventureCollectionFeature> StartCollection();
    // A restart: new features over the same player record.
    void Restart() {
        adventure.reset();
        collection.reset();
    }
    std::int64_t Shovels() const { return player->Inventory().GetAmount(SkuId::Shovel); }
    void SetShovels(std::int64_t amount);
    // The analytics lines of the event.
    std::vector<std::string> Events(const std::string& name) const;

    std::shared_ptr<ListedSegments> segments = std::make_shared<ListedSegments>(std::vector<std::int32_t>{
        0, PuzzleAdventureFeature::FeatureSegment, PuzzleAdventureCollectionFeature::FeatureSegment});
    std::shared_ptr<AdventureRecords> records = std::make_shared<AdventureRecords>();
    std::shared_ptr<Analytics::Testing::AnalyticsEventLines> analytics =
        std::make_shared<Analytics::Testing::AnalyticsEventLines>();
    std::shared_ptr<FakeAdventureFarm> farm = std::make_shared<FakeAdventureFarm>();
    std::shared_ptr<PuzzleAdventureFeature> adventure;
    std::shared_ptr<PuzzleAdventureCollectionFeature> collection;
};

} // namespace Corvella::Tillora::Testing
