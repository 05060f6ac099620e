// The root first: its header names namespaces that later headers would shadow.
#include "app/root/AM.h"

#include "app/compose/DailyChaseInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/GameFeatureMessageHandlers.h"
#include "app/GameLowEcpmRVOffers.h"
#include "app/GamePlacements.h"
#include "app/LevelScreenView.h"
#include "app/LobbyScreen.h"
#include "app/PlayGame.h"
#include "app/compose/ILobby.h"
#include "app/compose/ILobbyTasks.h"
#include "app/compose/IPiggyButtons.h"
#include "app/features/FeatureComposition.h"
#include "app/features/FeatureCompositionSetup.h"
#include "app/modes/GameManager.h"

#include "ads/actions/AdsRewardedVideoAction.h"
#include "ads/actions/BeesForRvPopupAction.h"
#include "ads/actions/LowEcpmRVAction.h"
#include "ads/presentation/AdsPopups.h"
#include "ads/rules/AdsFeature.h"
#include "app/root/AMFeatureMessageHandlers.h"
#include "backend/images/IImageLoader.h"
#include "events/dailychase/DailyChaseFeature.h"
#include "placements/PlacementCollection.h"
#include "platform/assets/engine/EngineAssets.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/PlayerPrefs.h"
#include "player/profile/Player.h"
#include "player/tools/AppTools.h"
#include "puzzle/engine/WordPuzzleGame.h"
#include "puzzle/plugins/TilloraPluginFactory.h"
#include "puzzle/plugins/WordPuzzleGameDailyChasePlugin.h"
#include "puzzle/plugins/WordPuzzleGameSavePlugin.h"
#include "store/features/StoreFeatures.h"
#include "ui/popups/framework/PopupManager.h"
#include "wordgame/dailychase/DailyChaseController.h"
#include "wordgame/dailychase/DailyChaseLayouts.h"
#include "wordgame/dailychase/DailyChaseLobbyButtonController.h"
#include "wordgame/dailychase/DailyChaseLobbyPopupQueue.h"
#include "wordgame/game/LevelPopupData.h"
#include "wordgame/game/WordGame.h"
#include "wordgame/game/WordGameServices.h"
#include "wordgame/level/WordGameLevelController.h"
#include "wordgame/level/WordGamePuzzleLoader.h"
#include "wordgame/screen/WordBoardGrid.h"

#include "app/compose/ILevelServices.h"

namespace Corvella::App {

namespace {

// The daily chase's last level file in the stored preferences of the engine's current runtime (nothing while no
// runtime runs).
class EngineDailyChasePreferences final : public Tillora::IDailyChasePreferences {
public:
    // A key that was never stored and an engine without a runtime both come back as nullopt, so a
    // caller cannot tell them apart. A stored empty string still comes back as a value.
    std::optional<std::string> GetString(const std::string& key) const override {
        // The runtime test stands first so that the short circuit keeps HasKey from being asked
        // while no runtime runs.
        if (Engine::EngineRuntime::Current() == nullptr || !Engine::PlayerPrefs::HasKey(key)) {
            return std::nullopt;
        }
        return Engine::PlayerPrefs::GetString(key);
    }
    // Without a runtime the value is dropped, not kept for later: a following GetString gives
    // nullopt.
    void SetString(const std::string& key, const std::string& value) override {
        if (Engine::EngineRuntime::Current() != nullptr) {
            Engine::PlayerPrefs::SetString(key, value);
        }
    }
    void DeleteKey(const std::string& key) override {
        if (Engine::EngineRuntime::Current() != nullptr) {
            Engine::PlayerPrefs::DeleteKey(key);
        }
    }
};

namespace Presentation = Tillora::Presentation;
using Presentation::BeesForRvPopup;

// Gathers the daily chase across the install calls. InitFeatures finds the feature, and Present
// and both level service methods do nothing until it has. The closures handed out here reach the
// installer through weak pointers to `links_` and `queue_`, so once it is destroyed they find
// nothing and give their empty answers.
class DailyChaseInstaller final : public GameInstaller {
public:
    void AddPlacements(GameInstall& install, Tillora::PlacementCollection&,
                       GamePlacementRegistrations& registrations) override {
        const auto services = LobbyServices(install);
        // This points weakly at the slot, not at a queue: no queue exists until the registration
        // below runs. That run fills the slot, and the lobby services, which read the same slot
        // through `links_`, see the new queue at once.
        std::weak_ptr<std::shared_ptr<Presentation::DailyChaseLobbyPopupQueue>> holder = queue_;
        registrations.Add("DailyChasePopupAction", [holder, services](Tillora::PlacementCollection& placements) {
            const auto slot = holder.lock();
            // With the installer gone there is no slot to keep a queue in, so no placements are
            // registered for it.
            if (!slot) {
                return;
            }
            *slot = std::make_shared<Presentation::DailyChaseLobbyPopupQueue>(services);
            (*slot)->RegisterPlacements(placements);
        });
    }

    // Wraps the list built so far instead of replacing it. The captures are evaluated before the
    // assignment, so the earlier function has already moved into `inner` when `popups` is
    // overwritten; the services are made now, while `install` is at hand, and the closure keeps
    // them.
    void ListPopups(GameInstall& install, ListedPopups& popups) override {
        popups = [inner = std::move(popups), services = LobbyServices(install), rewards = RewardServices(install),
                  bees = BeesServices(install)](Engine::UI::UILayoutLoader& loader,
                                                std::vector<PopupTemplate>& listed) {
            // The function handed in may be empty, and calling an empty std::function throws.
            if (inner) {
                inner(loader, listed);
            }
            // The layouts go to the loader in the same run that lists their popups, before the
            // first entry is pushed, so a listed name does not wait for a later registration.
            Presentation::DailyChaseLayouts::Register(loader, services, rewards);
            Presentation::BeesForRvPopup::RegisterLayout(loader, bees);
            listed.push_back({Popups::PopupID::bees_for_rv_popup, Presentation::BeesForRvPopup::Layout});
            listed.push_back(
                {Popups::PopupID::daily_chase_lobby_tooltip_popup, Presentation::DailyChaseLayouts::TooltipLayout});
            listed.push_back(
                {Popups::PopupID::daily_chase_lobby_tutorial_popup, Presentation::DailyChaseLayouts::TutorialLayout});
            listed.push_back(
                {Popups::PopupID::daily_chase_completed_popup, Presentation::DailyChaseLayouts::CompletedLayout});
            listed.push_back({Popups::PopupID::daily_chase_reward, Presentation::DailyChaseLayouts::RewardLayout});
        };
    }

    // Builds the lobby button once. While `button_` still yields a controller a repeated call
    // returns early, and without a feature there is nothing to show.
    void Present(GameInstall& install) override {
        if (button_.Get() != nullptr || !feature_) {
            return;
        }
        const auto lobbyPart = install.Find<ILobby>();
        LobbyScreen* lobby = lobbyPart ? lobbyPart->Screen() : nullptr;
        // A missing lobby part and a part without a screen end here alike. `button_` stays empty,
        // so a later call tries again.
        if (lobby == nullptr) {
            Engine::Debug::LogWarning("The daily chase has no lobby to put its button on");
            return;
        }
        Engine::GameObject* view = Presentation::DailyChaseLobbyButtonController::BuildView(*lobby->GetGameObject());
        // After every control the other parts put on the lobby, so that it numbers none of theirs; but under the
        // debug console (`--debug`), whose panel opens over the lobby and would be covered by the button.
        view->GetTransform()->SetAsLastSibling();
        // Sibling indexes compare only under one parent, hence the parent test. With the console
        // at index 3 and the view just placed last at 4, giving the view index 3 pushes the
        // console to 4, so it stays above the button.
        if (Engine::GameObject* console = lobby->FindPart("DebugConsole");
            console != nullptr && console->GetTransform()->Parent() == view->GetTransform()->Parent()) {
            view->GetTransform()->SetSiblingIndex(console->GetTransform()->GetSiblingIndex());
        }
        // The controller sits on the lobby (always active) so that it can show the hidden button.
        auto* button = lobby->GetGameObject()->AddComponent<Presentation::DailyChaseLobbyButtonController>();
        button->SetServices(LobbyServices(install));
        button->SetView(view);
        // Two handles to one controller: `button_` serves this installer's early return and
        // release, while the copy in `links_` answers the Icon service, which cannot reach the
        // installer itself.
        button_.Reset(button);
        links_->button.Reset(button);
    }

    // The popup of the hive's free bees unlocks them on this screen's level.
    void LevelScreenAttached(GameInstall&, const std::shared_ptr<LevelScreenView>& view) override {
        links_->level = view;
    }

    // The link is weak and owns nothing. Clearing it stops UnlockAdditionalBees from finding a
    // view that someone else still keeps alive after its release.
    void ReleaseLevelScreen(GameInstall&) override { links_->level.reset(); }

    // Cuts what the handed-out services can reach. Their closures and the cached services object
    // live on, but from here they find no level, feature, button or queue and fall back to their
    // empty answers.
    void Release(GameInstall&) override {
        links_->level.reset();
        if (auto* button = button_.Get()) {
            // The controller was added to the lobby's own object and is not destroyed here, so it
            // must let go of its view while the handle still leads to it.
            button->SetView(nullptr);
        }
        button_.Reset(nullptr);
        links_->button.Reset(nullptr);
        links_->feature = nullptr;
        // Empties the slot but keeps the slot itself, which `links_` shares; a later placement
        // registration can fill it again.
        queue_->reset();
    }

    void AddFeatures(GameInstall& install, FeatureCompositionSetup& setup) override {
        // The content the feature's key names ("DailyChase") is built in: its level files.
        if (Engine::EngineAssets::IsInstalled() && !contentListed_) {
            // Set before the catalogue is added, so one installer adds it at most once even when
            // features are composed again. While the engine assets are not installed the flag
            // stays false and a later call tries again.
            contentListed_ = true;
            Engine::EngineAssets::Addressables().AddCatalog(
                R"({"entries": [{"key": "DailyChase", "path": "dailychase/en/0.json", "type": "json"}]})");
        }
        // Stays empty when no shipped folder is known. Joining onto an empty path would give the
        // relative "dailychase/en", which would then be looked for under the current directory.
        std::filesystem::path builtIn;
        if (!install.Facts().Shipped.empty()) {
            builtIn = install.Facts().Shipped / "dailychase" / "en";
        }
        // Runs when the composition asks for the loader's options, possibly after this call has
        // returned, so the folder is captured by value and `install` not at all.
        setup.DailyChaseLoader = [builtIn](Tillora::DailyChaseLevelLoaderOptions& options) {
            options.Preferences = std::make_shared<EngineDailyChasePreferences>();
            options.BuiltInFolder = builtIn;
        };
    }

    // Picks the feature out of the finished composition and hands it on to the level controller,
    // the puzzle loader and the plugin registry. It must run after the features are composed,
    // since nothing here waits for them.
    void InitFeatures(GameInstall& install) override {
        const auto game = install.Game();
        // The conditional yields a pointer of its own, whose life the reference extends. The
        // composition therefore stays owned until this method ends, and a missing game simply
        // gives null.
        const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
        feature_ = features ? features->DailyChaseFeature() : nullptr;
        // Written before the null test, so a run that finds no feature also clears the one the
        // lobby services saw earlier.
        links_->feature = feature_;
        if (!feature_) {
            return;
        }
        // Controller and puzzle loader are looked up separately, and either may be absent: the one
        // that is there still gets its part.
        if (const auto& levels = FoundLevelController()) {
            levels->SetDailyChaseLevelLoader(feature_->LevelLoader());
        }
        if (const auto& loader = FoundPuzzleLoader()) {
            loader->SetDailyChaseFeature(feature_);
            // A new chase level carries the chase's plugin (the bee on its cells, the items counted into the
            // campaign), made as the level screen builds the level so that it drives that screen's chase view.
            std::weak_ptr<PlayGame> weakGame = game;
            // The loader keeps this maker, so it holds the game weakly and cannot keep it alive.
            // Once the game has gone the maker returns a null plugin.
            loader->SetFeaturePlugin(
                Tillora::WordPuzzleGameDailyChasePlugin::PluginId, [weakGame]() -> WordPuzzle::PluginPtr {
                    const auto locked = weakGame.lock();
                    return locked ? Tillora::TilloraPluginFactory::CreateDailyChase(*locked->Shell(), std::nullopt)
                                  : nullptr;
                });
        }
        // The level plugins read it from the game's registry (the bee on a board cell).
        game->Shell()->PluginServices().Add<Tillora::IDailyChaseFeature>(feature_);
    }

    // The word game receives the one feature object under both of its roles. Without a feature the
    // two fields keep what they held.
    void AddLevelServices(GameInstall&, Tillora::WordGameServices& game) override {
        if (feature_) {
            game.DailyChaseFeature = feature_;
            game.DailyChaseRewards = feature_;
        }
    }

    // Makes a new controller at each call, so one level screen does not inherit the presentation
    // state of another.
    void AddLevelScreenServices(GameInstall& install, Tillora::WordGameServices& game) override {
        if (feature_) {
            // The chase's presentation on this level screen: the level flow's view (bar, hive, the tutorial's word
            // check) and what the chase level's plugin drives (the bees, the bar's moves, the tutorial word). On a
            // chase level numbered 1 the level's words tutorial guides the player and the chase tutorial waits.
            auto chase = std::make_shared<Presentation::DailyChaseController>(TutorialServices(install),
                                                                              LevelViewServices(install));
            // Copy first, move second: both fields must share the one controller, and moving first
            // would leave this one null.
            game.DailyChaseController = chase;
            game.DailyChaseItems = std::move(chase);
        }
    }

private:
    // The lobby pieces' services over the game (held weakly) and this installer's feature and button.
    std::shared_ptr<const Presentation::DailyChaseLobbyServices> LobbyServices(GameInstall& install) {
        // The first call builds the services and later calls return the same object, so queue,
        // popups and button share one set. The game, clock and logger are therefore those of the
        // first `install` passed in.
        if (lobbyServices_) {
            return lobbyServices_;
        }
        const std::weak_ptr<PlayGame> weak = install.Game();
        // Held weakly because `links_` reaches the popup queue, and the queue is built from these
        // very services. A strong capture could close a ring of owners that nothing frees.
        const std::weak_ptr<LobbyLinks> links = links_;
        auto services = std::make_shared<Presentation::DailyChaseLobbyServices>();
        services->Campaign = [links]() -> std::optional<Presentation::DailyChaseLobbyCampaign> {
            const auto held = links.lock();
            const auto& feature = held ? held->feature : nullptr;
            // The condition reads as (feature and enabled) ? campaign : null. The campaign is
            // asked for only when the feature is enabled, and since asking can replace an ended
            // campaign, even this read may start a new one.
            const auto campaign = feature && feature->IsInitializedAndEnabled() ? feature->Campaign() : nullptr;
            if (!campaign) {
                return std::nullopt;
            }
            // A snapshot by value: the caller must ask again to see a change. The time left is cut
            // to whole seconds, not rounded, so 59.9 seconds become 59 and anything under one
            // second becomes 0.
            return Presentation::DailyChaseLobbyCampaign{
                .LevelDataLoaded = campaign->IsLevelDataLoaded(),
                .Completed = campaign->IsCompleted(),
                .Expired = campaign->IsExpired(),
                .LobbyButtonVisible = campaign->LobbyButtonVisible(),
                .NeedToShowTooltip = campaign->NeedToShowTooltip(),
                .TimeLeft = std::chrono::duration_cast<std::chrono::seconds>(campaign->TimeLeft())};
        };
        // Asking the feature for its campaign replaces an ended one.
        services->RequestNewCampaign = [links] {
            if (const auto held = links.lock(); held && held->feature) {
                // The returned campaign is dropped; the call is made for its effect on the
                // feature.
                held->feature->Campaign();
            }
        };
        // A missing game or manager reads as GameMode::None, so the caller needs no check of its
        // own.
        services->CurrentMode = [weak] {
            const auto game = weak.lock();
            return game && game->ManagerSide()->Manager() ? game->ManagerSide()->Manager()->CurrentGameMode()
                                                          : Tillora::GameMode::None;
        };
        services->DidWatchTutorial = [weak](const std::string& name) {
            const auto game = weak.lock();
            // Without a game or profile this answers false, meaning not watched; in the same state
            // SetTutorialWatched records nothing.
            return game && game->Data()->Profile() && game->Data()->Profile()->DidUserWatchTutorial(name);
        };
        services->SetTutorialWatched = [weak](const std::string& name) {
            if (const auto game = weak.lock(); game && game->Data()->Profile()) {
                game->Data()->Profile()->SetTutorialWatched(name, true);
                // Follows the flag, so that the record is marked as changed with the new value
                // already in it.
                game->Data()->Profile()->SetChanged();
            }
        };
        services->StartChaseLevel = [weak] {
            if (const auto game = weak.lock(); game && game->ManagerSide()->Manager()) {
                game->ManagerSide()->Manager()->GameModeTransition(Tillora::GameMode::Word, false, {}, true, true,
                                                                   false);
            }
        };
        services->InvokePopup = [weak](Popups::PopupID id) {
            if (const auto game = weak.lock(); game && game->Data()->Placements()) {
                // Goes through the placements' Invoke, unlike the free-bees video below, which
                // uses InvokeImmediate.
                game->Data()->Placements()->Invoke(
                    std::make_shared<Tillora::DailyChasePopupAction>(id, nullptr, nullptr, Funnel::CreateDefault()), 0);
            }
        };
        // Asked at each use, because the placements may not exist yet when these services are
        // built. Null means there is no queue to put an action on.
        services->LateQueue = [weak]() -> std::shared_ptr<Tillora::IUiActionQueue> {
            const auto game = weak.lock();
            return game && game->Data()->Placements() ? game->Data()->Placements()->DefaultQueue() : nullptr;
        };
        // The lobby's own gate: its task views wait for the same.
        services->StoryRunning = [] { return LobbyStoryRunning(); };
        services->QueueWhenQuiet = [links] {
            // Three tests for three states: the installer may be gone, the slot may be missing,
            // and the slot may be empty, which it is before the placements are registered and
            // after Release.
            if (const auto held = links.lock(); held && held->queue && *held->queue) {
                (*held->queue)->QueueWhenQuiet();
            }
        };
        // Lends a plain pointer that the caller does not own. It is null before Present has built
        // the button and after Release.
        services->Icon = [links]() -> Presentation::IDailyChaseLobbyIcon* {
            const auto held = links.lock();
            return held ? held->button.Get() : nullptr;
        };
        services->TimerText = [](std::chrono::seconds left) {
            return Tillora::AppTools::GetLocalizedTimerString(left, nullptr);
        };
        services->RecordTooltipShown = [links] {
            if (const auto held = links.lock(); held && held->queue && *held->queue) {
                (*held->queue)->ShowTooltip();
            }
        };
        services->Clock = install.Facts().Clock;
        // A second instance next to the level loader's own. The class has no fields, so both read
        // and write the same stored preferences.
        services->Preferences = std::make_shared<EngineDailyChasePreferences>();
        services->Logger = install.Logger(Tillora::DailyChaseFeature::FeatureTag);
        // Looks the loader up through the living root at each call, so these cached services hold
        // no pointer to a root that has since gone.
        services->Images = []() -> std::shared_ptr<Assets::IImageLoader> {
            AM* root = AM::AliveInstance();
            return root ? root->GetService<Assets::IImageLoader>() : nullptr;
        };
        // Uses the same conditions as Campaign, so pictures are given just when a campaign
        // snapshot could be; otherwise both addresses are empty.
        services->Pictures = [links]() -> Presentation::DailyChaseLobbyPictures {
            const auto held = links.lock();
            const auto& feature = held ? held->feature : nullptr;
            const auto campaign = feature && feature->IsInitializedAndEnabled() ? feature->Campaign() : nullptr;
            if (!campaign) {
                return {};
            }
            return {.LobbyButtonIconUrl = campaign->LobbyButtonIconUrl(), .ItemImageUrl = campaign->ItemImageUrl()};
        };
        // Cached only once all the closures are set. The member points to const, so those who
        // share the object cannot change it afterwards.
        lobbyServices_ = std::move(services);
        return lobbyServices_;
    }

    // The level tutorial's services over the player (held weakly).
    static Presentation::DailyChaseTutorialServices TutorialServices(GameInstall& install) {
        // The two closures made here work on the same player record as the lobby's pair, so a name
        // marked as watched in a level also counts as watched in the lobby.
        const std::weak_ptr<PlayGame> weak = install.Game();
        Presentation::DailyChaseTutorialServices services;
        services.DidWatchTutorial = [weak](const std::string& name) {
            const auto game = weak.lock();
            return game && game->Data()->Profile() && game->Data()->Profile()->DidUserWatchTutorial(name);
        };
        services.SetTutorialWatched = [weak](const std::string& name) {
            if (const auto game = weak.lock(); game && game->Data()->Profile()) {
                game->Data()->Profile()->SetTutorialWatched(name, true);
                game->Data()->Profile()->SetChanged();
            }
        };
        return services;
    }

    // The level's hive over the game (held weakly): shown in a running chase level with a video to offer and a
    // campaign on; its press offers the free bees unless the placements are busy.
    static Presentation::DailyChaseLevelViewServices LevelViewServices(GameInstall& install) {
        const std::weak_ptr<PlayGame> weak = install.Game();
        // A static method has no `links_`, so the campaign is reached through the game and its
        // composed features. The whole chain is walked at each call, and any gap in it gives null.
        const auto campaign = [weak]() -> std::shared_ptr<Tillora::DailyChaseCampaign> {
            const auto game = weak.lock();
            const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
            const auto feature = features ? features->DailyChaseFeature() : nullptr;
            return feature && feature->IsInitializedAndEnabled() ? feature->Campaign() : nullptr;
        };
        Presentation::DailyChaseLevelViewServices services;
        // The bees show the campaign's item picture once it has arrived.
        if (AM* root = AM::AliveInstance()) {
            // Taken once, when the level view's services are made, whereas the lobby's Images asks
            // the root at each call. Without a root at this moment the field keeps its default.
            services.Images = root->GetService<Assets::IImageLoader>();
        }
        services.Logger = install.Logger(Tillora::DailyChaseFeature::FeatureTag);
        // The cheaper conditions come first and the campaign last, because asking for it can
        // replace an ended one. Outside a running chase level, or with no video to offer, it is
        // therefore not touched.
        services.hive.CanOffer = [weak, campaign] {
            const auto game = weak.lock();
            const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
            const auto ads = features ? features->AdsController() : nullptr;
            return game && game->ManagerSide()->Manager() && game->ManagerSide()->Manager()->IsDailyChaseActive() &&
                   ads && ads->CanShowRewardedVideo("DailyChaseRvPopup") && campaign() != nullptr;
        };
        services.hive.FreeBeesAvailable = [campaign] {
            const auto running = campaign();
            return running && running->IsFreeBeesAvailable();
        };
        services.hive.OfferFreeBees = [weak] {
            const auto game = weak.lock();
            // A press that comes while the placements are busy is dropped, not queued, so the
            // player has to press again.
            if (!game || !game->Data()->Placements() || game->Data()->Placements()->IsBusy()) {
                return;
            }
            game->Data()->Placements()->Invoke(
                std::make_shared<Tillora::BeesForRvPopupAction>(
                    nullptr, Funnel::Create(std::string("DailyChaseLevelButtonController"),
                                            std::string("button_clicked"), std::nullopt)),
                0);
        };
        return services;
    }

    // The hive's free-bees popup over the game and this installer's links (held weakly): the video's check with its
    // eCPM, the low-eCPM offer or the rewarded video run at once (funnel and sender the popup's), and the bees
    // unlocked on the running chase level, whose save is written at once so that they outlive a kill.
    BeesForRvPopup::Services BeesServices(GameInstall& install) {
        const std::weak_ptr<PlayGame> weak = install.Game();
        const std::weak_ptr<LobbyLinks> links = links_;
        // Copied into the closures that need ads and resolved when they run. The popups are listed
        // with these services, and the composition may not exist at that point.
        const auto ads = [weak]() -> std::shared_ptr<Tillora::AdsFeature> {
            const auto game = weak.lock();
            const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
            return features ? features->AdsController() : nullptr;
        };
        // Asked as an action starts. Without a feature the default funnel steps in, so the video
        // actions get one either way.
        const auto funnel = [links]() -> Tillora::FunnelPtr {
            const auto held = links.lock();
            return held && held->feature ? held->feature->CreateFunnel(BeesForRvPopup::Sender, "button_clicked")
                                         : Funnel::CreateDefault();
        };
        BeesForRvPopup::Services services;
        // `ecpm` is an out value that the ads feature receives by reference. With no feature the
        // call is skipped, the caller's number stays as it was and the answer is false.
        services.CanShowRewardedVideo = [ads](const std::string& placement, double& ecpm) {
            const auto feature = ads();
            return feature && feature->CanShowRewardedVideo(placement, ecpm);
        };
        services.TakesLowEcpmOffer = [](double ecpm) {
            const auto offers = GameLowEcpmRVOffers::Registered();
            // With no offers registered this is false, which leaves the choice to the ordinary
            // video.
            return offers && Tillora::LowEcpmRVAction::CampaignTakes(offers.get(), ecpm);
        };
        services.RunLowEcpmAction = [weak, funnel](double ecpm, std::function<void()> rewardAction) {
            const auto game = weak.lock();
            // Looked up again instead of being carried over from TakesLowEcpmOffer, as the
            // registration may have changed between the two calls.
            const auto offers = GameLowEcpmRVOffers::Registered();
            // Leaving here also drops `rewardAction` without calling it: when no offer runs, no
            // bees are unlocked.
            if (!game || !game->Data()->Placements() || !offers) {
                return;
            }
            game->Data()->Placements()->InvokeImmediate(
                std::make_shared<Tillora::LowEcpmRVAction>(offers, BeesForRvPopup::Placement, BeesForRvPopup::Sender,
                                                           nullptr, ecpm, funnel(), std::move(rewardAction), nullptr));
        };
        services.RunRewardedVideoAction = [weak, ads, funnel](std::function<void()> rewardAction) {
            const auto game = weak.lock();
            const auto feature = ads();
            if (!game || !game->Data()->Placements() || !feature) {
                return;
            }
            // The video action takes its reward as a "next action" step. This one runs the popup's
            // reward and returns a null action, so nothing further is chained after it.
            Tillora::AdsRewardedVideoAction::NextAction next = [rewardAction = std::move(rewardAction)] {
                if (rewardAction) {
                    rewardAction();
                }
                return Tillora::UiActionPtr();
            };
            game->Data()->Placements()->InvokeImmediate(std::make_shared<Tillora::AdsRewardedVideoAction>(
                nullptr, feature, BeesForRvPopup::Placement, BeesForRvPopup::Sender, nullptr, funnel(), std::move(next),
                false));
        };
        services.UnlockAdditionalBees = [links] {
            const auto held = links.lock();
            // The locked view is kept in a local for the whole call, because the level, puzzle and
            // plugin pointers below are plain and own nothing.
            const auto screen = held ? held->level.lock() : nullptr;
            Tillora::WordGame* level = screen ? screen->Game() : nullptr;
            WordPuzzle::WordPuzzleGame* puzzle = level ? level->CurrentPuzzleGame() : nullptr;
            // Plugins are found by id and come back as the base type, hence the cast. An ordinary
            // level has no plugin under this id, so the result is null and the warning below
            // follows.
            auto* chase = puzzle ? dynamic_cast<Tillora::WordPuzzleGameDailyChasePlugin*>(
                                       puzzle->Plugins().Find(Tillora::WordPuzzleGameDailyChasePlugin::PluginId))
                                 : nullptr;
            if (chase == nullptr) {
                Engine::Debug::LogWarning("The free bees have no running daily chase level to land on");
                return;
            }
            // Both dereferences rest on the test above: `chase` can be non-null only if `level`
            // and `puzzle` were.
            chase->UnlockAdditionalBees(*puzzle, level->GetWordBoardGrid());
            // The bees are no move of the player's: the level's save is written now, not at the next move.
            Tillora::WordPuzzleGameSaveExtensions::SaveNow(*puzzle);
        };
        return services;
    }

    // The reward popup's services over the game (held weakly).
    static std::shared_ptr<const Presentation::DailyChaseRewardPopupServices> RewardServices(GameInstall& install) {
        const std::weak_ptr<PlayGame> weak = install.Game();
        // Resolved again by each MRec closure, so the reward popup follows the ads feature of the
        // moment and keeps none alive.
        const auto ads = [weak]() -> std::shared_ptr<Tillora::AdsFeature> {
            const auto game = weak.lock();
            const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
            return features ? features->AdsController() : nullptr;
        };
        auto services = std::make_shared<Presentation::DailyChaseRewardPopupServices>();
        // The end-of-level piggy button, as the level-completed popup gets it.
        services->PiggyButton = IPiggyButtons::RegisteredEndLevelButton;
        // The same credit as any won level's (the game's level-completed reaction skips the chase level).
        services->CreditPiggy = [weak] {
            const auto game = weak.lock();
            const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
            // Without a piggy bank there is nothing to credit, and the feature is also needed
            // below to make the funnel.
            if (!features || !features->PiggyBankFeature()) {
                return;
            }
            // The sources take a plain pointer to the composition, which the local `features`
            // keeps alive during the call.
            AMFeatureMessageHandlers::CreditPiggyForLevel(
                GameFeatureMessageSources(nullptr, features.get()),
                features->PiggyBankFeature()->CreateFunnel(Tillora::DailyChaseFeature::FeatureTag, "LevelCompleted"));
        };
        services->ShowMRec = [ads] {
            const auto feature = ads();
            // False covers both a refused banner and a missing ads feature.
            return feature && feature->ShowMRec("LevelCompleted");
        };
        services->HideMRec = [ads] {
            if (const auto feature = ads()) {
                feature->HideMRecIfVisible();
            }
        };
        services->ShowMRecAgain = [ads] {
            if (const auto feature = ads()) {
                feature->ShowMRecUnsafe();
            }
        };
        services->MRecHeight = [ads] {
            const auto feature = ads();
            // Gives 0 when there are no ads, so a popup that reserves this height for the banner
            // reserves nothing.
            return feature ? feature->GetMRecRect().height : 0.0f;
        };
        services->TopPopup = []() -> std::optional<Popups::PopupID> {
            Popups::PopupManager* manager = GamePopupManager();
            Popups::APopup* top = manager ? manager->ActivePopup() : nullptr;
            // A missing manager and an empty screen both give nullopt.
            return top ? std::optional(top->ID()) : std::nullopt;
        };
        services->BackToFarm = [weak] {
            if (const auto game = weak.lock(); game && game->ManagerSide()->Manager()) {
                // The same transition as StartChaseLevel makes, apart from the mode and the fifth
                // argument, which is true there and false here.
                game->ManagerSide()->Manager()->GameModeTransition(Tillora::GameMode::Vistara, false, {}, true, false,
                                                                   false);
            }
        };
        services->Coins = [weak]() -> std::int64_t {
            const auto game = weak.lock();
            // Without a profile this reads 0, which the caller cannot tell from an empty purse.
            return game && game->Data()->Profile() ? game->Data()->Profile()->Coins() : 0;
        };
        services->Shovels = [weak]() -> std::int64_t {
            const auto game = weak.lock();
            return game && game->Data()->Profile() ? game->Data()->Profile()->Shovels() : 0;
        };
        return services;
    }

    // What the lobby's services reach of this installer, held weakly by them.
    struct LobbyLinks {
        // Set by InitFeatures, possibly to null, and cleared by Release; the closures therefore
        // test it at each use.
        std::shared_ptr<Tillora::DailyChaseFeature> feature;
        Engine::ObjectPtr<Presentation::DailyChaseLobbyButtonController> button;
        // The same slot as `queue_`, not a copy of the queue, so filling or emptying it through
        // either one shows in both.
        std::shared_ptr<std::shared_ptr<Presentation::DailyChaseLobbyPopupQueue>> queue;
        // The loaded level screen (the free bees' level).
        std::weak_ptr<LevelScreenView> level;
    };

    // A pointer to a pointer: the outer slot exists as long as the installer does, while the inner
    // one is filled when the placements are registered. Closures made earlier can thus hold the
    // slot and still find the later queue.
    std::shared_ptr<std::shared_ptr<Presentation::DailyChaseLobbyPopupQueue>> queue_ =
        std::make_shared<std::shared_ptr<Presentation::DailyChaseLobbyPopupQueue>>();
    // Must stay declared after `queue_`. Members are initialised in the order of declaration, and
    // this initialiser copies `queue_`, which would not be constructed yet if the two were
    // swapped.
    std::shared_ptr<LobbyLinks> links_ = std::make_shared<LobbyLinks>(LobbyLinks{nullptr, {}, queue_, {}});
    // Filled by the first LobbyServices call and kept through Release.
    std::shared_ptr<const Presentation::DailyChaseLobbyServices> lobbyServices_;
    Engine::ObjectPtr<Presentation::DailyChaseLobbyButtonController> button_;
    std::shared_ptr<Tillora::DailyChaseFeature> feature_;
    bool contentListed_ = false;
};

} // namespace

// The class is local to this source, so callers hold it as a GameInstaller and reach it through
// the overridden methods.
std::unique_ptr<GameInstaller> MakeDailyChaseInstaller() {
    return std::make_unique<DailyChaseInstaller>();
}

} // namespace Corvella::App
