/*
 * Wires the personal offer into the game: it makes the feature, its placement listeners, its popup
 * and the lobby button that shows it. AddFeatures and AddPlacements run little themselves; they
 * leave callbacks behind, and those find the feature through the composed features of a weakly
 * held game. So the features have to be composed before the placement callback runs, or it
 * registers the listeners without an offer. Present then publishes the screen services in
 * PersonalOfferEnvironment, a process-wide slot, and ties the lobby button to its controller;
 * Release empties that slot again.
 */
#include "app/compose/PersonalOfferInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/ILobby.h"
#include "app/compose/RootPaymentPages.h"

#include "app/GamePlacements.h"
#include "app/LobbyScreen.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "app/features/FeatureCompositionSetup.h"
#include "app/modes/GameManager.h"
#include "app/root/AM.h"

#include "backend/config/IAppInfo.h"
#include "backend/images/IImageLoader.h"
#include "backend/images/ImageLoaderExtensions.h"
#include "features/config/schema/StoreConfigs.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"
#include "store/actions/PersonalOfferAction.h"
#include "store/actions/StoreAction.h"
#include "store/engine/EnginePurchaseManager.h"
#include "store/engine/PurchasingExtensions.h"
#include "store/features/PersonalOfferAnalytics.h"
#include "store/pages/PaymentPageCollection.h"
#include "store/popups/PersonalOfferButton.h"
#include "store/popups/PersonalOfferPopup.h"
#include "store/popups/PersonalOfferScreenServices.h"
#include "ui/popups/PopupID.h"
#include "ui/popups/framework/PopupServices.h"

#include "app/compose/IGamePurchasing.h"

namespace Corvella::App {

namespace {

constexpr const char* PersonalOfferButtonPath = "PersonalOfferButton";
// Configuration key that replaces the default folder below when it holds a non-empty value.
constexpr const char* ImagesFolderKey = "po_images_folder";
// The content server's folder of the offers' backgrounds.
constexpr const char* DefaultImagesFolder = "https://content.tillora.invalid/po/";

// Looks the feature up anew on each call instead of keeping it, so callers never prolong its life.
// Null when the game is gone, when its features are not composed yet, or when the factory in
// AddFeatures returned null.
std::shared_ptr<Tillora::PersonalOfferFeature> ComposedPersonalOffer(const std::weak_ptr<PlayGame>& game) {
    const auto held = game.lock();
    const auto& features = held ? held->Features()->ComposedFeatures() : nullptr;
    return features ? features->PersonalOfferManager() : nullptr;
}

// Gathers what the feature asks of the rest of the game as callbacks. They hold the game and the
// context weakly and look up the root, its pages and its image loader at each call, so the feature
// that stores them keeps none of these alive and sees the current ones.
Tillora::PersonalOfferServices OfferServices(const std::weak_ptr<PlayGame>& weakGame,
                                             const std::shared_ptr<Features::IFeatureContext>& context) {
    std::weak_ptr<Features::IFeatureContext> weakContext = context;
    Tillora::PersonalOfferServices services;
    services.FindOption = [weakContext](std::int32_t group) -> Tillora::PersonalOffer::OptionPtr {
        return FindRootPageOption(weakContext, Tillora::PaymentPageTypes::PO, group);
    };
    services.PageOptions = [weakContext]() -> std::vector<Tillora::PersonalOffer::OptionPtr> {
        std::vector<Tillora::PersonalOffer::OptionPtr> options;
        const auto pages = RootPaymentPages();
        const auto held = weakContext.lock();
        const auto segments = held ? held->Segments() : nullptr;
        const auto query = segments ? segments->Query() : nullptr;
        // The query carries the player's segments, so without it no option can be matched: the
        // list is then empty, as it is before there are payment pages.
        if (pages && query) {
            for (const auto& option : pages->GetPaymentOptions(Tillora::PaymentPageTypes::PO, *query)) {
                options.push_back(option);
            }
        }
        return options;
    };
    // Unlike the two lookups above, this one applies no segment query, so an option is found by
    // its id whatever the player's segments are now.
    services.FindOptionById = [](std::int32_t id) -> Tillora::PersonalOffer::OptionPtr {
        const auto pages = RootPaymentPages();
        return pages ? pages->GetPaymentOption(Tillora::PaymentPageTypes::PO, id) : nullptr;
    };
    // The offers find their options on the pages: they are read first.
    services.WaitPaymentPages = WaitForRootPaymentPages;
    // Fire and forget: background priority and a fresh token, so the caller can neither wait for
    // the download nor cancel it. Without an image loader nothing is started.
    services.StartPrewarm = [](const std::string& id, const std::string& url) {
        AM* root = AM::AliveInstance();
        const auto images = root ? root->GetService<Assets::IImageLoader>() : nullptr;
        if (images) {
            Assets::ImageLoaderExtensions::StartImagePrewarming(images, Assets::ImageId(id, url), nullptr,
                                                                AsyncActionPriority::Background,
                                                                std::chrono::nanoseconds::zero(), CancellationToken());
        }
    };
    // The awaited counterpart of StartPrewarm: foreground priority, under the caller's own timeout
    // and token.
    services.DownloadImage = [](const std::string& id, const std::string& url, std::chrono::seconds timeout,
                                CancellationToken token) -> Task<> {
        AM* root = AM::AliveInstance();
        const auto images = root ? root->GetService<Assets::IImageLoader>() : nullptr;
        if (!images) {
            // Completes at once so that an awaiting caller goes on; a completed task is therefore
            // no proof that the image was loaded.
            return Task<>::CompletedTask();
        }
        return Assets::ImageLoaderExtensions::PreWarmImageAsync(
            images, Assets::ImageId(id, url), nullptr, AsyncActionPriority::Foreground, timeout, std::move(token));
    };
    services.ImagesFolder = [weakGame] {
        const auto game = weakGame.lock();
        std::string folder;
        // Read at each call, so a configuration that arrives later takes effect. A missing key and
        // an empty value both fall through to the default folder.
        if (game && game->Data()->Configuration() &&
            game->Data()->Configuration()->TryGetValue(ImagesFolderKey, folder) && !folder.empty()) {
            return folder;
        }
        // The lambda names no return type, so both returns must be std::string; the bare constant
        // would not compile here.
        return std::string(DefaultImagesFolder);
    };
    services.IsDegraded = [] {
        AM* root = AM::AliveInstance();
        return root != nullptr && root->IsDegradedMode();
    };
    services.GameModeId = []() -> std::string {
        AM* root = AM::AliveInstance();
        return root ? static_cast<const IAppInfo&>(*root).GameModeId().value_or(std::string()) : std::string();
    };
    return services;
}

class PersonalOfferInstaller final : public GameInstaller {
public:
    void AddFeatures(GameInstall& install, FeatureCompositionSetup& setup) override {
        std::weak_ptr<PlayGame> weakGame = install.Game();
        if (weakGame.expired()) {
            return;
        }
        // Only stores the factory; the feature is made when the composition calls it with a
        // context. If the game was already gone above, the setup keeps whatever it had.
        setup.PersonalOffer =
            [weakGame](
                std::shared_ptr<Features::IFeatureContext> context) -> std::shared_ptr<Tillora::PersonalOfferFeature> {
            // Checked again because the game may have ended between the storing of this factory
            // and its call.
            if (weakGame.expired() || !context) {
                return nullptr;
            }
            // Must come before the context is moved into Create below: the services take their
            // weak reference from it, and from an emptied pointer they would find no options.
            Tillora::PersonalOfferServices services = OfferServices(weakGame, context);
            Tillora::PersonalOfferAnalyticsServices sink;
            AM* root = AM::AliveInstance();
            sink.Events = root ? root->EventManager() : nullptr;
            sink.GameFunnelId = [] {
                AM* alive = AM::AliveInstance();
                return alive ? static_cast<const IAppInfo&>(*alive).GameFunnelId() : std::string();
            };
            std::shared_ptr<Tillora::IPersonalOfferAnalytics> analytics;
            // Without an event manager the analytics stay null and the feature is still created.
            if (sink.Events) {
                analytics = std::make_shared<Tillora::PersonalOfferAnalytics>(std::move(sink));
            }
            return Features::AbstractFeature::Create<Tillora::PersonalOfferFeature>(
                std::move(context), Tillora::PersonalOfferFeature::DefaultOptions(), std::move(services),
                std::move(analytics));
        };
    }

    void AddPlacements(GameInstall& install, Tillora::PlacementCollection&,
                       GamePlacementRegistrations& registrations) override {
        std::weak_ptr<PlayGame> weak = install.Game();
        registrations.Add("PersonalOfferAction", [weak](Tillora::PlacementCollection& collection) {
            const auto game = weak.lock();
            const auto feature = ComposedPersonalOffer(weak);
            if (!game || !feature) {
                // With no feature to offer, the overload without services is registered instead,
                // and none of the callbacks below are built.
                Tillora::PersonalOfferAction::RegisterPlacements(collection);
                return;
            }
            // The parts are found once, when this registration runs, and held weakly. Each
            // callback locks its own part when asked, so a part that has gone reads as absent: no
            // daily chase, no full piggy.
            std::weak_ptr<Tillora::IPurchasingApi> purchasing = FoundPurchaseManager();
            std::weak_ptr<Modes::GameManager> manager = game->ManagerSide()->Manager();
            const auto& features = game->Features()->ComposedFeatures();
            std::weak_ptr<Tillora::TilloraPiggyBankFeature> piggy = features ? features->PiggyBankFeature() : nullptr;
            std::weak_ptr<Tillora::StoreFeature> store = features ? features->StoreManager() : nullptr;
            Tillora::PersonalOfferActionServices services;
            services.IsPurchasingAvailable = [purchasing] {
                // The temporary from lock() lives until the end of this return statement, which
                // keeps the raw pointer valid during the call.
                return Tillora::PurchasingExtensions::IsInitializedAndAvailable(
                    purchasing.lock().get(), Popups::PopupEnvironment::Current().network.get());
            };
            services.IsDailyChaseActive = [manager] {
                const auto held = manager.lock();
                return held && held->IsDailyChaseActive();
            };
            services.IsPiggyFull = [piggy] {
                const auto held = piggy.lock();
                std::shared_ptr<Tillora::PiggyBank> current;
                // Three conditions must hold: the piggy feature still lives, it hands out a piggy,
                // and that piggy is full.
                return held && held->TryGetPiggy(current) && current && current->IsFull();
            };
            services.StopLoadingCircle = [] { Popups::PopupEnvironment::Current().StopLoadingCircle(); };
            services.StoreFallback = [store](std::shared_ptr<Tillora::Placement> placement,
                                             Tillora::FunnelPtr funnel) -> Tillora::UiActionPtr {
                return Tillora::StoreAction::Create(store.lock(), std::move(placement), std::move(funnel));
            };
            // The store's own listener opens the store for a lack of coins.
            services.StoreOnOutOfCoins = false;
            Tillora::PersonalOfferAction::RegisterPlacements(collection, feature, std::move(services));
        });
    }

    void ListPopups(GameInstall&, ListedPopups& popups) override {
        // Wraps the list built so far: the earlier function is moved into the lambda before
        // `popups` is overwritten, and runs first. If another installer listed A, the result is A,
        // then personal_offer. Capturing `popups` by reference instead would make the function
        // call itself.
        popups = [inner = std::move(popups)](Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed) {
            if (inner) {
                inner(loader, listed);
            }
            Tillora::PersonalOfferPopup::RegisterLayout(loader);
            listed.push_back({Popups::PopupID::personal_offer, Tillora::PersonalOfferPopup::LayoutKey});
        };
    }

    void Present(GameInstall& install) override {
        const auto game = install.Game();
        if (!game) {
            return;
        }
        std::weak_ptr<PlayGame> weak = game;
        auto services = std::make_shared<Tillora::PersonalOfferScreenServices>();
        services->feature = [weak] { return ComposedPersonalOffer(weak); };
        services->placements = game->Data()->Placements();
        // Done before the button is looked for, so the services are in place even when the lobby
        // has no such button and Present returns early.
        Tillora::PersonalOfferEnvironment::Install(std::move(services));
        installed_ = true;

        const std::shared_ptr<ILobby> lobbyPart = FindLobby();
        // The lobby part, its screen and the button may each be missing; any gap ends in the null
        // button handled below.
        LobbyScreen* lobby = lobbyPart ? lobbyPart->Screen() : nullptr;
        Engine::GameObject* button = lobby ? lobby->FindPart(PersonalOfferButtonPath) : nullptr;
        if (button == nullptr) {
            Engine::Debug::LogWarning(std::string("The lobby has no personal offer button (") +
                                      PersonalOfferButtonPath + ")");
            return;
        }
        // After every control the other parts put on the lobby, so that it numbers none of theirs.
        button->GetTransform()->SetAsLastSibling();
        auto* view = button->AddComponent<Tillora::PersonalOfferButtonView>();
        view->_button.Reset(button->GetComponent<Engine::UI::Button>());
        // The timer is optional: without a "Timer" child the view's text reference stays unset.
        if (Engine::GameObject* timer = button->FindChild("Timer")) {
            view->_timerText.Reset(timer->GetComponent<Engine::UI::TextLabel>());
        }
        // The controller sits on the lobby (always active) so that it can show the hidden button.
        auto* controller = lobby->GetGameObject()->AddComponent<Tillora::PersonalOfferButtonController>();
        controller->SetView(view);
        controller_.Reset(controller);
    }

    void Release(GameInstall&) override {
        // Present returns before installing when there is no game. The flag keeps such an
        // installer from clearing services it did not put there, and makes a second Release
        // harmless to a later installation.
        if (installed_) {
            Tillora::PersonalOfferEnvironment::Install(nullptr);
            installed_ = false;
        }
        controller_.Reset(nullptr);
    }

private:
    // True from the installation in Present until Release.
    bool installed_ = false;
    Engine::ObjectPtr<Tillora::PersonalOfferButtonController> controller_;
};

} // namespace

std::unique_ptr<GameInstaller> MakePersonalOfferInstaller() {
    return std::make_unique<PersonalOfferInstaller>();
}

} // namespace Corvella::App
