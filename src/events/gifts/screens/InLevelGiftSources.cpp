/*
 * Supplies the three gifts that the flying gift controller can offer. A successful TryGetSetup
 * stores what the offer needs later (the reward and event id of a video gift, the campaign of the
 * install gift), and the later calls work from that, so it has to come first. The balloon and the
 * x2 popup share the video feature's saved offer end: the balloon writes and clears it, the popup
 * only reads it. A click on either goes through PlayGiftVideo, which pays after the video, while a
 * click on the install gift just opens its popup.
 */
#include "events/gifts/screens/InLevelGiftSources.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/product/TilloraAnalyticsExtensions.h"
#include "features/framework/FeatureRewards.h"

#include <chrono>
#include <utility>

namespace Corvella::Tillora {

namespace {

UtcTime UtcNowOf(const InLevelGiftServices& services) {
    return services.Clock ? services.Clock->UtcNow() : UtcTime{};
}

// Each TryGetSetup starts with this, so a refusal leaves zeros and false, and a source need only
// set the flags it uses.
void ClearSetup(std::int32_t& delay, std::int32_t& duration, bool& asPopup, bool& isSticky) {
    delay = 0;
    duration = 0;
    asPopup = false;
    isSticky = false;
}

std::int32_t Seconds32(std::int64_t seconds) {
    // Clamped while still 64 bits wide, so the narrowing cannot overflow: -5 becomes 0 and 100000
    // becomes 86400, one day.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, 0, 24 * 60 * 60));
}

std::string NewEventIdOf(const InLevelGiftServices& services) {
    return services.NewEventId ? services.NewEventId() : std::string();
}

// The ready video's value at the gift's placement (0 without one).
double AdValueOf(const InLevelGiftServices& services) {
    double ecpm = 0.0;
    // A failed read returns 0 whatever the call may have left in ecpm.
    if (!services.Ads || !services.Ads->TryGetRewardedVideoEcpm(InGameRVGiftFeature::Placement, ecpm)) {
        return 0.0;
    }
    return ecpm;
}

// The offer's time left: the level's offer end less now (negative once it has passed; none without one).
std::chrono::nanoseconds TimeLeftOf(const InLevelGiftServices& services) {
    const UtcTime finish = services.VideoGift ? services.VideoGift->LevelTimerFinish() : UtcTime::min();
    // UtcTime::min() marks "no offer end". It is tested before the subtraction, which would
    // overflow with it.
    if (finish == UtcTime::min()) {
        return std::chrono::nanoseconds::zero();
    }
    return std::chrono::duration_cast<std::chrono::nanoseconds>(finish - UtcNowOf(services));
}

// One of the gifts' events: the offer's id, the kind of gift (the x2 popup is the high-value one), the video's
// value, `more` and the level's configuration id when a level is open.
template <typename More>
void SendGiftEvent(const InLevelGiftServices& services, std::string_view name, const std::string& eventId,
                   bool highValue, More&& more) {
    // Without analytics `more` is not run either, so it must do nothing but add parameters.
    if (!services.Analytics) {
        return;
    }
    Analytics::AnalyticsEventBuilder event(*services.Analytics, name);
    event.AddParameter("event_id", eventId);
    event.AddParameter("is_high_cpm", highValue);
    // Read when the event is sent, so the appeared and clicked events of one offer can carry
    // different values.
    event.AddParameter("value", AdValueOf(services));
    more(event);
    if (services.LevelConfigId) {
        if (const std::optional<std::string> level = services.LevelConfigId()) {
            event.AddParameter("level_config_id", *level);
        }
    }
    event.Send();
}

// What a watched gift video does with its reward: `grant` adds and saves it with the hide time (before it is
// shown), then the reward is presented. `services` are the source's own (`offeredBy`): nothing is held but the
// source, weakly, and nothing happens once it has gone.
using GiftVideoGrant = void (*)(InGameRVGiftFeature& feature, const SkuBundle& reward, UtcTime now);

// `services` must be the member of the object behind `offeredBy`, since the callback keeps its
// bare address. `grant` is a plain function pointer, so only lambdas without captures fit and none
// can hold on to the source.
void PlayGiftVideo(const InLevelGiftServices& services, std::weak_ptr<const void> offeredBy,
                   std::shared_ptr<const SkuBundle> reward, GiftVideoGrant grant) {
    // The reward is null until a TryGetSetup has succeeded; a click before that plays nothing.
    if (!services.Ads || !services.VideoGift || !reward) {
        return;
    }
    // The callback shares ownership of this reward, so a later TryGetSetup that replaces the
    // source's reward_ does not change what this video pays.
    services.Ads->ShowRewardedVideo(
        InGameRVGiftFeature::Placement, InGameRVGiftFeature::Placement,
        Funnel::Create("InGameRVGift", "watch_button", std::string(InGameRVGiftFeature::FeatureTag)),
        [offeredBy = std::move(offeredBy), owned = &services, reward, grant] {
            // Held to the end of the callback: `owned` points into the source, which must not be
            // destroyed between the grant and the presenting.
            const auto alive = offeredBy.lock();
            if (!alive) {
                return;
            }
            owned->VideoGift->SendIconClicked(owned->GameMode ? owned->GameMode() : std::string());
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
    // Builds a bundle of the source's own, so the `gift` pointer is not needed after this call. A
    // new object replaces the old one; a video already running keeps the reward it was started
    // with.
    reward_ =
        std::make_shared<const SkuBundle>(Features::FilteredReward(*gift->Reward, *feature->Logger(), "Reward"), true);
    // One id per successful setup ties the appeared event of an offer to its clicked event.
    eventId_ = NewEventIdOf(services_);
    delay = Seconds32(item->DelaySeconds());
    duration = Seconds32(item->DurationSeconds());
    // asPopup keeps the false from ClearSetup, so the balloon either flies or shows as the sticky
    // button.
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
    // An offer still running is resumed, not restarted: with a duration of 30 s and a saved end 12
    // s ahead, 12 s are left. A saved end that is missing or past gives the full 30 s.
    const UtcTime finish = saved != UtcTime::min() && saved > now ? saved : now + std::chrono::seconds(duration);
    // Written back so that the next call resumes this offer and the click event can report its
    // time left.
    feature->SetLevelTimerFinish(finish);
    return finish;
}

void BalloonGiftSource::ItemShown() {
    if (services_.VideoGift) {
        services_.VideoGift->GiftItemShown();
    }
    SendGiftEvent(services_, "ingame_rv_gift_appeared", eventId_, false, [](Analytics::AnalyticsEventBuilder&) {});
}

void BalloonGiftSource::ItemSkipped() {
    if (const auto& feature = services_.VideoGift) {
        // Clears the saved end, so the next offer counts its full duration.
        feature->SetLevelTimerFinish(UtcTime::min());
        feature->SetAdsSkipTime(UtcNowOf(services_));
    }
}

void BalloonGiftSource::GiftButtonClickHandler() {
    // Taken first, so time spent sending the event or starting the video does not count against
    // the offer.
    const auto left = TimeLeftOf(services_);
    SendGiftEvent(services_, "ingame_rv_gift_clicked", eventId_, false,
                  [left](Analytics::AnalyticsEventBuilder& event) { event.AddParameter("time_left", left); });
    // weak_from_this is empty unless a shared_ptr owns the source, and the callback would then pay
    // nothing. The hide time is recorded in the callback too, not at the tap.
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
    // Without the hook the player counts as inside a level.
    const bool outside = services_.OutsideLevel && services_.OutsideLevel();
    if (!feature || !feature->TryGetPopupItem(outside, item, gift, ecpm, popup)) {
        return false;
    }
    reward_ =
        std::make_shared<const SkuBundle>(Features::FilteredReward(*gift->Reward, *feature->Logger(), "Reward"), true);
    eventId_ = NewEventIdOf(services_);
    asPopup = popup;
    // Kept for the is_popup parameter of the later events. When it is false the controller flies
    // this gift like any other.
    asPopup_ = popup;
    delay = Seconds32(item->DelaySeconds());
    duration = Seconds32(item->DurationSeconds());
    return true;
}

UtcTime X2PopupGiftSource::GetFinishTime(std::int32_t duration) {
    const UtcTime now = UtcNowOf(services_);
    const UtcTime saved = services_.VideoGift ? services_.VideoGift->LevelTimerFinish() : UtcTime::min();
    // Follows the same rule as the balloon's but saves nothing, so an end computed here is not
    // seen by TimeLeftOf.
    return saved != UtcTime::min() && saved > now ? saved : now + std::chrono::seconds(duration);
}

void X2PopupGiftSource::ItemShown() {
    SendGiftEvent(
        services_, "ingame_rv_gift_appeared", eventId_, true,
        [popup = asPopup_](Analytics::AnalyticsEventBuilder& event) { event.AddParameter("is_popup", popup); });
}

// Records only the time of the button's close; the hide time is set by ItemSkipped or by a watched
// video.
void X2PopupGiftSource::ClosedByButton() {
    if (services_.VideoGift) {
        services_.VideoGift->SetPopupButtonCloseTime(UtcNowOf(services_));
    }
}

void X2PopupGiftSource::SendClosed(const Funnel* funnel) const {
    if (!services_.Analytics) {
        return;
    }
    // Built by hand because this event carries only the funnel and the level, not the id, kind and
    // value that SendGiftEvent adds.
    Analytics::AnalyticsEventBuilder event(*services_.Analytics, "ingame_rv_gift_closed");
    AnalyticsExtensions::AddFunnel(event, funnel);
    if (services_.LevelConfigId) {
        if (const std::optional<std::string> level = services_.LevelConfigId()) {
            event.AddParameter("level_config_id", *level);
        }
    }
    event.Send();
}

void X2PopupGiftSource::ItemSkipped() {
    if (services_.VideoGift) {
        services_.VideoGift->SetPopupHideTime(UtcNowOf(services_));
    }
}

void X2PopupGiftSource::GiftButtonClickHandler() {
    const auto left = TimeLeftOf(services_);
    PlayGiftVideo(services_, weak_from_this(), reward_,
                  [](InGameRVGiftFeature& feature, const SkuBundle& reward, UtcTime now) {
                      feature.SetGiftReceivedX2(reward);
                      feature.SetPopupHideTime(now);
                  });
    const auto funnel = Funnel::Create("InGameRVGift", "watch_button", std::string(InGameRVGiftFeature::FeatureTag));
    // Sent even when PlayGiftVideo returned early. Capturing the funnel by reference works because
    // SendGiftEvent calls the lambda before it returns.
    SendGiftEvent(services_, "ingame_rv_gift_clicked", eventId_, true,
                  [&funnel, left, popup = asPopup_](Analytics::AnalyticsEventBuilder& event) {
                      AnalyticsExtensions::AddFunnel(event, funnel.get());
                      event.AddParameter("time_left", left);
                      event.AddParameter("is_popup", popup);
                  });
}

// --- the install gift

bool InstallGiftSource::TryGetSetup(std::int32_t& delay, std::int32_t& duration, bool& asPopup, bool& isSticky) {
    ClearSetup(delay, duration, asPopup, isSticky);
    // Dropped before any check, so after a refusal ItemShown and the click handler find no
    // campaign and do nothing.
    campaign_.reset();
    const auto& feature = services_.InstallGift;
    std::shared_ptr<InGameInstallGiftCampaign> campaign;
    if (!feature || !feature->IsInitializedAndEnabled() || !feature->TryGetActiveCampaign(campaign)) {
        return false;
    }
    const double seconds = services_.SecondsFromStart ? services_.SecondsFromStart() : 0.0;
    // The time since the start is cut to whole seconds first: 59.9 is checked as 59.
    if (!campaign->IsAble(static_cast<double>(static_cast<std::int64_t>(seconds)))) {
        return false;
    }
    campaign_ = std::move(campaign);
    // Negative values become 0; unlike the video gifts' times, these have no upper limit.
    delay = std::max(campaign_->ShowtimeDelay(), 0);
    duration = std::max(campaign_->Showtime(), 0);
    return true;
}

UtcTime InstallGiftSource::GetFinishTime(std::int32_t duration) {
    // Nothing is saved for this gift, so each showing counts its full duration.
    return UtcNowOf(services_) + std::chrono::seconds(duration);
}

void InstallGiftSource::ItemShown() {
    if (campaign_) {
        campaign_->Show();
    }
}

// No reward is paid here: the campaign is handed on to the install popup.
void InstallGiftSource::GiftButtonClickHandler() {
    if (campaign_ && services_.OpenInstallPopup) {
        services_.OpenInstallPopup(campaign_);
    }
}

} // namespace Corvella::Tillora
