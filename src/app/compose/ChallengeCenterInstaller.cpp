/*
 * Connects the challenge center to the lobby, the level screen and the popups, together with the
 * tutorial for its button. The callbacks mostly hold the game weakly and look up the composed
 * feature when called, so a missing game or feature gives a default answer. The popups are listed
 * with services built beforehand; their links run through a shared object that Present fills and
 * Release empties. Present also registers the feature and puts a controller on the lobby, and a
 * level screen gets a controller of its own with the same kind of services.
 */
#include "app/compose/ChallengeCenterInstaller.h"

#include "app/compose/ChallengeCtaActions.h"
#include "app/compose/GameInstaller.h"

#include "ads/IRewardedVideoAds.h"
#include "app/GameLowEcpmRVOffers.h"
#include "app/GamePlacements.h"
#include "app/GameRewardedVideoAds.h"
#include "app/LevelScreenView.h"
#include "app/LobbyScreen.h"
#include "app/PlayGame.h"
#include "app/compose/ISkuPictures.h"
#include "app/features/FeatureComposition.h"
#include "app/modes/GameManager.h"
#include "app/root/AM.h"
#include "backend/images/IImageLoader.h"
#include "challenges/ChallengeButtonTutorialAction.h"
#include "challenges/center/ChallengeCenterDeeplinkResolver.h"
#include "challenges/center/views/ChallengeCenterBadges.h"
#include "challenges/center/views/ChallengeMainPopup.h"
#include "challenges/center/views/ChallengeNotificationPopup.h"
#include "challenges/center/views/ChallengeTutorialPopup.h"
#include "challenges/center/views/ChallengesLevelButton.h"
#include "challenges/center/views/ChallengesLobbyButton.h"
#include "features/config/ConfigExtensions.h"
#include "placements/PlacementCollection.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/PlayerPrefs.h"
#include "player/profile/Player.h"
#include "player/record/IPlayerInventory.h"
#include "player/skus/SkuId.h"
#include "puzzle/game/WordGameFeature.h"
#include "tasks/lobby/UIVistaraHUD.h"
#include "ui/popups/framework/PopupManager.h"

#include "app/compose/ILevelServices.h"
#include "app/compose/ILobby.h"

namespace Corvella::App {

namespace {

// The current campaign's lists, none without a running feature and its campaign.
std::optional<Tillora::ChallengeTutorialLists> CurrentTutorialLists(const std::weak_ptr<PlayGame>& weak) {
    // Goes from the game to the composed features, the feature and its campaign, and stops with no
    // lists at the first one missing.
    const auto game = weak.lock();
    const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
    const auto feature = features ? features->ChallengeCenterFeature() : nullptr;
    Tillora::ChallengeCenterFeature::CampaignPtr campaign;
    if (!feature || !feature->TryGetCampaign(campaign) || !campaign) {
        return std::nullopt;
    }
    Tillora::ChallengeTutorialLists lists;
    // The daily list is optional and stays unset when the campaign has none, which differs from a
    // list that is empty. A missing general list just leaves an empty one. The entries are copied,
    // so the result does not follow later changes to the campaign's lists.
    if (const auto& daily = campaign->DailyChallenges()) {
        lists.Daily.emplace(daily->begin(), daily->end());
    }
    if (const auto& general = campaign->GeneralChallenges()) {
        lists.General.assign(general->begin(), general->end());
    }
    lists.CompletedDailyCount = campaign->CompletedDailyChallengesCount();
    return lists;
}

// The lobby route of the challenge-button tutorial over the game: the player's tutorials, the farm's shown HUD
// (and a tutorial popup the game can show, so that no player spends the tutorial on nothing), the root's default
// queue.
Tillora::ChallengeButtonTutorialServices TutorialServices(const std::weak_ptr<PlayGame>& weak,
                                                          Tillora::PlacementCollection& placements) {
    Tillora::ChallengeButtonTutorialServices services;
    services.Lists = [weak] { return CurrentTutorialLists(weak); };
    services.DidUserWatchTutorial = [weak](const std::string& name) {
        const auto game = weak.lock();
        // Without a game or a profile the tutorial counts as watched, so it is not offered when it
        // could not be marked.
        return !game || !game->Data()->Profile() || game->Data()->Profile()->DidUserWatchTutorial(name);
    };
    services.SetUserWatchedTutorial = [weak](const std::string& name) {
        if (const auto game = weak.lock(); game && game->Data()->Profile()) {
            // The mark goes with SetChanged, so the profile is flagged as changed in the same
            // step.
            game->Data()->Profile()->SetTutorialWatched(name, true);
            game->Data()->Profile()->SetChanged();
        }
    };
    services.IsFarmHudShown = [weak] {
        const auto game = weak.lock();
        // Needs a game manager in Vistara mode; in another mode the HUD is not even looked up.
        if (!game || !game->ManagerSide()->Manager() ||
            game->ManagerSide()->Manager()->CurrentGameMode() != Tillora::GameMode::Vistara) {
            return false;
        }
        const Tillora::UIVistaraHUD* hud = AM::UIVistaraHUD();
        // For the tutorial popup the last check also asks the configuration's completion-popups
        // switch, so with that switch off this answers false even when the HUD is visible.
        return hud != nullptr && !hud->IsHidedHUD() &&
               CanShowChallengeCenterPopup(game, Popups::PopupID::challenge_center_tutorial_popup);
    };
    // The listener lives in the collection it queues on.
    Tillora::PlacementCollection* collection = &placements;
    // Keeps a plain pointer to the collection, so these services must not be used after it is
    // destroyed.
    services.InvokeAction = [collection](Tillora::UiActionPtr action, std::int32_t priority) {
        collection->Invoke(std::move(action), priority);
    };
    return services;
}

// What the popup and the lobby button reach once the game's screens are presented.
struct ChallengeCenterLinks {
    // Weak, so the popup's link callback does not keep the resolver alive. It is empty until
    // Present finds a resolver, and again after Release.
    std::weak_ptr<Tillora::ChallengeCenterDeeplinkResolver> resolver;
};

// Gives a strong pointer, so the feature lives through the caller's work; null when the game, its
// composed features or the feature is missing.
std::shared_ptr<Tillora::ChallengeCenterFeature> ComposedChallengeCenter(const std::weak_ptr<PlayGame>& weak) {
    const auto game = weak.lock();
    const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
    return features ? features->ChallengeCenterFeature() : nullptr;
}

// Looked up on each call rather than stored, so a root or a service that appears later is found
// and one that has gone is not used.
std::shared_ptr<Tillora::IRewardedVideoAds> RewardedVideos() {
    AM* root = AM::AliveInstance();
    return root ? root->GetService<Tillora::IRewardedVideoAds>() : nullptr;
}

// The daily stamp in the engine's preferences, saved at once.
void WriteChallengeStamp(float stamp) {
    // The preferences are touched only while an engine runtime exists; ReadStamp has the same
    // guard.
    if (Engine::EngineRuntime::Current() == nullptr) {
        return;
    }
    Engine::PlayerPrefs::SetFloat(Tillora::ChallengeCenterBadges::IndicatorKey, stamp);
    Engine::PlayerPrefs::Save();
}

// What the entry buttons read of the game and how they open the challenge center.
Tillora::ChallengesLobbyButtonServices ButtonServices(const std::weak_ptr<PlayGame>& game) {
    const std::weak_ptr<PlayGame> weak = game;
    Tillora::ChallengesLobbyButtonServices services;
    services.Feature = [weak] { return ComposedChallengeCenter(weak); };
    // Takes the time from the feature's own provider. Without one it answers a default UtcTime, so
    // callers must not read that as the present.
    services.Now = [weak] {
        const auto held = ComposedChallengeCenter(weak);
        const auto time = held ? held->TimeProvider() : nullptr;
        return time ? time->Now() : UtcTime{};
    };
    // No value means that nothing was stored yet or that no runtime is there, which keeps a stored
    // stamp of 0 distinct from a missing one.
    services.ReadStamp = []() -> std::optional<float> {
        if (Engine::EngineRuntime::Current() == nullptr ||
            !Engine::PlayerPrefs::HasKey(Tillora::ChallengeCenterBadges::IndicatorKey)) {
            return std::nullopt;
        }
        return Engine::PlayerPrefs::GetFloat(Tillora::ChallengeCenterBadges::IndicatorKey);
    };
    services.WriteStamp = WriteChallengeStamp;
    // Answers not busy when the game or its queue is missing.
    services.IsBusy = [weak] {
        const auto held = weak.lock();
        const auto placements = held ? held->Data()->Placements() : nullptr;
        return placements && placements->IsBusy();
    };
    // Queues the popup with priority 0 instead of showing it directly. Without a queue the tap has
    // no effect.
    services.Open = [weak](std::shared_ptr<const Funnel> funnel) {
        const auto held = weak.lock();
        if (const auto placements = held ? held->Data()->Placements() : nullptr) {
            placements->Invoke(std::make_shared<Tillora::ChallengeCenterPopupAction>(
                                   Popups::PopupID::challenge_center_popup, nullptr, nullptr, std::move(funnel)),
                               0);
        }
    };
    // The level comes from the configuration; 10 is the answer only once the game is gone.
    services.UnlockLevel = [weak] {
        const auto held = weak.lock();
        return held ? Tillora::ConfigExtensions::GetChallengeCenterUnlockLevel(held->Data()->Configuration().get())
                    : 10;
    };
    return services;
}

// Keeps the lobby controller and the link to the resolver between Present and Release. The level's
// controller is not kept here, as it sits on the level screen's root.
class ChallengeCenterInstaller final : public GameInstaller {
public:
    // Stores a named registration that runs later, with the collection it is given then. The
    // tutorial's services are built on that collection, not on the one passed to this method.
    void AddPlacements(GameInstall& install, Tillora::PlacementCollection&,
                       GamePlacementRegistrations& registrations) override {
        const std::weak_ptr<PlayGame> weak = install.Game();
        registrations.Add("ChallengeButtonTutorialAction", [weak](Tillora::PlacementCollection& placements) {
            Tillora::ChallengeButtonTutorialAction::RegisterPlacements(placements, TutorialServices(weak, placements));
        });
    }

    void ListPopups(GameInstall& install, ListedPopups& popups) override {
        // The three services are built here, once, and captured by the new listing function. The
        // earlier function is moved into it, so popups listed by other installers are kept.
        popups = [inner = std::move(popups), services = PopupServices(install),
                  tutorial = TutorialPopupServices(install), note = NotificationPopupServices(install)](
                     Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed) {
            // Popups listed before come first in the result; this is empty when there were none.
            if (inner) {
                inner(loader, listed);
            }
            // Each popup takes two steps, its registration with the loader and an entry that ties
            // its id to a layout key. A popup added here needs both.
            Tillora::ChallengeMainPopup::Register(loader, services);
            listed.push_back({Popups::PopupID::challenge_center_popup, MainPopupLayout});
            Tillora::ChallengeNotificationPopup::Register(loader, note);
            listed.push_back({Popups::PopupID::challenge_center_notification_popup, NotificationPopupLayout});
            Tillora::ChallengeTutorialPopup::Register(loader, tutorial);
            listed.push_back({Popups::PopupID::challenge_center_tutorial_popup, TutorialPopupLayout});
        };
    }

    void Present(GameInstall& install) override {
        const auto game = install.Game();
        // A kept controller means the lobby is already set up, so a repeated call does not add a
        // second one.
        if (!game || button_) {
            return;
        }
        const auto feature = ComposedChallengeCenter(game);
        if (!feature) {
            return;
        }
        // Comes before the lobby lookup, so the feature is registered and the links work even when
        // the lobby has no challenges button.
        install.Register<Tillora::ChallengeCenterFeature>(feature);
        // The links of the rows run through the game's one resolver, with the game's actions.
        if (const auto resolver = install.Find<Tillora::ChallengeCenterDeeplinkResolver>()) {
            resolver->SetActions(MakeChallengeCtaActions(install));
            resolver->SetLogger(install.Logger("ChallengeCenter"));
            // From here on the popup's RunLink reaches the resolver, as its callback looks into
            // this same object.
            links_->resolver = resolver;
        }
        LobbyScreen* lobby = FoundLobbyScreen();
        Engine::GameObject* buttonObject = lobby ? lobby->FindPart("ChallengesButton") : nullptr;
        auto* button = buttonObject ? buttonObject->GetComponent<Engine::UI::Button>() : nullptr;
        // A layout without the button, or one whose part has no Button component, gets no lobby
        // controller. The badge and the tooltip are optional.
        if (button == nullptr) {
            return;
        }
        Tillora::ChallengesLobbyButtonServices services = ButtonServices(game);
        Engine::GameObject* badge = lobby->FindPart("ChallengesBadge");
        Engine::GameObject* tooltip = lobby->FindPart("ChallengesTooltip");
        // After the controls the parts before this one put on the lobby, as the lobby has always numbered them.
        for (Engine::GameObject* part : {buttonObject, badge, tooltip}) {
            // Moving the parts to the end one after another keeps their own order. If they share a
            // parent with a control X, then button, badge, tooltip, X becomes X, button, badge,
            // tooltip.
            if (part != nullptr) {
                part->GetTransform()->SetAsLastSibling();
            }
        }
        // On the lobby (always active), so that it keeps the badge up to date.
        auto* controller = lobby->GetGameObject()->AddComponent<Tillora::ChallengesLobbyButton>();
        controller->Attach(button, badge, tooltip ? tooltip->GetComponent<Engine::UI::TextLabel>() : nullptr,
                           std::move(services));
        // Remembered for the check at the top of Present; Release clears it.
        button_.Reset(controller);
    }

    // The level's button, the layout's last control (in the top panel's lower left corner, above no board cell), so
    // that the level's other controls keep their numbers; none in a layout without it.
    void AttachLevelScreen(GameInstall& install, const std::shared_ptr<LevelScreenView>& view) override {
        // Looks the button up by its path under the level's root and does nothing without a game,
        // a root or the button. A missing badge is passed on as null.
        const auto game = install.Game();
        Engine::GameObject* root = view ? view->Root() : nullptr;
        Engine::Transform* found = root ? root->GetTransform()->Find(LevelButtonPath) : nullptr;
        auto* button = found ? found->GetGameObject()->GetComponent<Engine::UI::Button>() : nullptr;
        if (!game || button == nullptr) {
            return;
        }
        Engine::Transform* badge = found->Find("Badge");
        // Put on the root and not on the button, so it does not depend on the button's object
        // being active. It goes away with the level screen.
        auto* controller = root->AddComponent<Tillora::ChallengesLevelButton>();
        controller->Attach(button, button->GetGameObject(), badge ? badge->GetGameObject() : nullptr,
                           ButtonServices(game), install.Facts().Messenger);
    }

    // Drops the references without destroying the controller, which belongs to the lobby's object.
    // Emptying the resolver inside the shared object also reaches the popup's callback, whose
    // links then answer false.
    void Release(GameInstall&) override {
        button_.Reset(nullptr);
        links_->resolver.reset();
    }

private:
    static constexpr const char* MainPopupLayout = "challenge_center_popup";
    static constexpr const char* LevelButtonPath = "ChallengesButton";
    static constexpr const char* NotificationPopupLayout = "challenge_center_notification_popup";
    static constexpr const char* TutorialPopupLayout = "challenge_center_tutorial_popup";

    static std::shared_ptr<const Tillora::ChallengeTutorialPopupServices> TutorialPopupServices(GameInstall& install) {
        const std::weak_ptr<PlayGame> weak = install.Game();
        auto services = std::make_shared<Tillora::ChallengeTutorialPopupServices>();
        services->IsInFarm = [weak] {
            const auto held = weak.lock();
            // Without a game or its manager the answer is true, whereas the main popup's
            // IsInWordLevel answers false in that case.
            return !held || !held->ManagerSide()->Manager() ||
                   held->ManagerSide()->Manager()->CurrentGameMode() == Tillora::GameMode::Vistara;
        };
        return services;
    }

    // The note's icon through the game's picture loader, asked when it shows.
    static std::shared_ptr<const Tillora::ChallengeNotificationPopupServices>
    NotificationPopupServices(GameInstall& install) {
        auto services = std::make_shared<Tillora::ChallengeNotificationPopupServices>();
        // Looks the loader up through the root on each call; null when the root or the service is
        // missing.
        services->Images = []() -> std::shared_ptr<Assets::IImageLoader> {
            AM* root = AM::AliveInstance();
            return root ? root->GetService<Assets::IImageLoader>() : nullptr;
        };
        services->Logger = install.Logger("ChallengeCenter");
        return services;
    }

    std::shared_ptr<const Tillora::ChallengeMainPopupServices> PopupServices(GameInstall& install) {
        const std::weak_ptr<PlayGame> weak = install.Game();
        // Held weakly, so a popup callback that outlives the installer finds no links and RunLink
        // answers false.
        const std::weak_ptr<ChallengeCenterLinks> links = links_;
        auto services = std::make_shared<Tillora::ChallengeMainPopupServices>();
        services->Feature = [weak] { return ComposedChallengeCenter(weak); };
        // The rows' reward pictures: the shipped icon table (unreadable: logged, the rewards stay text).
        services->SkuAssets = ShippedSkuPictures(install);
        services->Now = [weak] {
            const auto held = ComposedChallengeCenter(weak);
            const auto time = held ? held->TimeProvider() : nullptr;
            return time ? time->Now() : UtcTime{};
        };
        services->WriteStamp = WriteChallengeStamp;
        services->SaveNow = [weak] {
            if (const auto held = weak.lock()) {
                held->Data()->SaveNow();
            }
        };
        // The type and the value are filled in by the resolver. Without a resolver the call stops
        // before it: both strings stay as they were, and the close callback is dropped without
        // being called.
        services->RunLink = [links](const std::string& link, std::function<void()> close, std::string& type,
                                    std::string& value) {
            const auto held = links.lock();
            const auto resolver = held ? held->resolver.lock() : nullptr;
            return resolver &&
                   resolver->TryInvoke(link, Tillora::ChallengeCenterFeature::Key, type, value, std::move(close));
        };
        services->IsInWordLevel = [weak] {
            const auto held = weak.lock();
            return held && held->ManagerSide()->Manager() &&
                   held->ManagerSide()->Manager()->CurrentGameMode() == Tillora::GameMode::Word;
        };
        services->IsLevelUsingSaves = [weak] {
            const auto held = weak.lock();
            // The level feature is looked up only while the game lives; without a game or a level
            // the answer is false.
            const auto& level = held ? FoundLevelFeature() : nullptr;
            return level && level->IsUsingSaves();
        };
        services->CanShowVideo = [](const std::string& placement) {
            const auto videos = RewardedVideos();
            return videos && videos->CanShowRewardedVideo(placement);
        };
        // The skip's video. With the skip's offer switched on ("challenge_center_skip_offer_enabled"), it runs at
        // once in the game's queue and the low-eCPM offer takes its place where its campaign takes a video of that
        // value; off (as shipped), the video itself.
        services->ShowVideo = [weak](const std::string& placement, std::shared_ptr<const Funnel> funnel,
                                     std::function<void()> onReward, std::function<void(bool)> onClosed) {
            // Chooses between two ways to the same callbacks. A missing game counts as the switch
            // being off, so the video is then shown directly.
            const auto held = weak.lock();
            if (held &&
                Tillora::ConfigExtensions::IsChallengeCenterSkipOfferEnabled(held->Data()->Configuration().get())) {
                // The placement also serves as the sender, as it does in the direct call below.
                // The callbacks are moved away here, so the return after this must stay: the code
                // below would find them empty.
                RunRewardedVideoNow(held->Data()->Placements(), {.ads = std::make_shared<GameRewardedVideoAds>(),
                                                                 .adPlacement = placement,
                                                                 .sender = placement,
                                                                 .funnel = std::move(funnel),
                                                                 .rewardStep = std::move(onReward),
                                                                 .closedStep = std::move(onClosed)});
                return;
            }
            // Without a video service the close callback is told false, so the popup still learns
            // that the attempt ended, and no reward is given.
            if (const auto videos = RewardedVideos()) {
                videos->ShowRewardedVideo(placement, placement, std::move(funnel), std::move(onReward),
                                          std::move(onClosed));
            } else if (onClosed) {
                onClosed(false);
            }
        };
        services->ShowAdsNotReady = [] {
            if (Popups::PopupManager* popups = GamePopupManager()) {
                popups->ShowAdsNotReadyPopup(nullptr);
            }
        };
        services->Images = []() -> std::shared_ptr<Assets::IImageLoader> {
            AM* root = AM::AliveInstance();
            return root ? root->GetService<Assets::IImageLoader>() : nullptr;
        };
        // Shows 0 when the game or its inventory is missing, the same as for a player without
        // coins.
        services->Coins = [weak]() -> std::int64_t {
            const auto held = weak.lock();
            const auto inventory = held ? held->Data()->PlayerInventory() : nullptr;
            return inventory ? inventory->GetAmount(Tillora::SkuId::Coins) : 0;
        };
        services->Logger = install.Logger("ChallengeCenter");
        return services;
    }

    // Shared so that the popup's callback can watch it weakly. The object exists from construction
    // on, so Present and Release use it without a check.
    std::shared_ptr<ChallengeCenterLinks> links_ = std::make_shared<ChallengeCenterLinks>();
    Engine::ObjectPtr<Tillora::ChallengesLobbyButton> button_;
};

} // namespace

// First the popup must exist in the manager. That is enough for the main popup, even with a null
// game. The notification and the tutorial popup also need a game whose configuration has the
// completion popups switched on; for example, with that switch off the main popup gives true and
// the tutorial popup false.
bool CanShowChallengeCenterPopup(const std::shared_ptr<PlayGame>& game, Popups::PopupID id) {
    Popups::PopupManager* popups = GamePopupManager();
    if (popups == nullptr || !popups->IsExists(id)) {
        return false;
    }
    if (id != Popups::PopupID::challenge_center_notification_popup &&
        id != Popups::PopupID::challenge_center_tutorial_popup) {
        return true;
    }
    return game &&
           Tillora::ConfigExtensions::IsChallengeCenterCompletionPopupsEnabled(game->Data()->Configuration().get());
}

std::unique_ptr<GameInstaller> MakeChallengeCenterInstaller() {
    return std::make_unique<ChallengeCenterInstaller>();
}

} // namespace Corvella::App
