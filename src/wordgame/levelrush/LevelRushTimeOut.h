#pragma once

// Another view of the level rush's time-is-up moment, with the time-is-up popup's data types: a "Continue" and a
// "Quit" button wired at creation to Continue and Quit, which do nothing, so the view closes only another way (the
// back key) and then with no out-data, which the level's rush element reads as giving the rush up. Showing runs only
// the popup's own step; hiding plays the animator's "out" state when it has one. No popup id is bound to it: popup
// 106 is LevelRushBuyTimePopup.
//
// Layout component "LevelRushTimeOut" (besides the shared popup members): paths _continue, _quit; "clips" the
// animator's states. Main thread only.

#include "wordgame/levelrush/LevelRushPopupData.h"

#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/ui/Button.h"
#include "ui/popups/framework/GenericPopup.h"

#include <memory>

namespace Corvella::Tillora::Presentation {

class LevelRushTimeOut : public Popups::GenericPopup<LevelRushPopupInData, LevelRushBuyTimeClosePopupData> {
public:
    static constexpr const char* OutState = "out";

    LevelRushTimeOut() = default;
    LevelRushTimeOut(const LevelRushTimeOut& other);

    Engine::ObjectPtr<Engine::UI::Button> _continue;
    Engine::ObjectPtr<Engine::UI::Button> _quit;
    Engine::ObjectPtr<Engine::AnimatorComponent> _mainAnimator;

    // The buttons' handlers: nothing happens.
    void Continue() {}
    void Quit() {}

protected:
    void Awake() override;
    void OnHiding() override;
    void OnDisable() override;
    void OnShowing(std::shared_ptr<LevelRushPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Tillora::Presentation
