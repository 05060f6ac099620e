/*
 * Routes messages, pushes and level changes to the functions and services in sources_. Each of
 * these is optional and tested before use, so a missing one skips its own step and leaves the
 * others running; only the logger is required. The level handlers work as a cycle: starting a
 * level stops the connection probe, completing it or returning to the lobby starts it again, and
 * the lobby also brings the features' paused state up to date. The only state of its own is the
 * current word, which drives the reminder.
 */
#include "app/root/AMMessageReactions.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "challenges/ChallengeButtonTutorialAction.h"
#include "challenges/ChallengeCenterPopupAction.h"
#include "framework/core/Exceptions.h"
#include "rewards/PiggyBreakPopupAction.h"

#include <array>

namespace Corvella::App {

namespace {

// Replaces the first occurrence only; a text without the placeholder, such as a translation that
// leaves it out, comes back unchanged.
std::string Replace(std::string text, std::string_view placeholder, const std::string& value) {
    if (const auto at = text.find(placeholder); at != std::string::npos) {
        text.replace(at, placeholder.size(), value);
    }
    return text;
}

} // namespace

AMMessageReactions::AMMessageReactions(std::shared_ptr<Logging::ILogger> logger, AMMessageReactionsSources sources)
    : logger_(std::move(logger)), sources_(std::move(sources)) {
    // Tests the member because the parameter has already been moved from. The tracking handler
    // later uses the logger without a check, so a null one has to be refused here.
    if (!logger_) {
        throw ArgumentNullException("logger");
    }
}

void AMMessageReactions::OnDailyChaseCampaignStarted() {
    if (sources_.DeleteDailyChaseSave) {
        sources_.DeleteDailyChaseSave();
    }
}

void AMMessageReactions::OnAdPresentStarted() {
    // The loop goes over pointers, which avoids copying the functions. OnAdPresentCompleted must
    // list the same steps, or one frozen here would stay frozen after the ad.
    for (const auto* step :
         {&sources_.MuteAudio, &sources_.FreezeInventoryTimers, &sources_.FreezeUnlimitedLivesTimers}) {
        if (*step) {
            (*step)(true);
        }
    }
}

void AMMessageReactions::OnAdPresentCompleted() {
    for (const auto* step :
         {&sources_.MuteAudio, &sources_.FreezeInventoryTimers, &sources_.FreezeUnlimitedLivesTimers}) {
        if (*step) {
            (*step)(false);
        }
    }
}

void AMMessageReactions::OnPiggyBankRewardCollected(const Tillora::PiggyBankRewardCollectedMessage& message) {
    if (message.IsDeferredPurchase()) {
        Tillora::PiggyBreakPopupAction::DeferredRewards().push_back(message.Reward());
    }
}

void AMMessageReactions::OnChallengeCenterProgressChanged(
    const Tillora::ChallengeCenterProgressChangedMessage& message) {
    const auto& challenge = message.Challenge();
    if (!challenge || !challenge->IsCompleted()) {
        return;
    }
    // Without CanShowPopup the answer is no, which holds back both the notification popup and the
    // tutorial.
    const auto canShow = [this](Popups::PopupID id) { return sources_.CanShowPopup && sources_.CanShowPopup(id); };
    if (sources_.InvokeImmediate && canShow(Popups::PopupID::challenge_center_notification_popup)) {
        sources_.InvokeImmediate(std::make_shared<Tillora::ChallengeCenterPopupAction>(
            Popups::PopupID::challenge_center_notification_popup,
            std::make_shared<Tillora::ChallengeNotificationPopupInData>(challenge)));
    }
    // Marked watched only with a tutorial that can show: a popup missing from the game would end at once and the
    // player would never see the tutorial.
    const std::string tutorial = Tillora::ChallengeButtonTutorialAction::TutorialName;
    // The order matters: the functions are tested for presence before they are called. A challenge
    // completed away from the farm, or with its HUD hidden, returns here without using up the
    // tutorial, so a later one can still show it.
    if (!sources_.InvokeAction || !sources_.DidUserWatchTutorial || !sources_.SetUserWatchedTutorial ||
        sources_.DidUserWatchTutorial(tutorial) || !sources_.IsFarmHudShown || !sources_.IsFarmHudShown() ||
        !canShow(Popups::PopupID::challenge_center_tutorial_popup)) {
        return;
    }
    // The action also receives InvokeAction itself, so it can queue further actions of its own.
    sources_.InvokeAction(
        std::make_shared<Tillora::ChallengeButtonTutorialAction>(challenge, message.Funnel(), sources_.InvokeAction),
        0);
    sources_.SetUserWatchedTutorial(tutorial);
}

void AMMessageReactions::OnNotificationReceived(const std::string& data) {
    if (!sources_.Gifts) {
        return;
    }
    Tillora::SkuItem item;
    // Collecting comes first in the condition, so the gift is collected even when no function is
    // there to receive the item. A null item is not handed on.
    if (sources_.Gifts->TryCollectNotificationGift(data, Funnel::CreateDefault(), item) && !item.IsNull() &&
        sources_.InvokeNotificationGift) {
        sources_.InvokeNotificationGift(item);
    }
}

std::vector<Analytics::AnalyticsParameter> AMMessageReactions::PushTokenParameters(const std::string& token) {
    std::vector<Analytics::AnalyticsParameter> parameters{{"token", token}};
    // A token of exactly 100 characters gets no chunks. One of 250 gets "token_chunk_0",
    // "token_chunk_100" and "token_chunk_200", the last with 50 characters, as substr stops at the
    // end. The suffix is the start offset, not a running index.
    if (token.size() > TokenChunkLength) {
        for (std::size_t start = 0; start < token.size(); start += TokenChunkLength) {
            parameters.push_back({"token_chunk_" + std::to_string(start), token.substr(start, TokenChunkLength)});
        }
    }
    return parameters;
}

void AMMessageReactions::OnFirebaseTokenReceived(const std::string& token) {
    if (sources_.EventManager) {
        sources_.EventManager->LogEvent("push_tokens", PushTokenParameters(token));
    }
}

void AMMessageReactions::OnPushMessageReceived(const std::optional<std::map<std::string, std::string>>& data,
                                               const std::string& notificationTitle) {
    if (!data) {
        return;
    }
    // Tells a missing key from an empty value: a "reward" that is present but empty is still
    // handed on below.
    const auto value = [&](const char* key) -> std::optional<std::string> {
        const auto found = data->find(key);
        return found == data->end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    if (sources_.EventManager) {
        Analytics::AnalyticsEventBuilder(*sources_.EventManager, "session_source")
            .AddParameter("source", value("src"))
            .AddParameter("type", "push_notification")
            .AddParameter("session_id", sources_.SessionId ? sources_.SessionId() : std::string())
            .Send();
    }
    if (const auto reward = value("reward"); reward && sources_.QueueRewardGift) {
        sources_.QueueRewardGift(*reward);
    }
    if (const auto campaign = value("campaignName"); campaign && sources_.EventManager) {
        Analytics::AnalyticsEventBuilder(*sources_.EventManager, "push_notification_open")
            .AddParameter("campaign_name", *campaign)
            .AddParameter("message_name", notificationTitle)
            .Send();
    }
}

void AMMessageReactions::OnLevelStarted() {
    if (sources_.StopConnectionProbe) {
        sources_.StopConnectionProbe();
    }
}

void AMMessageReactions::OnLevelCompleted() {
    if (sources_.StartConnectionProbe) {
        sources_.StartConnectionProbe();
    }
}

void AMMessageReactions::OnBackToLobby() {
    if (sources_.StartConnectionProbe) {
        sources_.StartConnectionProbe();
    }
    // The no-ads state is read afresh here, which picks up a change that OnNoAdsStatusChanged
    // skipped during the level.
    UpdatePausedState(sources_.IsNoAdsActive && sources_.IsNoAdsActive());
}

void AMMessageReactions::OnNoAdsStatusChanged(bool haveAnyNoAds) {
    // During a level the change waits for the lobby, where the back-to-lobby reaction applies it.
    if (sources_.IsInLevel && sources_.IsInLevel()) {
        return;
    }
    UpdatePausedState(haveAnyNoAds);
}

void AMMessageReactions::UpdatePausedState(bool noAdsActive) {
    if (sources_.Pausing) {
        sources_.Pausing->UpdateFeaturesPausedState(IsConnectionAvailable(), noAdsActive);
    }
}

void AMMessageReactions::SetWordGameWord(std::optional<std::string> word) {
    // Setting the same word again leaves the pending reminder alone, so its delay does not start
    // over.
    if (word == wordGameWord_) {
        return;
    }
    wordGameWord_ = std::move(word);
    if (!sources_.Notifications) {
        return;
    }
    // No word and an empty word both mean there is nothing to remind of, so the pending reminder
    // is withdrawn.
    if (!wordGameWord_ || wordGameWord_->empty()) {
        sources_.Notifications->CancelNotification(WordReminderId);
        return;
    }
    // An empty translation counts as missing, so the reminder never goes out with a blank title or
    // text.
    const auto localized = [&](const std::string& key, std::string fallback) {
        auto text = sources_.Localize ? sources_.Localize(key) : std::nullopt;
        return text && !text->empty() ? *text : fallback;
    };
    const std::int32_t hours = sources_.WordNotificationDelayHours ? sources_.WordNotificationDelayHours() : 24;
    Tillora::NotificationData data;
    data.Id = WordReminderId;
    data.Group = "tlr_general";
    data.Timer = std::chrono::hours(hours);
    data.Title = localized("notification.wordpuzzle.title", "Word Tip!");
    data.Text = Replace(localized("notification.wordpuzzle.text", "The Compass says \"{0}\" is an answer!"), "{0}",
                        *wordGameWord_);
    data.IosAttachment = "nextlevelios.jpg";
    data.AndroidBackground = "nextlevel";
    sources_.Notifications->ScheduleNotification(data, false);
}

void AMMessageReactions::OnRequestTrackingAuthorizationChoiseCompleted(std::int32_t status) {
    struct Outcome {
        const char* Status;
        const char* Log;
        const char* Preference;
    };
    // Indexed by the status code, so the order of the rows is part of the contract. A null
    // Preference means that the outcome stores nothing.
    static constexpr std::array<Outcome, 4> outcomes{{
        {"not_determined", "] iOS ads tracking native popup Authorization Status Not Determined", nullptr},
        {"restricted", "] iOS ads tracking native popup Authorization Status Restricted", nullptr},
        {"denied", "] iOS ads tracking native popup denied", "apple_native_ads_tracking_denied"},
        {"granted", "] iOS ads tracking native popup granted", "apple_native_ads_tracking_granted"},
    }};
    // Checked before the cast to an unsigned index, where -1 would become a huge number. An
    // unknown status stores, logs and sends nothing.
    if (status < 0 || status >= static_cast<std::int32_t>(outcomes.size())) {
        return;
    }
    const auto& outcome = outcomes[static_cast<std::size_t>(status)];
    if (outcome.Preference && sources_.SetPreference) {
        sources_.SetPreference(outcome.Preference, "");
    }
    // The format opens the bracket and the row's text closes it: status 2 logs "[ATT_Framework]
    // iOS ads tracking native popup denied".
    logger_->LogInformation("[{0}{1}", "ATT_Framework", outcome.Log);
    if (sources_.EventManager) {
        Analytics::AnalyticsEventBuilder(*sources_.EventManager, "consent_flow")
            .AddParameter("status", outcome.Status)
            .Send();
    }
}

} // namespace Corvella::App
