/*
 * Connects the piggy bank feature with the popups, placement rows and lobby of the game. An
 * installer object adds its placement functions and its popups to what it is handed, and its
 * presenting step then supplies the screens' services, the end-of-level button and, in debug, a
 * balance line. Nearly everything reaches the feature through a weak pointer to the game and looks
 * it up at the moment of use, so a game that has gone or has no composed features simply yields
 * null. The configuration switch is likewise read at each use. Releasing clears the process-wide
 * hooks and the handles, after which presenting can build them again.
 */
#include "app/compose/PiggyBankInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/compose/ILobby.h"
#include "app/compose/ILobbyTasks.h"
#include "app/compose/IPiggyButtons.h"

#include "app/CodeBuiltUi.h"
#include "app/GamePlacements.h"
#include "app/LobbyScreen.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "app/root/AM.h"

#include "account/InAppMessageAction.h"
#include "rewards/PiggyBreakPopupAction.h"
#include "rewards/popups/PiggyBreakAwardPopup.h"
#include "store/actions/PiggyBank2Action.h"
#include "store/actions/PiggyBank2PopupAction.h"
#include "store/popups/PiggyBank2Popup.h"
#include "store/popups/PiggyBankButtonController.h"
#include "store/popups/PiggyBankScreenServices.h"

#include "backend/settings/KeyValueStorageExtensions.h"
#include "framework/app/IConfiguration.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/TextLabel.h"

#include "framework/core/Event.h"

namespace Corvella::App {

namespace {

// resources/layouts/lobby.json's piggy button, hidden until its controller shows it.
constexpr const char* PiggyButtonPath = "PiggyBankButton";
// The game configuration's switch of the piggy's screens (its button, its popup at the start and the lobby, the
// lobby's count after a level); off unless it says "true" (the shipped gc.json says "true").
constexpr const char* ScreensKey = "piggy_bank_screens";

// Null when the game is gone, when its features are not composed yet, or when the composition has
// no piggy; callers test the one result for all three. The reference in the middle binds to the
// conditional's temporary and keeps it alive to the end of the function.
std::shared_ptr<Tillora::TilloraPiggyBankFeature> ComposedPiggy(const std::weak_ptr<PlayGame>& weak) {
    const auto game = weak.lock();
    const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
    return features ? features->PiggyBankFeature() : nullptr;
}

// Asks the living root each time, so without a root or a configuration the screens count as off,
// the same as with the key missing.
bool ScreensOn() {
    AM* root = AM::AliveInstance();
    const auto config = root ? root->GetService<IConfiguration>() : nullptr;
    return config && KeyValueStorageExtensions::GetBool(*config, ScreensKey, false);
}

// "Piggy <coins>/<capacity>"; empty without a current piggy.
std::string PiggyLine(Tillora::PiggyBankFeature& feature) {
    // The feature is asked for a piggy only once it is initialized and enabled. The numbers are
    // written without grouping: 1200 coins of 2000 give "Piggy 1200/2000".
    std::shared_ptr<Tillora::PiggyBank> piggy;
    if (!feature.IsInitializedAndEnabled() || !feature.TryGetPiggy(piggy)) {
        return std::string();
    }
    return "Piggy " + std::to_string(piggy->Coins()) + "/" + std::to_string(piggy->Capacity());
}

// The end-of-level button: its controller on an object of its own beside the button (the button hides and shows
// with the piggy; the controller keeps its state meanwhile).
class PiggyEndLevelButtons final : public IPiggyButtons {
public:
    // Holds the game weakly, since this object is registered as a service and must not keep the
    // game alive by itself.
    explicit PiggyEndLevelButtons(std::weak_ptr<PlayGame> game) : game_(std::move(game)) {}

    // Null means that the level-completed popup gets no piggy button. The piggy fetched here only
    // proves that there is one; the controller is not handed it. A parent is required because the
    // controller's object is made as the button's sibling.
    std::shared_ptr<Tillora::IPiggyBankButton> EndLevelButton(Engine::GameObject& button) override {
        const auto feature = ScreensOn() ? ComposedPiggy(game_) : nullptr;
        std::shared_ptr<Tillora::PiggyBank> piggy;
        if (!feature || !feature->IsInitializedAndEnabled() || !feature->LevelCompletedButtonEnabled() ||
            !feature->TryGetPiggy(piggy) || button.Parent() == nullptr) {
            return nullptr;
        }
        // The name is the key that makes repeated calls harmless: the first call creates the
        // holder, its controller and the view, a second one under the same parent finds the holder
        // and returns the handle of the same controller. Renaming the holder elsewhere would bring
        // a second controller.
        Engine::GameObject* holder = button.Parent()->FindChild(ControllerName);
        if (holder == nullptr) {
            holder = Engine::GameObject::Create(ControllerName, button.Parent());
            auto* controller = holder->AddComponent<Tillora::PiggyBankButtonController>(
                Tillora::PiggyBankButtonController::LevelCompleted{});
            controller->AttachView(Tillora::PiggyBankButtonView::FitOnButton(button));
        }
        auto* controller = holder->GetComponent<Tillora::PiggyBankButtonController>();
        return controller != nullptr ? controller->Handle() : nullptr;
    }

private:
    // Used both to find and to create the holder, so the two must stay the same.
    static constexpr const char* ControllerName = "PiggyBankButtonController";
    std::weak_ptr<PlayGame> game_;
};

// State kept between the steps is the button's controller, the debug label with its two
// subscriptions, and whether the environment was installed. Each guards against doing its part
// twice or undoing what was not done.
class PiggyBankInstaller final : public GameInstaller {
public:
    void AddPlacements(GameInstall& install, Tillora::PlacementCollection&,
                       GamePlacementRegistrations& registrations) override {
        // The break popup's own listeners are the popup flow's row "PiggyBreakPopupAction".
        Tillora::PiggyBreakPopupAction::SetRewardFollowUp(Tillora::Presentation::PiggyBreakRewardCollect);
        // The placement functions below capture this weak pointer and look up switch and feature
        // when they run, not while they are being added, so the features need not exist yet at
        // this point.
        std::weak_ptr<PlayGame> weak = install.Game();
        registrations.Add("PiggyBank2Action", [weak](Tillora::PlacementCollection& collection) {
            const auto feature = ScreensOn() ? ComposedPiggy(weak) : nullptr;
            if (!feature) {
                // With the screens off or no feature, the row is still registered, through the
                // overload that takes no feature.
                Tillora::PiggyBank2Action::RegisterPlacements(collection);
                return;
            }
            Tillora::PiggyBank2Action::RegisterPlacements(collection, feature);
        });
        registrations.Add("PiggyBank2PopupAction", [weak](Tillora::PlacementCollection& collection) {
            const auto feature = ScreensOn() ? ComposedPiggy(weak) : nullptr;
            if (!feature) {
                Tillora::PiggyBank2PopupAction::RegisterPlacements(collection);
                return;
            }
            // What every popup opening by itself over the farm waits out.
            Tillora::PiggyBank2PopupAction::RegisterPlacements(collection, feature,
                                                               [weak] { return LobbyWaitsOut(weak); });
        });
    }

    void ListPopups(GameInstall&, ListedPopups& popups) override {
        // The previous listing is moved into the new function before the assignment replaces it,
        // so the calls chain: the earlier popups are listed first, then these two. The inner
        // function may be empty, hence the test.
        popups = [inner = std::move(popups)](Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed) {
            if (inner) {
                inner(loader, listed);
            }
            Tillora::Presentation::PiggyBreakAwardPopup::RegisterLayout(loader);
            listed.push_back(
                {Popups::PopupID::piggy_bank_break_popup, Tillora::Presentation::PiggyBreakAwardPopup::LayoutKey});
            Tillora::PiggyBank2Popup::RegisterLayout(loader);
            listed.push_back({Popups::PopupID::piggy_bank2_popup, Tillora::PiggyBank2Popup::LayoutKey});
        };
    }

    // Safe to repeat: the button and the label are skipped while their handles still point at
    // something.
    void Present(GameInstall& install) override {
        const auto game = install.Game();
        if (!game) {
            return;
        }
        InstallScreens(*game);
        // Registered whatever the switch says; the object itself answers null while the screens
        // are off.
        install.Register<IPiggyButtons>(std::make_shared<PiggyEndLevelButtons>(game));
        if (!install.Facts().Debug || label_.Get() != nullptr) {
            return;
        }
        // From here on only the debug line is concerned, so leaving early for want of a feature,
        // lobby or console costs nothing else.
        const auto& features = game->Features()->ComposedFeatures();
        std::shared_ptr<Tillora::TilloraPiggyBankFeature> feature = features ? features->PiggyBankFeature() : nullptr;
        LobbyScreen* lobby = FoundLobbyScreen();
        Engine::GameObject* console = lobby != nullptr ? lobby->FindPart("DebugConsole") : nullptr;
        if (!feature || console == nullptr) {
            return;
        }
        // Above the console's toggle, outside its panel: read whether the panel is open or not.
        label_.Reset(CodeBuiltUi::Label("PiggyLine", console, std::string(), 26, {0, 240}, {250, 50}));
        // The handler is kept by the feature's own events, so a strong pointer to the feature in
        // it would form a cycle. The label is captured as an object pointer and tested at each
        // call, since it can be gone before the feature.
        const std::weak_ptr<Tillora::TilloraPiggyBankFeature> weak = feature;
        const Engine::ObjectPtr<Engine::UI::TextLabel> label = label_;
        const auto refresh = [weak, label] {
            const auto held = weak.lock();
            if (Engine::UI::TextLabel* text = label.Get(); text != nullptr && held) {
                text->SetText(PiggyLine(*held));
            }
        };
        // Subscribing reports nothing by itself about the present balance, so the direct call
        // after both subscriptions fills the label, which was created empty.
        changed_ = feature->Changed().Subscribe(refresh);
        initialized_ = feature->Initialized().Subscribe(refresh);
        refresh();
    }

    // Takes back the static follow-up set with the placements and cancels a popup still waiting
    // for a quiet lobby, then drops the subscriptions along with the label they write to.
    void Release(GameInstall&) override {
        Tillora::PiggyBreakPopupAction::SetRewardFollowUp(nullptr);
        Tillora::PiggyBank2PopupAction::CancelQuietWait();
        // The environment is cleared only if this installer filled it.
        if (installed_) {
            Tillora::PiggyBankEnvironment::Install(nullptr);
            installed_ = false;
        }
        controller_.Reset(nullptr);
        changed_.Dispose();
        initialized_.Dispose();
        label_.Reset(nullptr);
    }

private:
    // What the piggy's popup and button take of the game, and, with the screens on, the lobby's button: its view on
    // the lobby's hidden button, its controller on the lobby (always active) so that it can show the button.
    void InstallScreens(PlayGame& game) {
        std::weak_ptr<PlayGame> weak = game.weak_from_this();
        auto services = std::make_shared<Tillora::PiggyBankScreenServices>();
        // The feature and the store are passed as functions, so the screens see the composition as
        // it is when they ask.
        services->feature = [weak] { return ComposedPiggy(weak); };
        services->store = [weak]() -> std::shared_ptr<Tillora::StoreFeature> {
            const auto held = weak.lock();
            const auto& features = held ? held->Features()->ComposedFeatures() : nullptr;
            return features ? features->StoreManager() : nullptr;
        };
        // Unlike the functions around it, this is read once, here, so the game's data must already
        // be in place.
        services->placements = game.Data()->Placements();
        services->runInAppMessage = [weak](std::int32_t id, Tillora::FunnelPtr funnel) {
            const auto held = weak.lock();
            const auto& features = held ? held->Features()->ComposedFeatures() : nullptr;
            // Without composed features the message is not run and the answer is false.
            return features && Tillora::FeatureInAppMessageAction(features->InAppManager(), nullptr)
                                   .CreateAndRun(id, std::move(funnel), true);
        };
        Tillora::PiggyBankEnvironment::Install(std::move(services));
        installed_ = true;
        // The services are installed before this test, so they are there even with the screens
        // off; only the lobby button depends on the switch. A live controller means the button is
        // already fitted, and a second would drive the same view.
        if (!ScreensOn() || controller_.Get() != nullptr) {
            return;
        }
        const std::shared_ptr<ILobby> lobbyPart = FindLobby();
        LobbyScreen* lobby = lobbyPart ? lobbyPart->Screen() : nullptr;
        Engine::GameObject* button = lobby ? lobby->FindPart(PiggyButtonPath) : nullptr;
        if (button == nullptr) {
            // A layout without the button is logged and the rest of the presenting goes on.
            Engine::Debug::LogWarning(std::string("The lobby has no piggy button (") + PiggyButtonPath + ")");
            return;
        }
        // After every control the other parts put on the lobby, so that it numbers none of theirs.
        button->GetTransform()->SetAsLastSibling();
        Tillora::PiggyBankButtonView* view = Tillora::PiggyBankButtonView::FitOnButton(*button);
        auto* controller = lobby->GetGameObject()->AddComponent<Tillora::PiggyBankButtonController>();
        controller->AttachView(view);
        controller_.Reset(controller);
    }

    bool installed_ = false;
    // Empty until the lobby's button is fitted, and emptied on release so that the next presenting
    // fits it again.
    Engine::ObjectPtr<Tillora::PiggyBankButtonController> controller_;
    Engine::ObjectPtr<Engine::UI::TextLabel> label_;
    // Keep the label's refreshes subscribed until they are disposed of on release.
    EventSubscription changed_;
    EventSubscription initialized_;
};

} // namespace

std::unique_ptr<GameInstaller> MakePiggyBankInstaller() {
    return std::make_unique<PiggyBankInstaller>();
}

} // namespace Corvella::App
