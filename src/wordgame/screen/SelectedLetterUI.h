#pragma once

// One tile of the selected-letters strip: shows one character, the wrong-word look, a flying copy of itself
// for a correct word (made from `lettersToCellAnimation` under `center`; the tile's own look, under
// `mainCanvasGroup`, turns transparent as its copy leaves) and a coin flight for a bonus word. The tile's
// object is active exactly while it holds a character. `center` must not sit under `mainCanvasGroup`, or
// the copy would turn transparent with the tile.

#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIBehaviour.h"
#include "ui/effects/BaseEffect.h"
#include "ui/widgets/DefaultFlySystem.h"
#include "wordgame/screen/SelectedLettersToCellAnimation.h"
#include "wordgame/screen/WrongTileView.h"

#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {

class SelectedLetterUI : public Engine::UI::UIBehaviour {
public:
    static constexpr float WrongLookSeconds = 0.25f;

    SelectedLetterUI() = default;
    SelectedLetterUI(const SelectedLetterUI& other);

    // Scene references.
    Engine::ObjectPtr<Engine::UI::CanvasGroup> mainCanvasGroup;
    Engine::ObjectPtr<Engine::UI::TextLabel> tileText;
    Engine::ObjectPtr<WrongTileView> wrongTileView;
    Engine::ObjectPtr<Engine::UI::RectTransform> center;
    Engine::ObjectPtr<SelectedLettersToCellAnimation> lettersToCellAnimation;
    Engine::ObjectPtr<Widgets::DefaultFlySystem> coinAnimation;
    Engine::ObjectPtr<Effects::BaseEffect> rotationAnimation;

    // The label's text; "" without a label.
    std::string Text() const;
    const std::string& StoredLetter() const noexcept { return storedLetter_; }
    // The copy made for the current word, or null.
    SelectedLettersToCellAnimation* CurrentAnimation() const { return currentAnimation_.Get(); }

    void SetLetter(const std::string& letter);
    // A new copy for the current word; the previous one is left to its flight (or, when it never set off and
    // removes itself on arrival, removed).
    void SetCharacterAsTarget(Engine::Transform* target, float newHeight);
    // Plays the copy's flight when the tile and the copy are shown; a copy that cannot set off then (a tile
    // without a letter) and would remove itself on arrival is removed at once.
    void PlayCharaterAnimation(float delay);
    // Wrong look off; the copy (if any) shows the stored letter.
    void SetCorrect();
    // The wrong look, for WrongLookSeconds; then the tile hides itself.
    void SetWrong();
    // The normal look: wrong look off, fully opaque.
    void SetSelected();
    void PlayBonusCoin(float delay);
    void SetTransparentBackground();
    void RotateLeft();
    void RotateLeftRewind();

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void NormalLook();
    // Removes the current copy when it never set off and removes itself on arrival: it would never arrive.
    void DropGroundedCopy();
    // A copy made before that has landed (and left the scene), or null.
    SelectedLettersToCellAnimation* IdleCopy();

    Engine::ObjectPtr<SelectedLettersToCellAnimation> currentAnimation_;
    // The current copy's flight was played.
    bool currentAnimationPlayed_ = false;
    // The copies this tile made: one that has landed is made ready for the next word instead of a new one.
    std::vector<Engine::ObjectPtr<SelectedLettersToCellAnimation>> copies_;
    std::string storedLetter_;
};

} // namespace Corvella::Tillora::Presentation
