/*
 * Connects the brilliance points to the placements, the level screens and the lobby. The
 * installer's hooks share one BrillianceParts: the composition step fills in the feature and its
 * VIP benefits, and the other hooks reach them through weak pointers at each call, so they may be
 * set up earlier and see no campaign until then. One lobby counter runs through all of it, read by
 * the lobby view and told by the level features when a level begins. Release cuts the counter off
 * from the campaign's balance.
 */
#include "app/compose/BrillianceInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/CodeBuiltUi.h"
#include "app/GamePlacements.h"
#include "app/LevelScreenView.h"
#include "app/LobbyScreen.h"
#include "app/PlayGame.h"
#include "app/features/FeatureCompositionSetup.h"
#include "app/modes/GameManager.h"
#include "app/root/AM.h"
#include "backend/localization/ILocalizationProvider.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/IAnalyticsProvider.h"
#include "analytics/product/TilloraAnalyticsExtensions.h"
#include "events/brilliance/BrilliancePointsFeature.h"
#include "events/brilliance/BrilliancePointsRewardModifier.h"
#include "events/brilliance/BrilliancePresentation.h"
#include "events/brilliance/views/BrillianceLobbyAwardAction.h"
#include "events/brilliance/views/BrillianceLobbyProgress.h"
#include "features/framework/AbstractFeature.h"
#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/items/rewards/SKUFlyTargetUI.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"
#include "wordgame/game/ForwardingInLevelFeatures.h"
#include "wordgame/game/WordGameServices.h"
#include "wordgame/screen/BrillianceLevelReward.h"

#include <functional>
#include <memory>
#include <optional>

#include "app/compose/ILobby.h"

namespace Corvella::App {

namespace {

// The campaign running now; null before the feature runs one.
Tillora::BrilliancePointsCampaign* RunningCampaign(const std::weak_ptr<Tillora::BrilliancePointsFeature>& weak) {
    const auto feature = weak.lock();
    if (!feature || !feature->IsInitializedAndEnabled()) {
        return nullptr;
    }
    // The pointer is borrowed: the feature is locked only inside this function, so callers should
    // use the result at once and ask again next time instead of keeping it.
    return feature->ActiveCampaign().get();
}

// The brilliance calls of a level screen over the feature; every other call goes to the features installed
// before.
class BrillianceInLevelFeatures final : public Tillora::ForwardingInLevelFeatures {
public:
    // The features installed before go to the base class, which forwards the calls not overridden
    // here. The campaign comes as a function, because it may start or end while the level screen
    // stands.
    BrillianceInLevelFeatures(std::function<Tillora::BrilliancePointsCampaign*()> campaign,
                              std::shared_ptr<Tillora::BrillianceLobbyCounter> counter,
                              std::shared_ptr<Tillora::IInLevelFeatures> inner)
        : ForwardingInLevelFeatures(std::move(inner)), campaign_(std::move(campaign)), counter_(std::move(counter)) {}

    bool HasBrilliancePointsCampaign() const override { return campaign_() != nullptr; }
    // With no running campaign this does nothing, and the call does not go on to the inner
    // features either. With one, the counter is told before the campaign begins the level.
    void BrilliancePointsLevelBegins(const FunnelPtr& funnel) override {
        if (Tillora::BrilliancePointsCampaign* campaign = campaign_()) {
            // The lobby counter keeps what the player saw there until the won level's catch-up.
            counter_->OnLobbyLeft(campaign);
            campaign->BeginLevel(funnel);
        }
    }
    void BrilliancePointsEndLevel(bool won, const FunnelPtr& funnel) override {
        if (Tillora::BrilliancePointsCampaign* campaign = campaign_()) {
            // A lost level is reported as well, with won false; what that means for the points is
            // the campaign's decision.
            campaign->EndLevel(won, funnel);
        }
    }
    // Needs no campaign, unlike the level calls above, as it only sets a flag on the counter.
    void DisableBrilliancePointsLobbyUpdates() override { counter_->SetDoNotUpdateCounter(true); }

private:
    std::function<Tillora::BrilliancePointsCampaign*()> campaign_;
    std::shared_ptr<Tillora::BrillianceLobbyCounter> counter_;
};

// What the installer's hooks share: the feature once the composition made it, and the lobby counter's values.
struct BrillianceParts {
    // Null until the composition step has run, so readers have to allow for that.
    std::shared_ptr<Tillora::BrilliancePointsFeature> Feature;
    // Made together with the parts, so the hooks use it without a null check, even before the
    // feature exists.
    std::shared_ptr<Tillora::BrillianceLobbyCounter> Counter = std::make_shared<Tillora::BrillianceLobbyCounter>();
    // The VIP benefits the composition gave the feature (null: none).
    std::shared_ptr<const Tillora::IVipBenefits> Vip;
};

// The VIP benefits of the parts, read at each call: the placements are registered before the composition made the
// features.
class PartsVipBenefits final : public Tillora::IVipBenefits {
public:
    explicit PartsVipBenefits(std::weak_ptr<BrillianceParts> parts) : parts_(std::move(parts)) {}
    // Answers false, leaving the argument untouched, when the installer's parts are gone or no
    // benefits were given; otherwise the real benefits decide.
    bool TryGetActiveCampaign(Tillora::VipCampaignBenefits& campaign) const override {
        const auto parts = parts_.lock();
        return parts && parts->Vip && parts->Vip->TryGetActiveCampaign(campaign);
    }

private:
    std::weak_ptr<BrillianceParts> parts_;
};

class BrillianceInstaller final : public GameInstaller {
public:
    // The running campaign of the feature the composition made, looked up at each call (null before).
    std::function<Tillora::BrilliancePointsCampaign*()> CampaignSource() const {
        // The function captures the parts weakly and not the installer itself. Views and services
        // keep copies of it, and once the installer is gone it answers null instead of reaching
        // into a destroyed object.
        std::weak_ptr<BrillianceParts> weak = parts_;
        return [weak]() -> Tillora::BrilliancePointsCampaign* {
            const auto parts = weak.lock();
            return parts ? RunningCampaign(parts->Feature) : nullptr;
        };
    }

    void AddPlacements(GameInstall&, Tillora::PlacementCollection&,
                       GamePlacementRegistrations& registrations) override {
        // The registration is only stored here and runs when the placements are collected. It
        // holds the counter strongly, while the benefits go through the weak parts and so pick up
        // the feature's own as soon as they are set.
        registrations.Add("BrillianceLobbyAwardAction",
                          [counter = parts_->Counter,
                           vip = std::make_shared<PartsVipBenefits>(parts_)](Tillora::PlacementCollection& placements) {
                              Tillora::BrillianceLobbyAwardAction::RegisterPlacements(placements, counter, vip);
                          });
    }

    void AddFeatures(GameInstall& install, FeatureCompositionSetup& setup) override {
        std::weak_ptr<BrillianceParts> weak = parts_;
        // The step keeps the feature in the parts as well as returning it; that copy is what
        // CampaignSource() reads. If the installer is already gone, no feature is made.
        setup.BrilliancePoints =
            [weak](std::shared_ptr<Features::IFeatureContext> context,
                   std::shared_ptr<const Tillora::IVipBenefits> vip) -> std::shared_ptr<Features::IFeature> {
            const auto parts = weak.lock();
            if (!parts) {
                return nullptr;
            }
            auto feature = Features::AbstractFeature::Create<Tillora::BrilliancePointsFeature>(std::move(context));
            // Copied before the move two lines below: in the other order the parts would keep a
            // null pointer and the award placement would see no VIP benefits.
            parts->Vip = vip;
            feature->SetRewardModifier(std::make_shared<Tillora::BrilliancePointsRewardModifier>(
                std::make_shared<Tillora::VipBenefitsBrilliancePointsMultiplier>(std::move(vip))));
            parts->Feature = feature;
            return feature;
        };
        // An empty result and zero differ: a running campaign with no points gives 0, no campaign
        // gives nothing. The source holds the parts weakly, because the parts own the counter, and
        // a strong capture would make the two keep each other alive.
        parts_->Counter->SetBalanceSource([running = CampaignSource()]() -> std::optional<std::int64_t> {
            const Tillora::BrilliancePointsCampaign* campaign = running();
            return campaign ? std::optional<std::int64_t>(campaign->Balance()) : std::nullopt;
        });
        install.Register<Tillora::IBrillianceProgress>(parts_->Counter);
    }

    void AddLevelServices(GameInstall&, Tillora::WordGameServices& game) override {
        // The features set so far are moved in as the inner ones and the wrapper takes their
        // place. An installer that later assigns game.Features without wrapping it would drop the
        // brilliance calls.
        game.Features =
            std::make_shared<BrillianceInLevelFeatures>(CampaignSource(), parts_->Counter, std::move(game.Features));
    }

    void AttachLevelScreen(GameInstall& install, const std::shared_ptr<LevelScreenView>& view) override {
        const auto game = install.Game();
        Engine::GameObject* root = view ? view->Root() : nullptr;
        if (!game || root == nullptr) {
            return;
        }
        using CodeBuiltUi::Box;
        using CodeBuiltUi::Label;
        // Top right of the level screen, beside the coins; the word's points fly in below it.
        Engine::GameObject* bar = Box("BrillianceBar", root, {1, 1}, {-150, -260}, {240, 70});
        // Kept inactive until the view, the animators and the controller are joined, so a
        // half-built bar does not show; it is switched on at the end.
        bar->SetActive(false);
        bar->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.55f, 0.35f, 0.75f, 1});
        auto* receiver = bar->AddComponent<Tillora::Presentation::BrillianceLevelRewardView>();
        receiver->_barText.Reset(Label("Value", bar, "Brilliance 0", 30, {0, 0}, {240, 70}));
        Engine::GameObject* fly = Box("Fly", bar, {0.5f, 0}, {0, -40}, {240, 44});
        receiver->_flyText.Reset(Label("Points", fly, "", 28, {0, 0}, {240, 44}));
        // The fly is a child of the bar with its own switch, so turning the bar on later does not
        // show an empty fly.
        fly->SetActive(false);
        receiver->_fly.Reset(fly);
        // The bar's states and the fly's: short clips the views time their steps by.
        using Receiver = Tillora::Presentation::BrillianceLevelRewardView;
        auto* barAnimator = bar->AddComponent<Engine::AnimatorComponent>();
        // Ten frames at 60 a second, about 0.17 seconds; the fly's clip below has 30 frames, half
        // a second. The divisions are written with a float, since 10 / 60 in integers would give a
        // length of zero.
        barAnimator->GetAnimator().AddState({.name = Receiver::BarInState, .frameRate = 60, .length = 10.0f / 60});
        barAnimator->GetAnimator().AddState({.name = Receiver::BarReceiveState, .frameRate = 60, .length = 10.0f / 60});
        barAnimator->GetAnimator().AddState(
            {.name = Receiver::BarReceiveSoloState, .frameRate = 60, .length = 10.0f / 60});
        receiver->_barAnimator.Reset(barAnimator);
        auto* flyAnimator = fly->AddComponent<Engine::AnimatorComponent>();
        flyAnimator->GetAnimator().AddState({.name = Receiver::MainFlyState, .frameRate = 60, .length = 30.0f / 60});
        receiver->_mainAnimator.Reset(flyAnimator);

        auto services = std::make_shared<Tillora::Presentation::BrillianceLevelRewardServices>();
        services->Messenger = install.Facts().Messenger;
        services->Campaign = CampaignSource();
        std::weak_ptr<Tillora::Player2> player = game->Data()->Record();
        // The player is held weakly, and the level reads as 0 once the player is gone.
        services->LastWonLevel = [player] {
            const auto locked = player.lock();
            return locked ? locked->Level() : 0;
        };
        std::weak_ptr<PlayGame> weakGame = game;
        services->Localized = [weakGame](const std::string& key, const std::string& defaultText) {
            const auto held = weakGame.lock();
            std::string text;
            // The default text is used in four cases: the game is gone, it has no texts, the key
            // is not found, or the text found is empty. The order of the tests counts, because
            // TryGetString fills the text that the last test looks at.
            return held && held->Data()->Texts() && held->Data()->Texts()->TryGetString(key, text) && !text.empty()
                       ? text
                       : defaultText;
        };
        auto* controller =
            bar->AddComponent<Tillora::Presentation::BrillianceLevelRewardController>(std::move(services));
        // The controller gets its view only after it has been added, which is one more reason for
        // the bar to be inactive until the next line.
        controller->_view.Reset(receiver);
        bar->SetActive(true);
        // The bar's object is active either way; this decides whether it can be seen, by the
        // campaign running at the moment the screen is attached.
        receiver->SetVisible(RunningCampaign(parts_->Feature) != nullptr);
    }

    void Present(GameInstall& install) override {
        const auto game = install.Game();
        LobbyScreen* lobby = game ? FoundLobbyScreen() : nullptr;
        Engine::GameObject* top = lobby ? lobby->FindPart("Top") : nullptr;
        // With no game, no lobby screen or no "Top" part, the lobby goes without a counter and
        // nothing else is affected.
        if (top == nullptr) {
            return;
        }
        using CodeBuiltUi::Box;
        using CodeBuiltUi::Label;
        // Between the coins and the shovels.
        Engine::GameObject* host = Box("BrillianceCounter", top, {0.5f, 0.5f}, {0, 0}, {300, 110});
        // Inactive while it is being put together, like the level screen's bar; the last line of
        // the method switches it on.
        host->SetActive(false);
        // What the player sees sits in a child of its own. The view and the controller are on the
        // host, so hiding the content does not switch them off.
        Engine::GameObject* content = Box("Content", host, {0.5f, 0.5f}, {0, 0}, {300, 110});
        content->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.55f, 0.35f, 0.75f, 1});
        auto* view = host->AddComponent<Tillora::BrillianceLobbyProgressView>();
        view->_value.Reset(Label("Value", content, "", 40, {0, 0}, {300, 110}));
        view->_button.Reset(content->AddComponent<Engine::UI::Button>());
        // The catch-up's "x10", flying in under the counter.
        Engine::GameObject* fly = Box("Fly", host, {0.5f, 0.5f}, {0, -80}, {200, 50});
        view->_flyValue.Reset(Label("Value", fly, "", 32, {0, 0}, {200, 50}));
        fly->SetActive(false);
        view->_fly.Reset(fly);
        // The fly's trail: a faint band behind it while it flies.
        Engine::GameObject* trail = Box("Trail", host, {0.5f, 0.5f}, {0, -120}, {40, 80});
        trail->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.85f, 0.75f, 1.0f, 0.5f});
        trail->SetActive(false);
        view->_trail.Reset(trail);
        view->_content.Reset(content);
        view->_progressRect.Reset(host->GetComponent<Engine::UI::RectTransform>());
        view->_fadeCanvasGroup.Reset(host->AddComponent<Engine::UI::CanvasGroup>());
        // The brilliance items of a reward fly to the counter, which counts up as they arrive.
        auto* target = host->AddComponent<Tillora::SKUFlyTargetUI>();
        target->_skuTypes = {Tillora::SkuId::Brilliance};
        view->_skuFlyTarget.Reset(target);
        // The content starts hidden even though the host is activated below, so the counter does
        // not show before it is told to.
        content->SetActive(false);

        auto services = std::make_shared<Tillora::BrillianceLobbyProgressServices>();
        services->Counter = parts_->Counter;
        services->Campaign = CampaignSource();
        // Taken once, when the lobby is presented. If there is no manager at this point the
        // pointer stays empty, and both mode checks below answer false from then on.
        std::weak_ptr<Modes::GameManager> manager = game->ManagerSide()->Manager();
        services->IsLobbyShown = [manager] {
            const auto locked = manager.lock();
            return locked && locked->CurrentGameMode() == Tillora::GameMode::Vistara;
        };
        services->IsSeasonRoom = [manager] {
            const auto locked = manager.lock();
            return locked && locked->CurrentGameMode() == Tillora::GameMode::SeasonRoom;
        };
        services->Messenger = install.Facts().Messenger;
        // A press: offline the "no internet" popup; online "icon_clicked". The game has no leaderboard of
        // brilliance points, so the press opens nothing (the controller logs it).
        services->IsInternetReachable = [] { return Popups::PopupEnvironment::Current().IsInternetReachable(); };
        services->ShowNoInternet = [] {
            // With no popup manager the press simply shows nothing.
            if (Popups::PopupManager* popups = GamePopupManager()) {
                popups->ShowNoInternetPopup(nullptr);
            }
        };
        services->GameModeId = [] {
            AM* root = AM::AliveInstance();
            // A missing root and a root without a mode id both give an empty string.
            return root ? root->GameModeId().value_or(std::string()) : std::string();
        };
        services->SendIconClicked = [](const std::shared_ptr<const Funnel>& funnel) {
            AM* root = AM::AliveInstance();
            const auto analytics = root ? root->GetService<Analytics::IAnalyticsProvider>() : nullptr;
            if (!analytics) {
                return;
            }
            Analytics::AnalyticsEventBuilder event(*analytics, "icon_clicked");
            Tillora::AnalyticsExtensions::AddFunnel(event, funnel.get());
            // The root cannot be null here: without it there would be no analytics provider, and
            // the function would have returned above.
            Tillora::AnalyticsExtensions::AddGameFunnel(event, root);
            event.Send();
        };
        services->Logger = install.Logger(Tillora::BrilliancePointsFeature::FeatureTag);
        // The counter's own animator: "react" on a press.
        host->AddComponent<Engine::AnimatorComponent>()->GetAnimator().AddState(
            {.name = Tillora::BrillianceLobbyProgressView::ReactState, .frameRate = 60, .length = 20.0f / 60});
        auto* controller = host->AddComponent<Tillora::BrillianceLobbyProgressController>(std::move(services));
        // The view is set before the host is activated, so the controller has it by the time the
        // counter goes live.
        controller->_view.Reset(view);
        host->SetActive(true);
    }

    // The level features, the lobby services and the award placement hold the counter too, so it
    // may live on after this. Clearing the source stops it from asking for a campaign's balance
    // once the game is taken down.
    void Release(GameInstall&) override { parts_->Counter->SetBalanceSource(nullptr); }

private:
    // Made with the installer and owned by it alone: the callbacks handed out hold it weakly, so
    // they go quiet when the installer is destroyed.
    std::shared_ptr<BrillianceParts> parts_ = std::make_shared<BrillianceParts>();
};

} // namespace

std::unique_ptr<GameInstaller> MakeBrillianceInstaller() {
    return std::make_unique<BrillianceInstaller>();
}

} // namespace Corvella::App
