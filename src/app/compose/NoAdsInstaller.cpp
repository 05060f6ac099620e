#include "app/compose/NoAdsInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/GamePlacements.h"
#include "app/LevelScreenView.h"
#include "app/LobbyScreen.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "app/features/FeatureCompositionSetup.h"
#include "app/modes/GameManager.h"

#include "account/InstallOfferMessages.h"
#include "ads/LowEcpmRVFeature.h"
#include "ads/actions/NoAdsTooltipAction.h"
#include "ads/presentation/NoAdsButtons.h"
#include "ads/rules/LowEcpmRVFeature.h"
#include "app/compose/ILobbyTasks.h"
#include "features/framework/AbstractFeature.h"
#include "features/framework/IFeatureContext.h"
#include "framework/core/TaskCompletionSource.h"
#include "placements/PlacementCollection.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayoutLoader.h"
#include "platform/ui/UISystem.h"
#include "store/actions/SkuBundleRewardAction.h"
#include "store/actions/StoreAction.h"
#include "store/engine/PurchaseResult.h"
#include "store/views/StoreLocalization.h"
#include "ui/popups/PopupID.h"
#include "ui/popups/framework/MessagePopup.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"
#include "wordgame/popups/StartLevelPreGameBoostersPopup.h"

#include <cctype>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/compose/ILobby.h"

namespace Corvella::App {

namespace {

constexpr const char* InstallOfferPopupKey = "install_offer_popup";
// The no-ads bundle's tutorial popup: "No ads" with its line and "Close".
constexpr const char* NoAdsTooltipPopupKey = "no_ads_tooltip_popup";

// The offer's message (resources/layouts "install_offer_popup.json"): the title over its first choice ("Get the
// app") and a close button for the second ("Close"). Answers the choice taken, -1 when the popup was refused.
Task<std::int32_t> PresentInstallOffer(std::string title, std::vector<std::string> choices) {
    Popups::PopupManager* manager = AM::PopupManager();
    if (manager == nullptr || choices.empty()) {
        co_return -1;
    }
    TaskCompletionSource<std::int32_t> chosen;
    auto taken = std::make_shared<bool>(false);
    auto inData = std::make_shared<Popups::MessagePopupInData>(
        "Install it and get your reward!", std::move(title), choices.front(), 0, [taken] { *taken = true; },
        std::nullopt);
    const std::int32_t closed = choices.size() > 1 ? 1 : -1;
    if (!manager->Show(
            Popups::PopupID::inappMessage, std::move(inData),
            [chosen, taken, closed](bool, Popups::PopupDataPtr) { chosen.TrySetResult(*taken ? 0 : closed); })) {
        co_return -1;
    }
    co_return co_await chosen.Task();
}

// "Try <game>": the game's short name by its package, else the package's last part capitalised.
std::string InstallOfferTitle(const std::string& packageName) {
    std::string name = Tillora::LowEcpmRV::LowEcpmRVAnalytics::GameName(packageName);
    if (name.empty()) {
        const std::size_t dot = packageName.rfind('.');
        name = dot == std::string::npos ? packageName : packageName.substr(dot + 1);
        if (!name.empty()) {
            name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        }
    }
    return name.empty() ? std::string("Try our game") : "Try " + name;
}

// The offers' in-app messages, one per item of the running campaign, asked afresh each time (the campaign follows
// the configuration); "Get the app" tells the offers the item's link was followed.
class InstallOfferMessagesOfCampaign final : public States::IInAppMessagesFeature {
public:
    void SetOffers(std::weak_ptr<Tillora::LowEcpmRV::LowEcpmRVFeature> offers) { offers_ = std::move(offers); }

    bool HasInAppMessage(std::int32_t inAppId) const override { return Current()->HasInAppMessage(inAppId); }
    std::shared_ptr<States::IInAppMessageAction>
    CreateInAppMessageAction(std::int32_t inAppId, std::shared_ptr<const Funnel> funnel) override {
        return Current()->CreateInAppMessageAction(inAppId, std::move(funnel));
    }

private:
    std::shared_ptr<Tillora::InstallOfferMessages> Current() const {
        std::vector<Tillora::InstallOffer> offers;
        if (const auto feature = offers_.lock()) {
            std::shared_ptr<Tillora::LowEcpmRV::LowEcpmRVCampaign> campaign;
            if (feature->TryGetCampaign(campaign) && campaign) {
                for (const auto& item : campaign->Items()) {
                    offers.push_back({item->InappIdToPresent(), InstallOfferTitle(item->AndroidPackageName()),
                                      item->AndroidPackageName()});
                }
            }
        }
        return std::make_shared<Tillora::InstallOfferMessages>(std::move(offers), PresentInstallOffer,
                                                               [weak = offers_](std::int32_t inAppId) {
                                                                   if (const auto feature = weak.lock()) {
                                                                       feature->LinkFollowed(inAppId);
                                                                   }
                                                               });
    }

    std::weak_ptr<Tillora::LowEcpmRV::LowEcpmRVFeature> offers_;
};

// The no-ads elements' button (resources/layouts "no_ads_button.json": "No ads" over its Timer/Text) and the
// banner's "X" ("no_ads_close_banner_button.json").
constexpr const char* NoAdsButtonLayout = "no_ads_button.json";
constexpr const char* CloseBannerButtonLayout = "no_ads_close_banner_button.json";
// Just above the house banner's layer (AdsInstaller), below the ad SDK's own layers: the "X" is read and numbered
// after the banner.
constexpr std::int32_t CloseBannerSortingOrder = 30001;

// The buttons' rounded corners (canvas units), which the window draws.
void RoundCorners(Engine::GameObject& button, float radius) {
    if (auto* graphic = button.GetComponent<Engine::UI::Graphic>()) {
        graphic->SetFloat("CornerRadius", radius);
    }
}

template <typename T> std::shared_ptr<T> NoAdsPartOfRoot() {
    AM* root = AM::AliveInstance();
    return root ? root->GetService<T>() : nullptr;
}

// What the no-ads elements read of the game, each asked when they evaluate (the game held weakly).
std::shared_ptr<const Tillora::NoAdsButtonServices> NoAdsButtonServicesOf(const std::weak_ptr<PlayGame>& game) {
    auto services = std::make_shared<Tillora::NoAdsButtonServices>();
    services->NoAds = [game]() -> std::shared_ptr<Tillora::NoAdsFeature> {
        const auto held = game.lock();
        const auto& features = held ? held->Features()->ComposedFeatures() : nullptr;
        return features ? features->NoAdsFeature() : nullptr;
    };
    services->Ads = [game]() -> std::shared_ptr<Tillora::AdsFeature> {
        const auto held = game.lock();
        const auto& features = held ? held->Features()->ComposedFeatures() : nullptr;
        return features ? features->AdsController() : nullptr;
    };
    services->StoreReady = [] {
        const auto purchasing = NoAdsPartOfRoot<Tillora::IPurchasingApi>();
        return purchasing && purchasing->IsInitialized() && Popups::PopupEnvironment::Current().IsInternetReachable();
    };
    services->OnFarm = [game] {
        const auto held = game.lock();
        return held && held->ManagerSide()->Manager() &&
               held->ManagerSide()->Manager()->CurrentGameMode() == GameMode::Vistara;
    };
    services->ModeSource = [] {
        AM* root = AM::AliveInstance();
        return root ? root->GameModeId().value_or(std::string()) : std::string();
    };
    services->CanStartPurchase = [] {
        Popups::PopupManager* manager = GamePopupManager();
        const auto purchasing = NoAdsPartOfRoot<Tillora::IPurchasingApi>();
        return manager != nullptr && manager->ShowStoreErrorIfCannotPurchase(purchasing.get());
    };
    // The purchase manager has granted the product (it consumes it before it completes the purchase): this only
    // shows what was granted.
    services->ShowReward = [game](const Tillora::PurchaseResult& result, std::shared_ptr<const Funnel> funnel) {
        const auto held = game.lock();
        const auto& placements = held ? held->Data()->Placements() : nullptr;
        if (!placements) {
            return;
        }
        const auto& reward = result.Reward();
        placements->InvokeImmediate(std::make_shared<Tillora::Presentation::SkuBundleRewardAction>(
            reward ? *reward : Tillora::SkuBundle(), nullptr, std::const_pointer_cast<Funnel>(std::move(funnel)),
            Tillora::StoreLocalization::StorePurchaseText(), std::string(), true, 0.0f, 0.0f));
    };
    services->ShowError = [](std::exception_ptr) {
        if (Popups::PopupManager* manager = GamePopupManager()) {
            manager->ShowSomethingWendWrondPopup(nullptr);
        }
    };
    return services;
}

// A copy of the button's template under `parent` at that place, with its view; null when there is no template.
Tillora::NoAdsDirectPurchaseView* PlaceNoAdsButton(Engine::GameObject* prefab, Engine::GameObject& parent,
                                                   Engine::Vector2 anchor, Engine::Vector2 pivot,
                                                   Engine::Vector2 position, Engine::Vector2 size) {
    if (prefab == nullptr) {
        return nullptr;
    }
    Engine::GameObject* button = Engine::GameObject::Instantiate(*prefab, &parent);
    // Woken once its view knows its button.
    button->SetActive(false);
    RoundCorners(*button, 24);
    if (auto* rect = dynamic_cast<Engine::UI::RectTransform*>(button->GetTransform())) {
        rect->SetAnchors(anchor, anchor);
        rect->SetPivot(pivot);
        rect->SetAnchoredPosition(position);
        rect->SetSizeDelta(size);
    }
    auto* view = button->AddComponent<Tillora::NoAdsDirectPurchaseView>();
    view->_button.Reset(button->GetComponent<Engine::UI::Button>());
    view->_timer.Reset(button->FindChild("Timer"));
    Engine::GameObject* text = button->FindChild("Timer/Text");
    view->_timerText.Reset(text ? text->GetComponent<Engine::UI::TextLabel>() : nullptr);
    button->SetActive(true);
    return view;
}

// The direct-purchase button's controller on an object of its own beside the button (the view hides its object),
// woken with its services and screen set.
void ControlNoAdsButton(Tillora::NoAdsDirectPurchaseView& view, Engine::GameObject& parent,
                        std::shared_ptr<const Tillora::NoAdsButtonServices> services, bool inVistara) {
    Engine::GameObject* holder = Engine::GameObject::Create("NoAdsButtonController", &parent);
    holder->SetActive(false);
    auto* controller = holder->AddComponent<Tillora::NoAdsDirectPurchaseController>();
    controller->inVistara = inVistara;
    controller->inWordGame = !inVistara;
    controller->SetServices(std::move(services));
    controller->SetView(&view);
    holder->SetActive(true);
}

// What the no-ads tooltip reads of the game; its feature is set once the features are composed.
void SetUpNoAdsTooltip(Tillora::NoAdsTooltipServices& services, const std::weak_ptr<PlayGame>& game) {
    services.OwnsNoAds = [game] {
        const auto held = game.lock();
        const auto& features = held ? held->Features()->ComposedFeatures() : nullptr;
        const auto& noAds = features ? features->NoAdsFeature() : nullptr;
        return noAds && noAds->IsNoAdsActive();
    };
    services.IsInLevel = [] {
        AM* root = AM::AliveInstance();
        return root != nullptr && root->IsInLevel();
    };
    // A tooltip opening by itself over the farm waits out what the piggy's intro and the other lobby popups do (the
    // first start's welcome story among them).
    services.LobbyBusy = [game] { return LobbyWaitsOut(game); };
    // The store scrolled to the no-ads bundle, with no personal offer on its close.
    services.StoreAtNoAdsBundle = [game](Tillora::FunnelPtr funnel) -> Tillora::UiActionPtr {
        const auto held = game.lock();
        const auto& features = held ? held->Features()->ComposedFeatures() : nullptr;
        auto store = features ? features->StoreManager() : nullptr;
        if (!store) {
            return nullptr;
        }
        return std::make_shared<Tillora::StoreAction>(
            std::move(store), std::make_shared<Tillora::StorePopupInData>(std::move(funnel), false, false,
                                                                          Tillora::ScrollToEnum::NoAdsBundle));
    };
}

class NoAdsInstaller final : public GameInstaller {
public:
    // The no-ads tooltip's listeners ("AppLoaded", "LevelCompleted", "BackToLobby"), over the composed feature.
    void AddPlacements(GameInstall& install, Tillora::PlacementCollection&,
                       GamePlacementRegistrations& registrations) override {
        const std::weak_ptr<PlayGame> game = install.Game();
        tooltip_ = std::make_shared<Tillora::NoAdsTooltipServices>();
        SetUpNoAdsTooltip(*tooltip_, game);
        const std::weak_ptr<Tillora::NoAdsTooltipServices> tooltip = tooltip_;
        registrations.Add("NoAdsTooltipAction", [game, tooltip](Tillora::PlacementCollection& placements) {
            const auto held = tooltip.lock();
            if (!held) {
                return;
            }
            if (!held->Feature) {
                const auto owner = game.lock();
                const auto& features = owner ? owner->Features()->ComposedFeatures() : nullptr;
                held->Feature = features ? features->NoAdsTooltipFeature() : nullptr;
            }
            Tillora::NoAdsTooltipAction::RegisterPlacements(placements, held);
        });
    }

    void AddFeatures(GameInstall& install, FeatureCompositionSetup& setup) override {
        const std::weak_ptr<PlayGame> game = install.Game();
        setup.LowEcpmRV = [game](std::shared_ptr<Features::IFeatureContext> context)
            -> std::shared_ptr<Tillora::LowEcpmRV::LowEcpmRVFeature> {
            auto messages = std::make_shared<InstallOfferMessagesOfCampaign>();
            Tillora::LowEcpmRV::LowEcpmRVServices services;
            services.InAppMessages = messages;
            // The advance, the shown flag and both rewards are one change of the record, written here before any
            // reward popup (a kill before it pays nothing and offers the item again).
            services.SaveNow = [game] {
                if (const auto held = game.lock()) {
                    held->Data()->SaveNow();
                }
            };
            auto analytics = std::make_shared<Tillora::LowEcpmRV::LowEcpmRVAnalytics>(context->Analytics());
            auto offers = Features::AbstractFeature::Create<Tillora::LowEcpmRV::LowEcpmRVFeature>(
                std::move(context), Features::FeatureOptions{}, std::move(analytics), std::move(services));
            messages->SetOffers(offers);
            return offers;
        };
    }

    void ListPopups(GameInstall&, ListedPopups& popups) override {
        popups = [inner = std::move(popups)](Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed) {
            if (inner) {
                inner(loader, listed);
            }
            listed.push_back({Popups::PopupID::inappMessage, InstallOfferPopupKey});
            listed.push_back({Popups::PopupID::no_ads_bundle_tutorial_popup, NoAdsTooltipPopupKey});
        };
    }

    void Present(GameInstall& install) override {
        const auto game = install.Game();
        const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
        if (std::shared_ptr<Tillora::LowEcpmRVFeature> offers = features ? features->LowEcpmRVFeature() : nullptr) {
            install.Register<Tillora::LowEcpmRVFeature>(std::move(offers));
        }
        if (!game) {
            return;
        }
        services_ = NoAdsButtonServicesOf(game);
        LoadTemplates(install);
        // The farm's button: the time left once bought (the built-in campaign sells from the level screens only).
        LobbyScreen* lobby = FoundLobbyScreen();
        if (Engine::GameObject* root = lobby ? lobby->GetGameObject() : nullptr) {
            if (auto* view = PlaceNoAdsButton(button_.Get(), *root, {0.88f, 0.22f}, {0.5f, 0.5f}, {0, 0}, {200, 160})) {
                ControlNoAdsButton(*view, *root, services_, true);
            }
        }
        InstallCloseBannerButton();
        PlaceTimerInTheBoostersPopup();
    }

    // The level screen's button, beside its store button.
    void AttachLevelScreen(GameInstall&, const std::shared_ptr<LevelScreenView>& screen) override {
        Engine::GameObject* root = screen ? screen->Root() : nullptr;
        if (root == nullptr || root->FindChild("NoAdsButton") != nullptr) {
            return;
        }
        if (auto* view = PlaceNoAdsButton(button_.Get(), *root, {1, 1}, {1, 0.5f}, {-415, -75}, {170, 90})) {
            view->GetGameObject()->SetName("NoAdsButton");
            ControlNoAdsButton(*view, *root, services_, false);
        }
    }

    void Release(GameInstall&) override {
        for (Engine::GameObject* object : {closeLayer_.Get(), button_.Get(), closeButton_.Get()}) {
            if (object != nullptr) {
                Engine::Object::Destroy(object);
            }
        }
        boostersPopupShown_.Dispose();
        services_.reset();
        tooltip_.reset();
        Tillora::NoAdsTooltipAction::ClearPendingTriggers();
        Tillora::NoAdsTooltipAction::CancelQuietWait();
    }

private:
    void LoadTemplates(GameInstall& install) {
        if (button_.Get() != nullptr) {
            return;
        }
        try {
            Engine::UI::UILayoutLoader loader;
            const auto layouts = install.Facts().Resources / "layouts";
            button_.Reset(loader.LoadTemplate(layouts / NoAdsButtonLayout));
            closeButton_.Reset(loader.LoadTemplate(layouts / CloseBannerButtonLayout));
        } catch (const std::exception& error) {
            Engine::Debug::LogError(std::string("The no-ads buttons are not available: ") + error.what());
        }
    }

    // The banner's "X" on a layer of its own over the bottom strip, shown while a banner shows (the house banner's
    // message or a network banner) and the no-ads product may be sold from it.
    void InstallCloseBannerButton() {
        const Engine::GameObject* prefab = closeButton_.Get();
        if (prefab == nullptr || closeLayer_.Get() != nullptr) {
            return;
        }
        Engine::GameObject* layer = Engine::GameObject::Create("NoAdsCloseBanner");
        Engine::Object::DontDestroyOnLoad(layer);
        auto* canvas = layer->AddComponent<Engine::UI::Canvas>();
        canvas->SetScaleMode(Engine::UI::CanvasScaleMode::ScaleWithScreenSize);
        canvas->SetReferenceResolution({1080, 1920});
        canvas->SetSortingOrder(CloseBannerSortingOrder);
        if (const Engine::UI::UISystem* ui = Engine::UI::UISystem::Current(); ui && !ui->SortingLayers().empty()) {
            canvas->SetSortingLayerName(ui->SortingLayers().back());
        }
        dynamic_cast<Engine::UI::RectTransform*>(layer->GetTransform())->Stretch();
        closeLayer_.Reset(layer);
        Engine::GameObject* button = Engine::GameObject::Instantiate(*prefab, layer);
        button->SetActive(false);
        RoundCorners(*button, 42);
        auto* view = button->AddComponent<Tillora::NoAdsCloseButtonView>();
        view->_button.Reset(button->GetComponent<Engine::UI::Button>());
        Engine::GameObject* holder = Engine::GameObject::Create("NoAdsCloseButtonController", layer);
        holder->SetActive(false);
        auto* controller = holder->AddComponent<Tillora::NoAdsCloseButtonController>();
        controller->SetServices(services_);
        controller->SetView(view);
        holder->SetActive(true);
    }

    // The pre-level boosters popup's no-ads timer, placed in each instance of the popup as it first shows (the
    // popup manager keeps an instance for later openings, or builds a new one); its controller wakes with each
    // opening.
    void PlaceTimerInTheBoostersPopup() {
        const std::weak_ptr<const Tillora::NoAdsButtonServices> weak = services_;
        boostersPopupShown_ = Popups::PopupManager::PopUpShowEvent().Subscribe([weak](Popups::PopupID id) {
            const auto services = weak.lock();
            Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
            if (id != Popups::PopupID::play_game_pboosters || !services || manager == nullptr) {
                return;
            }
            auto* popup = dynamic_cast<Tillora::StartLevelPreGameBoostersPopup*>(manager->GetPopupByIdIfLoaded(id));
            Engine::GameObject* timer = popup != nullptr ? popup->_noAdsTimerView.Get() : nullptr;
            if (timer != nullptr) {
                Tillora::NoAdsTimerController::PlaceInPopup(*popup->GetGameObject(), *timer, services);
            }
        });
    }

    std::shared_ptr<const Tillora::NoAdsButtonServices> services_;
    std::shared_ptr<Tillora::NoAdsTooltipServices> tooltip_;
    EventSubscription boostersPopupShown_;
    Engine::ObjectPtr<Engine::GameObject> button_;
    Engine::ObjectPtr<Engine::GameObject> closeButton_;
    Engine::ObjectPtr<Engine::GameObject> closeLayer_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeNoAdsInstaller() {
    return std::make_unique<NoAdsInstaller>();
}

} // namespace Corvella::App
