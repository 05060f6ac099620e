#pragma once

// The root's small cross-cutting reactions to messages and pushes:
// - a notification's gift goes only to GiftsFeature::TryCollectNotificationGift; an item it yields is handed
//   on (the notification-gift action at the placements);
// - a push-messaging token is sent as "push_tokens" with "token" and, for a token longer than 100
//   characters, "token_chunk_<start>" of 100 characters each;
// - an opened push sends "session_source", hands its "reward" link on (the gift action) and, with a
//   "campaignName", sends "push_notification_open";
// - the connectivity probe stops while a level is played and restarts after it; back in the lobby and on a
//   no-ads change outside a level the features' paused state is evaluated again;
// - the word-tip reminder "wordpuzzle" follows WordGameWord;
// - a new daily-chase campaign deletes the daily-chase level saved in the one before;
// - the reward of a piggy bank bought through a deferred purchase waits in the break popup's queue
//   (PiggyBreakPopupAction::DeferredRewards) for the next moment of the flow that shows it; any other piggy
//   reward is left to the screens that bought it;
// - a completed challenge opens its notification popup at once, and the first one the player completes in
//   the farm with the HUD shown also queues the challenge-button tutorial, marked watched as it is queued; a
//   popup the game cannot show is not queued, and the tutorial stays unwatched while its popup cannot show;
// - the tracking-authorization result sends "consent_flow";
// - while a full-screen ad is on screen the audio is muted and the inventory's timed items and the unlimited
//   lives are frozen (the lives run on again from where they stood once it is gone).
// Push data and tokens are outside input: any text is accepted and nothing is parsed here. Main thread.

#include "account/GiftsFeature.h"
#include "account/LocalNotifications.h"
#include "analytics/IAnalyticsProvider.h"
#include "app/root/AMFeaturePausing.h"
#include "challenges/ChallengeCenterProgressChangedMessage.h"
#include "framework/logging/ILogger.h"
#include "placements/IUiActionQueue.h"
#include "rewards/PiggyBankRewardCollectedMessage.h"
#include "ui/popups/PopupID.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::App {

struct AMMessageReactionsSources {
    std::shared_ptr<Analytics::IAnalyticsProvider> EventManager;
    std::shared_ptr<Tillora::GiftsFeature> Gifts;
    std::shared_ptr<Tillora::ILocalNotifications> Notifications;
    // The pass of the features' paused state; none skips it.
    std::shared_ptr<AMFeaturePausing> Pausing;
    std::function<std::string()> SessionId;
    // The notification-gift action for a collected item, invoked at the placements with priority 0.
    std::function<void(const Tillora::SkuItem&)> InvokeNotificationGift;
    // The gift action of a push's "reward" link, queued at the placements with priority 0.
    std::function<void(const std::string&)> QueueRewardGift;
    // The connection-status handler's probe and state.
    std::function<void()> StartConnectionProbe;
    std::function<void()> StopConnectionProbe;
    std::function<bool()> IsConnectionAvailable;
    std::function<bool()> IsNoAdsActive;
    // A level is played (the game manager's mode has the word, bonus or pvp bit).
    std::function<bool()> IsInLevel;
    // A localized text, none when the key has none.
    std::function<std::optional<std::string>(const std::string&)> Localize;
    // The configuration's "word_notification_delay_hours" (24 unless set).
    std::function<std::int32_t()> WordNotificationDelayHours;
    std::function<void(const std::string& key, const std::string& value)> SetPreference;
    // Around a full-screen ad (true: it starts): the audio controller's mute, the inventory's timers and the
    // unlimited-lives timers; each may be empty.
    std::function<void(bool)> MuteAudio;
    std::function<void(bool)> FreezeInventoryTimers;
    std::function<void(bool)> FreezeUnlimitedLivesTimers;
    // Deletes the word game's saved daily-chase level; may be empty.
    std::function<void()> DeleteDailyChaseSave;
    // The placement collection's InvokeImmediate(action) and Invoke(action, priority); without them the
    // challenge celebration shows nothing.
    std::function<void(Tillora::UiActionPtr)> InvokeImmediate;
    std::function<void(Tillora::UiActionPtr, std::int32_t)> InvokeAction;
    // The player's tutorials by name; without both the challenge-button tutorial is never queued.
    std::function<bool(const std::string&)> DidUserWatchTutorial;
    std::function<void(const std::string&)> SetUserWatchedTutorial;
    // A game manager exists, its mode is the farm and the farm's HUD is not hidden.
    std::function<bool()> IsFarmHudShown;
    // The game can show the popup (its template is listed); without it no challenge popup is queued.
    std::function<bool(Popups::PopupID)> CanShowPopup;
};

class AMMessageReactions final {
public:
    static constexpr std::size_t TokenChunkLength = 100;
    static constexpr const char* WordReminderId = "wordpuzzle";

    AMMessageReactions(std::shared_ptr<Logging::ILogger> logger, AMMessageReactionsSources sources);

    void OnNotificationReceived(const std::string& data);
    void OnFirebaseTokenReceived(const std::string& token);
    // AM.OnMessageReceived: nothing without a data map.
    void OnPushMessageReceived(const std::optional<std::map<std::string, std::string>>& data,
                               const std::string& notificationTitle = {});
    void OnLevelStarted();
    void OnLevelCompleted();
    void OnBackToLobby();
    void OnNoAdsStatusChanged(bool haveAnyNoAds);
    // A new daily-chase campaign starts fresh: the saved daily-chase level goes.
    void OnDailyChaseCampaignStarted();
    void OnAdPresentStarted();
    void OnAdPresentCompleted();
    void OnPiggyBankRewardCollected(const Tillora::PiggyBankRewardCollectedMessage& message);
    void OnChallengeCenterProgressChanged(const Tillora::ChallengeCenterProgressChangedMessage& message);

    // AM.WordGameWord.
    const std::optional<std::string>& WordGameWord() const noexcept { return wordGameWord_; }
    void SetWordGameWord(std::optional<std::string> word);

    // AM.OnRequestTrackingAuthorizationChoiseCompleted: 0 not determined, 1 restricted, 2 denied, 3 granted.
    void OnRequestTrackingAuthorizationChoiseCompleted(std::int32_t status);

    // The parameters of "push_tokens" for a token.
    static std::vector<Analytics::AnalyticsParameter> PushTokenParameters(const std::string& token);

private:
    void UpdatePausedState(bool noAdsActive);
    bool IsConnectionAvailable() const { return !sources_.IsConnectionAvailable || sources_.IsConnectionAvailable(); }

    std::shared_ptr<Logging::ILogger> logger_;
    AMMessageReactionsSources sources_;
    std::optional<std::string> wordGameWord_;
};

} // namespace Corvella::App
