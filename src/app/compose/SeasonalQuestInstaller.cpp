/*
 * Joins the seasonal quest feature to the game, phase by phase. A host over the game is made first
 * and filled with the bundles read from the data set, then registered for the feature to find.
 * InitFeatures puts the composed feature into a weak slot, which the later phases read for the
 * board, the word game, the lobby button and the popups, so those must come after it. The quest's
 * saved state goes through the host to the player's profile. Release undoes the subscription, the
 * popup services, the button's binding and the pass consumer.
 */
#include "app/compose/SeasonalQuestInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/GameLowEcpmRVOffers.h"
#include "app/GamePlacements.h"
#include "app/LevelScreenView.h"
#include "app/LobbyScreen.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "app/modes/GameManager.h"

#include "ads/IRewardedVideoAds.h"
#include "ads/actions/LowEcpmRVAction.h"
#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/IAnalyticsProvider.h"
#include "analytics/product/TilloraAnalyticsExtensions.h"
#include "events/seasonalquest/ISeasonalQuestHost.h"
#include "events/seasonalquest/SeasonalQuestAnalytics.h"
#include "events/seasonalquest/SeasonalQuestFeature.h"
#include "events/seasonalquest/views/BramwellsPassPopup.h"
#include "events/seasonalquest/views/SeasonalQuestAction.h"
#include "events/seasonalquest/views/SeasonalQuestButton.h"
#include "events/seasonalquest/views/SeasonalQuestInfoPopup.h"
#include "events/seasonalquest/views/SeasonalQuestPopup.h"
#include "features/config/ConfigExtensions.h"
#include "features/config/schema/RewardsSchema.h"
#include "features/config/schema/StoreConfigs.h"
#include "features/segments/ISegmentQuery.h"
#include "placements/PlacementArgs.h"
#include "placements/PlacementCollection.h"
#include "player/profile/Player.h"
#include "player/skus/SkuBundleExtensions.h"
#include "player/state/Player2.h"
#include "player/tools/AppTools.h"
#include "store/actions/SkuBundleRewardAction.h"
#include "store/engine/EnginePurchaseManager.h"
#include "store/pages/PaymentPageCollection.h"
#include "store/views/StoreLocalization.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"
#include "wordgame/game/ForwardingInLevelFeatures.h"
#include "wordgame/game/WordGameServices.h"
#include "wordgame/screen/WordBoardServices.h"

#include "framework/json/FieldBasedJson.h"

#include <map>
#include <memory>
#include <optional>

#include "app/compose/IGamePurchasing.h"
#include "app/compose/ILobby.h"

namespace Corvella::App {

namespace {

// The game's side of the seasonal quest over the game (held weakly) and the root's parts.
class GameSeasonalQuestHost final : public Tillora::ISeasonalQuestHost {
public:
    GameSeasonalQuestHost(std::weak_ptr<PlayGame> game, std::shared_ptr<Logging::ILogger> logger)
        : game_(std::move(game)), logger_(std::move(logger)) {}

    // Replaces the whole table, so ids of an earlier read do not linger. Until the first call the
    // table is empty and FindBundle finds nothing.
    void SetBundles(std::map<std::int32_t, Tillora::SkuBundle> bundles) { bundles_ = std::move(bundles); }

    Json::JsonValue SavedQuest() const override {
        const auto profile = Profile();
        // Without the game or its profile the answer is a default JsonValue, so the caller needs
        // no separate test for a game that has gone.
        return profile ? profile->CurrentSeasonalQuest() : Json::JsonValue();
    }
    void StoreQuest(Json::JsonValue record) override {
        if (const auto profile = Profile()) {
            // The record is put in place before the profile is marked changed, so whatever reacts
            // to the mark finds the new record. Without a profile the record is dropped.
            profile->SetCurrentSeasonalQuest(std::move(record));
            profile->SetChanged();
        }
    }
    std::vector<std::int32_t> UsedQuests() const override {
        const auto profile = Profile();
        return profile ? profile->UsedSeasonalQuests() : std::vector<std::int32_t>();
    }
    void AddUsedQuest(std::int32_t id) override {
        if (const auto profile = Profile()) {
            profile->AddUsedSeasonalQuest(id);
            profile->SetChanged();
        }
    }
    // The caller ends the hold by dropping the last copy of the pointer: a shared_ptr<void> made
    // from the guard still runs the guard's own destructor. Null, without the game or its record,
    // means that nothing is held.
    std::shared_ptr<void> HoldChanges() override {
        const auto game = game_.lock();
        if (!game || !game->Data()->Record()) {
            return nullptr;
        }
        // The guard releases the record's notifications when it goes; the record outlives it.
        return std::make_shared<Tillora::Player2::ChangedGuard>(*game->Data()->Record());
    }

    std::optional<Tillora::SkuBundle> FindBundle(std::int32_t id) const override {
        const auto found = bundles_.find(id);
        if (found == bundles_.end()) {
            return std::nullopt;
        }
        // The filter runs at each lookup, on the stored bundle, so the table keeps the full
        // content. An unknown id gives nullopt, which is distinct from a known bundle.
        return found->second.Filtered();
    }

    bool IsRewardedVideoEnabled() const override { return Ads() != nullptr; }
    bool CanShowRewardedVideo(const std::string& placement, double& ecpm) const override {
        const auto ads = Ads();
        // The out value is cleared before the provider is asked, so without a provider the caller
        // reads 0 and not a number left from an earlier call.
        ecpm = 0;
        return ads && ads->TryGetRewardedVideoEcpm(placement, ecpm);
    }
    void ShowAdsNotReady() override {
        Popups::PopupManager* popups = GamePopupManager();
        // The log line stands in for the popup both without a popup manager and when the manager
        // answers that it did not show it.
        if ((popups == nullptr || !popups->ShowAdsNotReadyPopup(nullptr)) && logger_) {
            logger_->LogInformation("[SeasonalQuest] No rewarded video is ready");
        }
    }
    // The low-eCPM offers' campaign takes a video of that value (it runs, its threshold is at least the value and
    // it is ready to present).
    bool HasLowEcpmOffer(double ecpm) const override {
        const auto offers = GameLowEcpmRVOffers::Registered();
        return offers && Tillora::LowEcpmRVAction::CampaignTakes(offers.get(), ecpm);
    }
    void RunRewardedVideo(const std::string& placement, const std::string& sender, FunnelPtr funnel,
                          std::function<void()> reward, std::function<void()> unwatched) override {
        // Without a provider the unwatched callback runs at once, inside this call, so a flow that
        // waits for the video's end is not left hanging. The caller must be ready for its callback
        // before this function returns.
        const auto ads = Ads();
        if (!ads) {
            if (unwatched) {
                unwatched();
            }
            return;
        }
        ads->ShowRewardedVideo(placement, sender, std::move(funnel), std::move(reward),
                               [unwatched = std::move(unwatched)](bool watched) {
                                   // Only an unwatched video is answered here. The reward has its
                                   // own callback, handed to the provider beside this one, so a
                                   // watched video needs nothing more at this point.
                                   if (!watched && unwatched) {
                                       unwatched();
                                   }
                               });
    }
    // The offer in the video's place, at once on the game's queue; without a queue or offers the plain video.
    void RunLowEcpmVideo(const std::string& placement, const std::string& sender, double ecpm, FunnelPtr funnel,
                         std::function<void()> reward, std::function<void()> skip) override {
        const auto game = game_.lock();
        const auto queue = game ? game->Data()->Placements() : nullptr;
        const auto offers = GameLowEcpmRVOffers::Registered();
        // The callbacks are moved in only one of the two branches, so the offer and the plain
        // video never share them. In the fallback `skip` becomes the plain video's `unwatched`: a
        // player who leaves the video early ends in the same place as one who skips the offer.
        if (!queue || !offers) {
            RunRewardedVideo(placement, sender, std::move(funnel), std::move(reward), std::move(skip));
            return;
        }
        queue->InvokeImmediate(std::make_shared<Tillora::LowEcpmRVAction>(
            offers, placement, sender, nullptr, ecpm, std::move(funnel), std::move(reward), std::move(skip)));
    }
    void RaisePlacement(const std::string& placement) override {
        const auto game = game_.lock();
        // A placement raised after the game has gone, or before it has its placements, is dropped
        // and not kept for later.
        if (game && game->Data()->Placements()) {
            game->Data()->Placements()->Invoke(placement);
        }
    }
    // The progression video's in-app message is not shipped: nothing is offered.
    bool RunInApp(std::int32_t, FunnelPtr, std::function<void()>) override { return false; }
    void Send(const Tillora::SeasonalQuestEvent& event) override {
        AM* root = AM::AliveInstance();
        const auto analytics = root ? root->GetService<Analytics::IAnalyticsProvider>() : nullptr;
        // Without analytics the event goes to the log instead. An event with no stage and 3 items
        // is logged as stage 0, items 3, so a 0 there can also mean that no stage was given.
        if (!analytics) {
            if (logger_) {
                logger_->LogInformation("[SeasonalQuest] {0}: stage {1}, items {2}", event.Name,
                                        event.Stage.value_or(0), event.ItemsAmount);
            }
            return;
        }
        // The analytics were found through the root, so here the root is known to be non-null and
        // needs no second test.
        Tillora::SendSeasonalQuestEvent(*analytics, event, root->GameFunnelId());
    }
    std::string GameModeId() const override {
        AM* root = AM::AliveInstance();
        // An empty string stands both for no live root and for a root without a mode id.
        return root ? root->GameModeId().value_or(std::string()) : std::string();
    }

private:
    // The profile is reached anew at each call and not kept, so the host does not extend the life
    // of the game or its player. Null is an ordinary answer, which each caller above turns into an
    // empty value or a skipped write.
    std::shared_ptr<Tillora::Player> Profile() const {
        const auto game = game_.lock();
        return game ? game->Data()->Profile() : nullptr;
    }
    // Asked of the root on each call, so a provider that is registered after the host was made is
    // still found.
    static std::shared_ptr<Tillora::IRewardedVideoAds> Ads() {
        AM* root = AM::AliveInstance();
        return root ? root->GetService<Tillora::IRewardedVideoAds>() : nullptr;
    }

    std::weak_ptr<PlayGame> game_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::map<std::int32_t, Tillora::SkuBundle> bundles_;
};

// The parameters are taken by value because the coroutine suspends: its frame keeps the copies,
// while references could outlive what the caller passed. The game is held strongly until the read
// ends; the host is held weakly, so a pending read does not keep it alive.
Task<> ReadQuestBundlesAsync(std::shared_ptr<PlayGame> game, std::weak_ptr<GameSeasonalQuestHost> weakHost,
                             std::shared_ptr<Logging::ILogger> logger, CancellationToken cancellationToken) {
    auto read = game->Data()->ReadDataSetAsync(std::string(Tillora::BundlesConfig::DataAttribute.Tag),
                                               std::move(cancellationToken));
    const std::optional<std::string> text = co_await read;
    const auto host = weakHost.lock();
    // No text leaves the host's present table as it is. The host is locked only after the await,
    // since it may have gone in the meantime.
    if (!host || !text) {
        co_return;
    }
    std::map<std::int32_t, Tillora::SkuBundle> bundles;
    try {
        const auto config = Json::FieldBased::FromJson<Tillora::BundlesConfig>(*text);
        if (config.bundles) {
            for (const auto& item : *config.bundles) {
                // emplace keeps the first entry of an id: if the configuration lists id 7 twice,
                // the second bundle is ignored.
                bundles.emplace(item.id, *Tillora::SkuBundleExtensions::ToBundle(item.b, true));
            }
        }
    } catch (...) {
        // The exception ends here and is logged, so a configuration that does not read does not
        // fail the feature data phase that returned this task.
        if (logger) {
            logger->LogError(std::current_exception(), "[SeasonalQuest] The bundles do not read; no box pays");
        }
    }
    host->SetBundles(std::move(bundles));
}

// The quest's calls of a level screen over the feature; every other call goes to the features installed before.
// The quest's item as the board's cells show it: the item picture once loaded, and the quest's offer of its
// progression video after a find. Holds the feature weakly (the level screen may outlive a recomposition).
class SeasonalQuestBoardItemLook final : public Tillora::IBoardCollectables {
public:
    explicit SeasonalQuestBoardItemLook(std::weak_ptr<Tillora::SeasonalQuestFeature> feature)
        : feature_(std::move(feature)) {}

    std::string CurrentItemIcon() const override {
        const auto feature = feature_.lock();
        // Empty both when the feature has gone and while it has no icon yet, so the board has one
        // case to handle for no picture.
        return feature ? feature->CollectableIcon().value_or(std::string()) : std::string();
    }
    void TryShowProgressionRv() override {
        if (const auto feature = feature_.lock()) {
            feature->TryShowProgressionRv();
        }
    }

private:
    std::weak_ptr<Tillora::SeasonalQuestFeature> feature_;
};

// Wraps the features installed before it. Each override does the quest's part and then calls the
// inner one in any case, so the others get the call even when the quest feature has gone or is
// off.
class SeasonalQuestInLevelFeatures final : public Tillora::ForwardingInLevelFeatures {
public:
    SeasonalQuestInLevelFeatures(std::weak_ptr<Tillora::SeasonalQuestFeature> feature,
                                 std::shared_ptr<Tillora::IInLevelFeatures> inner)
        : ForwardingInLevelFeatures(std::move(inner)), feature_(std::move(feature)) {}

    void ResetSeasonalQuestRewardedVideoProgress() override {
        if (const auto feature = feature_.lock()) {
            feature->ResetCachedRvProgress();
        }
        Inner().ResetSeasonalQuestRewardedVideoProgress();
    }
    void CommitSeasonalQuestProgress() override {
        const auto feature = feature_.lock();
        // The quest's progress is committed only while the feature is initialised and enabled and
        // has a current record. The resetting call above has no such condition: the cached video
        // progress is dropped even for a quest that is off.
        if (feature && feature->IsInitializedAndEnabled()) {
            if (const auto quest = feature->CurrentSeasonalQuestRecord()) {
                quest->SaveChachedCollectableProgress();
                // The cached ids are cleared after the progress is saved, so the next commit
                // starts from an empty list and not from this level's items.
                quest->CachedCollectableIds().clear();
                feature->SaveCachedRvProgress();
            }
        }
        Inner().CommitSeasonalQuestProgress();
    }

private:
    std::weak_ptr<Tillora::SeasonalQuestFeature> feature_;
};

class SeasonalQuestInstaller final : public GameInstaller {
public:
    // The quest popup's openings from the lobby's button and the renewal of the quest back in the lobby.
    void AddPlacements(GameInstall& install, Tillora::PlacementCollection&,
                       GamePlacementRegistrations& registrations) override {
        std::weak_ptr<PlayGame> weak = install.Game();
        // The listener holds the game weakly and looks the features up only when it is called, so
        // it needs neither this installer nor features that are already composed at this moment.
        registrations.Add("SeasonalQuestAction", [weak](Tillora::PlacementCollection& collection) {
            const auto game = weak.lock();
            const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
            if (!features) {
                return;
            }
            AM* root = AM::AliveInstance();
            Tillora::SeasonalQuestAction::RegisterPlacements(root ? root->GetService<Tillora::IPlayer>() : nullptr,
                                                             collection, features->SeasonalQuestFeature());
        });
    }

    void AddFeatures(GameInstall& install, FeatureCompositionSetup&) override {
        // The host is registered with the root once, however often the features are composed.
        // Without a game the flag stays false, so a later pass can still register it.
        if (registered_ || !MakeHost(install)) {
            return;
        }
        // The feature finds it in its context when it fetches.
        install.Register<Tillora::ISeasonalQuestHost>(host_);
        registered_ = true;
    }

    // Runs before the features are composed (AddFeatures): the host is made here, so that it holds the boxes' bundles
    // by the time the feature's first fetch and the popup look them up.
    Task<> ReadFeatureDataAsync(GameInstall& install, CancellationToken cancellationToken) override {
        const auto game = install.Game();
        // Without a game there is nothing to read, and the caller gets a task that is already
        // complete and can await it like the other.
        if (!game || !MakeHost(install)) {
            return Task<>::CompletedTask();
        }
        return ReadQuestBundlesAsync(game, host_, logger_, std::move(cancellationToken));
    }

    void InitFeatures(GameInstall& install) override {
        const auto game = install.Game();
        const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
        // Without the quest feature none of the connections below are made, those of the pass
        // included, and the weak slot stays as it was.
        if (!features || !features->SeasonalQuestFeature()) {
            return;
        }
        *feature_ = features->SeasonalQuestFeature();
        // The level plugin reads the collectables beside the quest feature.
        if (const auto& collectables = features->InGameCollectableItemsFeature()) {
            game->Shell()->PluginServices().Add<Tillora::IInGameCollectableItemsFeature>(collectables);
        }
        // The pass purchase's event names the seasonal room that shows, while one does.
        if (const auto& pass = features->BramwellsPassFeature()) {
            pass->SetSeasonRoomSource([] {
                const Popups::PopupServices& popups = Popups::PopupEnvironment::Current();
                Tillora::BramwellsPassFeature::SeasonRoom room;
                room.Open = popups.CurrentGameMode() == GameMode::SeasonRoom;
                // The farm type is filled in only while the seasonal room is open and a switch
                // controller exists; otherwise the room keeps its default farm type and Open alone
                // tells the pass feature what shows.
                if (room.Open && popups.switchController) {
                    room.FarmType = popups.switchController->SeasonalRoomFarmType();
                }
                return room;
            });
        }
        // A pass bought in the store is granted by the pass feature, inside the purchase manager's change.
        if (const auto& purchasing = FoundPurchaseManager(); purchasing && features->BramwellsPassFeature()) {
            try {
                purchasing->SetConsumer(Tillora::PaymentPageTypes::Pass,
                                        std::weak_ptr<Tillora::IPurchaseConsumer>(features->BramwellsPassFeature()));
                // Set only after SetConsumer has returned. If it throws, the error is logged, the
                // rest of the phase goes on, and Release will not remove a consumer that this
                // installer did not set.
                consumerSet_ = true;
            } catch (const std::exception&) {
                if (logger_) {
                    logger_->LogError(std::current_exception(), "The season pass's store page has another consumer");
                }
            }
        }
        // The mode switch event is reached statically and not through this game, so the listener
        // must not own the feature. The subscription is kept in a field for Release to end.
        std::weak_ptr<Tillora::SeasonalQuestFeature> weak = *feature_;
        modeSwitched_ = Modes::GameManager::GameModSwitched().Subscribe([weak](GameMode, GameMode) {
            if (const auto feature = weak.lock()) {
                feature->OnGameModeSwitched();
            }
        });
    }

    // The quest's item shows on the board only while the configuration's switch is on (off in the built-in one:
    // a new player's first levels carry the quest's item, and its progression video would open in the first one).
    void AttachLevelScreen(GameInstall& install, const std::shared_ptr<LevelScreenView>& screen) override {
        const auto game = install.Game();
        if (!screen || !game ||
            !Tillora::ConfigExtensions::IsSeasonalQuestBoardItemEnabled(game->Data()->Configuration().get())) {
            return;
        }
        // The look gets a copy of the weak pointer as it stands now: a screen attached before
        // InitFeatures would keep an empty one, and a feature composed later would not reach this
        // screen.
        screen->SetBoardCollectables(std::make_shared<SeasonalQuestBoardItemLook>(*feature_));
    }

    void Present(GameInstall& install) override {
        const auto game = install.Game();
        const auto feature = feature_->lock();
        LobbyScreen* lobby = game ? FoundLobbyScreen() : nullptr;
        Engine::GameObject* root = lobby != nullptr ? lobby->FindPart("SeasonalQuestButton") : nullptr;
        // The view component on the lobby's part also marks the work as done: a second Present on
        // the same part returns here and adds no second view or controller.
        if (!feature || root == nullptr || root->GetComponent<Tillora::Presentation::SeasonalQuestButtonView>()) {
            return;
        }
        using Tillora::Presentation::SeasonalQuestButtonController;
        using Tillora::Presentation::SeasonalQuestButtonView;
        auto* view = root->AddComponent<SeasonalQuestButtonView>();
        const auto child = [root](const char* path) { return root->FindChild(path); };
        // A path that is not in the lobby's layout, or an object without a text label, gives null
        // and the matching field is reset to null; the other parts are still bound. A path such as
        // Badge/Count names a child of a child.
        const auto label = [&child](const char* path) -> Engine::UI::TextLabel* {
            Engine::GameObject* found = child(path);
            return found != nullptr ? found->GetComponent<Engine::UI::TextLabel>() : nullptr;
        };
        view->_button.Reset(root->GetComponent<Engine::UI::Button>());
        view->_picture.Reset(root->GetComponent<Engine::UI::Image>());
        view->_progressText.Reset(label("Progress"));
        view->_timerText.Reset(label("Timer"));
        view->_rewardsBadge.Reset(child("Badge"));
        view->_rewardsCount.Reset(label("Badge/Count"));
        view->_offlineView.Reset(child("Offline"));
        // The slider sits on the child object, so the child itself is tested before its component
        // is asked for.
        if (Engine::GameObject* fill = child("Fill")) {
            view->_progressFill.Reset(fill->GetComponent<Engine::UI::Slider>());
        }
        // The view's own object is shown and hidden by the controller, which lives on the lobby beside it.
        auto* controller = lobby->GetGameObject()->AddComponent<SeasonalQuestButtonController>();
        controller->view.Reset(view);
        const std::weak_ptr<PlayGame> weak = game;
        Tillora::Presentation::SeasonalQuestButtonServices services;
        services.Feature = feature;
        // The services look the game, the root and the manager up at each call and hold the game
        // weakly, so the button does not keep the game alive. Without a game or a manager the mode
        // is None.
        services.CurrentGameMode = [weak] {
            const auto held = weak.lock();
            return held && held->ManagerSide()->Manager() ? held->ManagerSide()->Manager()->CurrentGameMode()
                                                          : GameMode::None;
        };
        services.IsDegraded = [] {
            AM* root = AM::AliveInstance();
            return root != nullptr && root->IsDegradedMode();
        };
        services.GameModeId = [] {
            AM* root = AM::AliveInstance();
            return root ? root->GameModeId().value_or(std::string()) : std::string();
        };
        services.OpenQuest = [weak](std::shared_ptr<const Funnel> funnel) {
            const auto held = weak.lock();
            // The button raises a placement instead of showing the popup itself, so the opening
            // goes through the game's placements. The funnel travels in the arguments, and a tap
            // without a game does nothing.
            if (held && held->Data()->Placements()) {
                held->Data()->Placements()->InvokeIfNotBusy(
                    SeasonalQuestButtonController::Placement,
                    std::make_shared<Tillora::PlacementArgs>(std::move(funnel)));
            }
        };
        services.ShowNoInternet = [] {
            if (Popups::PopupManager* popups = GamePopupManager()) {
                popups->ShowNoInternetPopup(nullptr);
            }
        };
        services.SendIconClicked = [](const Funnel& funnel) {
            AM* root = AM::AliveInstance();
            const auto analytics = root ? root->GetService<Analytics::IAnalyticsProvider>() : nullptr;
            if (!analytics) {
                return;
            }
            Analytics::AnalyticsEventBuilder event(*analytics, "icon_clicked");
            Tillora::AnalyticsExtensions::AddFunnel(event, &funnel);
            Tillora::AnalyticsExtensions::AddGameFunnel(event, root);
            event.Send();
        };
        controller->Bind(std::move(services));
        // Kept so that Release can bind the controller to empty services; the controller itself
        // belongs to the lobby's object.
        button_.Reset(controller);
        SetPopupServices(install, feature);
    }

    void ListPopups(GameInstall&, ListedPopups& popups) override {
        // Wraps the list built so far: the old function is moved into the new one before the
        // assignment overwrites it. It runs first, so the earlier installers' popups stay listed,
        // ahead of the three added here.
        popups = [inner = std::move(popups)](Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed) {
            if (inner) {
                inner(loader, listed);
            }
            // Each layout is registered with the loader before its key is listed, so a key in the
            // list has a layout behind it.
            Tillora::Presentation::SeasonalQuestPopup::RegisterLayout(loader);
            listed.push_back({Popups::PopupID::seasonalQuest, Tillora::Presentation::SeasonalQuestPopup::LayoutKey});
            Tillora::Presentation::BramwellsPassPopup::RegisterLayout(loader);
            listed.push_back({Popups::PopupID::bramwells_pass, Tillora::Presentation::BramwellsPassPopup::LayoutKey});
            Tillora::Presentation::SeasonalQuestInfoPopup::RegisterLayout(loader);
            listed.push_back(
                {Popups::PopupID::seasonal_quest_info_popup, Tillora::Presentation::SeasonalQuestInfoPopup::LayoutKey});
        };
    }

    void AddLevelServices(GameInstall&, Tillora::WordGameServices& game) override {
        // The features present so far become the inner ones of the wrapper, which then takes their
        // place. The order of the installers therefore decides the order of the calls: one that
        // wraps later is called first.
        game.Features = std::make_shared<SeasonalQuestInLevelFeatures>(*feature_, std::move(game.Features));
    }

    void Release(GameInstall& install) override {
        // The subscription goes first, so that no mode switch reaches the feature while the rest
        // is taken apart.
        modeSwitched_.Dispose();
        // Both popup services live outside this installer. Assigning empty ones destroys the
        // callbacks with all that they captured, such as the clock and the logger, which would
        // otherwise stay past the game.
        Tillora::Presentation::SeasonalQuestPopupServices::Current() = {};
        Tillora::Presentation::BramwellsPassPopupServices::Current() = {};
        if (button_) {
            // The feature goes with the game: the button lets go of it first.
            button_->Bind({});
        }
        const auto game = install.Game();
        // Only a consumer set by this installer is taken off, by putting an empty weak pointer in
        // its place. The flag is cleared in any case, so a later InitFeatures starts afresh.
        if (consumerSet_ && game && FoundPurchaseManager()) {
            FoundPurchaseManager()->SetConsumer(Tillora::PaymentPageTypes::Pass,
                                                std::weak_ptr<Tillora::IPurchaseConsumer>());
        }
        consumerSet_ = false;
    }

private:
    // The host over the game, made once by the first phase that needs it (null without the game).
    GameSeasonalQuestHost* MakeHost(GameInstall& install) {
        // ReadFeatureDataAsync makes the host and AddFeatures then finds it here and registers the
        // same object, so the bundles read into the first are those the feature sees. The raw
        // pointer serves only as a test for null; host_ keeps the ownership.
        if (!host_) {
            const auto game = install.Game();
            if (!game) {
                return nullptr;
            }
            logger_ = install.Logger(Tillora::SeasonalQuestFeature::FeatureTag);
            host_ = std::make_shared<GameSeasonalQuestHost>(game, logger_);
        }
        return host_.get();
    }

    // What the quest's popup reaches of the game: the built-in bundles, the Pass page, the placements, the pass popup.
    void SetPopupServices(GameInstall& install, const std::shared_ptr<Tillora::SeasonalQuestFeature>& feature) {
        auto& services = Tillora::Presentation::SeasonalQuestPopupServices::Current();
        services.Feature = feature;
        // The callbacks capture a weak host and not the installer, so they may be called after
        // either has gone and then answer with nothing.
        std::weak_ptr<GameSeasonalQuestHost> host = host_;
        services.FindBundle = [host](std::int32_t id) -> std::optional<Tillora::SkuBundle> {
            const auto held = host.lock();
            return held ? held->FindBundle(id) : std::nullopt;
        };
        services.LoadPicture = [host](const std::string& imageId,
                                      const std::string& address) -> std::optional<std::string> {
            const auto held = host.lock();
            return held ? held->LoadPicture(imageId, address) : std::nullopt;
        };
        std::weak_ptr<Tillora::PaymentPageCollection> pages = install.Find<Tillora::PaymentPageCollection>();
        // The pass's offer: option 0 of the page type Pass for the player's segments.
        const auto passOption = [pages]() -> std::shared_ptr<const Tillora::PaymentPageOption> {
            const auto held = pages.lock();
            AM* root = AM::AliveInstance();
            const auto segments = root ? root->GetService<Segments::ISegmentQueryable>() : nullptr;
            const auto query = segments ? segments->Query() : nullptr;
            Tillora::PaymentPageCollection::OptionPtr option;
            if (held && query &&
                held->GetPaymentOptions(Tillora::PaymentPageTypes::Pass, *query).TryGetOptionByIndex(0, option)) {
                return option;
            }
            return nullptr;
        };
        services.HasPassOffer = [passOption] { return passOption() != nullptr; };
        services.TimerText = [](std::chrono::seconds left) {
            return Tillora::AppTools::GetLocalizedTimerString(left, nullptr);
        };
        std::weak_ptr<Tillora::PlacementCollection> placements = install.Find<Tillora::PlacementCollection>();
        services.RaisePlacement = [placements](const std::string& placement) {
            if (const auto held = placements.lock()) {
                held->Invoke(placement);
            }
        };
        // The pass popup gets the same lookup that HasPassOffer uses, so the quest popup's test
        // and the pass popup's offer follow one rule.
        SetPassPopupServices(install, passOption, placements);
        std::shared_ptr<Logging::ILogger> logger = logger_;
        // The logger is captured by value, since the callback may outlive this installer. Showing
        // can fail without a manager or by its own answer; both leave only a log line, and the
        // caller is not told.
        services.ShowPassPopup = [logger] {
            auto eventData = std::make_shared<Popups::PopupEventData>();
            eventData->Name = Popups::PopupIDs::ToString(Popups::PopupID::bramwells_pass);
            eventData->IsInapp = false;
            eventData->TriggerPlace = "BramwellsPassButton";
            eventData->Trigger = "icon_clicked";
            Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
            const bool shown = manager != nullptr && manager->Show(Popups::PopupID::bramwells_pass, nullptr, nullptr,
                                                                   nullptr, nullptr, nullptr, eventData);
            if (!shown && logger) {
                logger->LogInformation("[SeasonalQuestPopup] The season pass popup is not available");
            }
        };
    }

    // What the pass popup reaches of the game: the offer, the clock, the team (none yet) and the reward popup.
    void SetPassPopupServices(GameInstall& install,
                              std::function<std::shared_ptr<const Tillora::PaymentPageOption>()> passOption,
                              std::weak_ptr<Tillora::PlacementCollection> placements) {
        auto& services = Tillora::Presentation::BramwellsPassPopupServices::Current();
        services.PassOption = std::move(passOption);
        std::shared_ptr<IClock> clock = install.Facts().Clock;
        // The callback shares the clock and so keeps it alive. The system clock answers only when
        // the game was set up without a clock, so the popup has a time to count from in either
        // case.
        services.Now = [clock] { return clock ? clock->UtcNow() : std::chrono::system_clock::now(); };
        std::weak_ptr<GameSeasonalQuestHost> host = host_;
        services.HasTeam = [host] {
            const auto held = host.lock();
            // Without the host the player counts as having no team.
            return held && held->HasTeam();
        };
        services.TimerText = [](std::chrono::seconds left) {
            return Tillora::AppTools::GetLocalizedTimerString(left, nullptr);
        };
        services.ShowReward = [placements](const Tillora::SkuBundle& reward, std::shared_ptr<const Funnel> funnel,
                                           const std::string& header, const std::string& body,
                                           const Popups::PopupEventData& eventData) {
            // A reward popup asked for after the placements have gone is dropped without a log
            // line.
            const auto held = placements.lock();
            if (!held) {
                return;
            }
            // Only an empty header is replaced: with an empty header and the body "Enjoy", the
            // popup shows the store's purchase text above "Enjoy". The body is passed on as it is,
            // even when empty.
            auto action = std::make_shared<Tillora::Presentation::SkuBundleRewardAction>(
                reward, nullptr, std::move(funnel),
                header.empty() ? Tillora::StoreLocalization::StorePurchaseText() : header, body, true, 0.0f, 0.0f);
            // The popup's own trigger (from the funnel) stays.
            const auto& data = action->EventData();
            // The event data is filled before the action is handed over, because InvokeImmediate
            // may run it at once, and because the pointer to the action is moved away by that
            // call.
            data->Name = eventData.Name;
            data->IsInapp = eventData.IsInapp;
            data->TriggerPlace = eventData.TriggerPlace;
            held->InvokeImmediate(std::move(action));
        };
    }

    // Set together with the host in MakeHost, so it is null before then; the places that log test
    // it first.
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<GameSeasonalQuestHost> host_;
    // The feature once composed, shared with the placement's listener.
    std::shared_ptr<std::weak_ptr<Tillora::SeasonalQuestFeature>> feature_ =
        std::make_shared<std::weak_ptr<Tillora::SeasonalQuestFeature>>();
    EventSubscription modeSwitched_;
    Engine::ObjectPtr<Tillora::Presentation::SeasonalQuestButtonController> button_;
    // True only while the purchase manager holds the consumer set here. It guards the removal in
    // Release.
    bool consumerSet_ = false;
    // Not cleared by Release, unlike consumerSet_: the host is registered at most once in this
    // installer's life.
    bool registered_ = false;
};

} // namespace

std::unique_ptr<GameInstaller> MakeSeasonalQuestInstaller() {
    return std::make_unique<SeasonalQuestInstaller>();
}

} // namespace Corvella::App
