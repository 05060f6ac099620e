/*
 * Prepares and plays the flight of one letter copy. The two anchors, the letter and the size are
 * set first, and PlayCharaterAnimation then starts the whole effect, of which the arc is one part.
 * Aiming also resets the landed state, which the arc's end sets again.
 */
#include "wordgame/screen/SelectedLettersToCellAnimation.h"

#include "platform/engine/GameObject.h"
#include "ui/widgets/UISafeTool.h"

#include <algorithm>

namespace Corvella::Tillora::Presentation {

// The copy constructor takes over the template's references, so they are pointed at the clone's
// own parts here; otherwise a clone would drive the template.
void SelectedLettersToCellAnimation::OnCloned(const Engine::CloneMap& map) {
    rectTransform.Reset(map.Remap(rectTransform.Get()));
    tileText.Reset(map.Remap(tileText.Get()));
    animationTextEffect.Reset(map.Remap(animationTextEffect.Get()));
    characterRightMoveEffect.Reset(map.Remap(characterRightMoveEffect.Get()));
}

void SelectedLettersToCellAnimation::SetOrigin(Engine::Transform* origin) {
    if (Effects::MoveByArcEffect* arc = characterRightMoveEffect.Get()) {
        arc->SetStartAnchor(origin);
    }
}

void SelectedLettersToCellAnimation::SetCharacterAsTarget(Engine::Transform* target, float newHeight) {
    Effects::MoveByArcEffect* arc = characterRightMoveEffect.Get();
    if (arc == nullptr) {
        return;
    }
    // Never below 1: with initHeight 126, a height of 189 gives 1.5 and a height of 100 gives 1.
    newScale = std::max(1.0f, newHeight / initHeight);
    if (Engine::UI::RectTransform* rect = rectTransform ? rectTransform.Get() : RectT()) {
        rect->SetSizeWithCurrentAnchors(Engine::UI::Axis::Horizontal, newHeight);
        rect->SetSizeWithCurrentAnchors(Engine::UI::Axis::Vertical, newHeight);
    }
    arc->SetEndAnchor(target);
    const Engine::Vector3 one{1, 1, 1};
    arc->SetScale(one, one, one, true, Engine::Ease::Linear, true, false);
    landed_ = false;
    if (destroyOnArrival) {
        // The copy leaves the scene; its tile makes it ready again for a later word.
        Engine::ObjectPtr<SelectedLettersToCellAnimation> self(this);
        // The handle is checked on arrival, so an arc that ends after the copy is gone does
        // nothing.
        arc->SetOnCompleteAction([self] {
            if (SelectedLettersToCellAnimation* copy = self.Get()) {
                copy->landed_ = true;
                copy->GetGameObject()->SetActive(false);
            }
        });
    } else {
        // Drops the action an earlier aim may have left on the arc.
        arc->SetOnCompleteAction({});
    }
}

void SelectedLettersToCellAnimation::SetLetter(const std::string& letter) {
    Widgets::UISafeTool::SetText(tileText.Get(), letter);
}

void SelectedLettersToCellAnimation::PlayCharaterAnimation(float delay) {
    if (Effects::BaseEffect* flight = animationTextEffect.Get()) {
        flight->Play(delay);
    }
}

} // namespace Corvella::Tillora::Presentation
