#pragma once

// The level-failed popup ("level_failed"): play the level again or go back to the farm. Play again needs a
// life: with one (or outside a level) the popup closes, the farm switch controller starts the level and the
// screen manager opens "game" on its next load; without one the out-of-lives popup opens over this one. The
// close button and the device back key leave for the farm (the season room when the level was started from
// there), reporting "end_level_lobby" with the level.
//
// The popup manager, the game mode, the farm switch controller and analytics are the installed popup services
// (PopupEnvironment); the rest comes in LevelFailedPopupServices.
//
// Layout component "LevelFailedPopup" (besides the shared popup members): path _yesButton (button).

#include "wordgame/moves/MovesSeams.h"

#include "wordgame/moves/BackKeyWatch.h"

#include "framework/core/Event.h"
#include "platform/ui/Button.h"
#include "puzzle/plugins/GameMode.h"
#include "ui/popups/framework/GenericPopup.h"

#include <functional>
#include <memory>

namespace Corvella::Tillora {

// The seasonal quest's lose-progress hint (wordgame/popups/QuitPopupServices.h).
class ILooseProgressHint;

struct LevelFailedPopupServices {
    std::shared_ptr<IWordGameScreenProvider> screens;
    // Whether the player may start a level (a life left); empty: may.
    std::function<bool()> canUserPlayLevel;
    // The game manager's switch to another game mode; empty: no switch.
    std::function<void(GameMode)> gameModeTransition;
    // The seasonal quest's hint of what is lost; may be none.
    std::shared_ptr<ILooseProgressHint> looseProgressHint;
};

class LevelFailedPopup : public Popups::DummyPopup {
public:
    static constexpr const char* EndLevelEvent = "end_level_lobby";
    static constexpr const char* OutOfLivesTriggerPlace = "LevelFailed::PlayOn";

    LevelFailedPopup() = default;
    LevelFailedPopup(const LevelFailedPopup& other);

    Engine::ObjectPtr<Engine::UI::Button> _yesButton;

    void SetServices(LevelFailedPopupServices services) { services_ = std::move(services); }

    // The yes button.
    void PlayOn();
    // The back key: leaves for the farm, reporting the level only in the word mode.
    void CloseAndFail();
    // The close button: leaves for the farm when a level runs, then hides as cancelled.
    void OnHideButton() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;

private:
    void SendEndLevelEvent() const;
    void LeaveLevel() const;

    LevelFailedPopupServices services_;
    BackKeyWatch backKey_;
};

} // namespace Corvella::Tillora
