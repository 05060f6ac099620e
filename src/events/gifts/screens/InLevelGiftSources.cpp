#include "events/gifts/screens/InLevelGiftSources.h"

#include "features/framework/FeatureRewards.h"

#include <chrono>
#include <utility>

namespace Corvella::Tillora {

namespace {

UtcTime UtcNowOf(const InLevelGiftServices& services) {
    return services.Clock ? services.Clock->UtcNow() : UtcTime{};
}

void ClearSetup(std::int32_t& delay, std::int32_t& duration, bool& asPopup, bool& isSticky) {
    delay = 0;
    duration = 0;
    asPopup = false;
    isSticky = false;
}

std::int32_t Seconds32(std::int64_t seconds) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, 0, 24 * 60 * 60));
}

// What a watched gift video does with its reward: `grant` adds and saves it with the hide time (before it is
// shown), then the reward is presented. `services` are the source's own (`offeredBy`): nothing is held but the
// source, weakly, and nothing happens once it has gone.
using GiftVideoGrant = void (*)(InGameRVGiftFeature& feature, const SkuBundle& reward, UtcTime now);

void PlayGiftVideo(const InLevelGiftServices& services, std::weak_ptr<const void> offeredBy,
                   std::shared_ptr<const SkuBundle> reward, GiftVideoGrant grant) {
    if (!services.Ads || !services.VideoGift || !reward) {
        return;
    }
    services.Ads->ShowRewardedVideo(
        InGameRVGiftFeature::Placement, InGameRVGiftFeature::Placement,
        Funnel::Create("InGameRVGift", "watch_button", std::string(InGameRVGiftFeature::FeatureTag)),
        [offeredBy = std::move(offeredBy), owned = &services, reward, grant] {
            const auto alive = offeredBy.lock();
            if (!alive) {
                return;
            }
            grant(*owned->VideoGift, *reward, UtcNowOf(*owned));
            if (owned->PresentReward) {
                owned->PresentReward(*reward);
            }
        });
}

} // namespace

// --- the balloon

bool BalloonGiftSource::TryGetSetup(std::int32_t& delay, std::int32_t& duration, bool& asPopup, bool& isSticky) {
    ClearSetup(delay, duration, asPopup, isSticky);
    const auto& feature = services_.VideoGift;
    std::shared_ptr<InGameRVGiftItem> item;
    const InGameRvGiftReward* gift = nullptr;
    double ecpm = 0.0;
    bool sticky = false;
    if (!feature || !feature->TryGetBalloonItem(item, gift, ecpm, sticky)) {
        return false;
    }
    reward_ =
        std::make_shared<const SkuBundle>(Features::FilteredReward(*gift->Reward, *feature->Logger(), "Reward"), true);
    delay = Seconds32(item->DelaySeconds());
    duration = Seconds32(item->DurationSeconds());
    isSticky = sticky;
    return true;
}

UtcTime BalloonGiftSource::GetFinishTime(std::int32_t duration) {
    const UtcTime now = UtcNowOf(services_);
    const auto& feature = services_.VideoGift;
    if (!feature) {
        return now + std::chrono::seconds(duration);
    }
    const UtcTime saved = feature->LevelTimerFinish();
    const UtcTime finish = saved != UtcTime::min() && saved > now ? saved : now + std::chrono::seconds(duration);
    feature->SetLevelTimerFinish(finish);
    return finish;
}

void BalloonGiftSource::ItemShown() {
    if (services_.VideoGift) {
        services_.VideoGift->GiftItemShown();
    }
}

void BalloonGiftSource::ItemSkipped() {
    if (const auto& feature = services_.VideoGift) {
        feature->SetLevelTimerFinish(UtcTime::min());
        feature->SetAdsSkipTime(UtcNowOf(services_));
    }
}

void BalloonGiftSource::GiftButtonClickHandler() {
    PlayGiftVideo(services_, weak_from_this(), reward_,
                  [](InGameRVGiftFeature& feature, const SkuBundle& reward, UtcTime now) {
                      feature.SetGiftReceived(reward);
                      feature.SetBalloonHideTime(now);
                  });
}

// --- the x2 popup

bool X2PopupGiftSource::TryGetSetup(std::int32_t& delay, std::int32_t& duration, bool& asPopup, bool& isSticky) {
    ClearSetup(delay, duration, asPopup, isSticky);
    const auto& feature = services_.VideoGift;
    std::shared_ptr<InGameRVGiftItem> item;
    const InGameRvGiftReward* gift = nullptr;
    double ecpm = 0.0;
    bool popup = false;
    const bool outside = services_.OutsideLevel && services_.OutsideLevel();
    if (!feature || !feature->TryGetPopupItem(outside, item, gift, ecpm, popup)) {
        return false;
    }
    reward_ =
        std::make_shared<const SkuBundle>(Features::FilteredReward(*gift->Reward, *feature->Logger(), "Reward"), true);
    asPopup = popup;
    delay = Seconds32(item->DelaySeconds());
    duration = Seconds32(item->DurationSeconds());
    return true;
}

UtcTime X2PopupGiftSource::GetFinishTime(std::int32_t duration) {
    const UtcTime now = UtcNowOf(services_);
    const UtcTime saved = services_.VideoGift ? services_.VideoGift->LevelTimerFinish() : UtcTime::min();
    return saved != UtcTime::min() && saved > now ? saved : now + std::chrono::seconds(duration);
}

void X2PopupGiftSource::ItemSkipped() {
    if (services_.VideoGift) {
        services_.VideoGift->SetPopupHideTime(UtcNowOf(services_));
    }
}

void X2PopupGiftSource::GiftButtonClickHandler() {
    PlayGiftVideo(services_, weak_from_this(), reward_,
                  [](InGameRVGiftFeature& feature, const SkuBundle& reward, UtcTime now) {
                      feature.SetGiftReceivedX2(reward);
                      feature.SetPopupHideTime(now);
                  });
}

// --- the install gift

bool InstallGiftSource::TryGetSetup(std::int32_t& delay, std::int32_t& duration, bool& asPopup, bool& isSticky) {
    ClearSetup(delay, duration, asPopup, isSticky);
    campaign_.reset();
    const auto& feature = services_.InstallGift;
    std::shared_ptr<InGameInstallGiftCampaign> campaign;
    if (!feature || !feature->IsInitializedAndEnabled() || !feature->TryGetActiveCampaign(campaign)) {
        return false;
    }
    const double seconds = services_.SecondsFromStart ? services_.SecondsFromStart() : 0.0;
    if (!campaign->IsAble(static_cast<double>(static_cast<std::int64_t>(seconds)))) {
        return false;
    }
    campaign_ = std::move(campaign);
    delay = std::max(campaign_->ShowtimeDelay(), 0);
    duration = std::max(campaign_->Showtime(), 0);
    return true;
}

UtcTime InstallGiftSource::GetFinishTime(std::int32_t duration) {
    return UtcNowOf(services_) + std::chrono::seconds(duration);
}

void InstallGiftSource::ItemShown() {
    if (campaign_) {
        campaign_->Show();
    }
}

void InstallGiftSource::GiftButtonClickHandler() {
    if (campaign_ && services_.OpenInstallPopup) {
        services_.OpenInstallPopup(campaign_);
    }
}

} // namespace Corvella::Tillora
