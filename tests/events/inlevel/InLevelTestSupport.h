#pragma once

// The in-level reward features over a manual clock, a real player record, the player's segments as a list and
// their data set served by tag, with helpers that build their campaign records.

#include "events/inlevel/EndLevelRewardFeature.h"
#include "events/inlevel/ExcellentWordFeature.h"
#include "events/inlevel/InGameRewardsFeature.h"

#include "features/framework/product/ProductFeatureTestSupport.h"

#include "framework/common/DateTimeUtility.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

// A campaign record's common keys: id, segments (Or), and the window in Unix seconds (0: open).
template <typename Dto>
Dto InLevelCampaign(std::int32_t id, std::vector<std::int32_t> segments = {0}, std::int64_t start = 0,
                    std::int64_t end = 0) {
    Dto record;
    record.id = id;
    record.sg = Segments::LogicGate::Or;
    record.s = std::move(segments);
    record.st = start;
    record.et = end;
    return record;
}

SkuBundleDto CoinsDto(std::int64_t coins);

// A reward item of `coins`: sticky, offered every `period` levels after `wait`, `capacity` levels in all.
InGameRewardItemDto RewardItem(std::int32_t period, std::int32_t wait = 0, std::int32_t capacity = 5,
                               std::int64_t coins = 15, bool island = false);

// A feature of type F over its data set, its segments and the player's level; Start builds it and initializes
// it (its state restored from the player's feature states).
template <typename F, typename Config> struct InLevelWorld : FeatureTestWorld {
    InLevelWorld(const char* dataTag, std::int32_t featureSegment)
        : segments(std::make_shared<ListedSegments>(std::vector<std::int32_t>{0, featureSegment})),
          records(std::make_shared<TaggedRecords<Config>>(dataTag, std::make_shared<Config>())) {
        Serve(segments, records);
        records->config->c.emplace();
        player->SetLevel(1);
    }
    template <typename Dto> void Add(Dto record) { records->config->c->push_back(std::move(record)); }
    std::shared_ptr<F> Start() {
        auto feature = std::make_shared<F>(std::make_shared<FeatureContext>(services));
        Pump(feature->InitializeAsync({}));
        return feature;
    }

    std::shared_ptr<ListedSegments> segments;
    std::shared_ptr<TaggedRecords<Config>> records;
};

struct EndLevelWorld : InLevelWorld<EndLevelRewardFeature, EndLevelRewardConfig> {
    EndLevelWorld() : InLevelWorld("endLevelReward", EndLevelRewardFeature::FeatureSegment) {}
    // A campaign paying `coins`, `capacity` times, every `period` levels.
    static EndLevelRewardCampaignDto Campaign(std::int32_t id, std::int32_t capacity, std::int32_t period,
                                              std::int64_t coins = 30);
    // What one level-completed screen at the player's level pays: the coins taken (0: none).
    std::int64_t Screen(EndLevelRewardFeature& feature);
};

struct ExcellentWordWorld : InLevelWorld<ExcellentWordFeature, ExcellentWordConfig> {
    ExcellentWordWorld() : InLevelWorld("excellentWord", ExcellentWordFeature::FeatureSegment) {}
    static ExcellentWordCampaignDto Campaign(std::int32_t id, std::int32_t letters,
                                             std::vector<ExcellentWordType> types, std::int32_t cooldown = 4);
};

struct InGameRewardsWorld : InLevelWorld<InGameRewardsFeature, InGameRewardConfig> {
    InGameRewardsWorld() : InLevelWorld("inGameReward", InGameRewardsFeature::FeatureSegment) {}
    static InGameRewardCampaignDto Campaign(std::int32_t id, std::vector<InGameRewardItemDto> items,
                                            std::vector<std::int32_t> segments = {0});
    // The items of the level at the player's level, as the plugin starts it: each offered item loses one of its
    // capacity and the state is staged. Answers the offered items by their coins.
    std::vector<std::int64_t> StartLevel(InGameRewardsFeature& feature, bool island = false);
};

} // namespace Corvella::Tillora::Testing
