/*
 * Carries out a challenge's link as calls on the running game. One long-lived object keeps the
 * facts and the logger, and looks up services and game parts at the moment a link runs, so a part
 * that appears after construction is still found. Popup links split three ways: the store screen,
 * the daily word's placements, and an action built by the free function at the end, which gives
 * its reason in a string when it has nothing to open. Links that change the screen go through the
 * game manager or the farm switch, behind checks of their own. A share takes its time limit from a
 * token kept per routine name and is recorded afterwards under its channel.
 */
#include "app/compose/ChallengeCtaActions.h"

#include "app/GameApplicationInfo.h"
#include "app/PlayGame.h"
#include "app/compose/GameInstaller.h"
#include "app/compose/IGamePopups.h"
#include "app/compose/ISeasonalRooms.h"
#include "app/features/FeatureComposition.h"
#include "app/modes/GameManager.h"

#include "account/GiftsFeature.h"
#include "account/IShareApi.h"
#include "account/InstallOfferMessages.h"
#include "account/NotificationsFeature.h"
#include "ads/IRewardedVideoAds.h"
#include "backend/cloud/ISignInApi.h"
#include "dailypuzzle/IDailyWordFeature.h"
#include "events/dailychase/DailyChaseFeature.h"
#include "farm/scene/switching/VistaraSwitchController.h"
#include "placements/PlacementCollection.h"
#include "player/profile/Player.h"
#include "player/tools/CorvellaUtil.h"
#include "player/tools/ProductMessages.h"
#include "rewards/SeasonalRoomsFeature.h"
#include "store/IStoreScreen.h"
#include "store/actions/PiggyBank2PopupAction.h"
#include "store/actions/VipOfferPopupAction.h"
#include "ui/popups/actions/PopupAction.h"
#include "ui/popups/shared/InviteFriendGiftsPopup.h"
#include "wordgame/level/WordGameLevelController.h"

#include "framework/app/EngineCancellationTokenSource.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/core/TaskUtilities.h"
#include "platform/engine/SystemBrowser.h"

#include <chrono>
#include <map>

#include "app/compose/IFeatureSeams.h"
#include "app/compose/IGameFarm.h"
#include "app/compose/ILevelServices.h"

namespace Corvella::App {

using namespace Tillora;

namespace {

// The rewarded video's ad placement and the share routines' focused time.
constexpr const char* VideoPlacement = "ChallengeCenter";
constexpr std::chrono::seconds ShareFocusTime{30};
// The next-level loading error the play button sends too.
constexpr std::int32_t LevelNotLoadedError = 14;

class GameChallengeCtaActions final : public IChallengeCtaActions {
public:
    // The install is read only here and not kept. The facts are copied, so later calls use that
    // copy.
    explicit GameChallengeCtaActions(GameInstall& install)
        : game_(install.Game()), facts_(install.Facts()), logger_(install.Logger("ChallengeCenter")) {}

    // The branches go from the special ids to the general one, and each special branch returns, so
    // one call opens at most one thing.
    void OpenPopup(std::int32_t popupId, const std::string& source, const FunnelPtr& funnel) override {
        const auto game = game_.lock();
        if (!game) {
            return;
        }
        // Handled ahead of the placements check, because the store screen opens without them.
        if (popupId == static_cast<std::int32_t>(Popups::PopupID::store)) {
            const auto store = Find<Store::IStoreScreen>();
            if (store) {
                store->SetStoreSource(source);
                store->ShowStore(source);
            } else {
                Log("the store is not ready");
            }
            return;
        }
        // Everything below is started through the placements, so without them the link ends here.
        if (!game->Data()->Placements()) {
            return;
        }
        // The daily puzzle and its calendar open through their own placements, whose actions the daily word's
        // installer composes (the puzzle's only while the feature may show it).
        if (popupId == static_cast<std::int32_t>(Popups::PopupID::dailyword_popup) ||
            popupId == static_cast<std::int32_t>(Popups::PopupID::dailyword_calendar)) {
            game->Data()->Placements()->InvokeImmediate(
                popupId == static_cast<std::int32_t>(Popups::PopupID::dailyword_popup)
                    ? IDailyWordFeature::DailyWordPlacement
                    : IDailyWordFeature::DailyWordCalendarPlacement,
                std::make_shared<PlacementArgs>(funnel));
            return;
        }
        // PiggyPopup stays empty, which makes the piggy link fall back to
        // PiggyBank2PopupAction::Create. InvitedFriends is called while the action is built, and
        // only for the invite popup.
        ChallengePopupSources sources;
        sources.InvitedFriends = [] {
            const auto gifts = FoundGifts();
            return gifts ? gifts->InvitedFriendsCount() : 0;
        };
        std::string why;
        // `why` is filled only when no action comes back, so it is read only in that case.
        UiActionPtr action = MakeChallengePopupAction(popupId, sources, funnel, why);
        if (!action) {
            Log(why);
            return;
        }
        game->Data()->Placements()->InvokeImmediate(std::move(action));
    }

    // Already being in Word mode ends the call first, so a link run during a level neither
    // restarts it nor reports a loading error.
    void PlayLevel(const FunnelPtr&) override {
        const auto game = game_.lock();
        if (!game || !game->ManagerSide()->Manager() ||
            game->ManagerSide()->Manager()->CurrentGameMode() == GameMode::Word) {
            return;
        }
        // Levels may be null. That counts as not loaded: the error and the message still go out,
        // and only the retry at the end is skipped.
        const auto levels = FoundLevelController();
        if (levels && levels->IsNextLevelLoaded()) {
            // The farm switch takes precedence when there is one; the direct mode change is for a
            // game without it.
            if (FoundFarmSwitch()) {
                FoundFarmSwitch()->PlayGame(true);
            } else {
                game->ManagerSide()->Manager()->GameModeTransition(GameMode::Word);
            }
            return;
        }
        // The log entry, the message and the retry each have their own guard, so one missing part
        // does not hold back the others.
        if (game->Data()->ApplicationInfo()) {
            game->Data()->ApplicationInfo()->LogErrorEvent(LevelNotLoadedError, "Level not loaded yet");
        }
        if (const auto popups = FoundGamePopups()) {
            popups->ShowMessage("Loading Error", "Levels are being downloaded.", "Ok");
        }
        if (levels) {
            levels->RetryNextLevelDownloading();
        }
    }

    void EnterDailyChase(const FunnelPtr&) override {
        const auto game = game_.lock();
        // The conditional yields a temporary whose life the const reference extends to the end of
        // the method. From here each null makes the next value null, so a campaign that is set
        // proves that `game` is set as well.
        const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
        const auto chase = features ? features->DailyChaseFeature() : nullptr;
        const auto campaign = chase && chase->IsInitializedAndEnabled() ? chase->Campaign() : nullptr;
        if (campaign && !campaign->IsCompleted() && game->ManagerSide()->Manager()) {
            game->ManagerSide()->Manager()->GameModeTransition(GameMode::Word, false, {}, true, true, false);
        }
    }

    // Asks only the seasonal rooms; whether the game or its manager is there is checked when the
    // room is opened.
    bool HasSeasonalRoom() const override {
        const auto rooms = FindSeasonalRooms();
        return rooms && rooms->ActiveRoomFarm().has_value();
    }

    void OpenSeasonalRoom(const FunnelPtr&) override {
        const auto game = game_.lock();
        const auto rooms = FindSeasonalRooms();
        // The room is read again instead of relying on an earlier HasSeasonalRoom, since it may
        // have ended in between. The same value is then passed on as "seasonal_name".
        const std::optional<std::string> farm = rooms ? rooms->ActiveRoomFarm() : std::nullopt;
        if (!game || !game->ManagerSide()->Manager() || !farm) {
            return;
        }
        game->ManagerSide()->Manager()->GameModeTransition(
            GameMode::SeasonRoom, true, {{"trigger", std::string("in_app")}, {"seasonal_name", *farm}}, true, false,
            false);
    }

    // Does nothing when the farm is already the current mode, so no transition to the same place
    // is started.
    void OpenFarm(const FunnelPtr&) override {
        const auto game = game_.lock();
        if (game && game->ManagerSide()->Manager() &&
            game->ManagerSide()->Manager()->CurrentGameMode() != GameMode::Vistara) {
            game->ManagerSide()->Manager()->GameModeTransition(GameMode::Vistara, true, {}, true, false, false);
        }
    }

    // The service is looked up before the mode is checked, so without a service any mode is
    // logged, while with one an unsupported mode returns silently.
    void SignIn(Cloud::PlayerSignInMode mode) override {
        const auto signIn = Find<Cloud::ISignInApi>();
        if (!signIn) {
            Log("the game has no cloud sign-in");
            return;
        }
        if (mode != Cloud::PlayerSignInMode::Google && mode != Cloud::PlayerSignInMode::AppleId) {
            return;
        }
        // Its answer reaches the game through the service's own event; the task only reports a failure.
        auto logger = logger_;
        // The task is not awaited. The handler captures its own copy of the logger and not `this`,
        // because the sign-in may fail after this object has gone.
        Forget(RunSignIn(signIn, mode), [logger](std::exception_ptr error) {
            if (logger) {
                logger->LogError(error, "{MethodName} failed", "SignIn");
            }
        });
    }

    // Without the service, or while the placement cannot show a video, the call ends without a log
    // entry.
    void ShowRewardedVideo(const std::string& source, const FunnelPtr& funnel) override {
        const auto videos = Find<IRewardedVideoAds>();
        if (videos && videos->CanShowRewardedVideo(VideoPlacement)) {
            videos->ShowRewardedVideo(VideoPlacement, source, funnel, [] {});
        }
    }

    void OpenNotificationSettings() override {
        const auto game = game_.lock();
        if (const auto notifications = game ? FoundNotifications() : nullptr) {
            notifications->OpenNotificationsSettings();
        }
    }

    void OpenUrl(const std::string& url) override { Engine::SystemBrowser::OpenURL(url); }

    // Without a profile the values keep their defaults and the URL is still processed. When the
    // update gives no result, the URL comes back as it was passed in.
    std::string FillUrlParams(const std::string& url) override {
        const auto game = game_.lock();
        CorvellaUrlValues values;
        if (game && game->Data()->Profile()) {
            const Player& player = *game->Data()->Profile();
            values.userId = player.UserID();
            values.lastWonLevel = player.LastLevelWon();
            values.isPayingUser = player.IsPayingUser();
        }
        return CorvellaUtil::UpdateUrlParams(url, values).value_or(url);
    }

    bool IsStorePage(const std::string& url) const override {
        // Built once, on the first call. The URL has to be longer than the prefix: with a prefix
        // of 20 characters, a URL of exactly those 20 is refused, and one of 21 that starts with
        // them is accepted.
        static const std::string prefix = InstallOfferMessages::StoreLink("");
        return url.size() > prefix.size() && url.compare(0, prefix.size(), prefix) == 0;
    }

    Task<std::string> GetShortInviteLinkAsync(std::string channel, CancellationToken token) override {
        const auto game = game_.lock();
        const auto gifts = game ? FoundGifts() : nullptr;
        // The caller gets a finished task with the built-in link for the channel, so it need not
        // tell the two cases apart. The token plays no part then.
        if (!gifts) {
            return Task<std::string>::FromResult(GiftsFeature::BuiltInInviteLink(channel));
        }
        return gifts->GetShortInviteLinkAsync(std::move(channel), token);
    }

    Task<> ShareEmailAsync(std::string subject, std::string body, CancellationToken token) override {
        const auto share = Find<IShareApi>();
        // A missing share service looks to the caller like a share that finished.
        if (!share) {
            return Task<>::CompletedTask();
        }
        return share->ShareAsync(std::move(subject), std::move(body), nullptr, token);
    }

    // Two independent records of one share: a message to the game and a date on the player.
    // "twitter" has a message but no date, and an unknown channel leaves neither.
    void Shared(const std::string& channel) override {
        const auto game = game_.lock();
        if (facts_.Messenger) {
            IMessenger& messenger = *facts_.Messenger;
            if (channel == "email") {
                MessengerExtensions::Send(messenger, ShareEmailMessage{});
            } else if (channel == "facebook") {
                MessengerExtensions::Send(messenger, ShareMessengerMessage{});
            } else if (channel == "sms") {
                MessengerExtensions::Send(messenger, ShareSmsMessage{});
            } else if (channel == "whatsapp") {
                MessengerExtensions::Send(messenger, ShareWhatsAppMessage{});
            } else if (channel == "twitter") {
                MessengerExtensions::Send(messenger, ShareTwitterMessage{});
            }
        }
        Player* player = game ? game->Data()->Profile().get() : nullptr;
        if (player == nullptr || channel == "twitter") {
            return;
        }
        // The game's clock is preferred; the system clock stands in only when the facts have none.
        const UtcTime now = facts_.Clock ? facts_.Clock->UtcNow() : std::chrono::system_clock::now();
        if (channel == "email") {
            player->SetLastEmailShare(now);
        } else if (channel == "facebook") {
            player->SetLastFacebookMessengerShare(now);
        } else if (channel == "sms") {
            player->SetLastSMSShare(now);
        } else if (channel == "whatsapp") {
            player->SetLastWhatsAppShare(now);
        } else {
            return;
        }
        // Reached only after one of the dates was set, since the last branch above returns. A
        // channel without a date therefore does not mark the player as changed.
        player->SetChanged();
    }

    // A text that is found but empty counts as missing, so a key with the value "" gives the
    // fallback and not a blank label.
    std::string Text(const std::string& key, const std::string& fallback) const override {
        const auto game = game_.lock();
        std::string value;
        if (game && game->Data()->Texts() && game->Data()->Texts()->TryGetString(key, value) && !value.empty()) {
            return value;
        }
        return fallback;
    }

    CancellationToken ShareTimeout(const std::string& name) override {
        // The source needs the update provider to be built. Without it the default token is
        // returned, and no time limit comes from here.
        if (!facts_.UpdateProvider) {
            return CancellationToken{};
        }
        // One running share per routine: a new one replaces the source of the last.
        auto& source = shareTimeouts_[name];
        // The 30 s are handed over as 30,000,000,000 ns. The new source is complete before the
        // assignment destroys the old one. The map owns it, so it lives until the next call with
        // the same name or until this object goes.
        source = std::make_unique<EngineCancellationTokenSource>(std::chrono::nanoseconds(ShareFocusTime),
                                                                 *facts_.UpdateProvider);
        return source->Token();
    }

private:
    // A missing root and a missing service both give null, so callers need one check.
    template <typename T> static std::shared_ptr<T> Find() {
        AM* root = AM::AliveInstance();
        return root ? root->GetService<T>() : nullptr;
    }

    // Static, with parameters taken by value: a coroutine copies them into its frame, so the
    // service stays alive while the call is suspended and nothing depends on the actions object.
    static Task<> RunSignIn(std::shared_ptr<Cloud::ISignInApi> signIn, Cloud::PlayerSignInMode mode) {
        if (mode == Cloud::PlayerSignInMode::AppleId) {
            co_await signIn->SignInAppleAsync(CancellationToken{});
        } else {
            co_await signIn->SignInGoogleAsync(CancellationToken{});
        }
    }

    void Log(const std::string& why) const {
        if (logger_) {
            logger_->LogWarning("A challenge's link does nothing: {Reason}", why);
        }
    }

    std::weak_ptr<PlayGame> game_;
    GameContext facts_;
    std::shared_ptr<Logging::ILogger> logger_;
    // Entries are replaced but never erased, so the map grows with the number of different routine
    // names and not with the number of shares.
    std::map<std::string, std::unique_ptr<EngineCancellationTokenSource>> shareTimeouts_;
};

} // namespace

std::shared_ptr<IChallengeCtaActions> MakeChallengeCtaActions(GameInstall& install) {
    return std::make_shared<GameChallengeCtaActions>(install);
}

// The id is not checked against a list of allowed ones. The store and the daily word popups would
// come out of the default branch as plain popup actions, so a caller has to branch them off first,
// as OpenPopup does.
UiActionPtr MakeChallengePopupAction(std::int32_t popupId, const ChallengePopupSources& sources,
                                     std::shared_ptr<const Funnel> funnel, std::string& why) {
    switch (static_cast<Popups::PopupID>(popupId)) {
    case Popups::PopupID::invite_friends:
        return std::make_shared<Popups::PopupAction>(
            Popups::PopupID::invite_friends,
            std::make_shared<InviteFriendsPopupInData>(sources.InvitedFriends ? sources.InvitedFriends() : 0), nullptr,
            std::move(funnel), false);
    case Popups::PopupID::tournaments_main_popup:
        why = "the game has no tournaments' popup";
        return nullptr;
    case Popups::PopupID::piggy_bank2_popup: {
        // Only one side of the conditional is evaluated, so the move happens only when the funnel
        // was not given to PiggyPopup. Either side may return null, which the check below turns
        // into a reason.
        UiActionPtr piggy =
            sources.PiggyPopup ? sources.PiggyPopup(funnel) : PiggyBank2PopupAction::Create(nullptr, std::move(funnel));
        if (!piggy) {
            why = "there is no piggy to show";
        }
        return piggy;
    }
    case Popups::PopupID::vip_subscription_offer_popup:
        return std::make_shared<VipOfferPopupAction>(nullptr, false, std::move(funnel));
    default:
        return std::make_shared<Popups::PopupAction>(static_cast<Popups::PopupID>(popupId), nullptr, std::move(funnel),
                                                     false);
    }
}

} // namespace Corvella::App
