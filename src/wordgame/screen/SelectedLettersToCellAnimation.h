#pragma once

// The flying copy of one selected letter: made from a template for each correct word, it flies on an arc
// from its tile to the letter's cell on the board, sized for the board's cell height. With
// `destroyOnArrival` (the default) the copy leaves the scene when its arc ends: it is deactivated, and its tile
// makes it ready again for a later word instead of making another copy.

#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIBehaviour.h"
#include "ui/effects/BaseEffect.h"
#include "ui/effects/MoveByArcEffect.h"

#include <string>

namespace Corvella::Tillora::Presentation {

class SelectedLettersToCellAnimation : public Engine::UI::UIBehaviour {
public:
    // The tile height the copy is designed for.
    static constexpr float DefaultInitHeight = 126;

    SelectedLettersToCellAnimation() = default;
    SelectedLettersToCellAnimation(const SelectedLettersToCellAnimation&) = default;

    // Scene references and settings.
    Engine::ObjectPtr<Engine::UI::RectTransform> rectTransform;
    Engine::ObjectPtr<Engine::UI::TextLabel> tileText;
    // The flight as a whole (played with the delay), and the arc inside it.
    Engine::ObjectPtr<Effects::BaseEffect> animationTextEffect;
    Engine::ObjectPtr<Effects::MoveByArcEffect> characterRightMoveEffect;
    float newScale = 1.31f;
    float initHeight = DefaultInitHeight;
    bool destroyOnArrival = true;

    // The start anchor of the arc.
    void SetOrigin(Engine::Transform* origin);
    // Aims the arc at `target` for a cell `newHeight` high (skipped without an arc): the copy becomes
    // newHeight x newHeight, the arc scales (1, 1, 1) throughout without a middle scale.
    void SetCharacterAsTarget(Engine::Transform* target, float newHeight);
    void SetLetter(const std::string& letter);
    void PlayCharaterAnimation(float delay);
    // The arc ended and the copy left the scene (destroyOnArrival); false again once it is aimed anew.
    bool IsLanded() const noexcept { return landed_; }

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    bool landed_ = false;
};

} // namespace Corvella::Tillora::Presentation
