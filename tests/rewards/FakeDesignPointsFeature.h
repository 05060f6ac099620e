/*
 * Tests set the public fields and the getters answer from them, so any state can be arranged
 * directly. CommitSelection, GetReward and ResetCurrentOffer each write a journal line first and
 * then change those same fields, which lets a test check both the order of the calls and their
 * effect. Bundle and Campaign250 build the data the fake starts with.
 */
#pragma once

// A design points feature driven by the test (a campaign, points, offer points, the period's time left) that
// writes the grants asked of it into a journal, and the campaign the tests share.

#include "rewards/DesignPointsFeature.h"

#include "player/skus/SkuTestCatalog.h"
#include "player/skus/SkusExtensions.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

// Calls AppCatalog before touching a bundle, so callers need no setup of their own. Each call
// returns a new bundle.
inline std::shared_ptr<const SkuBundle> Bundle(SkuId sku, std::int64_t amount) {
    AppCatalog();
    auto bundle = std::make_shared<SkuBundle>();
    SkusExtensions::Add(*bundle, sku, amount);
    return bundle;
}

// Milestones at 20 % (blue), 50 % (red) and 100 % (final) of 250 points; items 0 and 1 give 90 and 40 points,
// item 1 with a gift of 5 shovels.
inline std::shared_ptr<DesignPointsCampaign> Campaign250() {
    // Returns a new campaign at each call, so a test can edit its own without touching another's.
    // Both items together give 130 points, which passes the milestones at 50 and 125 points but
    // not the last at 250.
    auto campaign = std::make_shared<DesignPointsCampaign>();
    campaign->IconURL = "https://cdn.example/dp/icon.png";
    campaign->MaxPoints = 250;
    campaign->Rewards = {
        {1, 20, DesignPointsRewardGiftType::Blue, "", Bundle(SkuId::Coins, 100)},
        {2, 50, DesignPointsRewardGiftType::Red, "", Bundle(SkuId::Coins, 300)},
        {3, 100, DesignPointsRewardGiftType::Final, "https://cdn.example/dp/final.png", Bundle(SkuId::Coins, 1000)},
    };
    campaign->Items = {{10, 90, SkuBundle::Empty()}, {11, 40, Bundle(SkuId::Shovel, 5)}};
    return campaign;
}

class FakeDesignPointsFeature final : public DesignPointsFeature {
public:
    explicit FakeDesignPointsFeature(std::vector<std::string>& journal) : journal_(journal) {}

    // May be null for a feature without a campaign: it is then not enabled, not completed and at
    // progress 0. CommitSelection and GetReward read it unchecked and need one to be set.
    std::shared_ptr<DesignPointsCampaign> campaign = Campaign250();
    std::int32_t points = 0;
    std::int32_t fromOffers = 0;
    std::chrono::seconds timeLeft{3600};
    bool initialized = true;
    // The record of the milestones paid, as the game's feature keeps it; none: the fake keeps no record.
    std::optional<std::vector<std::int32_t>> granted;

    bool IsInitialized() const override { return initialized; }
    bool IsInitializedAndEnabled() const override { return initialized && campaign != nullptr; }
    std::shared_ptr<const DesignPointsCampaign> CurrentCampaign() const override { return campaign; }
    std::int32_t DesignPointsCount() const override { return points; }
    std::int32_t DesignPointsFromOffers() const override { return fromOffers; }
    void SetDesignPointsFromOffers(std::int32_t value) override { fromOffers = value; }
    std::chrono::seconds TimeLeft() override { return timeLeft; }
    // Null means that no record is kept, which differs from an empty record. The pointer leads
    // into the `granted` field, so it is good only while that optional holds a value.
    const std::vector<std::int32_t>* GrantedRewardPercents() const override { return granted ? &*granted : nullptr; }
    float Progress() const override {
        // The check on MaxPoints avoids a division by zero. The result is not capped: 300 points
        // of 250 give 1.2.
        return campaign && campaign->MaxPoints > 0 ? static_cast<float>(points) / campaign->MaxPoints : 0.0f;
    }
    bool IsCampaignCompleted() const override { return campaign && points >= campaign->MaxPoints; }
    std::shared_ptr<const SkuBundle> CommitSelection(std::int32_t id, std::shared_ptr<const Funnel>,
                                                     std::int32_t choiceId, std::int32_t price,
                                                     bool rechoice) override {
        // The line is written before the search, so an unknown id is journalled too; it then adds
        // no points and returns the empty bundle. `id` is compared with the item's ID (10 or 11),
        // not its position. Item 10 adds 90 points and also returns an empty bundle, so the return
        // value alone does not tell a hit from a miss. Choice and price go only into the journal.
        journal_.push_back("commit item " + std::to_string(id) + " choice " + std::to_string(choiceId) + " price " +
                           std::to_string(price) + (rechoice ? " rechoice" : ""));
        for (const DesignPointsItem& item : campaign->Items) {
            if (item.ID == id) {
                points += item.Points;
                return item.Bundle;
            }
        }
        return SkuBundle::Empty();
    }
    std::shared_ptr<const SkuBundle> GetReward(std::int32_t percents, std::shared_ptr<const Funnel>) override {
        journal_.push_back("grant " + std::to_string(percents) + "%");
        // Does not check that the points were reached or that the milestone was paid before: a
        // second call with 20 adds 20 again and returns the same bundle. The percents must equal a
        // milestone's exactly, else the result is the empty bundle.
        if (granted) {
            granted->push_back(percents);
        }
        for (const DesignPointsReward& reward : campaign->Rewards) {
            if (reward.Percents == percents) {
                return reward.Bundle;
            }
        }
        return SkuBundle::Empty();
    }
    void ResetCurrentOffer() override {
        journal_.push_back("new period");
        points = 0;
        fromOffers = 0;
        // Clears the record but keeps it present, so GrantedRewardPercents returns an empty list
        // afterwards and not null. The campaign and the time left stay as the test set them.
        if (granted) {
            granted->clear();
        }
    }

private:
    // Owned by the test and must outlive the fake. Being a reference, it can be shared with other
    // writers to see the order across them.
    std::vector<std::string>& journal_;
};

} // namespace Corvella::Tillora::Testing
