/*
 * Connects the rolling puzzle, the rolling shop and the rolling in-app challenge to the game, each
 * composed only while its own configuration switch is on. AddFeatures merely stores factories; the
 * features come into being when the composition calls them. The placement action, the popup and
 * the lobby button then ask the composition for the puzzle feature when they need it and keep no
 * copy here. Present fills the shared popup services and links the store's shop to the composed
 * one, and Release takes both back. Callbacks that need the game hold it weakly and answer with
 * nothing once it is gone.
 */
#include "app/compose/RollingPuzzleInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/ILobby.h"
#include "app/compose/RootPaymentPages.h"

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
#include "framework/app/IConfiguration.h"
#include "placements/PlacementCollection.h"
#include "platform/assets/engine/EngineAssets.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "player/state/Player2.h"
#include "player/tools/AppTools.h"
#include "promotions/RollingShop.h"
#include "promotions/popups/RollingPuzzleLobbyButtonView.h"
#include "promotions/popups/RollingPuzzlePopup.h"
#include "promotions/rolling/RollingInappsChallengeFeature.h"
#include "promotions/rolling/RollingPuzzleAction.h"
#include "promotions/rolling/RollingPuzzleFeature.h"
#include "promotions/rolling/RollingShopFeature.h"
#include "store/engine/EnginePurchaseManager.h"
#include "store/pages/PaymentPageCollection.h"

#include "backend/settings/KeyValueStorageExtensions.h"

#include "app/compose/IGamePurchasing.h"

namespace Corvella::App {

namespace {

// The three switches are independent: turning on the shop, for example, leaves the puzzle and the
// challenge as they were.
constexpr const char* RollingPuzzleScreensKey = "rolling_puzzle_screens";
constexpr const char* ShopKey = "rolling_shop_screens";
constexpr const char* ChallengeKey = "rolling_inapps_challenge_enabled";
// The lobby button's object in the lobby's layout (resources/layouts/lobby.json).
constexpr const char* RollingPuzzleButtonPath = "RollingPuzzleButton";

// Reads the switch from the configuration at the time of the call. No application root, no
// configuration service and no such key all count as off.
bool SwitchOn(const char* key) {
    AM* root = AM::AliveInstance();
    const auto config = root ? root->GetService<IConfiguration>() : nullptr;
    return config && KeyValueStorageExtensions::GetBool(*config, key, false);
}

bool RollingPuzzleScreensOn() {
    return SwitchOn(RollingPuzzleScreensKey);
}

// The feature as the composition made it (none before, without one, or while the dormant one runs).
std::shared_ptr<Tillora::Rolling::RollingPuzzleFeature>
ComposedRollingPuzzleFeature(const std::weak_ptr<PlayGame>& game) {
    // The conditional yields a value of its own, whose life the const reference below extends to
    // the end of the function. The locked game stays held for the same span.
    const auto held = game.lock();
    const auto& features = held ? held->Features()->ComposedFeatures() : nullptr;
    return features ? features->ComposedRollingPuzzle() : nullptr;
}

// The same lookup for the shop. Present uses it to decide whether the store's shop has anything to
// be linked to.
std::shared_ptr<Tillora::Rolling::RollingShopFeature> ComposedRollingShopFeature(const std::weak_ptr<PlayGame>& game) {
    const auto held = game.lock();
    const auto& features = held ? held->Features()->ComposedFeatures() : nullptr;
    return features ? features->ComposedRollingShop() : nullptr;
}

// What both rolling features take of the game: its store, the options of their payment page for the player's
// segments now, the pages' reading, the game mode.
Tillora::Rolling::RollingFeatureServices RollingGameServices(PlayGame&,
                                                             const std::shared_ptr<Features::IFeatureContext>& context,
                                                             Tillora::PaymentPageTypes page) {
    // The payment option callback keeps the context weakly, so these services do not prolong its
    // life after the composition lets it go.
    std::weak_ptr<Features::IFeatureContext> weakContext = context;
    Tillora::Rolling::RollingFeatureServices services;
    services.Purchasing = FoundPurchaseManager();
    // The page is fixed when the services are made, while the group comes with each call. The
    // puzzle and the shop thus share this code and still look for options on different pages.
    services.FindOption = [weakContext, page](std::int32_t group) {
        return FindRootPageOption(weakContext, page, group);
    };
    services.WaitPaymentPages = WaitForRootPaymentPages;
    // The root is looked up again on each call and not captured, so the answer is simply empty
    // when no root is alive.
    services.GameModeId = []() -> std::optional<std::string> {
        AM* root = AM::AliveInstance();
        return root ? static_cast<const IAppInfo&>(*root).GameModeId() : std::nullopt;
    };
    return services;
}

// The analytics events' sink over the event manager (none without one).
std::optional<Tillora::Rolling::RollingAnalyticsServices> RollingAnalyticsSink() {
    // Events decides whether there is a sink at all. On an empty result the callers leave their
    // analytics pointer null and still create the feature.
    Tillora::Rolling::RollingAnalyticsServices sink;
    AM* root = AM::AliveInstance();
    sink.Events = root ? root->EventManager() : nullptr;
    if (!sink.Events) {
        return std::nullopt;
    }
    // The funnel id is read at the time of the call, and is an empty string when the root is gone.
    sink.GameFunnelId = [] {
        AM* alive = AM::AliveInstance();
        return alive ? static_cast<const IAppInfo&>(*alive).GameFunnelId() : std::string();
    };
    return sink;
}

// The content the feature's key names ("RollingPuzzle") is built in: its popup's layout. Without it in the
// catalogue the feature's start fails and it stays off. Listing it again changes nothing.
void ListRollingPuzzleContent() {
    // The catalogue can be reached only once the engine's assets are installed; before that this
    // call does nothing.
    if (!Engine::EngineAssets::IsInstalled()) {
        return;
    }
    Engine::EngineAssets::Addressables().AddCatalog(
        R"({"entries": [{"key": "RollingPuzzle", "path": "layouts/rolling_puzzle_popup.json", "type": "json"}]})");
}

class RollingPuzzleInstaller final : public GameInstaller {
public:
    // Only stores a registration under the action's name. The manager and the composed feature are
    // looked up when the registration runs, so it has to run after the composition to find the
    // feature; before that the feature passed on is null.
    void AddPlacements(GameInstall& install, Tillora::PlacementCollection&,
                       GamePlacementRegistrations& registrations) override {
        std::weak_ptr<PlayGame> weak = install.Game();
        registrations.Add("RollingPuzzleAction", [weak](Tillora::PlacementCollection& collection) {
            const auto game = weak.lock();
            if (!game) {
                return;
            }
            std::weak_ptr<Modes::GameManager> manager = game->ManagerSide()->Manager();
            Tillora::Rolling::RollingPuzzleActionServices services;
            // An empty mode means that the game manager is gone, which keeps that case apart from
            // any real mode.
            services.CurrentGameMode = [manager]() -> std::optional<Tillora::GameMode> {
                const auto held = manager.lock();
                return held ? std::optional<Tillora::GameMode>(held->CurrentGameMode()) : std::nullopt;
            };
            Tillora::Rolling::RollingPuzzleAction::RegisterPlacements(collection, ComposedRollingPuzzleFeature(weak),
                                                                      std::move(services));
        });
    }

    // Stores one factory per feature. A factory that finds the game gone, the context missing or
    // its switch off returns null, and no such feature is created.
    void AddFeatures(GameInstall& install, FeatureCompositionSetup& setup) override {
        std::weak_ptr<PlayGame> weakGame = install.Game();
        if (weakGame.expired()) {
            return;
        }
        setup.RollingPuzzle = [weakGame](std::shared_ptr<Features::IFeatureContext> context)
            -> std::shared_ptr<Tillora::Rolling::RollingPuzzleFeature> {
            // The configuration is read by the time the features are composed.
            const auto game = weakGame.lock();
            if (!game || !context || !RollingPuzzleScreensOn()) {
                return nullptr;
            }
            // Done before Create, so that the catalogue entry is already in place when the feature
            // starts.
            ListRollingPuzzleContent();
            Tillora::Rolling::RollingFeatureServices services =
                RollingGameServices(*game, context, Tillora::PaymentPageTypes::RollingPuzzle);
            std::shared_ptr<Tillora::Rolling::IRollingPuzzleFeatureAnalytics> analytics;
            // Without an event manager the analytics pointer stays null and is handed to the
            // feature that way.
            if (auto sink = RollingAnalyticsSink()) {
                analytics = std::make_shared<Tillora::Rolling::RollingPuzzleFeatureAnalytics>(std::move(*sink));
            }
            // The context is moved only here, after RollingGameServices has taken its weak
            // reference from it. Moving it any earlier would hand that function an empty context.
            return Features::AbstractFeature::Create<Tillora::Rolling::RollingPuzzleFeature>(
                std::move(context), Tillora::Rolling::RollingPuzzleFeature::DefaultOptions(), std::move(services),
                std::move(analytics));
        };
        // The rolling shop: its own switch, as it changes what the store shows.
        setup.RollingShop = [weakGame](std::shared_ptr<Features::IFeatureContext> context)
            -> std::shared_ptr<Tillora::Rolling::RollingShopFeature> {
            const auto game = weakGame.lock();
            if (!game || !context || !SwitchOn(ShopKey)) {
                return nullptr;
            }
            // Same steps as for the puzzle, but with the shop's page, so option lookups go to the
            // RollingShop payment page. No content is listed in the catalogue for it here.
            Tillora::Rolling::RollingFeatureServices services =
                RollingGameServices(*game, context, Tillora::PaymentPageTypes::RollingShop);
            std::shared_ptr<Tillora::Rolling::IRollingShopFeatureAnalytics> analytics;
            if (auto sink = RollingAnalyticsSink()) {
                analytics = std::make_shared<Tillora::Rolling::RollingShopFeatureAnalytics>(std::move(*sink));
            }
            return Features::AbstractFeature::Create<Tillora::Rolling::RollingShopFeature>(
                std::move(context), Tillora::Rolling::RollingShopFeature::DefaultOptions(), std::move(services),
                std::move(analytics));
        };
        // The rolling in-app challenge: its own switch, as its messages show in the lobby. The store's placement
        // listeners ask the composition for it.
        setup.RollingInappsChallenge = [weakGame](std::shared_ptr<Tillora::FeatureContext> context)
            -> std::shared_ptr<Tillora::Rolling::RollingInappsChallengeFeature> {
            // The game is only tested for being alive, because this feature is built from the
            // context alone and takes neither store services nor analytics.
            if (weakGame.expired() || !context || !SwitchOn(ChallengeKey)) {
                return nullptr;
            }
            return std::make_shared<Tillora::Rolling::RollingInappsChallengeFeature>(std::move(context));
        };
    }

    void ListPopups(GameInstall&, ListedPopups& popups) override {
        // Adds the popup behind those already listed. The switch is not consulted here, so the
        // template is listed even while the puzzle is off; opening it is left to the action and
        // the lobby button.
        popups = [inner = std::move(popups)](Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed) {
            if (inner) {
                inner(loader, listed);
            }
            Tillora::RollingPuzzlePopup::RegisterLayout(loader);
            listed.push_back({Popups::PopupID::rolling_puzzle_popup, Tillora::RollingPuzzlePopup::LayoutKey});
        };
    }

    // The popup's services over the composed feature, the "RollingPuzzle" video and the player's inventory.
    void Present(GameInstall& install) override {
        const auto game = install.Game();
        if (!game) {
            return;
        }
        std::weak_ptr<PlayGame> weakGame = game;
        // This is a reference to one shared record, so each assignment below changes what the
        // popup reads. That is also why Release has to put a blank record back.
        auto& services = Tillora::RollingPuzzlePopupServices::Current();
        services.Feature = [weakGame] { return ComposedRollingPuzzleFeature(weakGame); };
        // Both video callbacks share this one object, so the question whether a video can be shown
        // and the showing itself go to the same ads service.
        const auto ads = std::make_shared<GameRewardedVideoAds>();
        services.CanShowVideo = [ads] { return ads->CanShowRewardedVideo(Tillora::RollingPuzzleRow::VideoPlacement); };
        std::weak_ptr<Tillora::PlacementCollection> placements = game->Data()->Placements();
        // The placement queue is held weakly and locked only when a video is asked for, so the
        // popup's services do not keep it alive.
        services.ShowVideo = [ads, placements](std::shared_ptr<const Funnel> funnel, std::function<void()> rewarded,
                                               std::function<void()> skipped) {
            RunRewardedVideoNow(placements.lock(), {.ads = ads,
                                                    .adPlacement = Tillora::RollingPuzzleRow::VideoPlacement,
                                                    .sender = "RollingPuzzlePopup",
                                                    .funnel = std::move(funnel),
                                                    .rewardStep = std::move(rewarded),
                                                    .closedStep = [skipped](bool rewarded) {
                                                        // The closing step receives whether the reward was
                                                        // earned. Closed with true, nothing more happens
                                                        // here, since the reward step covers that case;
                                                        // closed with false, the popup's skipped handler
                                                        // runs.
                                                        if (!rewarded) {
                                                            skipped();
                                                        }
                                                    }});
        };
        services.SubscribeOutOfCoins = [weakGame](std::function<void()> handler) {
            const auto held = weakGame.lock();
            if (!held || !held->Data()->Record()) {
                // With no game or no player record the caller gets an empty subscription, and its
                // handler is never called.
                return EventSubscription();
            }
            // Subscribes to the inventory of the record held at this moment. The wrapper drops the
            // sender and the arguments, as the popup only needs to know that it happened.
            return held->Data()->Record()->Inventory().OutOfCoins().Subscribe(
                [handler = std::move(handler)](Tillora::PlayerInventory&, const Tillora::OutOfCoinsEventArgs&) {
                    handler();
                });
        };
        services.TimerText = [](std::chrono::seconds left) {
            return Tillora::AppTools::GetLocalizedTimerString(left, nullptr);
        };
        // The button depends on the switch alone. Whether a feature was really composed is asked
        // later, through the button's own services.
        if (RollingPuzzleScreensOn()) {
            AddLobbyButton(weakGame, game->Data()->Placements());
        }
        // The store's rolling shop answers the composed one's campaign and takes its offers.
        if (const auto composed = ComposedRollingShopFeature(weakGame)) {
            AM* root = AM::AliveInstance();
            // AnswerFor belongs to the concrete shop class, while the service is found by its
            // interface. The cast gives null both when there is no such service and when it is of
            // another class, so one warning covers both cases.
            storeShop_ = std::dynamic_pointer_cast<Tillora::RollingShop>(
                root ? root->GetService<Tillora::IRollingShop>() : nullptr);
            if (storeShop_) {
                // The composed shop is handed over weakly, so the store does not keep it alive
                // through this link.
                storeShop_->AnswerFor(std::weak_ptr<Tillora::IRollingShop>(composed));
            } else {
                Engine::Debug::LogWarning("The store has no rolling shop: the composed one is not shown");
            }
        }
    }

    // Takes back what Present set up. The blank record drops the popup's callbacks together with
    // the ads object they share, and clearing the button pointer lets a later Present add a
    // controller again. The store's shop is told to answer for nobody before the reference to it
    // is dropped.
    void Release(GameInstall&) override {
        Tillora::RollingPuzzlePopupServices::Current() = Tillora::RollingPuzzlePopupServices();
        lobbyButton_.Reset(nullptr);
        if (storeShop_) {
            storeShop_->AnswerFor({});
            storeShop_.reset();
        }
    }

private:
    // The lobby's "Rolling puzzle" button with the time left and the mark while the current step is free; hidden
    // while no campaign asks for its icon. Its controller sits on the lobby, which stays active.
    void AddLobbyButton(const std::weak_ptr<PlayGame>& weakGame, std::weak_ptr<Tillora::PlacementCollection> queue) {
        // A missing lobby, a lobby without a screen and a screen without the button all end as a
        // null button and give the same warning. A controller that already exists is the other way
        // out, taken silently, so a repeated call does not add a second one.
        const std::shared_ptr<ILobby> lobbyPart = FindLobby();
        LobbyScreen* lobby = lobbyPart ? lobbyPart->Screen() : nullptr;
        Engine::GameObject* button = lobby ? lobby->FindPart(RollingPuzzleButtonPath) : nullptr;
        if (button == nullptr || lobbyButton_.Get() != nullptr) {
            if (button == nullptr) {
                Engine::Debug::LogWarning(std::string("The lobby has no rolling puzzle button (") +
                                          RollingPuzzleButtonPath + ")");
            }
            return;
        }
        Tillora::RollingPuzzleLobbyButtonServices services;
        services.Feature = [weakGame] { return ComposedRollingPuzzleFeature(weakGame); };
        services.TimerText = [](std::chrono::seconds left) {
            return Tillora::AppTools::GetLocalizedTimerString(left, nullptr);
        };
        services.Placements = std::move(queue);
        // The controller is added to the lobby's object and receives the button through Bind, so
        // hiding the button does not switch off the component that has to show it again.
        auto* controller = lobby->GetGameObject()->AddComponent<Tillora::RollingPuzzleLobbyButtonController>();
        controller->Bind(*button, std::move(services));
        lobbyButton_.Reset(controller);
    }

    // Doubles as the sign that the button is already bound: while it points to a live controller,
    // AddLobbyButton adds no other.
    Engine::ObjectPtr<Tillora::RollingPuzzleLobbyButtonController> lobbyButton_;
    // Set only when Present has linked the store's shop to a composed one, so Release can take a
    // non-null value as meaning there is a link to undo.
    std::shared_ptr<Tillora::RollingShop> storeShop_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeRollingPuzzleInstaller() {
    return std::make_unique<RollingPuzzleInstaller>();
}

} // namespace Corvella::App
