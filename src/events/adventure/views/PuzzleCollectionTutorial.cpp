/*
 * Fades a tutorial overlay in and out and keeps the last state played, which decides whether a
 * show or close request has an effect. ShowTutorial activates the object, which leads through
 * OnEnable to PlayIn; SetClosed fades out and then deactivates it. Both directions share one tween
 * handle, and the running fade is killed before another starts.
 */
#include "events/adventure/views/PuzzleCollectionTutorial.h"

#include "events/adventure/views/CollectionTweens.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace Corvella::Tillora::Presentation {

namespace {

Engine::UI::CanvasGroup* TutorialGroup(Engine::GameObject& overlay) {
    auto* group = overlay.GetComponent<Engine::UI::CanvasGroup>();
    return group != nullptr ? group : overlay.AddComponent<Engine::UI::CanvasGroup>();
}

} // namespace

void PuzzleCollectionTutorial::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    loader.RegisterComponent("PuzzleCollectionTutorial", [](Engine::GameObject& go, const nlohmann::json&,
                                                            const std::function<void(std::function<void()>)>&) {
        go.AddComponent<PuzzleCollectionTutorial>();
    });
}

void PuzzleCollectionTutorial::ShowTutorial() {
    Engine::GameObject* overlay = GetGameObject();
    // Alpha is set before activation so that the overlay doesn't appear at full strength before
    // its fade begins; without tweens it goes straight to 1.
    if (!overlay->ActiveSelf()) {
        // Enabling plays "in".
        TutorialGroup(*overlay)->SetAlpha(Engine::EngineTweens::IsInstalled() ? 0.0f : 1.0f);
        overlay->SetActive(true);
        return;
    }
    // An overlay already active is replayed only while fading out; one that is in or fading in is
    // left alone.
    if (state_ == OutState) {
        PlayIn();
    }
}

void PuzzleCollectionTutorial::OnEnable() {
    // Drops an earlier subscription first, so one press calls SetClosed once.
    Unwire();
    if (Engine::GameObject* close = GetGameObject()->FindChild("Continue")) {
        if (auto* button = close->GetComponent<Engine::UI::Button>()) {
            Engine::ObjectPtr<PuzzleCollectionTutorial> self(this);
            continue_ = button->OnClick().Subscribe([self] {
                if (PuzzleCollectionTutorial* tutorial = self.Get()) {
                    tutorial->SetClosed();
                }
            });
        }
    }
    PlayIn();
}

void PuzzleCollectionTutorial::PlayIn() {
    state_ = InState;
    // A fade-out left running would reach its completion and deactivate the overlay that is being
    // shown.
    fade_.Kill();
    Engine::UI::CanvasGroup* group = TutorialGroup(*GetGameObject());
    // Undoes the block set by SetClosed, without which a reopened overlay would ignore its
    // continue button.
    group->SetInteractable(true);
    if (!Engine::EngineTweens::IsInstalled()) {
        group->SetAlpha(1);
        return;
    }
    // After an interrupted fade-out at alpha 0.4, this goes from 0.4 to 1 in 0.3 s.
    fade_ = FadeGroup(*group, 1.0f, InDuration);
}

void PuzzleCollectionTutorial::SetClosed() {
    Engine::GameObject* overlay = GetGameObject();
    if (!overlay->ActiveSelf() || state_ == OutState) {
        return;
    }
    state_ = OutState;
    fade_.Kill();
    Engine::UI::CanvasGroup* group = TutorialGroup(*overlay);
    // Fading out, it takes no press.
    group->SetInteractable(false);
    if (!Engine::EngineTweens::IsInstalled()) {
        overlay->SetActive(false);
        return;
    }
    // The fade takes a second, in which the overlay may be destroyed; the handle then tests false
    // and nothing is deactivated.
    Engine::ObjectPtr<Engine::GameObject> going(overlay);
    fade_ = FadeGroup(*group, 0.0f, OutDuration).OnComplete([going] {
        if (going) {
            going->SetActive(false);
        }
    });
}

void PuzzleCollectionTutorial::Unwire() {
    continue_.Dispose();
}

void PuzzleCollectionTutorial::OnDisable() {
    // Also reached when the finished fade-out deactivates the overlay. The state stays "out" until
    // the next enabling plays "in".
    fade_.Kill();
    Unwire();
}

void PuzzleCollectionTutorial::OnDestroy() {
    fade_.Kill();
    Unwire();
}

} // namespace Corvella::Tillora::Presentation
