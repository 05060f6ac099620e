/*
 * Plugs the three-parted promotion into a game: its placements, the factory that makes the
 * feature, its popups and three lobby buttons. AddPlacements, AddFeatures and ListPopups mostly
 * store callbacks that run later, and these look up the game, the root and the composed feature at
 * call time instead of owning them. InitFeatures and ComposedFeature yield something only once the
 * composition has run the factory set in AddFeatures. Present fills popup services and view hooks
 * that are shared statics, not members, so Release has to empty them again for whatever game comes
 * next.
 */
#include "app/compose/ThreePartedPromotionInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/ISkuPictures.h"
#include "app/compose/RootPaymentPages.h"
#include "app/compose/TeamGiftLobbyButtonParts.h"

#include "app/CodeBuiltUi.h"
#include "app/GameLowEcpmRVOffers.h"
#include "app/GamePlacements.h"
#include "app/GameRewardedVideoAds.h"
#include "app/LobbyScreen.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "app/features/FeatureCompositionSetup.h"
#include "app/modes/GameManager.h"
#include "app/root/AM.h"

#include "ads/actions/RewardedVideoChoice.h"
#include "backend/config/IAppInfo.h"
#include "backend/images/IImageLoader.h"
#include "backend/images/ImageLoaderExtensions.h"
#include "features/config/schema/StoreConfigs.h"
#include "placements/PlacementCollection.h"
#include "platform/assets/engine/EngineAssets.h"
#include "platform/ui/Image.h"
#include "platform/ui/UILayoutLoader.h"
#include "player/record/IPlayer.h"
#include "player/tools/AppTools.h"
#include "promotions/popups/TeamsGiftOfferPopup.h"
#include "promotions/popups/ThreePartedPromotionButtonView.h"
#include "promotions/popups/ThreePartedPromotionController.h"
#include "promotions/popups/ThreePartedPromotionPanelItemView.h"
#include "promotions/popups/ThreePartedPromotionPopup.h"
#include "promotions/popups/XPartedPromotionPopup.h"
#include "promotions/threeparted/ThreePartedPromotionAction.h"
#include "promotions/threeparted/ThreePartedPromotionFeature.h"
#include "store/engine/EnginePurchaseManager.h"
#include "store/pages/PaymentPageCollection.h"
#include "teams/TeamGiftController.h"
#include "ui/popups/framework/PopupManager.h"

#include "framework/common/Guid.h"

#include "app/compose/IGamePurchasing.h"
#include "app/compose/ILobby.h"

namespace Corvella::App {

namespace {

// The ad placement type of the panels' videos.
constexpr const char* VideoPlacement = "InApp";

// The feature as the composition made it (none before, or without one).
std::shared_ptr<Tillora::ThreePartedPromotionFeature> ComposedFeature(const std::weak_ptr<PlayGame>& game) {
    const auto held = game.lock();
    // Mixing the accessor's result with nullptr makes the conditional yield a temporary, which the
    // const reference keeps alive to the end of the function.
    const auto& features = held ? held->Features()->ComposedFeatures() : nullptr;
    return features ? features->ThreePoFeature() : nullptr;
}

// The game's image loader the living root holds (none without a root).
std::shared_ptr<Assets::IImageLoader> ThreePartedRootPictures() {
    // Looked up again on each call, so a stored callback that comes here follows the root alive at
    // that moment and gets null once there is none.
    AM* root = AM::AliveInstance();
    return root ? root->GetService<Assets::IImageLoader>() : nullptr;
}

// Returns a callback that reads the mode each time it is asked. The manager is picked up here,
// once, and held weakly: if the game has no manager yet when this runs, or loses it later, the
// callback answers nullopt. Call it only after the manager has been made.
std::function<std::optional<Tillora::GameMode>()> CurrentGameMode(PlayGame& game) {
    std::weak_ptr<Modes::GameManager> manager = game.ManagerSide()->Manager();
    return [manager]() -> std::optional<Tillora::GameMode> {
        const auto held = manager.lock();
        if (!held) {
            return std::nullopt;
        }
        return held->CurrentGameMode();
    };
}

// Keeps no pointer to the feature. The callbacks find it through ComposedFeature each time, so
// they see null before the composition and after the game is gone, and they never prolong its
// life.
class ThreePartedPromotionInstaller final : public GameInstaller {
public:
    // The promotion's openings: its lobby buttons' placement and the triggers of the active campaign.
    void AddPlacements(GameInstall& install, Tillora::PlacementCollection&,
                       GamePlacementRegistrations& registrations) override {
        std::weak_ptr<PlayGame> weak = install.Game();
        // The registration runs later, against the collection it is handed, so it captures the
        // game weakly and registers nothing if the game has gone by then. The player, the feature
        // and the purchase manager are resolved at that moment, not when AddPlacements is called.
        registrations.Add("ThreePartedPromotionAction", [weak](Tillora::PlacementCollection& collection) {
            const auto game = weak.lock();
            if (!game) {
                return;
            }
            AM* root = AM::AliveInstance();
            Tillora::ThreePartedPromotionActionServices services;
            services.CurrentGameMode = CurrentGameMode(*game);
            Tillora::ThreePartedPromotionAction::RegisterPlacements(
                root ? root->GetService<Tillora::IPlayer>() : nullptr, collection, ComposedFeature(weak),
                FoundPurchaseManager(), std::move(services));
        });
    }

    void AddFeatures(GameInstall& install, FeatureCompositionSetup& setup) override {
        // With no game the setup's factory is left unset.
        std::weak_ptr<PlayGame> weakGame = install.Game();
        if (weakGame.expired()) {
            return;
        }
        // The content the feature's key names ("ThreePO") is built in: its popups' layouts.
        if (Engine::EngineAssets::IsInstalled() && !contentListed_) {
            // Guards against listing the same catalog entry twice when AddFeatures runs again on
            // this installer. The flag is set only when the engine assets are installed, so a call
            // made before that leaves the listing to a later one. Release does not clear it.
            contentListed_ = true;
            Engine::EngineAssets::Addressables().AddCatalog(
                R"({"entries": [{"key": "ThreePO", "path": "layouts/x_three_po_popup.json", "type": "json"}]})");
        }
        // Only stores the factory; the composition decides when it runs. It returns null, and so
        // no feature, when the game has gone or no context is given. InitFeatures, the popups and
        // the buttons all have to cope with that null.
        setup.ThreePartedPromotion = [weakGame](std::shared_ptr<Features::IFeatureContext> context)
            -> std::shared_ptr<Tillora::ThreePartedPromotionFeature> {
            const auto game = weakGame.lock();
            if (!game || !context) {
                return nullptr;
            }
            // Taken while `context` still owns its object, since the pointer is moved into the
            // feature at the end. The option lookup below captures this weak copy, so the stored
            // callback does not keep the context alive by itself.
            std::weak_ptr<Features::IFeatureContext> weakContext = context;
            Tillora::ThreePartedPromotionServices services;
            services.Purchasing = FoundPurchaseManager();
            // The ThreePO page's option of a group for the player's segments now.
            services.FindOption = [weakContext](std::int32_t group) {
                return FindRootPageOption(weakContext, Tillora::PaymentPageTypes::ThreePO, group);
            };
            // The offers find their options on the pages: they are read first.
            services.WaitPaymentPages = WaitForRootPaymentPages;
            // The offers' pictures (under the content base) are fetched ahead of the popups.
            services.PrewarmImage = [](const std::string& id, const std::string& url) {
                // Prewarming is optional work: without a root or an image loader the request is
                // simply dropped and the caller is not told.
                if (const auto images = ThreePartedRootPictures()) {
                    Assets::ImageLoaderExtensions::StartImagePrewarming(
                        images, Assets::ImageId(id, url), nullptr, AsyncActionPriority::Background,
                        std::chrono::nanoseconds::zero(), CancellationToken());
                }
            };
            // Asks the root alive at the time of the call. Without one the answer is nullopt,
            // which stays distinct from an id that is an empty string.
            services.GameModeId = []() -> std::optional<std::string> {
                AM* root = AM::AliveInstance();
                return root ? static_cast<const IAppInfo&>(*root).GameModeId() : std::nullopt;
            };
            // The teammates' gifts of team-gift purchases (no team server: logged and not sent).
            services.TeamGifts = std::make_shared<Tillora::TeamGiftController>(
                Features::FeatureExtensions::CreateLogger(*context, "TeamGift"));
            Tillora::ThreePartedPromotionAnalyticsServices sink;
            AM* root = AM::AliveInstance();
            sink.Events = root ? root->EventManager() : nullptr;
            // Unlike GameModeId above, a missing root gives an empty string here, because this
            // callback has no way to say "none".
            sink.GameFunnelId = [] {
                AM* alive = AM::AliveInstance();
                return alive ? static_cast<const IAppInfo&>(*alive).GameFunnelId() : std::string();
            };
            sink.Segments = context->Segments();
            // Makes a fresh identifier on each call, so two events never share one by reuse.
            sink.NewEventId = [] { return Guid::NewGuid().ToHex(); };
            std::shared_ptr<Tillora::IThreePartedPromotionFeatureAnalytics> analytics;
            // Analytics exist only with an event manager. Without one the pointer stays null and
            // the feature is created with no analytics object at all. The manager is read once,
            // here, so a root that appears after the feature is made does not turn them on.
            if (sink.Events) {
                analytics = std::make_shared<Tillora::ThreePartedPromotionAnalytics>(std::move(sink));
            }
            // The last use of `context`, `services` and `analytics`, which are moved from here.
            // Anything that reads the context, such as the logger and the segments above, has to
            // stay before this statement.
            return Features::AbstractFeature::Create<Tillora::ThreePartedPromotionFeature>(
                std::move(context), Tillora::ThreePartedPromotionFeature::DefaultOptions(), std::move(services),
                std::move(analytics));
        };
    }

    // The end of a level (its screens come after) asks for the opening its completed level triggers.
    void InitFeatures(GameInstall& install) override {
        // Needs the composition to have run already. When it made no feature nothing is
        // registered, so whoever looks for IThreePartedPromotions must accept finding none.
        if (auto feature = ComposedFeature(install.Game())) {
            install.Register<Tillora::IThreePartedPromotions>(
                std::make_shared<Tillora::ThreePartedLevelCompletedPromotions>(feature));
        }
    }

    void ListPopups(GameInstall&, ListedPopups& popups) override {
        // Wraps the list built so far instead of replacing it. The capture moves the old callable
        // out before the new one is assigned, and `inner` runs first, so popups of earlier parts
        // keep their place ahead of these three. An empty callable, as when this is the first part
        // to list anything, is skipped, since calling it would throw.
        popups = [inner = std::move(popups)](Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed) {
            if (inner) {
                inner(loader, listed);
            }
            Tillora::ThreePartedPromotionPopup::RegisterLayout(loader);
            listed.push_back({Popups::PopupID::three_po, Tillora::ThreePartedPromotionPopup::LayoutKey});
            Tillora::XPartedPromotionPopup::RegisterLayout(loader);
            listed.push_back({Popups::PopupID::x_three_po, Tillora::XPartedPromotionPopup::LayoutKey});
            Tillora::TeamsGiftOfferPopup::RegisterLayout(loader);
            listed.push_back({Popups::PopupID::three_po_team_gift_popup, Tillora::TeamsGiftOfferPopup::LayoutKey});
        };
    }

    // The popups' services over the composed feature, the ads and the placements; the two lobby buttons.
    void Present(GameInstall& install) override {
        const auto game = install.Game();
        if (!game) {
            return;
        }
        std::weak_ptr<PlayGame> weakGame = game;
        // A reference to the one shared set of services, so the assignments below take effect at
        // once, field by field. Release replaces the whole set with a default one.
        auto& services = Tillora::ThreePartedPromotionPopupServices::Current();
        services.Feature = [weakGame] { return ComposedFeature(weakGame); };
        // A video panel: the rewarded video of "InApp", or the low-value offer when its campaign takes a video of
        // that value; either runs at once in its own queue.
        const auto ads = std::make_shared<GameRewardedVideoAds>();
        // This callback and ShowVideo share one ads object, so the check and the showing go
        // through the same instance. It lives as long as either callback is stored, which is until
        // Release.
        services.CanShowVideo = [ads] { return ads->CanShowRewardedVideo(VideoPlacement); };
        std::weak_ptr<Tillora::PlacementCollection> placements = install.Find<Tillora::PlacementCollection>();
        // `ended` is wrapped below so that it runs whatever the flag passed to the closing step
        // says; only `rewarded` tells the caller that the reward was earned. Since the wrapper
        // calls `ended` without testing it, callers must pass a callable one. The placements are
        // held weakly and may be null by the time a video starts.
        services.ShowVideo = [ads, placements](const std::string& sender, std::shared_ptr<const Funnel> funnel,
                                               std::function<void()> rewarded, std::function<void()> ended) {
            RunRewardedVideoNow(placements.lock(), {.ads = ads,
                                                    .adPlacement = VideoPlacement,
                                                    .sender = sender,
                                                    .funnel = std::move(funnel),
                                                    .rewardStep = std::move(rewarded),
                                                    .closedStep = [ended](bool) { ended(); }});
        };
        std::weak_ptr<Tillora::IPurchasingApi> purchasing = FoundPurchaseManager();
        // Asks the popup manager, which shows the store error itself when a purchase cannot start.
        // Without a popup manager the answer is true, so a missing manager does not block buying.
        // The raw pointer comes from a temporary lock that lasts until the call returns, and it is
        // null if the purchase manager has gone.
        services.CanStartPurchase = [purchasing] {
            Popups::PopupManager* manager = GamePopupManager();
            return manager == nullptr || manager->ShowStoreErrorIfCannotPurchase(purchasing.lock().get());
        };
        services.TimerText = [](std::chrono::seconds left) {
            return Tillora::AppTools::GetLocalizedTimerString(left, nullptr);
        };
        // Both view types get a copy of the same formatter, so the panels and their items write
        // the time left in the same way as the popups.
        Tillora::ThreePartedPromotionPanelView::TimerText() = services.TimerText;
        Tillora::ThreePartedPromotionPanelItemView::TimerText() = services.TimerText;
        // The panels' items draw the SKU pictures of the shipped icon table.
        Tillora::ThreePartedPromotionPanelItemView::SkuPictures() = [pictures = ShippedSkuPictures(install)] {
            // The table was fetched once, in Present, and the hook hands out that same one each
            // time, unlike the image loader below, which is looked up anew.
            return pictures;
        };
        // The header and panel pictures come through the game's image loader (the content pictures).
        Tillora::ThreePartedPromotionPanelView::Pictures() = [] { return ThreePartedRootPictures(); };
        services.Placements = install.Find<Tillora::PlacementCollection>();
        AddLobbyButtons(*game);
    }

    // Undoes Present. The shared services and view hooks would otherwise outlive this game and
    // keep what their callbacks own, namely the ads object and the SKU pictures. Clearing the
    // button pointers also lets AddLobbyButtons build again on a later Present.
    void Release(GameInstall&) override {
        Tillora::ThreePartedPromotionPopupServices::Current() = Tillora::ThreePartedPromotionPopupServices();
        Tillora::ThreePartedPromotionPanelView::TimerText() = nullptr;
        Tillora::ThreePartedPromotionPanelItemView::TimerText() = nullptr;
        Tillora::ThreePartedPromotionPanelItemView::SkuPictures() = nullptr;
        Tillora::ThreePartedPromotionPanelView::Pictures() = nullptr;
        defaultButton_.Reset(nullptr);
        xButton_.Reset(nullptr);
        teamGiftButton_.Reset(nullptr);
    }

private:
    // "Offer" (Default), "One plus" (the X-parted variants) and "Team gift" (TeamGift, while an offer is left) with
    // the time left, on the farm's right below the multiple promotion's button, each shown while its campaign runs
    // and names the farm.
    void AddLobbyButtons(PlayGame& game) {
        LobbyScreen* lobby = FoundLobbyScreen();
        // `defaultButton_` stands for all three buttons, which are made together, so a second
        // Present does not add another set. Without a lobby nothing is built and the pointers stay
        // empty, so a later call can still succeed.
        if (lobby == nullptr || defaultButton_.Get() != nullptr) {
            return;
        }
        // The three hosts share x and step down by 100 (160, 60, -40). Each is 80 high, which
        // leaves a gap of 20 between neighbours; a taller button needs a larger step.
        defaultButton_.Reset(BuildButton(*lobby->GetGameObject(), "ThreePartedPromotion", "Offer", {-130, 160},
                                         Tillora::ThreePartedPromotionButton::Kind::Default, game));
        xButton_.Reset(BuildButton(*lobby->GetGameObject(), "XPartedPromotion", "One plus", {-130, 60},
                                   Tillora::ThreePartedPromotionButton::Kind::XParted, game));
        teamGiftButton_.Reset(BuildButton(*lobby->GetGameObject(), "TeamsGiftLobbyButton", "Team gift", {-130, -40},
                                          Tillora::ThreePartedPromotionButton::Kind::TeamGift, game));
        // Only this kind gets extra parts, and they are added after BuildButton has finished the
        // basic button.
        if (Engine::GameObject* teamGift = teamGiftButton_.Get()) {
            AddTeamGiftLobbyButtonParts(*teamGift);
        }
    }

    // Builds two nested objects of the same size: a host that stays active and carries the view,
    // and a "Button" child that holds what the player sees and taps. Hiding only the child leaves
    // the view's object active, so the view can show the child again.
    static Engine::GameObject* BuildButton(Engine::GameObject& parent, const char* name, const char* title,
                                           Engine::Vector2 position, Tillora::ThreePartedPromotionButton::Kind kind,
                                           PlayGame& game) {
        using CodeBuiltUi::Box;
        using CodeBuiltUi::Label;
        Engine::GameObject* host = Box(name, &parent, {1, 0.5f}, position, {240, 80});
        Engine::GameObject* root = Box("Button", host, {0.5f, 0.5f}, {0, 0}, {240, 80});
        root->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.85f, 0.45f, 0.2f, 1});
        auto* view = host->AddComponent<Tillora::ThreePartedPromotionButtonView>();
        view->_root.Reset(root);
        view->_button.Reset(root->AddComponent<Engine::UI::Button>());
        Label("Title", root, title, 28, {-40, 0}, {150, 70});
        view->_timerText.Reset(Label("Timer", root, "", 28, {75, 0}, {90, 70}));
        // Starts hidden, so nothing shows before the view has decided whether its campaign runs.
        root->SetActive(false);
        // After every control the other parts put on the lobby, so that it numbers none of theirs.
        host->GetTransform()->SetAsLastSibling();

        Tillora::ThreePartedPromotionButtonServices services;
        // Requires the game to be owned by a shared_ptr, otherwise shared_from_this throws.
        // Present meets this by passing the game it holds through one.
        std::weak_ptr<PlayGame> weakGame = game.shared_from_this();
        services.Feature = [weakGame] { return ComposedFeature(weakGame); };
        services.CurrentGameMode = CurrentGameMode(game);
        services.TimerText = [](std::chrono::seconds left) {
            return Tillora::AppTools::GetLocalizedTimerString(left, nullptr);
        };
        std::weak_ptr<Tillora::PlacementCollection> placements = game.Data()->Placements();
        services.InvokeIfNotBusy = [placements](const std::string& placement,
                                                std::shared_ptr<Tillora::ThreePartedPromotionCampaign> campaign,
                                                std::shared_ptr<const Funnel> funnel) {
            // If the collection is gone by the time of the tap, the tap does nothing.
            if (const auto queue = placements.lock()) {
                // A null funnel is never passed on: that case takes the constructor without one.
                // Only one branch runs, so the campaign is moved once.
                queue->InvokeIfNotBusy(
                    placement, funnel ? std::make_shared<Tillora::PlacementArgs>(std::move(campaign), std::move(funnel))
                                      : std::make_shared<Tillora::PlacementArgs>(std::move(campaign)));
            }
        };
        // Comes after the root, the button and the timer label are bound, so the view never has
        // services while its controls are still missing.
        view->SetServices(kind, std::move(services));
        return host;
    }

    // The pointers remember objects built under the lobby's own object. The first one doubles as
    // the sign that the set exists.
    Engine::ObjectPtr<Engine::GameObject> defaultButton_;
    Engine::ObjectPtr<Engine::GameObject> xButton_;
    Engine::ObjectPtr<Engine::GameObject> teamGiftButton_;
    bool contentListed_ = false;
};

} // namespace

std::unique_ptr<GameInstaller> MakeThreePartedPromotionInstaller() {
    return std::make_unique<ThreePartedPromotionInstaller>();
}

} // namespace Corvella::App
