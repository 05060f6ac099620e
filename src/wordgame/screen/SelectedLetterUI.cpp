/*
 * Shows one letter on a tile and sends a flying copy of it towards a target when the word is
 * correct. SetLetter stores and displays the letter, SetCharacterAsTarget readies a copy with that
 * letter, and PlayCharaterAnimation lets it go, so they have to be called in that order. The copy
 * in hand sits in currentAnimation_, and currentAnimationPlayed_ decides whether it may be
 * destroyed or must be left to its flight. Copies that have landed are taken from copies_ again
 * for later words.
 */
#include "wordgame/screen/SelectedLetterUI.h"

#include "framework/platform/ComponentUtility.h"
#include "platform/engine/GameObject.h"
#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora::Presentation {

using Engine::ObjectPtr;

// A clone takes over the references and the stored letter but starts with no current copy and an
// empty copies_, so it does not reuse or destroy copies made by the source tile.
SelectedLetterUI::SelectedLetterUI(const SelectedLetterUI& other)
    : UIBehaviour(other), mainCanvasGroup(other.mainCanvasGroup), tileText(other.tileText),
      wrongTileView(other.wrongTileView), center(other.center), lettersToCellAnimation(other.lettersToCellAnimation),
      coinAnimation(other.coinAnimation), rotationAnimation(other.rotationAnimation),
      storedLetter_(other.storedLetter_) {}

// Puts the references copied by the constructor through the clone map. A new scene reference needs
// a line both here and in the copy constructor.
void SelectedLetterUI::OnCloned(const Engine::CloneMap& map) {
    mainCanvasGroup.Reset(map.Remap(mainCanvasGroup.Get()));
    tileText.Reset(map.Remap(tileText.Get()));
    wrongTileView.Reset(map.Remap(wrongTileView.Get()));
    center.Reset(map.Remap(center.Get()));
    lettersToCellAnimation.Reset(map.Remap(lettersToCellAnimation.Get()));
    coinAnimation.Reset(map.Remap(coinAnimation.Get()));
    rotationAnimation.Reset(map.Remap(rotationAnimation.Get()));
}

std::string SelectedLetterUI::Text() const {
    const Engine::UI::TextLabel* label = tileText.Get();
    return label ? label->Text() : std::string();
}

// Undoes both changes an earlier word can leave: the wrong look and the zero alpha set when a copy
// took off. Without the alpha step a refilled tile would show its next letter fully transparent.
void SelectedLetterUI::NormalLook() {
    if (WrongTileView* wrong = wrongTileView.Get()) {
        wrong->SetView(false);
    }
    if (Engine::UI::CanvasGroup* group = mainCanvasGroup.Get()) {
        group->SetAlpha(1);
    }
}

// An empty letter hides the tile but leaves the label's old text, so Text() may still give "A"
// while StoredLetter() is already empty.
void SelectedLetterUI::SetLetter(const std::string& letter) {
    storedLetter_ = letter;
    if (!letter.empty()) {
        if (Engine::UI::TextLabel* label = tileText.Get()) {
            label->SetText(letter);
            if (WrongTileView* wrong = wrongTileView.Get()) {
                wrong->SetText(letter);
            }
            NormalLook();
        }
    }
    if (SelectedLettersToCellAnimation* copy = currentAnimation_.Get()) {
        copy->SetLetter(letter);
    }
    Widgets::UISafeTool::SetSceneItemActive(GetGameObject(), !letter.empty());
}

void SelectedLetterUI::SetCharacterAsTarget(Engine::Transform* target, float newHeight) {
    const SelectedLettersToCellAnimation* prefab = lettersToCellAnimation.Get();
    Engine::UI::RectTransform* parent = center.Get();
    if (prefab == nullptr || parent == nullptr) {
        return;
    }
    // The previous copy is left to its own flight.
    DropGroundedCopy();
    SelectedLettersToCellAnimation* copy = IdleCopy();
    if (copy == nullptr) {
        copy = Engine::GameObject::Instantiate(*prefab, parent->GetGameObject());
        if (copy == nullptr) {
            return;
        }
        copies_.emplace_back(copy);
    }
    // A reused copy may still carry the state of its last flight, so it is switched on and its
    // position and rotation are reset before it gets a new target.
    copy->GetGameObject()->SetActive(true);
    Engine::Transform* t = copy->GetTransform();
    t->SetLocalPosition(Engine::Vector3::Zero());
    t->SetLocalRotationZ(0);
    currentAnimation_.Reset(copy);
    currentAnimationPlayed_ = false;

    // Height 0 stands for the default height and gives scale 1; a height twice the default gives
    // scale 0.5.
    const float h = newHeight == 0 ? SelectedLettersToCellAnimation::DefaultInitHeight : newHeight;
    const float scale = SelectedLettersToCellAnimation::DefaultInitHeight / h;
    t->SetLocalScale({scale, scale, scale});
    copy->SetOrigin(GetTransform());
    copy->SetCharacterAsTarget(target, h);
    copy->SetLetter(storedLetter_);
}

void SelectedLetterUI::PlayCharaterAnimation(float delay) {
    SelectedLettersToCellAnimation* copy = currentAnimation_.Get();
    if (copy == nullptr) {
        return;
    }
    if (Engine::UI::RectTransform* parent = center.Get()) {
        copy->GetGameObject()->SetParent(parent->GetGameObject(), true);
    }
    if (!GetGameObject()->ActiveInHierarchy() || !copy->GetGameObject()->ActiveSelf() || !copy->Enabled()) {
        DropGroundedCopy();
        return;
    }
    // The call runs as this tile's routine, which ends when the tile is switched off or destroyed: it may hold
    // the tile itself (a capture that small needs no heap block, and this runs for every letter of every word).
    ComponentUtility::DelayedCall(*this, delay, [this] {
        if (Engine::UI::CanvasGroup* g = mainCanvasGroup.Get()) {
            g->SetAlpha(0);
        }
    });
    // If the copy is not active in the scene, currentAnimationPlayed_ stays false, so the next
    // SetCharacterAsTarget can still remove it.
    if (copy->GetGameObject()->ActiveInHierarchy()) {
        copy->PlayCharaterAnimation(delay);
        currentAnimationPlayed_ = true;
    }
}

SelectedLettersToCellAnimation* SelectedLetterUI::IdleCopy() {
    // Entries whose copy is gone are erased first, because the loop below uses the pointers
    // without a null check.
    std::erase_if(copies_, [](const Engine::ObjectPtr<SelectedLettersToCellAnimation>& copy) { return !copy; });
    const Engine::GameObject* under = center ? center->GetGameObject() : nullptr;
    for (const auto& entry : copies_) {
        SelectedLettersToCellAnimation* copy = entry.Get();
        // A landed copy under another parent is passed over: the local position and scale set by
        // the caller are meant relative to center.
        if (copy->IsLanded() && copy->GetGameObject()->Parent() == under) {
            return copy;
        }
    }
    return nullptr;
}

void SelectedLetterUI::DropGroundedCopy() {
    SelectedLettersToCellAnimation* copy = currentAnimation_.Get();
    if (copy == nullptr || currentAnimationPlayed_ || !copy->destroyOnArrival) {
        return;
    }
    Engine::Object::Destroy(copy->GetGameObject());
    currentAnimation_.Reset();
}

void SelectedLetterUI::SetCorrect() {
    if (WrongTileView* wrong = wrongTileView.Get()) {
        wrong->SetView(false);
    }
    if (SelectedLettersToCellAnimation* copy = currentAnimation_.Get()) {
        copy->SetLetter(storedLetter_);
    }
}

void SelectedLetterUI::SetWrong() {
    if (WrongTileView* wrong = wrongTileView.Get()) {
        wrong->SetView(true);
    }
    ObjectPtr<SelectedLetterUI> self(this);
    ComponentUtility::DelayedCall(*this, WrongLookSeconds, [self] {
        if (SelectedLetterUI* tile = self.Get()) {
            if (WrongTileView* wrong = tile->wrongTileView.Get()) {
                wrong->SetView(false);
            }
            tile->GetGameObject()->SetActive(false);
        }
    });
}

void SelectedLetterUI::SetSelected() {
    NormalLook();
}

void SelectedLetterUI::PlayBonusCoin(float delay) {
    if (Widgets::DefaultFlySystem* coin = coinAnimation.Get()) {
        coin->SetDelay(delay);
        coin->Setup(1);
        coin->Play();
    }
}

void SelectedLetterUI::SetTransparentBackground() {
    if (WrongTileView* wrong = wrongTileView.Get()) {
        wrong->SetView(false);
    }
}

void SelectedLetterUI::RotateLeft() {
    if (Effects::BaseEffect* rotation = rotationAnimation.Get()) {
        rotation->Play();
    }
}

void SelectedLetterUI::RotateLeftRewind() {
    if (Effects::BaseEffect* rotation = rotationAnimation.Get()) {
        rotation->Rewind();
    }
}

} // namespace Corvella::Tillora::Presentation
