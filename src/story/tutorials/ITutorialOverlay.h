#pragma once

// The drawing tools an in-game tutorial guides with, shared by the tutorial popup and the level's own
// tutorial view: a dimming layer (full screen, or open around the letter wheel), an arrow pointing at a target
// from one side, a hand looping along a path of positions, a text box, an input blocker and a full-screen
// continue button. Positions are world positions. Missing optional parts are skipped.

#include "platform/engine/Vector3.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvella::Story {

// The side an arrow points to.
enum class Direction : std::int32_t { None = 0, Up = 1, Down = 2, Right = 3, Left = 4 };

// Where the text box is anchored on its parent.
enum class TutorialTextAnchor : std::int32_t {
    None = 0,
    TopLeft = 1,
    TopCenter = 2,
    TopRight = 3,
    MiddleLeft = 4,
    MiddleCenter = 5,
    MiddleRight = 6,
    BottomLeft = 7,
    BottomCenter = 8,
    BottomRight = 9
};

class ITutorialOverlay {
public:
    virtual ~ITutorialOverlay() = default;

    virtual void HideArrow() = 0;
    // Points the arrow in `direction` from `offset` world units away on the other side of (x, y, z);
    // Direction::None picks the side from the point's place on screen, with offset 0.
    virtual void ShowArrow(float x, float y, float z, Direction direction, float offset) = 0;
    virtual void CalculateArrowPositionAutomatically(float x, float y, float z) = 0;
    // Dimming: around the wheel (`showCircle`), none (`hideAll`), else full. With `showOnlyCircle` the text
    // box, hand, input blocker and continue button go off too.
    virtual void SetTutorialInfo(bool showCircle, bool hideAll, bool showOnlyCircle) = 0;
    // Starts (or stops) the hand looping along `letterPositions`.
    virtual void ShowHand(bool isOn, const std::vector<Engine::Vector3>& letterPositions) = 0;
    virtual void TurnOnActionBlocker(bool isOn) = 0;
    virtual void TurnOnScreenTriggerButton(bool isOn) = 0;
    virtual void ShowXButton(bool show) = 0;
    virtual void ShowNextButton(bool show) = 0;
    // Shows `text` unchanged at the box height `tutorialBoxY` with `anchor` (None: middle centre).
    virtual void SetTutorialTextInfo(const std::string& text, float tutorialBoxY, TutorialTextAnchor anchor) = 0;
    virtual void ChangeTextBlockStatus(bool isOn) = 0;
    virtual void ChangeBackgroundStatus(bool isOn) { (void)isOn; }
    // Anchors of the overlay for placing arrows beside the booster bar and the right-hand buttons.
    virtual Engine::Vector3 BoosterPosY() const = 0;
    virtual Engine::Vector3 RightButtonsPosX() const = 0;
    // Takes the overlay away (not cancelled for a tutorial's own end).
    virtual void HideOverlay(bool cancelled) = 0;
};

// The level screen's own tutorial view: shown and hidden directly, with the board blocker and the text's
// appear animation. Its SetTutorialTextInfo ignores the anchor (the box follows its point when it has one).
class IWordGameLockalTutorialView : public virtual ITutorialOverlay {
public:
    virtual void ShowView() = 0;
    virtual void BlockBoard(bool block) = 0;
    virtual void PlayTextAppearAnimation() = 0;
};

} // namespace Corvella::Story
