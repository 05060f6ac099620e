#include "app/compose/StoreInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/ILobby.h"
#include "app/compose/ILobbyTasks.h"

#include "app/GamePlacements.h"
#include "app/LevelScreenView.h"
#include "app/LobbyScreen.h"
#include "app/PlayGame.h"
#include "app/PlayGameSharedPopups.h"
#include "app/features/FeatureComposition.h"
#include "app/root/AM.h"
#include "app/root/AMPlacements.h"

#include "account/InAppMessageAction.h"
#include "backend/settings/KeyValueStorageExtensions.h"
#include "framework/app/IConfiguration.h"
#include "framework/app/ServiceProviderExtensions.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UILayoutLoader.h"
#include "player/profile/Player.h"
#include "player/record/IPlayer.h"
#include "player/skus/SkuId.h"
#include "promotions/RollingShop.h"
#include "promotions/features/PromotionFeatures.h"
#include "rewards/IRewardPresentation.h"
#include "rewards/IStampCardFeature.h"
#include "store/IStoreScreen.h"
#include "store/actions/BaseSkuBundleRewardAction.h"
#include "store/actions/PurchasingUnavailableAction.h"
#include "store/actions/RollingInappsChallengeAction.h"
#include "store/actions/StoreAction.h"
#include "store/badges/UIBadge.h"
#include "store/badges/UIBadgeMenuController.h"
#include "store/engine/EnginePurchaseManager.h"
#include "store/engine/PurchasingExtensions.h"
#include "store/features/VipBenefitsFeature.h"
#include "store/pages/PaymentPageCollection.h"
#include "store/popups/OpenStoreButton.h"
#include "store/popups/StoreNoAdsTutorialPopup.h"
#include "store/popups/StorePopup.h"
#include "store/popups/StorePopupRedesign.h"
#include "store/popups/StorePopupRedesignServices.h"
#include "store/popups/StoreServices.h"
#include "tasks/lobby/UIVistaraHUD.h"
#include "ui/items/bundles/ItemLayouts.h"
#include "ui/items/popups/ProductPurchasedPopup.h"
#include "ui/items/popups/SmallPopupLayouts.h"
#include "ui/popups/PopupID.h"
#include "ui/popups/framework/PopupServices.h"

#include <algorithm>
#include <stdexcept>

#include "app/compose/ISharedPopups.h"

namespace Corvella::App {

namespace {

constexpr const char* StoreButtonPath = "StoreButton";
// The store button's sale badge beside it (resources/layouts/lobby.json), outside the button so that the button
// keeps its name.
constexpr const char* StoreButtonBadgePath = "StoreButtonBadge";
// Beside the level screen's coin counter (resources/layouts/word_game_screen.json), moved behind every control the
// game's parts put on the level screen so that it numbers none of theirs.
constexpr const char* LevelStoreButtonPath = "StoreButton";
// The game configuration's choice of the store popup the registry binds to "store": the redesigned popup's layout
// key (the shipped configuration's) binds it; anything else keeps the list popup.
constexpr const char* StorePopupKey = "store_popup_template";

// The part the living root holds under T (null without a root or such a part).
template <typename T> std::shared_ptr<T> StorePartOfRoot() {
    AM* root = AM::AliveInstance();
    return root ? root->GetService<T>() : nullptr;
}

// The store of the game over the "Store" placement: the store popup when the store is open, the purchasing-
// unavailable message otherwise (StoreAction::RegisterPlacements decides). A player sent for lack of coins gets
// the store at once, with the out-of-coins line.
class GameStoreScreen final : public Store::IStoreScreen {
public:
    static constexpr const char* OutOfCoinsSource = "OutOfCoins";

    explicit GameStoreScreen(std::weak_ptr<PlayGame> game) : game_(std::move(game)) {}

    void ShowStore(const std::string& source) override {
        SetStoreSource(source);
        const auto game = game_.lock();
        const auto placements = game ? StorePartOfRoot<Tillora::PlacementCollection>() : nullptr;
        if (!placements) {
            return;
        }
        auto funnel = Funnel::Create(source, "store_opened", "store");
        // For lack of coins, through the "OutOfCoins" placement: its listener below runs the store, and the other
        // parts listening there (a personal offer) queue theirs behind it.
        if (source == OutOfCoinsSource) {
            placements->InvokeImmediate(AMPlacements::OutOfCoinsPlacement,
                                        std::make_shared<Tillora::PlacementArgs>(std::move(funnel)));
            return;
        }
        placements->InvokeImmediate(Tillora::StoreAction::StorePlacement,
                                    std::make_shared<Tillora::PlacementArgs>(std::move(funnel)));
    }

    void SetStoreSource(const std::string& source) override {
        if (const auto purchasing = StorePartOfRoot<Tillora::IPurchasingApi>()) {
            purchasing->SetStoreSource(source);
        }
    }

    // The store with the out-of-coins line when the store is open (as the "Store" placement decides it), else the
    // purchasing-unavailable message; none while the store feature is not there.
    static Tillora::UiActionPtr OutOfCoinsAction(std::shared_ptr<Tillora::Placement> placement,
                                                 Tillora::FunnelPtr funnel) {
        if (!Tillora::PurchasingExtensions::IsInitializedAndAvailable(
                StorePartOfRoot<Tillora::IPurchasingApi>().get(), Popups::PopupEnvironment::Current().network.get())) {
            return std::make_shared<Tillora::PurchasingUnavailableAction>(std::move(placement), std::move(funnel));
        }
        auto store = StorePartOfRoot<Tillora::StoreFeature>();
        if (!store || !store->IsInitializedAndEnabled()) {
            return nullptr;
        }
        return std::make_shared<Tillora::StoreAction>(std::move(store), std::move(placement), std::move(funnel), true);
    }

private:
    std::weak_ptr<PlayGame> game_;
};

// The stamp cards a reward holds: the stamp card's part the root holds when the reward shows (none without it).
class RootStampCards final : public Tillora::IStampCardFeature {
public:
    Tillora::UiActionPtr TryCreateStampCardAction(std::shared_ptr<Tillora::Placement> placement,
                                                  Tillora::FunnelPtr funnel, std::int32_t count) override {
        const auto stampCards = StorePartOfRoot<Tillora::IStampCardFeature>();
        return stampCards ? stampCards->TryCreateStampCardAction(std::move(placement), std::move(funnel), count)
                          : nullptr;
    }
};

// What the reward actions queue after their popup: a won tile style's new-tile popup over the game's tile
// styles as they are when the reward shows, and the stamp cards.
std::shared_ptr<Tillora::SkuBundleRewardServices> RewardFollowUps(const std::shared_ptr<PlayGame>& game) {
    auto followUps = std::make_shared<Tillora::SkuBundleRewardServices>();
    std::weak_ptr<PlayGame> weak = game;
    followUps->newTileAction = [weak](std::int32_t tile, std::shared_ptr<Tillora::Placement> placement,
                                      Tillora::FunnelPtr funnel) -> Tillora::UiActionPtr {
        const auto held = weak.lock();
        if (!held || !FoundTiles()) {
            return nullptr;
        }
        return PlayGameSharedPopups::NewTileActions(FoundTiles())(tile, std::move(placement), std::move(funnel));
    };
    followUps->stampCards = std::make_shared<RootStampCards>();
    return followUps;
}

class StoreInstaller final : public GameInstaller {
public:
    void AddPlacements(GameInstall& install, Tillora::PlacementCollection& placements,
                       GamePlacementRegistrations& registrations) override {
        if (!store_) {
            store_ = std::make_shared<GameStoreScreen>(install.Game());
            install.Register<Store::IStoreScreen>(store_);
        }
        // The rolling shop as the store's views read it: no campaign yet.
        if (!rollingShop_) {
            rollingShop_ = std::make_shared<Tillora::RollingShop>();
            install.Register<Tillora::IRollingShop>(rollingShop_);
        }
        // A coin price the player cannot pay (the out-of-moves offer's "Buy", say) opens the store at once.
        std::weak_ptr<PlayGame> weak = install.Game();
        placements[AMPlacements::OutOfCoinsPlacement]->AddListener([weak](Tillora::IUiActionQueue& queue,
                                                                          Tillora::PlacementArgs& args) {
            const auto game = weak.lock();
            if (auto action = game ? GameStoreScreen::OutOfCoinsAction(args.GetPlacement(), args.Funnel()) : nullptr) {
                queue.Add(std::move(action), 0);
            }
        });
        // The "Store" placement's listener, once the features exist.
        registrations.Add("StoreAction", [weak](Tillora::PlacementCollection& collection) {
            const auto game = weak.lock();
            if (!game) {
                return;
            }
            Tillora::StoreAction::RegisterPlacements(StorePartOfRoot<Tillora::IPlayer>(), collection,
                                                     StorePartOfRoot<Tillora::StoreFeature>(),
                                                     StorePartOfRoot<Tillora::IPurchasingApi>());
        });
        // The rolling in-app challenge's listeners over the composed challenge (the dormant one runs no campaign) and
        // the in-app messages it runs.
        registrations.Add("RollingInappsChallengeAction", [weak, logger = install.Logger("RollingInappsChallenge")](
                                                              Tillora::PlacementCollection& collection) {
            const auto game = weak.lock();
            const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
            if (!features) {
                return;
            }
            Tillora::RollingInappsChallengeAction::RegisterPlacements(
                [weak] {
                    const auto held = weak.lock();
                    return held && held->Data()->Profile() && held->Data()->Profile()->FirstRun();
                },
                collection, features->RollingInappsChallenge(),
                std::make_shared<Tillora::FeatureInAppMessageAction>(features->InAppManager(), logger), logger,
                // The lobby's story gate, which its task views and the other features' lobby popups wait at too.
                [] { return LobbyStoryRunning(); });
        });
    }

    void ListPopups(GameInstall& install, ListedPopups& popups) override {
        popups = [inner = std::move(popups), layouts = install.Facts().Resources / "layouts"](
                     Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed) {
            if (inner) {
                inner(loader, listed);
            }
            Tillora::ItemLayouts::Register(loader, nullptr);
            Tillora::StorePopup::RegisterLayout(loader, layouts);
            Tillora::StorePopupRedesign::RegisterLayout(loader, layouts);
            Tillora::StoreNoAdsTutorialPopup::RegisterLayout(loader);
            Tillora::SmallPopupLayouts::Register(loader);
            // The redesigned store, the lobby's most opened popup, stays loaded while the player is in the lobby, so
            // that a showing there takes the cards its last showing made ahead; a level releases it and the lobby's
            // return loads it again. The list popup is released at each close.
            const bool redesigned = BindsTheRedesignedStore();
            listed.push_back({Popups::PopupID::store,
                              redesigned ? Tillora::StorePopupRedesign::LayoutKey : Tillora::StorePopup::LayoutKey,
                              redesigned ? Tillora::GameMode::Vistara : Tillora::GameMode::None});
            listed.push_back(
                {Popups::PopupID::no_ads_bundle_tutorial_popup, Tillora::StoreNoAdsTutorialPopup::LayoutKey});
            listed.push_back({Popups::PopupID::product_purchased, "product_purchased_popup"});
        };
    }

    void Present(GameInstall& install) override {
        const auto game = install.Game();
        if (!game) {
            return;
        }
        auto services = std::make_shared<Tillora::StoreServices>();
        services->store = StorePartOfRoot<Tillora::StoreFeature>();
        services->placements = StorePartOfRoot<Tillora::PlacementCollection>();
        // The player's profile as it stands when asked (the level screen's button asks as each level's screen wakes).
        std::weak_ptr<PlayGame> weakGame = game;
        services->lastLevelWon = [weakGame] {
            const auto held = weakGame.lock();
            return held && held->Data()->Profile() ? std::max(0, held->Data()->Profile()->LastLevelWon()) : 0;
        };
        // The player's no-ads time as the root's player holds it when the store lists its packs.
        services->noAdsTimeLeft = [] {
            const auto player = StorePartOfRoot<Tillora::IPlayer>();
            if (!player || !player->Inventory().Contains(Tillora::SkuId::NoAds)) {
                return Tillora::SkuDuration::zero();
            }
            return player->Inventory().GetTimer(Tillora::SkuId::NoAds);
        };
        Tillora::StoreEnvironment::Install(std::move(services));
        Tillora::SkuBundleRewardEnvironment::Install(RewardFollowUps(game));
        Tillora::StorePopupRedesignEnvironment::Install(RedesignServices(*game));
        installed_ = true;

        // The lobby's coin panel opens the store.
        const std::shared_ptr<ILobby> lobbyPart = FindLobby();
        LobbyScreen* lobby = lobbyPart ? lobbyPart->Screen() : nullptr;
        Engine::GameObject* button = lobby ? lobby->FindPart(StoreButtonPath) : nullptr;
        if (button == nullptr) {
            Engine::Debug::LogWarning(std::string("The lobby has no store button (") + StoreButtonPath + ")");
            return;
        }
        button->AddComponent<Tillora::OpenStoreButton>();
        // It is the lobby HUD's store button of the coin panel.
        if (auto* hud = lobby->GetGameObject()->GetComponent<Tillora::UIVistaraHUD>()) {
            hud->coinStoreButton.Reset(button->GetComponent<Engine::UI::Button>());
        }
        AttachStoreBadge(*lobby);
    }

    // The game configuration names the redesigned popup for "store".
    static bool BindsTheRedesignedStore() {
        const auto config = StorePartOfRoot<IConfiguration>();
        return config && KeyValueStorageExtensions::GetString(*config, StorePopupKey, "") ==
                             Tillora::StorePopupRedesign::LayoutKey;
    }

    // What the redesigned store and its no-ads tutorial take of the game: the rolling shop and its purchases (no
    // campaign unless the composed rolling shop answers through it), the player's coins, the badge's pages, and the
    // lobby HUD's coin panel, lifted while the tutorial shows.
    std::shared_ptr<Tillora::StorePopupRedesignServices> RedesignServices(PlayGame& game) {
        auto services = std::make_shared<Tillora::StorePopupRedesignServices>();
        services->rollingShop = rollingShop_;
        // The shop's purchase of a slot's offer (while it answers no composed rolling shop every offer fails).
        services->buyRollingOffer = [shop = rollingShop_](std::shared_ptr<const Tillora::RollingShopOffer> offer,
                                                          Tillora::FunnelPtr funnel, bool useFallback) {
            return shop ? shop->BuyOfferAsync(std::move(offer), std::move(funnel), useFallback)
                        : Task<>::FromException(std::make_exception_ptr(std::runtime_error("no rolling shop")));
        };
        if (const auto& record = game.Data()->Record()) {
            services->inventory = std::shared_ptr<Tillora::PlayerInventory>(record, &record->Inventory());
        }
        auto sources = std::make_shared<Tillora::UIBadgeSources>();
        sources->pages = StorePartOfRoot<Tillora::PaymentPageCollection>();
        sources->segments = StorePartOfRoot<Segments::ISegmentQueryable>();
        sources->rollingShop = rollingShop_;
        services->badgeSources = std::move(sources);
        const auto hud = [] {
            const std::shared_ptr<ILobby> lobby = FindLobby();
            LobbyScreen* screen = lobby ? lobby->Screen() : nullptr;
            return screen ? screen->GetGameObject()->GetComponent<Tillora::UIVistaraHUD>() : nullptr;
        };
        services->setCoinsPanelOverAll = [hud](bool over) {
            if (Tillora::UIVistaraHUD* lobbyHud = hud()) {
                lobbyHud->SetCoinsPanelOverAll(over);
            }
        };
        // The lobby has no coin store area of its own over the coin panel: its coin store button is the store
        // button, which the tutorial must not hide; the tutorial leads on from its own button only.
        // The VIP card asks the composed VIP benefits feature, looked up at each showing.
        services->vipBenefits = [weak = std::weak_ptr<PlayGame>(game.weak_from_this())] {
            const auto running = weak.lock();
            const auto& features = running ? running->Features()->ComposedFeatures() : nullptr;
            return features ? features->VipBenefitsFeature() : nullptr;
        };
        return services;
    }

    // The store button's badge: "Sale" while the store page (or the personal offer's) offers the player an option
    // marked for the lobby, the free mark while the rolling shop has a free offer; refreshed once a second and as
    // the store or the personal offer shows.
    void AttachStoreBadge(LobbyScreen& lobby) {
        Engine::GameObject* badgeObject = lobby.FindPart(StoreButtonBadgePath);
        if (badgeObject == nullptr) {
            Engine::Debug::LogWarning(std::string("The lobby has no store badge (") + StoreButtonBadgePath + ")");
            return;
        }
        if (badgeObject->GetComponent<Tillora::UIBadge>() != nullptr) {
            return;
        }
        auto sources = std::make_shared<Tillora::UIBadgeSources>();
        sources->pages = StorePartOfRoot<Tillora::PaymentPageCollection>();
        sources->segments = StorePartOfRoot<Segments::ISegmentQueryable>();
        sources->rollingShop = StorePartOfRoot<Tillora::IRollingShop>();
        auto* badge = badgeObject->AddComponent<Tillora::UIBadge>();
        if (Engine::GameObject* sale = badgeObject->FindChild("Sale")) {
            badge->saleBadgeObject.Reset(sale);
            if (Engine::GameObject* text = sale->FindChild("Text")) {
                badge->saleBudgeText.Reset(text->GetComponent<Engine::UI::TextLabel>());
            }
        }
        badge->_freeBadge.Reset(badgeObject->FindChild("Free"));
        badge->pageType = Tillora::PaymentPageTypes::Store;
        badge->_additionalPageTypes = {Tillora::PaymentPageTypes::PO};
        badge->sources = std::move(sources);
        badgeObject->AddComponent<Tillora::UIBadgeMenuController>()->uiBadges = {
            Engine::ObjectPtr<Tillora::UIBadge>(badge)};
    }

    // The level screen's store button, inert before the first won level.
    void AttachLevelScreen(GameInstall&, const std::shared_ptr<LevelScreenView>& view) override {
        Engine::GameObject* root = view ? view->Root() : nullptr;
        Engine::GameObject* button = root ? root->FindChild(LevelStoreButtonPath) : nullptr;
        if (button == nullptr) {
            Engine::Debug::LogWarning(std::string("The level screen has no store button (") + LevelStoreButtonPath +
                                      ")");
            return;
        }
        if (button->GetComponent<Tillora::OpenStoreButton>() != nullptr) {
            return;
        }
        // Woken with its flag set: the button reads it as it wakes.
        const bool wasActive = button->ActiveSelf();
        button->SetActive(false);
        button->AddComponent<Tillora::OpenStoreButton>()->inWordGame = true;
        button->SetActive(wasActive);
    }

    // Every part has put its controls on the level screen: the store button goes after them all.
    void LevelScreenAttached(GameInstall&, const std::shared_ptr<LevelScreenView>& view) override {
        Engine::GameObject* root = view ? view->Root() : nullptr;
        if (Engine::GameObject* button = root ? root->FindChild(LevelStoreButtonPath) : nullptr) {
            button->GetTransform()->SetAsLastSibling();
        }
    }

    void Release(GameInstall&) override {
        if (installed_) {
            Tillora::StoreEnvironment::Install(nullptr);
            Tillora::SkuBundleRewardEnvironment::Install(nullptr);
            Tillora::StorePopupRedesignEnvironment::Install(nullptr);
            installed_ = false;
        }
        store_.reset();
        rollingShop_.reset();
    }

private:
    std::shared_ptr<GameStoreScreen> store_;
    std::shared_ptr<Tillora::RollingShop> rollingShop_;
    bool installed_ = false;
};

} // namespace

std::unique_ptr<GameInstaller> MakeStoreInstaller() {
    return std::make_unique<StoreInstaller>();
}

} // namespace Corvella::App
