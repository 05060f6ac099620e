#include "app/compose/ChallengeCenterInstaller.h"

#include "app/compose/ChallengeCtaActions.h"
#include "app/compose/GameInstaller.h"

#include "app/ChallengeCenterScreen.h"
#include "app/GamePlacements.h"
#include "app/LobbyScreen.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "app/modes/GameManager.h"
#include "app/root/AM.h"
#include "challenges/ChallengeButtonTutorialAction.h"
#include "challenges/center/ChallengeCenterDeeplinkResolver.h"
#include "placements/PlacementCollection.h"
#include "player/profile/Player.h"
#include "tasks/lobby/UIVistaraHUD.h"
#include "ui/popups/framework/PopupManager.h"

namespace Corvella::App {

namespace {

// The current campaign's lists, none without a running feature and its campaign.
std::optional<Tillora::ChallengeTutorialLists> CurrentTutorialLists(const std::weak_ptr<PlayGame>& weak) {
    const auto game = weak.lock();
    const auto& features = game ? game->ComposedFeatures() : nullptr;
    const auto feature = features ? features->ChallengeCenterFeature() : nullptr;
    Tillora::ChallengeCenterFeature::CampaignPtr campaign;
    if (!feature || !feature->TryGetCampaign(campaign) || !campaign) {
        return std::nullopt;
    }
    Tillora::ChallengeTutorialLists lists;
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
        return !game || !game->Profile() || game->Profile()->DidUserWatchTutorial(name);
    };
    services.SetUserWatchedTutorial = [weak](const std::string& name) {
        if (const auto game = weak.lock(); game && game->Profile()) {
            game->Profile()->SetTutorialWatched(name, true);
            game->Profile()->SetChanged();
        }
    };
    services.IsFarmHudShown = [weak] {
        const auto game = weak.lock();
        if (!game || !game->Manager() || game->Manager()->CurrentGameMode() != Tillora::GameMode::Vistara) {
            return false;
        }
        const Tillora::UIVistaraHUD* hud = AM::UIVistaraHUD();
        Popups::PopupManager* popups = GamePopupManager();
        return hud != nullptr && !hud->IsHidedHUD() && popups != nullptr &&
               popups->IsExists(Popups::PopupID::challenge_center_tutorial_popup);
    };
    // The listener lives in the collection it queues on.
    Tillora::PlacementCollection* collection = &placements;
    services.InvokeAction = [collection](Tillora::UiActionPtr action, std::int32_t priority) {
        collection->Invoke(std::move(action), priority);
    };
    return services;
}

class ChallengeCenterInstaller final : public GameInstaller {
public:
    void AddPlacements(GameInstall& install, Tillora::PlacementCollection&,
                       GamePlacementRegistrations& registrations) override {
        const std::weak_ptr<PlayGame> weak = install.Game();
        registrations.Add("ChallengeButtonTutorialAction", [weak](Tillora::PlacementCollection& placements) {
            Tillora::ChallengeButtonTutorialAction::RegisterPlacements(placements, TutorialServices(weak, placements));
        });
    }

    void InstallScreens(GameInstall&, Engine::GameObject& uiRoot) override { uiRoot_.Reset(&uiRoot); }

    void Present(GameInstall& install) override {
        const auto game = install.Game();
        if (!game || !uiRoot_ || screen_) {
            return;
        }
        const auto& features = game->ComposedFeatures();
        std::shared_ptr<Tillora::ChallengeCenterFeature> feature =
            features ? features->ChallengeCenterFeature() : nullptr;
        if (!feature) {
            return;
        }
        install.Register<Tillora::ChallengeCenterFeature>(feature);
        LobbyScreen* lobby = game->LobbyScreenView();
        if (lobby == nullptr) {
            return;
        }
        ChallengeCenterScreenServices services;
        services.Feature = feature;
        const std::weak_ptr<PlayGame> weak = game;
        services.SaveNow = [weak] {
            if (const auto held = weak.lock()) {
                held->SaveNow();
            }
        };
        // The links of the rows run through the game's one resolver, with the game's actions.
        if (const auto resolver = install.Find<Tillora::ChallengeCenterDeeplinkResolver>()) {
            resolver->SetActions(MakeChallengeCtaActions(install));
            resolver->SetLogger(install.Logger("ChallengeCenter"));
            const std::weak_ptr<Tillora::ChallengeCenterDeeplinkResolver> weakResolver = resolver;
            services.RunLink = [weakResolver](const std::string& link, std::function<void()> closeWindow) {
                const auto held = weakResolver.lock();
                std::string type;
                std::string value;
                return held &&
                       held->TryInvoke(link, Tillora::ChallengeCenterFeature::Key, type, value, std::move(closeWindow));
            };
        }
        ChallengeCenterScreen* screen = ChallengeCenterScreen::Build(*uiRoot_, std::move(services));
        screen->AttachButton(*lobby->GetGameObject());
        screen_.Reset(screen);
    }

    void Release(GameInstall&) override {
        screen_.Reset(nullptr);
        uiRoot_.Reset(nullptr);
    }

private:
    Engine::ObjectPtr<Engine::GameObject> uiRoot_;
    Engine::ObjectPtr<ChallengeCenterScreen> screen_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeChallengeCenterInstaller() {
    return std::make_unique<ChallengeCenterInstaller>();
}

} // namespace Corvella::App
