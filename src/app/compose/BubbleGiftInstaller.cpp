/*
 * Connects the bubble gift to the game: its feature, popup, level plugin, store page and the
 * button on the level screen. The feature composition calls a factory that stores the feature it
 * makes in a slot shared through this installer. The popup's and the button's callbacks look into
 * that slot when called, so they can be built before the feature exists and give a neutral answer
 * until then. The button's controller is made once and kept across levels, while its view is built
 * and cleared with the level screen. Releasing the installer clears the view and the store page's
 * consumer.
 */
#include "app/compose/BubbleGiftInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/CodeBuiltUi.h"
#include "app/GameLowEcpmRVOffers.h"
#include "app/GamePlacements.h"
#include "app/GameRewardedVideoAds.h"
#include "app/LevelScreenView.h"
#include "app/PlayGame.h"
#include "app/features/FeatureCompositionSetup.h"

#include "ads/IRewardedVideoAds.h"
#include "app/PopupTemplates.h"
#include "events/bubblegift/BubbleGiftFeature.h"
#include "features/config/schema/StoreConfigs.h"
#include "features/segments/app/SegmentCollection.h"
#include "framework/common/Funnel.h"
#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "puzzle/plugins/TilloraPluginFactory.h"
#include "puzzle/plugins/WordPuzzleBubbleGiftPlugin.h"
#include "store/IPurchasingApi.h"
#include "store/engine/EnginePurchaseManager.h"
#include "store/engine/PurchaseResult.h"
#include "store/pages/PaymentPageCollection.h"
#include "store/pages/PaymentPageOption.h"
#include "ui/popups/actions/PopupAction.h"
#include "ui/popups/framework/PopupManager.h"
#include "wordgame/bubblegift/BubbleGiftPopup.h"
#include "wordgame/bubblegift/BubbleGiftVideo.h"
#include "wordgame/game/WordGameServices.h"
#include "wordgame/level/WordGamePuzzleLoader.h"
#include "wordgame/screen/BubbleGiftButton.h"
#include "wordgame/screen/BubbleGiftPopupInData.h"

#include "app/compose/IGamePurchasing.h"
#include "app/compose/ILevelServices.h"

namespace Corvella::App {

namespace {

// Owns the slot with the feature and the button's controller. The callbacks it hands out hold the
// slot weakly, so they read no feature once the installer is gone.
class BubbleGiftInstaller final : public GameInstaller {
public:
    // Makes no feature yet: it stores a factory that the composition runs later. Without a game
    // the setup's entry stays as it was.
    void AddFeatures(GameInstall& install, FeatureCompositionSetup& setup) override {
        const auto game = install.Game();
        if (!game) {
            return;
        }
        std::weak_ptr<PlayGame> weakGame = game;
        // Points weakly at the slot, not at the feature. The slot is still empty here, so a weak
        // pointer taken from its content would stay empty even after the feature was made.
        std::weak_ptr<std::shared_ptr<Tillora::BubbleGiftFeature>> holder = feature_;
        auto logger = install.Logger(Tillora::BubbleGiftFeature::FeatureTag);
        setup.BubbleGift =
            [weakGame, holder,
             logger](std::shared_ptr<Tillora::FeatureContext> context) -> std::shared_ptr<Features::IFeature> {
            // The factory may run long after AddFeatures returned, so it checks again that both
            // the game and the installer's slot are alive, and makes no feature when either is
            // gone.
            const auto game = weakGame.lock();
            const auto slot = holder.lock();
            if (!game || !slot) {
                return nullptr;
            }
            // The root may be missing; the frame updates and the payment pages are then null, and
            // the feature is still created.
            AM* root = AM::AliveInstance();
            Tillora::BubbleGiftServices services;
            services.Analytics = std::make_shared<Tillora::BubbleGiftAnalytics>(game->Data()->Analytics());
            services.Updates = root ? root->UpdateProvider() : nullptr;
            services.Purchasing = FoundPurchaseManager();
            services.Pages = root ? root->GetService<Tillora::PaymentPageCollection>() : nullptr;
            // The callback gives out a raw pointer while its lock ends on return. The pointer is
            // valid only as long as another owner keeps the collection alive, so use it at once
            // and don't store it.
            std::weak_ptr<Segments::SegmentCollection> segments = game->Data()->Segments();
            services.BiProperties = [segments]() -> const Segments::BiPropertyCollection* {
                const auto locked = segments.lock();
                return locked ? &locked->BiProperties() : nullptr;
            };
            auto feature = Tillora::BubbleGiftFeature::Create(std::move(context), std::move(services));
            // A gift bought in the store is paid by the feature, inside the purchase manager's change.
            if (const auto& purchasing = FoundPurchaseManager()) {
                try {
                    // The purchase manager gets a weak pointer. An exception here is logged and
                    // goes no further, so the feature is still added to the plugin services, put
                    // in the slot and returned.
                    purchasing->SetConsumer(Tillora::PaymentPageTypes::BubbleGift,
                                            std::weak_ptr<Tillora::IPurchaseConsumer>(feature));
                } catch (const std::exception&) {
                    if (logger) {
                        logger->LogError(std::current_exception(), "The bubble gift's store page has another consumer");
                    }
                }
            }
            // The level plugins read it from the game's registry (the butterfly on a board cell).
            game->Shell()->PluginServices().Add<Tillora::IBubbleGiftFeature>(feature);
            *slot = feature;
            // The slot was filled just before this, and from then on the popup's and the button's
            // callbacks find the feature.
            return feature;
        };
    }

    // Adds the popup to a chain: the earlier listing function is wrapped in a new one. The popup's
    // services are built now, which works before the feature exists because they look it up on
    // use.
    void ListPopups(GameInstall& install, ListedPopups& popups) override {
        auto services = MakePopupServices(install);
        // The capture moves the old function out before the assignment puts the new one in its
        // place. Without it, the popups listed by earlier installers would be lost.
        popups = [inner = std::move(popups), services](Engine::UI::UILayoutLoader& loader,
                                                       std::vector<PopupTemplate>& listed) {
            // Empty when no installer before this one listed a popup.
            if (inner) {
                inner(loader, listed);
            }
            Tillora::BubbleGiftPopup::Register(loader, services);
            listed.push_back({Popups::PopupID::bubble_gift, PopupLayoutKey});
        };
    }

    // Needs the composition's factory to have run: with an empty slot no plugin is set, and new
    // levels are built without the butterfly.
    void InitFeatures(GameInstall& install) override {
        const auto game = install.Game();
        if (!game || !*feature_ || !FoundPuzzleLoader()) {
            return;
        }
        // New levels carry the butterfly's plugin once the feature exists (it reads the feature as a service).
        std::weak_ptr<PlayGame> weakGame = game;
        // The loader keeps this function for later levels, so it holds the game weakly and answers
        // with no plugin once the game is gone.
        FoundPuzzleLoader()->SetFeaturePlugin(
            Tillora::WordPuzzleBubbleGiftPlugin::PluginId, [weakGame]() -> WordPuzzle::PluginPtr {
                const auto locked = weakGame.lock();
                return locked ? Tillora::TilloraPluginFactory::CreateBubbleGift(*locked->Shell(), std::nullopt)
                              : nullptr;
            });
    }

    // Makes the controller at the first level and hands the same one to later levels, so what it
    // holds carries over from one level screen to the next. AttachLevelScreen relies on this
    // having run first.
    void AddLevelScreenServices(GameInstall& install, Tillora::WordGameServices& services) override {
        if (!button_) {
            button_ = MakeButton(install);
        }
        services.BubbleGiftButton = button_;
    }

    void AttachLevelScreen(GameInstall&, const std::shared_ptr<LevelScreenView>& view) override {
        Engine::GameObject* root = view ? view->Root() : nullptr;
        if (!button_ || root == nullptr) {
            return;
        }
        // The view is built under the level screen's own root, so it belongs to that screen, while
        // the controller outlives it. This is why ReleaseLevelScreen has to clear it.
        button_->SetView(BuildButton(*root));
    }

    // Without this the controller would still point at the view of a screen that is going away.
    void ReleaseLevelScreen(GameInstall&) override {
        if (button_) {
            button_->SetView(nullptr);
        }
    }

    // Clears the view here too, for a release that comes while a level screen is still attached.
    void Release(GameInstall& install) override {
        if (button_) {
            button_->SetView(nullptr);
        }
        const auto game = install.Game();
        // With an empty slot no feature was made, so the store page's consumer is left alone.
        // Otherwise an empty weak pointer takes the feature's place.
        if (game && FoundPurchaseManager() && *feature_) {
            FoundPurchaseManager()->SetConsumer(Tillora::PaymentPageTypes::BubbleGift,
                                                std::weak_ptr<Tillora::IPurchaseConsumer>());
        }
    }

private:
    static constexpr const char* PopupLayoutKey = "bubble_gift_popup";

    // The returned function gives a strong pointer, so the feature stays alive while a callback
    // works with it. Null means either that the feature is not made yet or that the installer is
    // gone; callers treat both alike.
    std::function<std::shared_ptr<Tillora::BubbleGiftFeature>()> FeatureSource() const {
        std::weak_ptr<std::shared_ptr<Tillora::BubbleGiftFeature>> holder = feature_;
        return [holder]() -> std::shared_ptr<Tillora::BubbleGiftFeature> {
            const auto slot = holder.lock();
            return slot ? *slot : nullptr;
        };
    }

    // How the popup opens the gift: each way pays through the feature (the grant and the opened gift in one
    // change of the player record; a store purchase is paid by the feature as its page's consumer).
    std::shared_ptr<const Tillora::BubbleGiftPopupServices> MakePopupServices(GameInstall& install) const {
        const auto feature = FeatureSource();
        auto services = std::make_shared<Tillora::BubbleGiftPopupServices>();
        services->Logger = install.Logger(Tillora::BubbleGiftFeature::FeatureTag);
        services->TimeLeft = [feature] {
            const auto f = feature();
            return f ? f->GetRewardTimeLeft() : std::chrono::seconds::zero();
        };
        // No price without a feature or without its payment option; the popup must also expect an
        // option that has no price string.
        services->StorePrice = [feature]() -> std::optional<std::string> {
            const auto f = feature();
            const auto option = f ? f->GetPaymentOption() : nullptr;
            return option ? option->PriceString() : std::nullopt;
        };
        services->CanShowVideo = [ads = std::make_shared<GameRewardedVideoAds>()] {
            return ads->CanShowRewardedVideo(Tillora::BubbleGiftVideo::Placement);
        };
        // Called at the moment the gift is opened, so each attempt gets its own funnel. The
        // trigger tells the ways apart: "open_now", "coins_button" or "watch_button".
        const auto funnel = [](const char* trigger) {
            return Funnel::Create(Tillora::BubbleGiftVideo::Sender, trigger, Tillora::BubbleGiftFeature::FeatureTag);
        };
        // The free way and the video both go through CollectReward and differ in the sender and
        // the funnel. The answer is null without a feature.
        services->OpenFree = [feature, funnel]() -> std::shared_ptr<const Tillora::SkuBundle> {
            const auto f = feature();
            return f ? f->CollectReward(funnel("open_now"), Tillora::BubbleGiftFeature::FreeSender) : nullptr;
        };
        services->OpenForCoins = [feature, funnel]() -> std::shared_ptr<const Tillora::SkuBundle> {
            const auto f = feature();
            return f ? f->OpenForCoins(funnel("coins_button")) : nullptr;
        };
        // The rewarded video of "bubble_gift", or the low-value offer when its campaign takes a video of that
        // value; either runs at once on the game's queue and grants the gift once it pays out.
        std::weak_ptr<Tillora::PlacementCollection> placements;
        // Without a game this stays empty, and WatchVideo below then does nothing.
        if (const auto game = install.Game()) {
            placements = game->Data()->Placements();
        }
        services->WatchVideo = [feature, funnel,
                                placements](std::function<void(std::shared_ptr<const Tillora::SkuBundle>)> paid) {
            const auto queue = placements.lock();
            // With the queue gone no video starts and the paid callback is not called.
            if (!queue) {
                return;
            }
            // Made once and shared by the action and its grant, so that the video and the gift it
            // pays are reported under one funnel.
            const auto videoFunnel = funnel("watch_button");
            queue->InvokeImmediate(Tillora::BubbleGiftVideo::Action(
                {.Ads = std::make_shared<GameRewardedVideoAds>(),
                 .Offers = std::make_shared<GameLowEcpmRVOffers>(),
                 .Funnel = videoFunnel,
                 .Grant = [feature, videoFunnel]() -> std::shared_ptr<const Tillora::SkuBundle> {
                     // Looked up when the video pays out, not when it starts, since the feature
                     // may have gone away while the video ran.
                     const auto f = feature();
                     return f ? f->CollectReward(videoFunnel, Tillora::BubbleGiftFeature::VideoSender) : nullptr;
                 },
                 .Paid = std::move(paid)}));
        };
        services->BuyAsync = [feature]() { return BuyGiftAsync(feature()); };
        // The store's own error shows (offline, not started, busy) and nothing is bought.
        services->CanPurchase = [] {
            // Without a popup manager the check is skipped and the answer is true. The store may
            // be null when it is handed to the check, if the root or its service is missing.
            AM* root = AM::AliveInstance();
            Popups::PopupManager* popups = GamePopupManager();
            const auto purchasing = root ? root->GetService<Tillora::IPurchasingApi>() : nullptr;
            return popups == nullptr || popups->ShowStoreErrorIfCannotPurchase(purchasing.get());
        };
        return services;
    }

    // The store's purchase; the feature, the page's consumer, has paid the gift once it answers a purchase.
    static Task<std::shared_ptr<const Tillora::SkuBundle>>
    BuyGiftAsync(std::shared_ptr<Tillora::BubbleGiftFeature> feature) {
        // The gift is read before the wait, so the bundle returned belongs to the gift that was on
        // offer when the purchase began, even if the feature's current gift changes meanwhile. The
        // feature comes in by value, which keeps it alive across the wait.
        std::shared_ptr<const Tillora::BubbleGiftItem> gift;
        if (!feature || !feature->TryGetCurrentBubbleGift(gift) || !gift) {
            co_return nullptr;
        }
        Task<Tillora::PurchaseResult> buying = feature->BuyHardAsync();
        co_await buying;
        co_return gift->Reward();
    }

    // The button over the feature the composition made (looked up at each call: none before it is made).
    std::shared_ptr<Tillora::BubbleGiftButtonController> MakeButton(GameInstall& install) const {
        const auto feature = FeatureSource();
        Tillora::BubbleGiftButtonServices services;
        services.IsEnabled = [feature] {
            const auto f = feature();
            return f && f->IsInitializedAndEnabled();
        };
        services.IsButterflyCollected = [feature] {
            const auto f = feature();
            return f && f->IsButterflyCollected();
        };
        services.IsRewardCollected = [feature] {
            const auto f = feature();
            return f && f->IsRewardCollected();
        };
        services.TimeLeft = [feature] {
            const auto f = feature();
            return f ? f->GetRewardTimeLeft() : std::chrono::seconds::zero();
        };
        const auto game = install.Game();
        // Without a game the tutorial, queue and popup callbacks below stay unset; the feature
        // callbacks above are set either way.
        if (game) {
            std::weak_ptr<Tillora::Player2> player = game->Data()->Record();
            services.DidSeeTutorial = [player](const std::string& name) {
                const auto locked = player.lock();
                // A player who is gone counts as having seen the tutorial, so it does not start
                // when it could not be recorded.
                return !locked || locked->Tutorials().Contains(name);
            };
            services.MarkTutorialSeen = [player](const std::string& name) {
                if (const auto locked = player.lock()) {
                    locked->Tutorials().Add(name);
                }
            };
            std::weak_ptr<Analytics::IAnalyticsProvider> analytics = game->Data()->Analytics();
            services.SendTutorialEvent = [analytics](const std::string& name) {
                if (const auto locked = analytics.lock()) {
                    locked->LogEvent(name, {{"type", std::string(Tillora::BubbleGiftButtonController::TutorialType)}});
                }
            };
            services.Placements = game->Data()->Placements();
            std::weak_ptr<Tillora::PlacementCollection> placements = game->Data()->Placements();
            // True means the popup was put on the queue. A missing feature, queue or current gift
            // gives false, which tells the controller that nothing opened.
            services.OpenPopup = [feature, placements] {
                const auto f = feature();
                const auto queue = placements.lock();
                std::shared_ptr<const Tillora::BubbleGiftItem> gift;
                if (!f || !queue || !f->TryGetCurrentBubbleGift(gift) || !gift) {
                    return false;
                }
                queue->InvokeImmediate(Tillora::BubbleGiftPopup::OpenFromButton(gift));
                return true;
            };
        }
        return std::make_shared<Tillora::BubbleGiftButtonController>(std::move(services));
    }

    // Below the brilliance bar, top right of the level screen: "Gift 02:00" (or "Gift Open"), the butterfly that
    // flies in, and the first catch's tip over it.
    static Tillora::BubbleGiftButtonView* BuildButton(Engine::GameObject& root) {
        using CodeBuiltUi::Box;
        using CodeBuiltUi::Label;
        Engine::GameObject* host = Box("BubbleGift", &root, {1, 1}, {-150, -360}, {240, 80});
        // Kept inactive while its parts are built, so that the view's references are all set
        // before the host is switched on at the end.
        host->SetActive(false);
        auto* view = host->AddComponent<Tillora::BubbleGiftButtonView>();
        Engine::GameObject* button = Box("Button", host, {0.5f, 0.5f}, {0, 0}, {240, 80});
        button->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.98f, 0.55f, 0.78f, 1});
        view->_button.Reset(button->AddComponent<Engine::UI::Button>());
        Label("Title", button, Tillora::BubbleGiftButtonView::Title, 28, {-60, 0}, {100, 70});
        Engine::UI::TextLabel* timer = Label("Timer", button, "", 28, {50, 0}, {120, 70});
        timer->SetRunningClock(true);
        view->_timerText.Reset(timer);
        // Has the same place and size as the timer, (50, 0) and 120 by 70, so "Open" appears where
        // the countdown was. It starts hidden.
        Engine::GameObject* collect = Box("Collect", button, {0.5f, 0.5f}, {50, 0}, {120, 70});
        Label("Label", collect, "Open", 28, {0, 0}, {120, 70});
        collect->SetActive(false);
        view->_collectView.Reset(collect);
        // The view's root is the inner button, not the host. The host stays active with the view
        // and the main animator on it while the button itself is hidden.
        view->_root.Reset(button);
        button->SetActive(false);
        // A child of the host rather than of the button, so it can fly in while the button is
        // still hidden.
        Engine::GameObject* fly = Box("Butterfly", host, {0.5f, 0.5f}, {0, -80}, {70, 70});
        fly->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.98f, 0.55f, 0.78f, 1});
        fly->SetActive(false);
        view->_flyObject.Reset(fly);
        // The tip draws over the level's HUD.
        Engine::GameObject* tip = Box("BubbleGiftTip", host, {0.5f, 0.5f}, {-200, -150}, {520, 160});
        auto* canvas = tip->AddComponent<Engine::UI::Canvas>();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(350);
        tip->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.2f, 0.2f, 0.25f, 0.95f});
        Label("Text", tip, "Open your gift later or now", 28, {0, 35}, {500, 50});
        Engine::GameObject* ok = Box("OkButton", tip, {0.5f, 0.5f}, {0, -40}, {160, 60});
        ok->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.3f, 0.68f, 0.33f, 1});
        view->_tutorialButton.Reset(ok->AddComponent<Engine::UI::Button>());
        Label("Label", ok, "OK", 28, {0, 0}, {160, 60});
        tip->SetActive(false);
        view->_tutorial.Reset(tip);
        // The button's and the tip's states, short clips.
        using View = Tillora::BubbleGiftButtonView;
        auto* main = host->AddComponent<Engine::AnimatorComponent>();
        // Lengths are in seconds, written as frames over the rate: 12 frames at 60 give 0.2 s, and
        // the next state's 20 frames about 0.33 s.
        main->GetAnimator().AddState({.name = View::ClickState, .frameRate = 60, .length = 12.0f / 60});
        main->GetAnimator().AddState({.name = View::ReceiveState, .frameRate = 60, .length = 20.0f / 60});
        view->_mainAnimator.Reset(main);
        auto* tipAnimator = tip->AddComponent<Engine::AnimatorComponent>();
        // The tip's closing clip runs in unscaled time, so a slowed or stopped game clock does not
        // hold it up. Its length comes from the view's own constant, which keeps the two in step.
        tipAnimator->SetUnscaledTime(true);
        tipAnimator->GetAnimator().AddState(
            {.name = View::TutorialOutState, .frameRate = 60, .length = View::TutorialOutSeconds});
        view->_tutorialAnimator.Reset(tipAnimator);
        host->SetActive(true);
        return view;
    }

    // Null until a level screen first asks for its services.
    std::shared_ptr<Tillora::BubbleGiftButtonController> button_;
    // The outer pointer is set from construction on, so it can be dereferenced without a check;
    // the inner one is null until the factory has run.
    std::shared_ptr<std::shared_ptr<Tillora::BubbleGiftFeature>> feature_ =
        std::make_shared<std::shared_ptr<Tillora::BubbleGiftFeature>>();
};

} // namespace

std::unique_ptr<GameInstaller> MakeBubbleGiftInstaller() {
    return std::make_unique<BubbleGiftInstaller>();
}

} // namespace Corvella::App
