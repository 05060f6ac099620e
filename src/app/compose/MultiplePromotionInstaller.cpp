/*
 * Wires the promotion feature into the game: its placement row, its popups and a button on both
 * the lobby and the level screen. The centre is a shared slot that starts empty and is filled when
 * the feature composition calls the factory set in AddFeatures. InitFeatures has to come after
 * that call, as it looks into the slot at once, while the popup and button callbacks look into it
 * each time they run. Present fills the popup's shared services record and Release empties it
 * again. The callbacks hold the game, the slot and the managers they look up weakly, so one that
 * outlives its owner falls back to null, a default or no action.
 */
#include "app/compose/MultiplePromotionInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/CodeBuiltUi.h"
#include "app/GameLowEcpmRVOffers.h"
#include "app/GamePlacements.h"
#include "app/GameRewardedVideoAds.h"
#include "app/LevelScreenView.h"
#include "app/LobbyScreen.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "app/features/FeatureCompositionSetup.h"
#include "app/modes/GameManager.h"
#include "app/root/AM.h"

#include "ads/actions/RewardedVideoChoice.h"
#include "backend/images/IImageLoader.h"
#include "features/config/schema/StoreConfigs.h"
#include "placements/PlacementCollection.h"
#include "platform/assets/engine/EngineAssets.h"
#include "platform/ui/Image.h"
#include "platform/ui/UILayoutLoader.h"
#include "player/profile/Player.h"
#include "player/record/IPlayer.h"
#include "player/tools/AppTools.h"
#include "promotions/MultiplePromotionAction.h"
#include "promotions/MultiplePromotionFeature.h"
#include "promotions/popups/MultiplePromotionButtonView.h"
#include "promotions/popups/MultiplePromotionPopup.h"
#include "promotions/popups/PuzzlePromotionPopup.h"
#include "store/engine/EnginePurchaseManager.h"
#include "store/pages/PaymentPageCollection.h"

#include "app/compose/IGamePurchasing.h"
#include "app/compose/ILobby.h"

namespace Corvella::App {

namespace {

// The ad placement of the panels' videos, and the sender the video actions report.
constexpr const char* VideoPlacement = "MultiplePromotion";
constexpr const char* VideoSender = "MultiplePromotionOfferItemView";

class MultiplePromotionInstaller final : public GameInstaller {
public:
    void AddPlacements(GameInstall& install, Tillora::PlacementCollection&,
                       GamePlacementRegistrations& registrations) override {
        // Held weakly because the registration is stored and may run later; if the game has gone
        // by then, no row is added.
        std::weak_ptr<PlayGame> weak = install.Game();
        registrations.Add("MultiplePromotionAction", [weak](Tillora::PlacementCollection& collection) {
            const auto game = weak.lock();
            if (!game) {
                return;
            }
            const auto& features = game->Features()->ComposedFeatures();
            AM* root = AM::AliveInstance();
            // The root's player service and the feature are looked up when the registration runs,
            // not when it is added. Without a living root or composed features the action is
            // handed null in their place.
            Tillora::MultiplePromotionAction::RegisterPlacements(
                root ? root->GetService<Tillora::IPlayer>() : nullptr, collection,
                features ? features->MultiplePromotionFeature() : nullptr, FoundPurchaseManager());
        });
    }

    // Leaves a factory in the setup instead of building the feature here, since the feature needs
    // the context that the composition passes in. Without a game no factory is set and the slot
    // stays empty.
    void AddFeatures(GameInstall& install, FeatureCompositionSetup& setup) override {
        const auto game = install.Game();
        if (!game) {
            return;
        }
        // The content the feature's key names ("MultiplePromotion") is built in: its popups' layouts.
        if (Engine::EngineAssets::IsInstalled() && !contentListed_) {
            // Set before the call, so that a second pass through AddFeatures on this installer
            // adds no second pair of catalog entries.
            contentListed_ = true;
            Engine::EngineAssets::Addressables().AddCatalog(
                R"({"entries": [{"key": "MultiplePromotion", "path": "layouts/multiple_promotion_popup.json", )"
                R"("type": "json"}, {"key": "PuzzlePromotion", "path": "layouts/puzzle_promotion_popup.json", )"
                R"("type": "json"}]})");
        }
        std::weak_ptr<PlayGame> weakGame = game;
        std::weak_ptr<std::shared_ptr<Tillora::MultiplePromotionFeature>> holder = feature_;
        setup.MultiplePromotion = [weakGame, holder](std::shared_ptr<Tillora::FeatureContext> context)
            -> std::shared_ptr<Tillora::MultiplePromotionFeature> {
            const auto game = weakGame.lock();
            const auto slot = holder.lock();
            // A gone game or installer yields a null feature, and the slot is left as it was.
            if (!game || !slot) {
                return nullptr;
            }
            Tillora::MultiplePromotionServices services;
            services.Purchasing = FoundPurchaseManager();
            // The profile's older record is read and removed once, when the player has no saved feature state.
            services.LegacyRecord = [weakGame]() -> Json::JsonValue {
                // Looked up at each call, so the feature may keep this callback longer than the
                // game lives. Without a game or a profile the answer is a default JsonValue, the
                // same value that ClearLegacyRecord writes.
                const auto held = weakGame.lock();
                return held && held->Data()->Profile() ? held->Data()->Profile()->CurrentMultiPromotionSave()
                                                       : Json::JsonValue();
            };
            services.ClearLegacyRecord = [weakGame] {
                if (const auto held = weakGame.lock(); held && held->Data()->Profile()) {
                    held->Data()->Profile()->SetCurrentMultiPromotionSave(Json::JsonValue());
                }
            };
            // The Promotion page's options by their group, for the stages of purchases delivered at the start.
            services.GroupOfOption = [](std::int32_t optionId) -> std::optional<std::int32_t> {
                AM* root = AM::AliveInstance();
                const auto held = root ? root->GetService<Tillora::PaymentPageCollection>() : nullptr;
                Tillora::PaymentPageCollection::PagePtr page;
                if (held && held->TryGetPaymentPage(Tillora::PaymentPageTypes::Promotion, page) && page) {
                    for (const auto& option : *page) {
                        if (option && option->Id() == optionId) {
                            return option->GroupId();
                        }
                    }
                }
                return std::nullopt;
            };
            auto feature = std::make_shared<Tillora::MultiplePromotionFeature>(std::move(context), std::move(services));
            *slot = feature;
            return feature;
        };
    }

    // The end of a level (its screens come after) asks the feature for the triggered promotion.
    void InitFeatures(GameInstall& install) override {
        // The slot is still empty when the factory has not run or returned null; then no
        // IMultiplePromotions is registered and a lookup must cope with that.
        if (*feature_) {
            install.Register<Tillora::IMultiplePromotions>(*feature_);
        }
    }

    void ListPopups(GameInstall&, ListedPopups& popups) override {
        // The list built so far is moved into the new function before `popups` is overwritten, so
        // the installers form a chain. The earlier entries are listed first and these two are
        // appended after them; dropping `inner` would lose the popups of the other parts.
        popups = [inner = std::move(popups)](Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed) {
            // An empty function is possible when nothing was listed before, and calling it would
            // throw.
            if (inner) {
                inner(loader, listed);
            }
            Tillora::MultiplePromotionPopup::RegisterLayout(loader);
            listed.push_back({Popups::PopupID::triple_promotion, Tillora::MultiplePromotionPopup::LayoutKey});
            Tillora::PuzzlePromotionPopup::RegisterLayout(loader);
            listed.push_back({Popups::PopupID::puzzle_promotion, Tillora::PuzzlePromotionPopup::LayoutKey});
        };
    }

    // The popup's services over the composed feature, the store and its Promotion page.
    void Present(GameInstall& install) override {
        const auto game = install.Game();
        if (!game) {
            return;
        }
        std::weak_ptr<std::shared_ptr<Tillora::MultiplePromotionFeature>> holder = feature_;
        // A reference to a record shared beyond this installer, so the assignments below take
        // effect in place and last until Release replaces the record.
        auto& services = Tillora::MultiplePromotionPopupServices::Current();
        // Reads the slot at each call, so the popup gets the feature whichever of the two was
        // ready first, and null once the installer is gone.
        services.Feature = [holder]() -> std::shared_ptr<Tillora::MultiplePromotionFeature> {
            const auto slot = holder.lock();
            return slot ? *slot : nullptr;
        };
        services.Purchasing = FoundPurchaseManager();
        std::weak_ptr<Tillora::PaymentPageCollection> pages = install.Find<Tillora::PaymentPageCollection>();
        // Tries two sources in order. For group 3 a sale override, if there is one, is returned at
        // once; otherwise the page is walked and its first option with GroupId 3 is returned. Null
        // means that neither has the group or that the pages are gone.
        services.Option = [pages](std::int32_t groupId) -> std::shared_ptr<const Tillora::PaymentPageOption> {
            const auto held = pages.lock();
            Tillora::PaymentPageCollection::OptionPtr option;
            if (!held) {
                return nullptr;
            }
            if (held->TryGetPaymentOptionByGroup(Tillora::PaymentPageTypes::Promotion, groupId, option)) {
                return option;
            }
            // The page's own options by their group (the lookup above reads only the sale overrides by group).
            Tillora::PaymentPageCollection::PagePtr page;
            if (held->TryGetPaymentPage(Tillora::PaymentPageTypes::Promotion, page) && page) {
                for (const auto& candidate : *page) {
                    if (candidate && candidate->GroupId() == groupId) {
                        return candidate;
                    }
                }
            }
            return nullptr;
        };
        // A video panel: the rewarded video of "MultiplePromotion", or the low-value offer when its campaign takes
        // a video of that value; either runs at once in its own queue.
        const auto ads = std::make_shared<GameRewardedVideoAds>();
        services.CanShowVideo = [ads] { return ads->CanShowRewardedVideo(VideoPlacement); };
        std::weak_ptr<Tillora::PlacementCollection> placements = install.Find<Tillora::PlacementCollection>();
        services.ShowVideo = [ads, placements, holder](const std::string& purchaseFunnelId,
                                                       std::function<void()> rewarded, std::function<void()> ended) {
            const auto slot = holder.lock();
            if (!slot || !*slot) {
                // Without a feature there is no funnel to report, so no video is started. The
                // caller still hears the end, but `rewarded` is not called.
                ended();
                return;
            }
            // The reward and the end are separate steps: `rewarded` is passed as the reward step,
            // and `ended` follows the closing whatever its flag says. A caller should therefore
            // grant nothing in `ended`.
            RunRewardedVideoNow(placements.lock(), {.ads = ads,
                                                    .adPlacement = VideoPlacement,
                                                    .sender = VideoSender,
                                                    .funnel = (*slot)->CreateFunnel(purchaseFunnelId, "watch_button"),
                                                    .rewardStep = rewarded,
                                                    .closedStep = [ended](bool) { ended(); }});
        };
        services.TimerText = [](std::chrono::seconds left) {
            return Tillora::AppTools::GetLocalizedTimerString(left, nullptr);
        };
        services.Placements = install.Find<Tillora::PlacementCollection>();
        // Kept in the member as well, because AddLobbyButton at the end of this method passes
        // `images_` to the button's view. Moving that call above this line would hand the view a
        // null loader.
        images_ = install.Find<Assets::IImageLoader>();
        services.Images = images_;
        services.Analytics = game->Data()->Analytics();
        // Asked of the root at each call, so a changed funnel id is picked up; without a root the
        // id is empty.
        services.GameFunnelId = [] {
            AM* root = AM::AliveInstance();
            return root ? root->GameFunnelId() : std::string();
        };
        AddLobbyButton(*game);
    }

    void Release(GameInstall& install) override {
        // Replacing the whole record drops every callback and shared pointer set in Present in one
        // go, including the image loader, whose other reference held here is reset below.
        Tillora::MultiplePromotionPopupServices::Current() = Tillora::MultiplePromotionPopupServices();
        button_.Reset(nullptr);
        images_.reset();
        const auto game = install.Game();
        // The Promotion page's consumer is emptied just when this installer's slot holds a
        // feature. An installer whose feature was not built leaves the store's consumer untouched.
        if (game && FoundPurchaseManager() && *feature_) {
            FoundPurchaseManager()->SetConsumer(Tillora::PaymentPageTypes::Promotion,
                                                std::weak_ptr<Tillora::IPurchaseConsumer>());
        }
    }

private:
    // "Promotion" with the time left, on the farm's right across from the challenges' button, shown while the
    // promotion names the farm.
    void AddLobbyButton(PlayGame& game) {
        // Does nothing without a lobby, or while the earlier button still exists, so a repeated
        // Present adds no second one.
        LobbyScreen* lobby = FoundLobbyScreen();
        if (lobby == nullptr || button_.Get() != nullptr) {
            return;
        }
        // The anchor {1, 0.5} is the middle of the lobby's right edge, so the negative x moves the
        // button inwards and the positive y moves it up.
        Engine::GameObject* host =
            BuildButton(*lobby->GetGameObject(), {1, 0.5f}, {-130, 260}, ButtonServices(game), images_);
        // After every control the other parts put on the lobby, so that it numbers none of theirs.
        host->GetTransform()->SetAsLastSibling();
        button_.Reset(host->GetComponent<Tillora::MultiplePromotionButtonView>());
    }

public:
    // The same on the level screen, on the left below the bonus words' button and its tooltip, shown while the
    // promotion names the levels.
    void AttachLevelScreen(GameInstall& install, const std::shared_ptr<LevelScreenView>& view) override {
        // A null view is treated like a view without a root: nothing is built. Here the anchor {0,
        // 1} is the top left corner, so x is positive and y negative to stay on the screen.
        Engine::GameObject* root = view ? view->Root() : nullptr;
        const auto game = install.Game();
        if (root == nullptr || !game) {
            return;
        }
        levelButton_.Reset(
            BuildButton(*root, {0, 1}, {130, -490}, ButtonServices(*game), install.Find<Assets::IImageLoader>()));
    }

    // Called apart from Release, as a level screen can go while the game and its lobby button
    // stay.
    void ReleaseLevelScreen(GameInstall&) override { levelButton_.Reset(nullptr); }

private:
    // The button's host (it stays active to show its hidden button) under `parent`, at `position` from `anchor`.
    static Engine::GameObject* BuildButton(Engine::GameObject& parent, Engine::Vector2 anchor, Engine::Vector2 position,
                                           Tillora::MultiplePromotionButtonServices services,
                                           std::shared_ptr<Assets::IImageLoader> images) {
        using CodeBuiltUi::Box;
        using CodeBuiltUi::Label;
        // Two nested boxes of one size: the view sits on the outer host, and the inner box carries
        // everything visible. Hiding the inner one leaves the view's own object active.
        Engine::GameObject* host = Box("MultiplePromotion", &parent, anchor, position, {240, 80});
        Engine::GameObject* root = Box("Button", host, {0.5f, 0.5f}, {0, 0}, {240, 80});
        root->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.55f, 0.36f, 0.85f, 1});
        auto* view = host->AddComponent<Tillora::MultiplePromotionButtonView>();
        view->_root.Reset(root);
        view->_button.Reset(root->AddComponent<Engine::UI::Button>());
        Label("Title", root, Tillora::MultiplePromotionButtonView::Title, 28, {-40, 0}, {150, 70});
        view->_timerText.Reset(Label("Timer", root, "", 28, {75, 0}, {90, 70}));
        // The promotion's remote icon at the button's left, shown once it has loaded.
        Engine::GameObject* icon = Box("Icon", root, {0, 0.5f}, {-36, 0}, {64, 64});
        view->_icon.Reset(icon->AddComponent<Engine::UI::Image>());
        icon->SetActive(false);
        root->SetActive(false);
        // Comes last, when the root, button, timer and icon pointers are set and the icon and
        // inner box are hidden, so the view has all its parts by the time it receives its
        // services.
        view->SetServices(std::move(services), std::move(images));
        return host;
    }

    // Builds a fresh record for each button, so the lobby's and the level's views share the
    // feature through the slot but no services object.
    Tillora::MultiplePromotionButtonServices ButtonServices(PlayGame& game) const {
        Tillora::MultiplePromotionButtonServices services;
        std::weak_ptr<std::shared_ptr<Tillora::MultiplePromotionFeature>> holder = feature_;
        services.Feature = [holder]() -> std::shared_ptr<Tillora::MultiplePromotionFeature> {
            const auto slot = holder.lock();
            return slot ? *slot : nullptr;
        };
        std::weak_ptr<Modes::GameManager> manager = game.ManagerSide()->Manager();
        services.GameMode = [manager] {
            const auto held = manager.lock();
            // The mode goes out as a plain integer; with the manager gone it is the number of
            // GameMode::None.
            return static_cast<std::int32_t>(held ? held->CurrentGameMode() : Tillora::GameMode::None);
        };
        services.TimerText = [](std::chrono::seconds left) {
            return Tillora::AppTools::GetLocalizedTimerString(left, nullptr);
        };
        std::weak_ptr<Tillora::PlacementCollection> placements = game.Data()->Placements();
        services.InvokeIfNotBusy = [placements, holder](const std::string& placement,
                                                        std::shared_ptr<const Funnel> funnel) {
            const auto queue = placements.lock();
            const auto slot = holder.lock();
            // The request is dropped without a word to the caller when the placements or the
            // feature are gone, so a press at that moment has no effect.
            if (queue && slot && *slot) {
                queue->InvokeIfNotBusy(placement, std::make_shared<Tillora::PlacementArgs>(std::move(funnel)));
            }
        };
        services.Analytics = game.Data()->Analytics();
        services.GameFunnelId = [] {
            AM* root = AM::AliveInstance();
            return root ? root->GameFunnelId() : std::string();
        };
        return services;
    }

    // Points at the view component on the host, while `levelButton_` points at the host object
    // itself. AddLobbyButton also uses it to tell whether the button is already there.
    Engine::ObjectPtr<Tillora::MultiplePromotionButtonView> button_;
    Engine::ObjectPtr<Engine::GameObject> levelButton_;
    std::shared_ptr<Assets::IImageLoader> images_;
    bool contentListed_ = false;
    // A pointer to a pointer: the outer one exists from construction, so callbacks can be tied to
    // it before there is a feature, and the inner one is filled later. Replacing the outer pointer
    // would cut off the callbacks already handed out; change only what it points to.
    std::shared_ptr<std::shared_ptr<Tillora::MultiplePromotionFeature>> feature_ =
        std::make_shared<std::shared_ptr<Tillora::MultiplePromotionFeature>>();
};

} // namespace

std::unique_ptr<GameInstaller> MakeMultiplePromotionInstaller() {
    return std::make_unique<MultiplePromotionInstaller>();
}

} // namespace Corvella::App
