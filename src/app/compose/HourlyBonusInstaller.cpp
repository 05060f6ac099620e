/*
 * Registers the hourly bonus placement and wires the lobby's bonus button to the composed feature.
 * Present finds the button in the lobby, fills a view from its named children and hands a
 * controller a set of callbacks; the feature itself is passed in directly. Those callbacks reach
 * the game through a weak pointer and look its state up at each call, so the lobby's components do
 * not keep the game alive. Collecting saves the player's data, and both the placement's actions
 * and the reward's presentation go through the game's placements.
 */
#include "app/compose/HourlyBonusInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/LobbyScreen.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "app/modes/GameManager.h"

#include "placements/PlacementCollection.h"
#include "player/state/Player2.h"
#include "player/tools/AppTools.h"
#include "rewards/popups/HourlyBonusButtonController.h"
#include "ui/effects/MoveByArcEffect.h"
#include "ui/popups/shared/NonBlockingRewardAction.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

#include "app/compose/ILobby.h"

namespace Corvella::App {

namespace {

using Tillora::Presentation::HourlyBonusButtonController;
using Tillora::Presentation::HourlyBonusButtonView;
using Tillora::Presentation::HourlyBonusWindowState;

// A window of the button: its object and its fade (a canvas group is added when the layout has none).
void BindHourlyWindow(HourlyBonusWindowState& state, Engine::GameObject& root, const char* name) {
    Engine::GameObject* window = root.FindChild(name);
    // A layout without this child leaves the state's two references unset, and the other windows
    // are still bound.
    if (window == nullptr) {
        return;
    }
    state._windowObject.Reset(window);
    Engine::UI::CanvasGroup* group = window->GetComponent<Engine::UI::CanvasGroup>();
    state._canvasGroup.Reset(group != nullptr ? group : window->AddComponent<Engine::UI::CanvasGroup>());
}

// Looks a part up by its path below the button, such as "Timer/Bar" for the slider. The result is
// null both when the object is missing and when it lacks a T, so one absent part does not stop the
// rest of the view from being filled.
template <typename T> T* HourlyPart(Engine::GameObject& root, const char* path) {
    Engine::GameObject* found = root.FindChild(path);
    return found != nullptr ? found->GetComponent<T>() : nullptr;
}

// The collected coins' effect: a coin from the button to the lobby's coin counter (none without the counter).
Effects::BaseEffect* FlyingCoin(Engine::GameObject& root, Engine::GameObject* counter) {
    if (counter == nullptr) {
        return nullptr;
    }
    Engine::GameObject* coin = Engine::GameObject::Create("FlyingCoin", &root);
    auto* rect = coin->AddComponent<Engine::UI::RectTransform>();
    rect->SetSizeDelta({44, 44});
    auto* picture = coin->AddComponent<Engine::UI::Image>();
    picture->SetColor(Engine::Color{1.0f, 0.8f, 0.15f, 1.0f});
    // The coin is drawn over the button as its child, so it must not take the clicks meant for it.
    picture->SetRaycastTarget(false);
    coin->SetActive(false);
    // The effect sits on the button rather than on the coin, which is inactive at this point; the
    // coin is just the transform it moves, from the button to the counter.
    auto* arc = root.AddComponent<Effects::MoveByArcEffect>();
    arc->duration = 0.6f;
    arc->disableOnComplete = true;
    arc->SetAnimatedTransform(coin->GetTransform());
    arc->SetStartAnchor(root.GetTransform());
    arc->SetTarget(counter->GetTransform());
    return arc;
}

class HourlyBonusInstaller final : public GameInstaller {
public:
    void AddPlacements(GameInstall&, Tillora::PlacementCollection& placements, GamePlacementRegistrations&) override {
        // Its actions (an interstitial, ...) join it where they are registered.
        (void)placements[HourlyBonusButtonController::Placement];
    }

    void Present(GameInstall& install) override {
        const auto game = install.Game();
        // A set controller_ means the button is wired already, so a repeated call adds no second
        // view or controller. The early returns below leave it null, so a call made before the
        // feature or the lobby exists can be followed by one that succeeds.
        if (!game || controller_) {
            return;
        }
        const auto& features = game->Features()->ComposedFeatures();
        std::shared_ptr<Tillora::HourlyBonusFeature> feature = features ? features->HourlyBonusManager() : nullptr;
        LobbyScreen* lobby = FoundLobbyScreen();
        Engine::GameObject* root = lobby != nullptr ? lobby->FindPart("HourlyBonusButton") : nullptr;
        if (!feature || root == nullptr) {
            return;
        }
        // The button stays inactive while its view is half filled. Its earlier state is put back
        // at the very end, so a button the layout hides stays hidden; no return lies between the
        // two steps.
        const bool wasActive = root->ActiveSelf();
        root->SetActive(false);
        auto* view = root->AddComponent<HourlyBonusButtonView>();
        view->_viewRoot.Reset(root);
        view->collectButton.Reset(root->GetComponent<Engine::UI::Button>());
        view->progressBar.Reset(HourlyPart<Engine::UI::Slider>(*root, "Timer/Bar"));
        view->timerText.Reset(HourlyPart<Engine::UI::TextLabel>(*root, "Timer/Time"));
        view->doubledBonus.Reset(root->FindChild("Badge"));
        view->counter.Reset(HourlyPart<Engine::UI::TextLabel>(*root, "Badge/Count"));
        BindHourlyWindow(view->timerState, *root, "Timer");
        BindHourlyWindow(view->collectState, *root, "Collect");
        BindHourlyWindow(view->collectedState, *root, "Collected");
        view->_coinAnimation.Reset(FlyingCoin(*root, lobby->FindPart("Top/CoinsPanel/CoinsValue")));
        view->Messenger = install.Facts().Messenger;
        // Locked anew inside each callback that needs the game. Capturing the shared pointer
        // instead would let the lobby's components prolong the game's life.
        const std::weak_ptr<PlayGame> weak = game;
        view->TimerText = [](std::chrono::seconds left) {
            return Tillora::AppTools::GetLocalizedTimerString(left, nullptr);
        };
        const std::shared_ptr<Logging::ILogger> logger = install.Logger("HourlyBonus");
        view->Warn = [logger](const std::string& text) {
            if (logger) {
                logger->LogWarning(text);
            }
        };

        Tillora::Presentation::HourlyBonusButtonServices services;
        services.Feature = feature;
        // False once the game is gone or while it has no manager.
        services.IsFarmMode = [weak] {
            const auto held = weak.lock();
            return held && held->ManagerSide()->Manager() &&
                   held->ManagerSide()->Manager()->CurrentGameMode() == GameMode::Vistara;
        };
        // Captures nothing: this root is the living AM instance, not the button's object outside.
        // Without an instance or a mode id the result is an empty string.
        services.GameModeId = [] {
            AM* root = AM::AliveInstance();
            return root ? root->GameModeId().value_or(std::string()) : std::string();
        };
        // Reads the inventory at each call, so a change in the amount held shows at the next one;
        // 0 without a game or a record.
        services.DoubleBonusHeld = [weak]() -> std::int64_t {
            const auto held = weak.lock();
            return held && held->Data()->Record()
                       ? held->Data()->Record()->Inventory().GetAmount(Tillora::SkuId::DoubleHourlyBonus)
                       : 0;
        };
        // The reward and the next period are in the player's stores already: written to the file at once.
        services.Collected = [weak](const Tillora::SkuBundle&) {
            if (const auto held = weak.lock()) {
                held->Data()->SaveNow();
            }
        };
        services.InvokePlacement = [weak](const std::string& placement, std::shared_ptr<const Funnel> funnel,
                                          std::function<void()> done) {
            const auto held = weak.lock();
            // The queue is null when the game has gone or has no placements. The callback ignores
            // its bool, so done follows whatever result the placement reports.
            const auto queue =
                held && held->Data()->Placements()
                    ? held->Data()->Placements()->Invoke(placement, std::make_shared<Tillora::PlacementArgs>(funnel),
                                                         [done](bool) { done(); })
                    : nullptr;
            if (!queue) {
                // With no queue nothing else would call done, so the caller continues at once. For
                // example, after the game has ended the lock fails, queue is null and done runs
                // before this callback returns.
                done();
            }
        };
        // The reward popup's stand-in shows what was collected until the flying rewards come.
        services.Presented = [weak](const Tillora::SkuBundle& reward, std::shared_ptr<const Funnel> funnel) {
            const auto held = weak.lock();
            // Skipping here loses just the display, since the reward is in the player's stores by
            // then.
            if (!held || !held->Data()->Placements()) {
                return;
            }
            auto& placements = *held->Data()->Placements();
            placements.Invoke(std::make_shared<Tillora::NonBlockingRewardAction>(
                reward, placements[HourlyBonusButtonController::Placement], std::move(funnel), false));
        };
        // The controller lives on the lobby's object, so switching the button on or off does not
        // deactivate it along with the view.
        auto* controller = lobby->GetGameObject()->AddComponent<HourlyBonusButtonController>();
        controller->SetServices(std::move(services));
        controller->SetView(view);
        controller_.Reset(controller);
        root->SetActive(wasActive);
    }

    // Clears the reference that makes Present return early, so a later Present can wire a button
    // again.
    void Release(GameInstall&) override { controller_.Reset(nullptr); }

private:
    // Set near the end of Present, once the services and the view are in place; it doubles as the
    // mark that the button is wired.
    Engine::ObjectPtr<HourlyBonusButtonController> controller_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeHourlyBonusInstaller() {
    return std::make_unique<HourlyBonusInstaller>();
}

} // namespace Corvella::App
