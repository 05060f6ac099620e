/*
 * Refreshes two lobby buttons from polled state and turns their presses into placement calls. Each
 * controller keeps the context given to Bind and fetches the view services anew at each refresh or
 * press, so services that appear later are picked up. Whether a button shows is decided by
 * PuzzleAdventureLobbyButton and PuzzleAdventureCollectionButton, and the controllers apply the
 * answer to the scene. Bind, OnEnable and the timed Update all lead to the same UpdateState, which
 * must therefore bear being run repeatedly and before Bind.
 */
#include "events/adventure/views/PuzzleAdventureButtons.h"

#include "ui/widgets/UISafeTool.h"

#include "events/adventure/PuzzleAdventureEntries.h"
#include "events/adventure/views/PuzzleAdventureViewServices.h"

#include "features/framework/product/FlowMessages.h"
#include "framework/app/MessengerExtensions.h"
#include "placements/PlacementArgs.h"

#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

#include <utility>

namespace Corvella::Tillora::Presentation {

namespace {

// A question that was not supplied counts as "no", so a context may be left partly empty, as it is
// before Bind.
bool Asks(const std::function<bool()>& question) {
    return question && question();
}

// A missing object or one without a Button gives an empty subscription, so callers can store the
// result untested.
EventSubscription Wire(Engine::GameObject* object, std::function<void()> pressed) {
    auto* button = object != nullptr ? object->GetComponent<Engine::UI::Button>() : nullptr;
    return button != nullptr ? button->OnClick().Subscribe(std::move(pressed)) : EventSubscription();
}

} // namespace

// --- the adventure button

void PuzzleAdventureButtonController::Bind(PuzzleAdventureLobbyContext context) {
    context_ = std::move(context);
    // The handler holds an ObjectPtr, not `this`, so a click that arrives after the controller is
    // destroyed does nothing.
    Engine::ObjectPtr<PuzzleAdventureButtonController> self(this);
    click_ = Wire(button.Get(), [self] {
        if (self) {
            self->Press();
        }
    });
    UpdateState();
}

void PuzzleAdventureButtonController::UpdateState() {
    const PuzzleAdventureViewServices& services = PuzzleAdventureViewServices::Current();
    PuzzleAdventureLobbyButton::Context context;
    context.InSeasonRoom = Asks(context_.InSeasonRoom);
    context.PopupShown = Asks(context_.PopupShown);
    context.StoryRunning = Asks(context_.StoryRunning);
    // Without a service to ask, the tutorial counts as watched, so it is not started when nobody
    // can tell whether it has already run.
    context.LobbyTutorialWatched = !services.IsTutorialWatched || services.IsTutorialWatched(LobbyTutorial);
    const PuzzleAdventureButtonState state =
        PuzzleAdventureLobbyButton::Update(services.Feature.get(), context_.Farm.get(), context);
    Engine::GameObject* view = button.Get();
    if (state.ButtonShown) {
        Widgets::UISafeTool::SetSceneItemActive(view, true);
        // The flag is set only when this controller itself switched the tasks button off. A tasks
        // button that was already inactive is not remembered, and so is not switched on later.
        if (tasksButton && tasksButton->ActiveSelf()) {
            tasksButton->SetActive(false);
            hidTasks_ = true;
        }
    } else {
        Widgets::UISafeTool::SetSceneItemActive(view, false);
        // Runs once per hiding, as the flag is cleared here. Later refreshes with the adventure
        // button hidden leave the tasks button to its other owners.
        if (hidTasks_) {
            hidTasks_ = false;
            Widgets::UISafeTool::SetSceneItemActive(tasksButton.Get(), state.TasksButtonShown);
        }
    }
    // The label and the slider are looked up by child name and each may be absent; the other is
    // still updated.
    if (view != nullptr && state.Progress) {
        if (Engine::GameObject* text = view->FindChild("Progress")) {
            if (auto* label = text->GetComponent<Engine::UI::TextLabel>()) {
                label->SetText(std::to_string(state.Progress->Value()) + "/" +
                               std::to_string(state.Progress->MaxValue()));
            }
        }
        if (Engine::GameObject* fill = view->FindChild("Fill")) {
            if (auto* slider = fill->GetComponent<Engine::UI::Slider>()) {
                // The range is set before the value, so that the value is placed on the scale of
                // the present campaign. With 3 of 9 pieces revealed the slider runs from 0 to 9
                // and stands at 3.
                slider->SetRange(0, static_cast<float>(state.Progress->MaxValue()));
                slider->SetValueWithoutNotify(static_cast<float>(state.Progress->Value()));
            }
        }
    }
    if (state.StartTutorial && services.Feature) {
        // The tutorial is recorded before its placement is invoked, so the record already stands
        // if opening the placement leads to another refresh.
        if (services.RecordTutorial) {
            services.RecordTutorial(LobbyTutorial);
        }
        if (services.InvokePlacement) {
            services.InvokePlacement("PuzzleAdventureTutorial",
                                     std::make_shared<PlacementArgs>(services.Feature->SendIconClicked(false)));
        }
    }
}

void PuzzleAdventureButtonController::Press() {
    const PuzzleAdventureViewServices& services = PuzzleAdventureViewServices::Current();
    // The conditions are tested again because the button's look may be up to one UpdateInterval
    // old: a campaign can end between the last refresh and the press.
    if (!services.Feature || !services.Feature->IsInitializedAndEnabled() || !services.Feature->CurrentCampaign() ||
        !services.InvokePlacement) {
        return;
    }
    services.InvokePlacement("PuzzleAdventure",
                             std::make_shared<PlacementArgs>(services.Feature->SendIconClicked(false)));
}

void PuzzleAdventureButtonController::Update() {
    sinceUpdate_ += Engine::Time::UnscaledDeltaTime();
    if (sinceUpdate_ >= UpdateInterval) {
        // The time is reset to zero, not reduced by the interval, so a frame of 3.5 seconds causes
        // one refresh and not three.
        sinceUpdate_ = 0;
        UpdateState();
    }
}

// --- the collection button

void PuzzleAdventureCollectionButtonController::Bind(PuzzleAdventureLobbyContext context) {
    // Must come before the context is replaced: while listening_ is still set, Listen returns at
    // once and the new messenger would never be registered with.
    StopListening();
    context_ = std::move(context);
    Engine::ObjectPtr<PuzzleAdventureCollectionButtonController> self(this);
    click_ = Wire(button.Get(), [self] {
        if (self) {
            self->Press();
        }
    });
    // A disabled controller does not register here; OnEnable does it when the controller is
    // switched on.
    if (IsActiveAndEnabled()) {
        Listen();
    }
    UpdateState();
}

void PuzzleAdventureCollectionButtonController::OnEnable() {
    Listen();
    UpdateState();
}

void PuzzleAdventureCollectionButtonController::OnDestroy() {
    StopListening();
    click_.Dispose();
}

void PuzzleAdventureCollectionButtonController::Listen() {
    // OnEnable and Bind can both get here, and the test of listening_ keeps the handler from being
    // registered twice.
    if (listening_ || !context_.Messenger) {
        return;
    }
    // The messenger registered with is kept apart from the context, so that StopListening
    // unregisters from that same one.
    listening_ = context_.Messenger;
    MessengerExtensions::Register<LanguageChangedMessage>(
        *listening_, *this,
        [](PuzzleAdventureCollectionButtonController& self, LanguageChangedMessage&) { self.ShowLabel(); });
}

void PuzzleAdventureCollectionButtonController::StopListening() {
    // Taking the pointer out and clearing it together makes a second call harmless, as when
    // OnDestroy follows OnDisable.
    if (const auto messenger = std::exchange(listening_, nullptr)) {
        MessengerExtensions::Unregister<LanguageChangedMessage>(*messenger, *this);
    }
}

void PuzzleAdventureCollectionButtonController::UpdateState() {
    const PuzzleAdventureViewServices& services = PuzzleAdventureViewServices::Current();
    // Here a missing service counts as not watched and the button stays hidden, the opposite of
    // the lobby tutorial's default.
    const bool watched = services.IsTutorialWatched && services.IsTutorialWatched(MainTutorial);
    const bool shown = PuzzleAdventureCollectionButton::IsShown(services.Collection.get(), watched) &&
                       services.Collection->IsInitializedAndEnabled();
    Engine::GameObject* view = button.Get();
    Widgets::UISafeTool::SetSceneItemActive(view, shown);
    ShowLabel();
}

void PuzzleAdventureCollectionButtonController::ShowLabel() {
    Engine::GameObject* view = button.Get();
    if (view == nullptr) {
        return;
    }
    // One label value is compared with all three children, so at most one of them is active.
    // Without a Language function the choice is made for an empty string.
    const auto label =
        PuzzleAdventureCollectionButton::LabelFor(context_.Language ? context_.Language() : std::string());
    Widgets::UISafeTool::SetSceneItemActive(view->FindChild("Default"),
                                            label == PuzzleAdventureCollectionButton::Label::Default);
    Widgets::UISafeTool::SetSceneItemActive(view->FindChild("Hebrew"),
                                            label == PuzzleAdventureCollectionButton::Label::Hebrew);
    Widgets::UISafeTool::SetSceneItemActive(view->FindChild("Arabic"),
                                            label == PuzzleAdventureCollectionButton::Label::Arabic);
}

void PuzzleAdventureCollectionButtonController::Press() {
    const PuzzleAdventureViewServices& services = PuzzleAdventureViewServices::Current();
    // The press needs at least one current campaign, even if the button is still on screen from
    // the last refresh.
    if (!services.Collection || !services.Collection->IsInitializedAndEnabled() ||
        services.Collection->CurrentCampaigns().empty() || !services.InvokePlacement) {
        return;
    }
    services.InvokePlacement("PuzzleAdventureCollection",
                             std::make_shared<PlacementArgs>(services.Collection->SendIconClicked(false)));
}

void PuzzleAdventureCollectionButtonController::Update() {
    sinceUpdate_ += Engine::Time::UnscaledDeltaTime();
    if (sinceUpdate_ >= UpdateInterval) {
        sinceUpdate_ = 0;
        UpdateState();
    }
}

} // namespace Corvella::Tillora::Presentation
