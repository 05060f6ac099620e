/*
 * Draws one letter cell of a word board: a background sprite and a letter chosen from the cell's
 * state, a button for picking the cell, and a hammer animation. Init supplies the indices and the
 * click callback, SetState changes state and letter with or without a redraw, and the selection
 * methods switch the cover and button separately from the drawing. The hammer animation redraws
 * the cell as it begins, so a state set silently beforehand appears then.
 */
#include "dailypuzzle/screens/DailyWordWordCellView.h"

#include "platform/animation/engine/SkeletonAnimationComponent.h"
#include "platform/engine/Transform.h"

namespace Corvella::Tillora::Presentation {

// Indices, callback, state and letter are not copied, so a clone needs its own Init and SetState
// calls.
DailyWordWordCellView::DailyWordWordCellView(const DailyWordWordCellView& other)
    : Behaviour(other), _background(other._background), _label(other._label), _initialSprite(other._initialSprite),
      _inProcessSprite(other._inProcessSprite), _existInThisPlaceSprite(other._existInThisPlaceSprite),
      _existNotInThisPlaceSprite(other._existNotInThisPlaceSprite), _notExistSprite(other._notExistSprite),
      _button(other._button), _cover(other._cover), _hammerAnimation(other._hammerAnimation),
      gameLanguage(other.gameLanguage) {}

// Just the object links need remapping; the sprites are plain strings and stay valid as copied.
void DailyWordWordCellView::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    _background.Reset(map.Remap(_background.Get()));
    _label.Reset(map.Remap(_label.Get()));
    _button.Reset(map.Remap(_button.Get()));
    _cover.Reset(map.Remap(_cover.Get()));
    _hammerAnimation.Reset(map.Remap(_hammerAnimation.Get()));
}

void DailyWordWordCellView::Awake() {
    if (Engine::UI::Button* button = _button.Get()) {
        Engine::ObjectPtr<DailyWordWordCellView> self(this);
        button->OnClick().AddListener([self] {
            DailyWordWordCellView* cell = self.Get();
            // The callback and index are read at click time, so Init may run after Awake or be
            // called again. Before Init a click does nothing.
            if (cell != nullptr && cell->listener_) {
                cell->listener_(cell->cellIndex_);
            }
        });
    }
}

void DailyWordWordCellView::OnDestroy() {
    if (Engine::UI::Button* button = _button.Get()) {
        button->OnClick().RemoveAllListeners();
    }
    // Drops the handle of a hammer animation that is still running.
    hammerDone_ = {};
}

// Null either when no hammer object is linked or when it has no skeleton component.
Engine::SkeletonAnimationComponent* DailyWordWordCellView::Hammer() const {
    Engine::GameObject* go = _hammerAnimation.Get();
    return go ? go->GetComponent<Engine::SkeletonAnimationComponent>() : nullptr;
}

void DailyWordWordCellView::Start() {
    if (Engine::GameObject* go = _hammerAnimation.Get()) {
        go->SetActive(true);
        // Leaves the skeleton fully transparent, so it can't flash up when ShowHammerAnimation
        // switches the object on.
        if (auto* hammer = Hammer(); hammer && hammer->Skeleton().GetSkeleton()) {
            hammer->Skeleton().GetSkeleton()->SetA(0);
        }
        go->SetActive(false);
    }
    if (gameLanguage == "ar") {
        if (Engine::UI::TextLabel* label = _label.Get()) {
            // Arabic letters are drawn at 80 percent in width and height: a label 100 units wide
            // covers 80.
            label->GetGameObject()->GetTransform()->SetLocalScale({0.8f, 0.8f, 1.0f});
        }
    }
}

void DailyWordWordCellView::Init(std::int32_t attemptIndex, std::int32_t cellIndex,
                                 SelectionListener selectionListener) {
    attemptIndex_ = attemptIndex;
    cellIndex_ = cellIndex;
    listener_ = std::move(selectionListener);
}

// With updateView false the cell keeps its old look until something calls Redraw, such as
// ShowHammerAnimation.
void DailyWordWordCellView::SetState(DailyWordCharState state, char16_t key, bool updateView) {
    state_ = state;
    key_ = key;
    if (updateView) {
        Redraw();
    }
}

void DailyWordWordCellView::Reset() {
    SetState(DailyWordCharState::InitialState, DailyWordCharData::Empty, true);
}

void DailyWordWordCellView::SetSelectableView(bool selectable) {
    if (Engine::GameObject* cover = _cover.Get()) {
        cover->SetActive(!selectable);
    }
    if (Engine::UI::Button* button = _button.Get()) {
        // A cell that already holds a letter can't be picked: with 'A' in it and selectable true
        // the cover goes but the button stays off. key_ is read here once, so a later SetState
        // doesn't update the button.
        button->SetInteractable(selectable && key_ == DailyWordCharData::Empty);
    }
}

// Ends selection: the cover is gone as for a selectable cell, but no cell can be clicked, filled
// or empty.
void DailyWordWordCellView::SetNormalView() {
    if (Engine::GameObject* cover = _cover.Get()) {
        cover->SetActive(false);
    }
    if (Engine::UI::Button* button = _button.Get()) {
        button->SetInteractable(false);
    }
}

void DailyWordWordCellView::Redraw() {
    const std::string* sprite = nullptr;
    bool letter = true;
    switch (state_) {
    case DailyWordCharState::InitialState:
        sprite = &_initialSprite;
        letter = false;
        break;
    case DailyWordCharState::OnProcessState:
        sprite = &_inProcessSprite;
        break;
    case DailyWordCharState::NonExist:
        sprite = &_notExistSprite;
        break;
    case DailyWordCharState::ExistNotInThisPlace:
        sprite = &_existNotInThisPlaceSprite;
        break;
    case DailyWordCharState::ExistInThisPlace:
        sprite = &_existInThisPlaceSprite;
        break;
    default:
        // An unlisted state leaves the previous sprite and letter in place, and guarantees that
        // sprite is set for the code below.
        return;
    }
    if (Engine::UI::Image* background = _background.Get()) {
        background->SetSprite(*sprite);
    }
    if (Engine::UI::TextLabel* label = _label.Get()) {
        // The initial state shows a space whatever key_ holds.
        label->SetText(letter ? DailyWordToUtf8(std::u16string(1, key_)) : std::string(" "));
    }
}

void DailyWordWordCellView::ShowHammerAnimation() {
    Engine::GameObject* go = _hammerAnimation.Get();
    Engine::SkeletonAnimationComponent* hammer = nullptr;
    if (go != nullptr) {
        go->SetActive(true);
        hammer = Hammer();
    }
    if (hammer != nullptr && hammer->Skeleton().AnimationState() != nullptr && hammer->Skeleton().GetSkeleton()) {
        auto& skeleton = hammer->Skeleton();
        // Kept transparent while the animation is set up. The setup pose clears what an earlier
        // run left behind, and the zero-length update brings the skeleton to the first frame
        // before it is made visible below.
        skeleton.GetSkeleton()->SetA(0);
        skeleton.AnimationState()->SetAnimation(0, HammerAnimationName, false);
        skeleton.GetSkeleton()->SetToSetupPose();
        skeleton.Update(0);
        Engine::ObjectPtr<DailyWordWordCellView> self(this);
        // The handle is stored in hammerDone_, where OnHammerComplete and OnDestroy can release
        // it; a repeat call replaces the previous one.
        hammerDone_ = skeleton.AnimationState()->Complete.Subscribe([self](const Engine::TrackEntry&) {
            if (DailyWordWordCellView* cell = self.Get()) {
                cell->OnHammerComplete();
            }
        });
        skeleton.GetSkeleton()->SetA(1);
        hammerPlaying_ = true;
    } else if (go != nullptr) {
        // Without a skeleton there is nothing to play.
        go->SetActive(false);
    }
    // Reached on every path, so the cell shows its current state even without a hammer, and
    // without waiting for the animation to finish.
    Redraw();
}

void DailyWordWordCellView::OnHammerComplete() {
    hammerDone_ = {};
    hammerPlaying_ = false;
    if (Engine::GameObject* go = _hammerAnimation.Get()) {
        go->SetActive(false);
    }
}

} // namespace Corvella::Tillora::Presentation
