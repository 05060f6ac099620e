#pragma once

// The three sources of the level's flying gift over the gift features: the rewarded-video balloon, the x2 popup
// and the install gift. The video sources run the rewarded video at the placement "InGameRVGift" on a tap; the
// video's reward is added and saved by the feature before the reward is presented. The install source opens the
// install popup. A video's callbacks hold the source weakly: a source gone by then pays nothing twice and shows
// nothing. Main thread only.

#include "events/gifts/InGameInstallGiftFeature.h"
#include "events/gifts/InGameRVGiftFeature.h"
#include "events/gifts/screens/InGameFlyingGiftController.h"

#include "ads/IRewardedVideoAds.h"
#include "analytics/IAnalyticsEventLogger.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

struct InLevelGiftServices {
    std::shared_ptr<InGameRVGiftFeature> VideoGift;
    std::shared_ptr<InGameInstallGiftFeature> InstallGift;
    std::shared_ptr<IRewardedVideoAds> Ads;
    std::shared_ptr<const IClock> Clock;
    // Presents a paid reward (the generic reward popup); none: nothing shown.
    std::function<void(const SkuBundle& reward)> PresentReward;
    // The current game mode is not a level (the farm screen).
    std::function<bool()> OutsideLevel;
    // Whole seconds since the session started.
    std::function<double()> SecondsFromStart;
    // Opens the install popup for the campaign.
    std::function<void(std::shared_ptr<InGameInstallGiftCampaign> campaign)> OpenInstallPopup;
    // The gifts' events ("ingame_rv_gift_appeared", "ingame_rv_gift_clicked", "ingame_rv_gift_closed"); none: none
    // sent.
    std::shared_ptr<Analytics::IAnalyticsEventLogger> Analytics;
    // The open level's configuration id (none outside a level).
    std::function<std::optional<std::string>()> LevelConfigId;
    // A new offer's event id (32 hexadecimal digits); none: empty.
    std::function<std::string()> NewEventId;
    // The current game mode's id (the watched video's funnel source).
    std::function<std::string()> GameMode;
};

class BalloonGiftSource final : public IInLevelGiftSource, public std::enable_shared_from_this<BalloonGiftSource> {
public:
    explicit BalloonGiftSource(InLevelGiftServices services) : services_(std::move(services)) {}

    FlyGiftType GiftType() const override { return FlyGiftType::Balloon; }
    SkuBundle Reward() const override { return reward_ ? SkuBundle(*reward_) : SkuBundle(); }
    bool TryGetSetup(std::int32_t& delay, std::int32_t& duration, bool& asPopup, bool& isSticky) override;
    // The level's offer end: kept while it lies ahead (a restart within the countdown keeps it), else now +
    // `duration`, stored.
    UtcTime GetFinishTime(std::int32_t duration) override;
    void ItemShown() override;
    void ItemSkipped() override;
    void BoardCompleteHandler() override { ItemSkipped(); }
    void GiftButtonClickHandler() override;
    const std::string& EventId() const noexcept { return eventId_; }

private:
    InLevelGiftServices services_;
    std::shared_ptr<const SkuBundle> reward_;
    std::string eventId_;
};

class X2PopupGiftSource final : public IInLevelGiftSource, public std::enable_shared_from_this<X2PopupGiftSource> {
public:
    explicit X2PopupGiftSource(InLevelGiftServices services) : services_(std::move(services)) {}

    FlyGiftType GiftType() const override { return FlyGiftType::Popup; }
    SkuBundle Reward() const override { return reward_ ? SkuBundle(*reward_) : SkuBundle(); }
    bool TryGetSetup(std::int32_t& delay, std::int32_t& duration, bool& asPopup, bool& isSticky) override;
    UtcTime GetFinishTime(std::int32_t duration) override;
    void ItemShown() override;
    // The popup closed without a video.
    void ItemSkipped() override;
    // The popup's close button: the time of that close.
    void ClosedByButton();
    // The popup hid: "ingame_rv_gift_closed" with the funnel that opened it.
    void SendClosed(const Funnel* funnel) const;
    void BoardCompleteHandler() override {}
    void GiftButtonClickHandler() override;
    // Seconds before the popup's close button shows.
    float CloseButtonDelay() const { return services_.VideoGift ? services_.VideoGift->GetCloseButtonDelay() : 0.0F; }
    const std::string& EventId() const noexcept { return eventId_; }

private:
    InLevelGiftServices services_;
    std::shared_ptr<const SkuBundle> reward_;
    std::string eventId_;
    bool asPopup_ = false;
};

class InstallGiftSource final : public IInLevelGiftSource {
public:
    explicit InstallGiftSource(InLevelGiftServices services) : services_(std::move(services)) {}

    FlyGiftType GiftType() const override { return FlyGiftType::Install; }
    SkuBundle Reward() const override { return campaign_ ? campaign_->Reward() : SkuBundle(); }
    bool TryGetSetup(std::int32_t& delay, std::int32_t& duration, bool& asPopup, bool& isSticky) override;
    UtcTime GetFinishTime(std::int32_t duration) override;
    void ItemShown() override;
    void ItemSkipped() override {}
    void BoardCompleteHandler() override {}
    void GiftButtonClickHandler() override;
    // The campaign of the last setup (none when it failed).
    const std::shared_ptr<InGameInstallGiftCampaign>& Campaign() const noexcept { return campaign_; }

private:
    InLevelGiftServices services_;
    std::shared_ptr<InGameInstallGiftCampaign> campaign_;
};

} // namespace Corvella::Tillora
