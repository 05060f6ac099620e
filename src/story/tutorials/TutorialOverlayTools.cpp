/*
 * Drives the parts of the tutorial overlay: arrow, hand, fades, text box, blocker and buttons.
 * TutorialOverlayParts holds the references, filled from layout data by ReadParts and redirected
 * by Remap for a cloned hierarchy; TutorialOverlayTools switches and places them. Most switching
 * goes through SetActive, which tolerates absent parts, so a layout may leave some out. The hand
 * needs ShowHand to start its loop and then AdvanceHand with each frame's time.
 */
#include "story/tutorials/TutorialOverlayTools.h"

#include "ui/popups/framework/PopupLayouts.h"
#include "ui/widgets/RectTransformAligner.h"

#include "platform/engine/Debug.h"
#include "platform/ui/UISystem.h"

namespace Corvella::Story {

using Popups::PopupLayouts;

// Each reference is passed through the clone map by hand, so a part added to the struct needs a
// line here as well as in ReadParts.
void TutorialOverlayParts::Remap(const Engine::CloneMap& map) {
    TutorialWindowTransfrom.Reset(map.Remap(TutorialWindowTransfrom.Get()));
    TutorialDescriptionText.Reset(map.Remap(TutorialDescriptionText.Get()));
    FadeForWheelGO.Reset(map.Remap(FadeForWheelGO.Get()));
    FadeFullGO.Reset(map.Remap(FadeFullGO.Get()));
    ArrowGO.Reset(map.Remap(ArrowGO.Get()));
    Hand.Reset(map.Remap(Hand.Get()));
    TriggerButton.Reset(map.Remap(TriggerButton.Get()));
    ActionBlockerGO.Reset(map.Remap(ActionBlockerGO.Get()));
    _boosterPosY.Reset(map.Remap(_boosterPosY.Get()));
    _rightButtonsPosX.Reset(map.Remap(_rightButtonsPosX.Get()));
    handTrail.Reset(map.Remap(handTrail.Get()));
    textObject.Reset(map.Remap(textObject.Get()));
    _bgImage.Reset(map.Remap(_bgImage.Get()));
    _customImage.Reset(map.Remap(_customImage.Get()));
    _customText.Reset(map.Remap(_customText.Get()));
    _fullscreenBlocker.Reset(map.Remap(_fullscreenBlocker.Get()));
    _tutorialNextButton.Reset(map.Remap(_tutorialNextButton.Get()));
    _closeButton.Reset(map.Remap(_closeButton.Get()));
}

// The keys must match the layout data letter for letter, odd spellings included. Game objects go
// through the local helper, components through Reference.
void TutorialOverlayParts::ReadParts(TutorialOverlayParts& parts, Engine::GameObject& go, const nlohmann::json& c,
                                     const std::function<void(std::function<void()>)>& later) {
    const auto object = [&](const char* key, Engine::ObjectPtr<Engine::GameObject>& target) {
        // The callback keeps a reference to the field itself, so if later postpones it, parts must
        // still be alive and at the same address when it runs.
        PopupLayouts::Object(go, c, key, later, [&target](Engine::GameObject& found) { target.Reset(&found); });
    };
    PopupLayouts::Reference(go, c, "TutorialWindowTransfrom", later, parts.TutorialWindowTransfrom);
    PopupLayouts::Reference(go, c, "TutorialDescriptionText", later, parts.TutorialDescriptionText);
    object("FadeForWheelGO", parts.FadeForWheelGO);
    object("FadeFullGO", parts.FadeFullGO);
    object("ArrowGO", parts.ArrowGO);
    object("Hand", parts.Hand);
    PopupLayouts::Reference(go, c, "TriggerButton", later, parts.TriggerButton);
    object("ActionBlockerGO", parts.ActionBlockerGO);
    object("_boosterPosY", parts._boosterPosY);
    object("_rightButtonsPosX", parts._rightButtonsPosX);
    object("handTrail", parts.handTrail);
    object("textObject", parts.textObject);
    PopupLayouts::Reference(go, c, "_bgImage", later, parts._bgImage);
    PopupLayouts::Reference(go, c, "_customImage", later, parts._customImage);
    PopupLayouts::Reference(go, c, "_customText", later, parts._customText);
    object("_fullscreenBlocker", parts._fullscreenBlocker);
    PopupLayouts::Reference(go, c, "_tutorialNextButton", later, parts._tutorialNextButton);
    PopupLayouts::Reference(go, c, "_closeButton", later, parts._closeButton);
}

// Null and destroyed objects are passed over, which is why callers hand in parts unchecked.
void TutorialOverlayTools::SetActive(Engine::GameObject* go, bool active) {
    if (go != nullptr && go->IsAlive()) {
        go->SetActive(active);
    }
}

// Switches the whole object that carries the component, not just the component; siblings on that
// object go with it.
void TutorialOverlayTools::SetActive(Engine::Component* component, bool active) {
    if (component != nullptr) {
        SetActive(component->GetGameObject(), active);
    }
}

void TutorialOverlayTools::HideArrow() {
    SetActive(parts.ArrowGO.Get(), false);
}

void TutorialOverlayTools::ShowArrow(float x, float y, float z, Direction direction, float offset) {
    Engine::GameObject* arrow = parts.ArrowGO.Get();
    if (arrow == nullptr) {
        return;
    }
    SetActive(arrow, true);
    TutorialArrow::ToViewport project = toViewport;
    if (!project) {
        // The fallback treats world units as screen units: x = 540 on a screen 1080 wide gives
        // 0.5. Without a UI system the size is 1 by 1, so coordinates pass through unchanged, and
        // an axis of size zero counts as the middle.
        project = [](Engine::Vector3 world) {
            const Engine::UI::UISystem* ui = Engine::UI::UISystem::Current();
            const Engine::Vector2 size = ui ? ui->ScreenSize() : Engine::Vector2{1.0f, 1.0f};
            return Engine::Vector2{size.x > 0.0f ? world.x / size.x : 0.5f, size.y > 0.0f ? world.y / size.y : 0.5f};
        };
    }
    const TutorialArrowPlacement placed = TutorialArrow::Place({x, y, z}, direction, offset, project);
    // The position is set in world space but the rotation relative to the parent, so a rotated
    // parent would also turn the arrow.
    arrow->GetTransform()->SetPosition(placed.position);
    arrow->GetTransform()->SetLocalRotationZ(placed.rotationZ);
}

void TutorialOverlayTools::CalculateArrowPositionAutomatically(float x, float y, float z) {
    // Direction::None makes TutorialArrow::Place choose the side from the target's place on
    // screen.
    ShowArrow(x, y, z, Direction::None, 0.0f);
}

void TutorialOverlayTools::SetTutorialInfo(bool showCircle, bool hideAll, bool showOnlyCircle) {
    // hideAll wins over showCircle: with it both fades go off. showCircle alone leaves only the
    // wheel fade on, and neither flag leaves only the full fade on.
    if (hideAll || showCircle) {
        SetActive(parts.FadeForWheelGO.Get(), !hideAll);
        SetActive(parts.FadeFullGO.Get(), false);
    } else {
        SetActive(parts.FadeForWheelGO.Get(), false);
        SetActive(parts.FadeFullGO.Get(), true);
    }
    // This strips text, hand, blocker and trigger button but does not touch the fades, so the
    // circle itself still needs showCircle.
    if (showOnlyCircle) {
        SetActive(parts.textObject.Get(), false);
        SetActive(parts.TutorialDescriptionText.Get(), false);
        ShowHand(false, {});
        TurnOnActionBlocker(false);
        TurnOnScreenTriggerButton(false);
    }
}

void TutorialOverlayTools::ShowHand(bool isOn, const std::vector<Engine::Vector3>& letterPositions) {
    // The trail goes off before the hand jumps to the first position; PlaceHand turns it on once
    // the hand is there.
    SetActive(parts.handTrail.Get(), false);
    SetActive(parts.Hand.Get(), isOn);
    if (!isOn) {
        handPath_.Stop();
        return;
    }
    if (letterPositions.empty()) {
        Engine::Debug::LogError("Position for finger not setted!");
        handPath_.Stop();
        return;
    }
    handPath_.Start(letterPositions);
    PlaceHand();
}

void TutorialOverlayTools::AdvanceHand(float seconds) {
    if (!handPath_.IsRunning()) {
        return;
    }
    Engine::GameObject* hand = parts.Hand.Get();
    // A hidden parent counts too. The stop is final: showing the hand's object again does not
    // resume the loop, only another ShowHand does.
    if (hand == nullptr || !hand->ActiveInHierarchy()) {
        // The loop ends by itself once the hand is off.
        handPath_.Stop();
        return;
    }
    handPath_.Advance(seconds);
    PlaceHand();
}

void TutorialOverlayTools::PlaceHand() {
    Engine::GameObject* hand = parts.Hand.Get();
    if (hand == nullptr) {
        return;
    }
    // Moving comes before the trail switch. When a new slide begins, the hand returns to the start
    // with the trail still off, and only then does the trail come on.
    hand->GetTransform()->SetPosition(handPath_.Position());
    SetActive(parts.handTrail.Get(), handPath_.TrailOn());
    // The hand's first child image fades.
    if (hand->ChildCount() > 0) {
        // Only the image on the first child changes opacity; a hand without children, or without
        // that image, still moves.
        if (auto* image = hand->GetChild(0)->GetComponent<Engine::UI::Image>()) {
            image->SetAlpha(handPath_.Alpha());
        }
    }
}

void TutorialOverlayTools::TurnOnActionBlocker(bool isOn) {
    SetActive(parts.ActionBlockerGO.Get(), isOn);
}

void TutorialOverlayTools::TurnOnScreenTriggerButton(bool isOn) {
    SetActive(parts.TriggerButton.Get(), isOn);
}

void TutorialOverlayTools::ShowXButton(bool show) {
    SetActive(parts._closeButton.Get(), show);
}

void TutorialOverlayTools::ShowNextButton(bool show) {
    SetActive(parts._tutorialNextButton.Get(), show);
}

// Switches on both the text object and the label, undoing what SetTutorialInfo does with
// showOnlyCircle.
void TutorialOverlayTools::SetTutorialTextInfo(const std::string& text, float tutorialBoxY, TutorialTextAnchor anchor) {
    SetActive(parts.textObject.Get(), true);
    if (Engine::UI::TextLabel* label = parts.TutorialDescriptionText.Get()) {
        SetActive(label, true);
        label->SetText(text);
    }
    if (Engine::UI::RectTransform* box = parts.TutorialWindowTransfrom.Get()) {
        // Aligning zeroes the offsets: the box's size and height are set again after it.
        const Engine::Vector2 size = box->SizeDelta();
        // An anchor of None is taken as the middle centre.
        Widgets::RectTransformAligner::SetAnchor(
            *box, anchor == TutorialTextAnchor::None ? TutorialTextAnchor::MiddleCenter : anchor);
        box->SetSizeDelta(size);
        // Only the height comes from the caller; x stays as the aligner left it.
        box->SetAnchoredPosition({box->AnchoredPosition().x, tutorialBoxY});
    }
}

void TutorialOverlayTools::ChangeTextBlockStatus(bool isOn) {
    // The label's object is not addressed here, so one hidden by showOnlyCircle needs
    // SetTutorialTextInfo to come back.
    SetActive(parts.textObject.Get(), isOn);
}

Engine::Vector3 TutorialOverlayTools::BoosterPosY() const {
    const Engine::GameObject* anchor = parts._boosterPosY.Get();
    // A layout without this anchor yields the zero vector, which a caller cannot tell from an
    // anchor standing at the origin.
    return anchor ? anchor->GetTransform()->Position() : Engine::Vector3{};
}

Engine::Vector3 TutorialOverlayTools::RightButtonsPosX() const {
    const Engine::GameObject* anchor = parts._rightButtonsPosX.Get();
    return anchor ? anchor->GetTransform()->Position() : Engine::Vector3{};
}

void TutorialOverlayTools::HideSpareParts() {
    SetActive(parts._bgImage.Get(), false);
    SetActive(parts._customImage.Get(), false);
    SetActive(parts._customText.Get(), false);
}

} // namespace Corvella::Story
