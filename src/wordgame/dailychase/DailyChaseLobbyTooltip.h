#pragma once

// The daily chase's once-a-day tooltip at the lobby ("daily_chase_lobby_tooltip_popup", 207): "Try the Daily
// Chase! ..." over the lobby button, which it lifts above its dimmer. Outside the farm it closes at once and
// records nothing; on the farm its showing is recorded (the tooltip's day). "Play" starts the chase level while
// the campaign is open; "close" puts the button back, plays the animator's "out" (when it has one) and hides.
//
// Layout component "DailyChaseLobbyTooltip" (besides the shared popup members): paths _close, _dcButton, _mover,
// _tooltipText; "clips", the animator's states ({name, frames, frameRate}; "out" is played).

#include "wordgame/dailychase/DailyChaseLobbyServices.h"

#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "ui/popups/framework/GenericPopup.h"

#include <memory>

namespace Corvella::Tillora::Presentation {

class DailyChaseLobbyTooltip : public Popups::DummyPopup {
public:
    static constexpr const char* NameColor = "#fa4de6";

    DailyChaseLobbyTooltip() = default;
    DailyChaseLobbyTooltip(const DailyChaseLobbyTooltip& other);

    Engine::ObjectPtr<Engine::UI::Button> _close;
    Engine::ObjectPtr<Engine::UI::Button> _dcButton;
    Engine::ObjectPtr<Engine::Transform> _mover;
    Engine::ObjectPtr<Engine::UI::TextLabel> _tooltipText;
    Engine::ObjectPtr<Engine::AnimatorComponent> _mainAnimator;

    void SetServices(std::shared_ptr<const DailyChaseLobbyServices> services);

    void OnPlay();
    void OnClose();

protected:
    void Awake() override;
    void OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::shared_ptr<const DailyChaseLobbyServices> services_ = std::make_shared<const DailyChaseLobbyServices>();
};

} // namespace Corvella::Tillora::Presentation
