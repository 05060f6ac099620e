#pragma once

// The rewarded-video gift of a level: a balloon that pays a reward for a watched video, or the double-gift (x2)
// popup that offers a bigger reward for one. The campaigns of the "inGameRVGift" data set each hold items used
// in turn, and every item holds rewards by the lowest ad value (eCPM) that unlocks them: the ready video's value
// picks the reward. The feature runs for players of segment 924 while a rewarded video can be shown at the
// placement "InGameRVGift".
//
// One campaign is active at a time (the best for the player by dates, segments and priority); its counts and
// times are saved under "inGameRVGift" (InGameRVGiftFeatureState). A duplicate campaign id is logged and the
// first campaign of that id kept. The balloon count of a day starts again once its first impression lies on an
// earlier UTC date, within a run as after a restart.
//
// Paid once: SetGiftReceived and SetGiftReceivedX2 add the reward to the inventory and write the feature state
// (the item's count, the watch time) into the player record in one change, before the screens present it: a save
// holds the coins with the counts or neither. Main thread only.

#include "ads/IRewardedVideoAds.h"
#include "features/config/schema/InLevelConfigs.h"
#include "features/framework/FeatureCampaign.h"
#include "features/framework/ImpressionFilter.h"
#include "features/framework/product/AbstractFeature.h"
#include "player/skus/SkuBundle.h"

#include "framework/common/Funnel.h"
#include "framework/common/TimeProvider.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Corvella::Tillora {

// Times are Unix seconds, 0 for none.
struct InGameRVGiftFeatureState {
    std::int32_t cid = 0;
    std::int32_t iid = 0;
    std::int32_t ac = 0;
    std::int32_t ac2 = 0;
    std::int64_t lat = 0;
    std::int64_t lat2 = 0;
    std::int64_t gst = 0;
    std::int64_t ltf = 0;
    std::int32_t noi = 0;
    std::int64_t fiid = 0;
    std::int64_t bht = 0;
    std::int64_t cpt = 0;
    std::int64_t pcat = 0;
};
CORVELLA_JSON_FIELDS(InGameRVGiftFeatureState, cid, iid, ac, ac2, lat, lat2, gst, ltf, noi, fiid, bht, cpt, pcat)

struct InGameRvGiftReward {
    double Ecpm = 0.0;
    bool ShowAsPopup = false;
    std::int32_t CloseButtonDelay = 0;
    // Read-only; never null.
    std::shared_ptr<const SkuBundle> Reward;
};

class InGameRVGiftItem {
public:
    InGameRVGiftItem(const InGameRVGiftItemDto& record, std::int32_t index, std::int64_t delaySeconds,
                     std::int64_t durationSeconds);

    std::int32_t Id() const noexcept { return id_; }
    std::int32_t Index() const noexcept { return index_; }
    std::int32_t Cap() const noexcept { return cap_; }
    std::int64_t DelaySeconds() const noexcept { return delaySeconds_; }
    std::int64_t DurationSeconds() const noexcept { return durationSeconds_; }
    float CloseButtonDelay() const noexcept { return closeButtonDelay_; }
    void SetCloseButtonDelay(float seconds) noexcept { closeButtonDelay_ = seconds; }
    std::int32_t NumberOfImpressions() const noexcept { return impressions_; }
    void SetNumberOfImpressions(std::int32_t value) noexcept { impressions_ = value; }
    bool IsAble() const noexcept { return impressions_ < cap_; }
    // By ascending eCPM.
    const std::vector<InGameRvGiftReward>& Rewards() const noexcept { return rewards_; }
    // The reward of highest eCPM at most `ecpm` that `fits`; null when none.
    template <typename Fits> const InGameRvGiftReward* Best(double ecpm, Fits fits) const {
        for (auto it = rewards_.rbegin(); it != rewards_.rend(); ++it) {
            if (ecpm >= it->Ecpm && fits(*it)) {
                return &*it;
            }
        }
        return nullptr;
    }

private:
    std::int32_t id_;
    std::int32_t index_;
    std::int32_t cap_;
    std::int64_t delaySeconds_;
    std::int64_t durationSeconds_;
    float closeButtonDelay_ = 0.0F;
    std::int32_t impressions_ = 0;
    std::vector<InGameRvGiftReward> rewards_;
};

class InGameRVGiftCampaign final : public Features::FeatureCampaign {
public:
    using Seconds = std::chrono::seconds;

    InGameRVGiftCampaign(Features::IFeatureCampaignContext& context, const InGameRVGiftCampaignDto& record);

    std::int32_t DayCap() const noexcept { return dayCap_; }
    Seconds BalloonCooldown() const noexcept { return balloonCooldown_; }
    bool IsEnabledInVistara() const noexcept { return enabledOutside_; }
    std::int32_t CapX2() const noexcept { return capX2_; }
    Seconds CooldownX2RV() const noexcept { return cooldownX2_; }
    Seconds BalloonVisibilityCooldown() const noexcept { return hideCooldown_; }
    Seconds CooldownBetweenPopupBalloon() const noexcept { return generalCooldown_; }
    Seconds CooldownBetweenPopupClose() const noexcept { return closeCooldown_; }
    bool IsBalloonSticky() const noexcept { return sticky_; }
    Seconds StickyDelay() const noexcept { return stickyDelay_; }

    const std::vector<std::shared_ptr<InGameRVGiftItem>>& Items() const noexcept { return items_; }
    const std::shared_ptr<InGameRVGiftItem>& ActiveItem() const noexcept { return activeItem_; }
    // Makes the item of `id` active with `impressions` (the previous active item's count goes back to 0); false
    // when no item has that id.
    bool SelectItem(std::int32_t id, std::int32_t impressions);
    // The active item stays while it is able; else the next item by index (after the last the first, with no
    // active item the first) with its count at 0. The balloon's watch and skip times go back to none.
    void UpdateActiveItem();

    // Balloons shown in the current day.
    std::int32_t NumberOfImpressions() const noexcept { return impressions_; }
    void SetNumberOfImpressions(std::int32_t value) noexcept { impressions_ = value; }
    // The day's balloon count as of `now`: 0 again once the day's first impression lies on an earlier UTC date.
    std::int32_t ImpressionsOn(UtcTime now);

    UtcTime FirstImpressionInDay = UtcTime::min();
    UtcTime AdsWatchTime = UtcTime::min();
    UtcTime AdsSkipTime = UtcTime::min();
    UtcTime PopupClosedTime = UtcTime::min();
    UtcTime PopupButtonCloseTime = UtcTime::min();
    UtcTime BalloonHideTime = UtcTime::min();

private:
    std::int32_t dayCap_;
    Seconds balloonCooldown_;
    bool enabledOutside_;
    std::int32_t capX2_;
    Seconds cooldownX2_;
    Seconds hideCooldown_;
    Seconds generalCooldown_;
    Seconds closeCooldown_;
    bool sticky_;
    Seconds stickyDelay_;
    std::vector<std::shared_ptr<InGameRVGiftItem>> items_;
    std::shared_ptr<InGameRVGiftItem> activeItem_;
    std::int32_t impressions_ = 0;
};

class InGameRVGiftFeature final : public AbstractFeatureOf<InGameRVGiftConfig, InGameRVGiftFeatureState> {
public:
    static constexpr const char* FeatureTag = "inGameRVGift";
    static constexpr std::int32_t FeatureSegment = 924;
    static constexpr const char* Placement = "InGameRVGift";

    // The ads may be none: no gift is ever possible then.
    InGameRVGiftFeature(std::shared_ptr<FeatureContext> context, std::shared_ptr<IRewardedVideoAds> ads);

    const std::shared_ptr<IRewardedVideoAds>& Ads() const noexcept { return ads_; }

    // A balloon may be offered now: the active item, its balloon reward for the ready video's value, that value
    // and whether the balloon is sticky. A refusal logs its reason.
    bool TryGetBalloonItem(std::shared_ptr<InGameRVGiftItem>& item, const InGameRvGiftReward*& gift, double& ecpm,
                           bool& isSticky);
    // An x2 popup may be offered now (`outsideLevel`: asked from the farm screen); a grant counts one of the x2
    // filter and saves. `asPopup` comes back true once the popup tests are reached.
    bool TryGetPopupItem(bool outsideLevel, std::shared_ptr<InGameRVGiftItem>& item, const InGameRvGiftReward*& gift,
                         double& ecpm, bool& asPopup);
    std::int64_t GetStickyDelay();
    float GetCloseButtonDelay() const;
    // A watched gift video's funnel (source `gameMode`, trigger "icon_clicked", type the feature tag), sent as the
    // event "icon_clicked" with the game funnel.
    std::shared_ptr<const Funnel> SendIconClicked(const std::string& gameMode) const;

    // A balloon entered the screen: one of the day's impressions; saved.
    void GiftItemShown();
    // A balloon's or an x2 popup's video was watched: the reward paid and the counts saved in one change.
    void SetGiftReceived(const SkuBundle& reward);
    void SetGiftReceivedX2(const SkuBundle& reward);

    UtcTime LevelTimerFinish() const noexcept { return levelTimerFinish_; }
    void SetLevelTimerFinish(UtcTime time);
    void SetAdsSkipTime(UtcTime time);
    void SetBalloonHideTime(UtcTime time);
    void SetPopupHideTime(UtcTime time);
    void SetPopupButtonCloseTime(UtcTime time);

    const std::shared_ptr<InGameRVGiftCampaign>& ActiveCampaign() const noexcept { return active_; }
    const Features::FeatureCampaignCollection<InGameRVGiftCampaign>& Campaigns() const noexcept { return campaigns_; }
    const Filters::ImpressionFilter& X2Filter() const noexcept { return x2Filter_; }

protected:
    Task<> InitializeWithConfigAsync(std::shared_ptr<InGameRVGiftConfig> config, CancellationToken token) override;
    Task<> FetchWithStateAsync(std::shared_ptr<InGameRVGiftFeatureState> state, CancellationToken token) override;
    const InGameRVGiftFeatureState* GetFeatureState(InGameRVGiftFeatureState& record) override;

private:
    // The usable campaign with an active item while a video can be shown; its value in `ecpm`.
    std::shared_ptr<InGameRVGiftCampaign> TryGetCampaign(double& ecpm);
    void ChooseCampaign();
    void MakeActive(const std::shared_ptr<InGameRVGiftCampaign>& campaign, const InGameRVGiftFeatureState* saved);
    void Pay(const SkuBundle& reward);
    UtcTime UtcNow() const { return TimeProvider()->Now(); }

    std::shared_ptr<IRewardedVideoAds> ads_;
    Features::FeatureCampaignCollection<InGameRVGiftCampaign> campaigns_;
    std::shared_ptr<InGameRVGiftCampaign> active_;
    Filters::ImpressionFilter x2Filter_;
    UtcTime levelTimerFinish_ = UtcTime::min();
};

} // namespace Corvella::Tillora
