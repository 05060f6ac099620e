#pragma once

// The drawing tools both tutorial overlays share, over the objects of their layout: the two dimmings, the
// arrow, the looping hand with its trail, the text box and its label, the input blocker, the continue button,
// the close and next buttons and the spare images and text. Every part is optional (a missing one is
// skipped). The hand moves as the owner advances it (`AdvanceHand`, with the frame time). Main thread only.
//
// Layout members (paths) read by `ReadParts`: TutorialWindowTransfrom, TutorialDescriptionText, FadeForWheelGO,
// FadeFullGO, ArrowGO, Hand, TriggerButton, ActionBlockerGO, _boosterPosY, _rightButtonsPosX, handTrail,
// textObject, _bgImage, _customImage, _customText, _fullscreenBlocker, _tutorialNextButton, _closeButton.

#include "story/tutorials/ITutorialOverlay.h"
#include "story/tutorials/TutorialArrow.h"
#include "story/tutorials/TutorialHandPath.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace Corvella::Story {

struct TutorialOverlayParts {
    Engine::ObjectPtr<Engine::UI::RectTransform> TutorialWindowTransfrom;
    Engine::ObjectPtr<Engine::UI::TextLabel> TutorialDescriptionText;
    Engine::ObjectPtr<Engine::GameObject> FadeForWheelGO;
    Engine::ObjectPtr<Engine::GameObject> FadeFullGO;
    Engine::ObjectPtr<Engine::GameObject> ArrowGO;
    Engine::ObjectPtr<Engine::GameObject> Hand;
    Engine::ObjectPtr<Engine::UI::Button> TriggerButton;
    Engine::ObjectPtr<Engine::GameObject> ActionBlockerGO;
    Engine::ObjectPtr<Engine::GameObject> _boosterPosY;
    Engine::ObjectPtr<Engine::GameObject> _rightButtonsPosX;
    Engine::ObjectPtr<Engine::GameObject> handTrail;
    Engine::ObjectPtr<Engine::GameObject> textObject;
    Engine::ObjectPtr<Engine::UI::Image> _bgImage;
    Engine::ObjectPtr<Engine::UI::Image> _customImage;
    Engine::ObjectPtr<Engine::UI::TextLabel> _customText;
    Engine::ObjectPtr<Engine::GameObject> _fullscreenBlocker;
    Engine::ObjectPtr<Engine::UI::Button> _tutorialNextButton;
    Engine::ObjectPtr<Engine::UI::Button> _closeButton;

    void Remap(const Engine::CloneMap& map);
    static void ReadParts(TutorialOverlayParts& parts, Engine::GameObject& go, const nlohmann::json& component,
                          const std::function<void(std::function<void()>)>& later);
};

class TutorialOverlayTools : public virtual ITutorialOverlay {
public:
    TutorialOverlayParts parts;
    // The main camera's projection of a world point to the viewport (0..1); by default the point over the
    // UI's screen size.
    TutorialArrow::ToViewport toViewport;

    void HideArrow() override;
    void ShowArrow(float x, float y, float z, Direction direction, float offset) override;
    void CalculateArrowPositionAutomatically(float x, float y, float z) override;
    void SetTutorialInfo(bool showCircle, bool hideAll, bool showOnlyCircle) override;
    void ShowHand(bool isOn, const std::vector<Engine::Vector3>& letterPositions) override;
    void TurnOnActionBlocker(bool isOn) override;
    void TurnOnScreenTriggerButton(bool isOn) override;
    void ShowXButton(bool show) override;
    void ShowNextButton(bool show) override;
    void SetTutorialTextInfo(const std::string& text, float tutorialBoxY, TutorialTextAnchor anchor) override;
    void ChangeTextBlockStatus(bool isOn) override;
    Engine::Vector3 BoosterPosY() const override;
    Engine::Vector3 RightButtonsPosX() const override;

    const TutorialHandPath& HandPath() const noexcept { return handPath_; }
    // Moves the hand on by `seconds`; it stops when its object was switched off.
    void AdvanceHand(float seconds);

protected:
    // Switches the spare images and text off (at each show).
    void HideSpareParts();
    void PlaceHand();
    static void SetActive(Engine::GameObject* go, bool active);
    static void SetActive(Engine::Component* component, bool active);

    TutorialHandPath handPath_;
};

} // namespace Corvella::Story
