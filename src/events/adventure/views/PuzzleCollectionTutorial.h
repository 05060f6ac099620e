#pragma once

// The collection view's tutorial overlay (layout component "PuzzleCollectionTutorial" on the view's "_tutorial";
// its "Continue" button closes it). Enabled, it plays "in" (fading in through its CanvasGroup, one added when it
// has none) and its continue button calls SetClosed; SetClosed plays "out" (fading out; a second press while it
// fades is ignored) and deactivates the overlay once the fade is over. Disabled or destroyed, its continue button
// loses its listener. Without the engine's tween layer both states show their end at once.

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UILayoutLoader.h"

#include <string>

namespace Corvella::Tillora::Presentation {

class PuzzleCollectionTutorial : public Engine::Behaviour {
public:
    static constexpr const char* InState = "in";
    static constexpr const char* OutState = "out";
    static constexpr float InDuration = 0.3f;
    static constexpr float OutDuration = 1.0f;

    // Shows the overlay (a fade-out under way gives way to "in" from where it is).
    void ShowTutorial();
    void SetClosed();
    // The state it played last ("" before any).
    const std::string& State() const noexcept { return state_; }

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void PlayIn();
    void Unwire();

    std::string state_;
    Engine::Tween fade_;
    EventSubscription continue_;
};

} // namespace Corvella::Tillora::Presentation
