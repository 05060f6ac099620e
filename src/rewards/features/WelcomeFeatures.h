#pragma once

// The welcome gifts of the game's feature family (no periodic update, no saved state):
// - WelcomeBonusFeature gives a new player the "welcome_bonus" record's bundle once, at the initialization of a
//   run whose player record is new (the grant goes with the new record: a kill before its first save loses
//   both), and keeps that bundle as Bonus for the booster tutorials. A re-fetch gives nothing.
// - WelcomeBackGiftFeature chooses the "welcome_back" record's gift by the player's segments: the first item of
//   the first segment (in the segment query's order) that has one; no segment of an item: the empty bundle. No
//   placement presents it yet.
// Main thread only.

#include "rewards/IWelcomeBonusFeature.h"

#include "features/config/schema/RewardsSchema.h"
#include "features/framework/product/AbstractFeature.h"

#include "player/skus/SkuBundle.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Corvella::Tillora {

class WelcomeBonusFeature final : public AbstractFeatureOf<WelcomeBonusConfig, NoRecord>, public IWelcomeBonusFeature {
public:
    static constexpr const char* FeatureTag = "WelcomeBonus";

    // `isFirstRun`: whether the player record is new in this run (none: never).
    WelcomeBonusFeature(std::shared_ptr<FeatureContext> context, std::int32_t popupId,
                        std::function<bool()> isFirstRun);

    // The bonus given in this run; the empty bundle otherwise.
    const SkuBundle& Bonus() const noexcept { return *bonus_; }
    // The bonus given in this run; null otherwise.
    std::shared_ptr<const SkuBundle> BonusBundle() const override;

protected:
    Task<> InitializeWithConfigAsync(std::shared_ptr<WelcomeBonusConfig> config, CancellationToken token) override;
    Task<> FetchWithStateAsync(std::shared_ptr<NoRecord>, CancellationToken) override {
        return Task<>::CompletedTask();
    }

private:
    std::function<bool()> isFirstRun_;
    std::shared_ptr<const SkuBundle> bonus_;
    bool given_ = false;
};

class WelcomeBackGiftFeature final : public AbstractFeatureOf<WelcomeBackGiftConfig, NoRecord> {
public:
    static constexpr const char* FeatureTag = "WelcomeBackGift";

    WelcomeBackGiftFeature(std::shared_ptr<FeatureContext> context, std::int32_t popupId);

    // The chosen gift's reward; the empty bundle when none is chosen.
    const SkuBundle& Reward() const noexcept { return *reward_; }
    // The chosen item; none without one.
    const std::optional<WelcomeBackGiftConfigItem>& SegmentedGiftItem() const noexcept { return segmentedGiftItem_; }

protected:
    Task<> InitializeWithConfigAsync(std::shared_ptr<WelcomeBackGiftConfig> config, CancellationToken token) override;
    // Chooses the gift for the player's segments now.
    Task<> FetchWithStateAsync(std::shared_ptr<NoRecord>, CancellationToken) override;

private:
    std::vector<WelcomeBackGiftConfigItem> giftItems_;
    std::optional<WelcomeBackGiftConfigItem> segmentedGiftItem_;
    std::shared_ptr<const SkuBundle> reward_;
};

} // namespace Corvella::Tillora
