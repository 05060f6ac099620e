#pragma once

// A rolling banners campaign: its offers groups in priority order, each a set of banners with a capacity (shows
// left before the next group gets its turn) and an impressions period counted in player levels.
//
// The current group is the first with capacity left. It is fixed to the player's level at its first lookup after
// a refill and qualifies at every `imp`-th level from there (period 3 first seen at level 10: levels 12, 15, ...);
// while it does not qualify, no later group is asked. When every group is used up, the next lookup refills them
// all and starts again with the first.
//
// The saved state (`og`, one entry per group) lives for the UTC day of the campaign's activation. It is outside
// input: a saved capacity outside 0..`cap` or a first level above the player's (which would keep the group and
// every later one from qualifying for good) drops the state, logged, and the groups start from the configuration.
// Main thread only.

#include "promotions/banners/RollingBannersRecords.h"

#include "features/config/schema/PromotionsSchema.h"
#include "features/framework/FeatureCampaign.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {
class IPlayer;
}

namespace Corvella::Tillora::Banners {

class RollingBannersCampaign;

// What the campaign's offers ask of the feature that owns them.
class IRollingBannersOwner {
public:
    virtual ~IRollingBannersOwner() = default;
    virtual bool IsCtaOfferAvailable(RollingBannersCTAType type, std::int32_t id) = 0;
    // The feature's state changed and is to be saved at the framework's next pass.
    virtual void UpdateFeatureState() = 0;
    virtual const std::string& OwnerTag() const = 0;
};

class RollingBannersOffer {
public:
    RollingBannersOffer(IRollingBannersOwner& owner, const RollingBannersOfferDto& record,
                        const std::string& bannersFolderUrl);

    RollingBannersCTAType CtaType() const noexcept { return ctaType_; }
    std::int32_t CtaId() const noexcept { return ctaId_; }
    const std::string& CtaTextKey() const noexcept { return ctaTextKey_; }
    bool CtaButtonVisible() const noexcept { return !ctaTextKey_.empty(); }
    // The folder's address followed directly by the configured file name.
    const std::string& BackgroundImageUrl() const noexcept { return backgroundImage_; }
    bool IsCtaOfferAvailable() const { return owner_.IsCtaOfferAvailable(ctaType_, ctaId_); }

private:
    IRollingBannersOwner& owner_;
    RollingBannersCTAType ctaType_;
    std::int32_t ctaId_;
    std::string ctaTextKey_;
    std::string backgroundImage_;
};

class RollingBannersOffersGroup {
public:
    RollingBannersOffersGroup(IRollingBannersOwner& owner, const IPlayer& player,
                              const RollingBannersOffersGroupDto& record, const std::string& bannersFolderUrl);
    RollingBannersOffersGroup(const RollingBannersOffersGroup&) = delete;
    RollingBannersOffersGroup& operator=(const RollingBannersOffersGroup&) = delete;

    std::int32_t Capacity() const noexcept { return currentCapacity_; }
    std::int32_t DefaultCapacity() const noexcept { return defaultCapacity_; }
    std::int32_t ImpressionsPeriod() const noexcept { return impressionsPeriod_; }
    std::int32_t AutoSwipeInSeconds() const noexcept { return autoSwipeInSeconds_; }
    bool IsAboveTaskLocation() const noexcept { return isAboveTaskLocation_; }
    const std::vector<std::unique_ptr<RollingBannersOffer>>& Offers() const noexcept { return offers_; }
    std::int32_t InitialLevel() const noexcept { return initialLevel_; }
    // Taken only while the initial level is 0.
    void SetInitialLevel(std::int32_t level) noexcept;
    bool IsCompleted() const noexcept { return currentCapacity_ < 1; }

    // One show used; the feature's state is to be saved.
    void DecreaseCapacity();
    void Reset() noexcept;
    void SetCapacityFromSave(std::int32_t value) noexcept { currentCapacity_ = value; }
    void SetInitialLevelFromSave(std::int32_t value) noexcept { initialLevel_ = value; }
    // The player's level is a positive multiple of the period past the initial level (period 0 or less: never).
    bool IsXPlayerLevelsPassed() const;

private:
    IRollingBannersOwner& owner_;
    const IPlayer& player_;
    std::int32_t impressionsPeriod_;
    std::int32_t autoSwipeInSeconds_;
    bool isAboveTaskLocation_;
    std::vector<std::unique_ptr<RollingBannersOffer>> offers_;
    std::int32_t defaultCapacity_;
    std::int32_t currentCapacity_;
    std::int32_t initialLevel_ = 0;
};

class RollingBannersCampaign final
    : public Features::FeatureCampaignOf<RollingBannersCampaignDto, RollingBannersCampaignState> {
public:
    RollingBannersCampaign(Features::IFeatureCampaignContext& context, IRollingBannersOwner& owner,
                           const IPlayer& player, const RollingBannersCampaignDto& record,
                           const std::string& bannersFolderUrl);

    bool IsDefaultCampaign() const noexcept { return isDefaultCampaign_; }
    const std::vector<std::unique_ptr<RollingBannersOffersGroup>>& OffersGroups() const noexcept {
        return offerGroups_;
    }
    // Every group used up; also true without groups.
    bool IsCompleted() const;
    void ResetOffersGroups();
    // The current group when it qualifies at the player's level (refilling a used-up campaign first); null
    // otherwise. `decreaseCapacity` uses up one show of it.
    RollingBannersOffersGroup* TryGetCurrentOffersGroup(bool decreaseCapacity);

    void Serialize(RollingBannersCampaignState& state) const override;
    // False (nothing taken) without saved groups, for another UTC day than now's, for another number of groups,
    // and (logged) for a capacity outside 0..cap or a first level above the player's.
    bool TryDeserialize(UtcTime now, const RollingBannersCampaignState& state) override;

private:
    IRollingBannersOwner& owner_;
    const IPlayer& player_;
    bool isDefaultCampaign_;
    std::vector<std::unique_ptr<RollingBannersOffersGroup>> offerGroups_;
};

// "Mp,ThreePo,Store": the call-to-action type names of the group's banners in order.
std::string CtaTypeNames(const RollingBannersOffersGroup& group);
const char* CtaTypeName(RollingBannersCTAType type) noexcept;

} // namespace Corvella::Tillora::Banners
