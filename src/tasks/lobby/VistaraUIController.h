#pragma once

// The farm screen's own interface pieces: the opening screen over the farm (faded in and out by story
// scripts, hidden once the farm's opening has played), the animated shovel counter, the stars text and the
// count badge of the tasks button. It is the farm controller's UI controller and the level screen's shovel
// counter. Main thread only.

#include "tasks/lobby/IVistaraUIController.h"
#include "tasks/lobby/LobbyServices.h"

#include "wordgame/screen/IVistaraUIController.h"

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TextLabel.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Corvella::Effects {
class UITextCounterEffect;
}

namespace Corvella::Tillora {

namespace Presentation {
class IndicatorText;
}

class VistaraUIController : public Engine::Behaviour,
                            public IVistaraUIController,
                            public Presentation::IVistaraUIController {
public:
    // Scene references (each optional).
    Engine::ObjectPtr<Engine::UI::CanvasGroup> openingImageCanvas;
    Engine::ObjectPtr<Engine::UI::TextLabel> openingImageText;
    Engine::ObjectPtr<Presentation::IndicatorText> tasksButtonIndicator;
    Engine::ObjectPtr<Engine::UI::TextLabel> starsText;
    Engine::ObjectPtr<Effects::UITextCounterEffect> shovelTextAnimated;

    void SetServices(LobbyServices services) { services_ = std::move(services); }

    bool IsInited() const noexcept { return isInited_; }
    // Once: shows the opening screen, remembers the shovel balance and from then on follows the player's shovels:
    // a change while the lobby shows (a reward, a purchase, a spend) counts the counter to the new balance; one
    // while it is hidden is counted when the game shows the lobby again (UpdateShovelText).
    void Init();
    void Reinit();

    // The tasks badge's count: affordable open tasks (up to 4), new characters, gifts and new tile styles.
    // Throws what its sources throw; UpdateTasksButtonIndicator logs it instead.
    std::int32_t TasksButtonCount() const;

    void UpdateTasksButtonIndicator() override;
    // The shovel balance on `starsText` at once (a task bought, the farm shown). When that label is the shovel
    // counter's, the counter stops and shows it, and the next count starts from it.
    void UpdateStarsText() override;
    void DisableOpeningScreen() override;
    void FadeIn(float seconds, std::function<void()> done) override;
    void FadeOut(float seconds) override;
    void SetFadeText(const std::string& text) override;

    void SetShovelsText(std::int64_t value) override;
    // Shows the shovel balance: counted from the last balance shown, or at once. A count already under way to
    // the balance goes on.
    void UpdateShovelText(bool animate) override;

    std::int64_t OldShovel() const noexcept { return oldShovel_; }

protected:
    void OnDestroy() override;

private:
    std::int64_t ShovelBalance() const;
    void ShowOpeningScreen();
    void FollowShovels();

    LobbyServices services_;
    std::int64_t oldShovel_ = 0;
    bool isInited_ = false;
    Engine::Tween fade_;
    EventSubscription shovelsChanged_;
};

} // namespace Corvella::Tillora
