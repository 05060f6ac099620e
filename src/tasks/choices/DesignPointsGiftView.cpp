/*
 * Shows one milestone as one of three looks, with its points text and effects. SetState is the
 * single place where the look changes, and SetClaimedState adds the claim effect on top of it.
 * Awake collects the transform and image switchers that SetPositionX and SetActiveState rely on;
 * before it runs, both do nothing. Unset scene references are tolerated, so a template may lack
 * some parts.
 */
#include "tasks/choices/DesignPointsGiftView.h"

#include "tasks/choices/ImageStateSwitcher.h"

#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora {

using Widgets::UISafeTool;

// The transform, the switchers and the wired flag are not copied. The clone finds its own parts in
// Awake, and a copied flag would stop OnEnable from adding a listener for the clone.
DesignPointsGiftView::DesignPointsGiftView(const DesignPointsGiftView& other)
    : Engine::Behaviour(other), _blueGift(other._blueGift), _redGift(other._redGift), _checkmark(other._checkmark),
      _pointsTMP(other._pointsTMP), _button(other._button), _idleEffect(other._idleEffect),
      _tapEffect(other._tapEffect), _doneEffect(other._doneEffect), _claimEffect(other._claimEffect),
      state_(other.state_) {}

void DesignPointsGiftView::Awake() {
    rectTransform_.Reset(dynamic_cast<Engine::UI::RectTransform*>(GetGameObject()->GetTransform()));
    // Cleared first, so a repeated call does not list a switcher twice.
    imageStateSwitchers_.clear();
    for (ImageStateSwitcher* switcher : GetGameObject()->GetComponentsInChildren<ImageStateSwitcher>(true)) {
        imageStateSwitchers_.emplace_back(switcher);
    }
}

void DesignPointsGiftView::OnEnable() {
    // One listener for the marker's life; a tap counts only while the marker is enabled.
    if (_button && !tapWired_) {
        tapWired_ = true;
        Engine::ObjectPtr<DesignPointsGiftView> self(this);
        // The listener holds an object pointer and tests it on each tap, since the button could
        // outlive the marker.
        _button->OnClick().AddListener([self] {
            if (self && self->IsActiveAndEnabled()) {
                self->OnTap();
            }
        });
    }
}

void DesignPointsGiftView::OnTap() {
    if (_tapEffect) {
        _tapEffect->Play();
    }
}

// Changes x alone; the anchored y set in the template is kept.
void DesignPointsGiftView::SetPositionX(float x) {
    if (rectTransform_) {
        Engine::Vector2 position = rectTransform_->AnchoredPosition();
        position.x = x;
        rectTransform_->SetAnchoredPosition(position);
    }
}

float DesignPointsGiftView::PositionX() const {
    return rectTransform_ ? rectTransform_->AnchoredPosition().x : 0.0f;
}

void DesignPointsGiftView::SetPoints(std::int32_t points) {
    if (_pointsTMP) {
        _pointsTMP->SetText(std::to_string(points));
    }
}

std::string DesignPointsGiftView::PointsText() const {
    return _pointsTMP ? _pointsTMP->Text() : std::string();
}

void DesignPointsGiftView::DisableAll() {
    UISafeTool::SetSceneItemActive(_checkmark.Get(), false);
    UISafeTool::SetSceneItemActive(_blueGift.Get(), false);
    UISafeTool::SetSceneItemActive(_redGift.Get(), false);
}

// Everything is hidden before one look is shown, so two looks never overlap whatever the earlier
// state was. None shows no look at all, while the points text stays as it is.
void DesignPointsGiftView::SetState(ProgressGiftState state) {
    DisableAll();
    switch (state) {
    case ProgressGiftState::Claimed:
        UISafeTool::SetSceneItemActive(_checkmark.Get(), true);
        break;
    case ProgressGiftState::Red:
        UISafeTool::SetSceneItemActive(_redGift.Get(), true);
        break;
    case ProgressGiftState::Blue:
        UISafeTool::SetSceneItemActive(_blueGift.Get(), true);
        break;
    case ProgressGiftState::None:
        break;
    }
    state_ = state;
}

// The look changes at once, without waiting for the effect. A marker that was claimed earlier can
// be given SetState(Claimed) directly, which plays nothing.
void DesignPointsGiftView::SetClaimedState() {
    if (_claimEffect) {
        _claimEffect->Play();
    }
    SetState(ProgressGiftState::Claimed);
}

void DesignPointsGiftView::SetActiveState(bool active) {
    for (const auto& switcher : imageStateSwitchers_) {
        if (switcher) {
            switcher->SetActiveState(active);
        }
    }
}

// Each copied reference is exchanged for the clone's counterpart; otherwise changing the clone
// would change the source's look. A reference added to the class needs a line here and in the copy
// constructor.
void DesignPointsGiftView::OnCloned(const Engine::CloneMap& map) {
    _blueGift.Reset(map.Remap(_blueGift.Get()));
    _redGift.Reset(map.Remap(_redGift.Get()));
    _checkmark.Reset(map.Remap(_checkmark.Get()));
    _pointsTMP.Reset(map.Remap(_pointsTMP.Get()));
    _button.Reset(map.Remap(_button.Get()));
    _idleEffect.Reset(map.Remap(_idleEffect.Get()));
    _tapEffect.Reset(map.Remap(_tapEffect.Get()));
    _doneEffect.Reset(map.Remap(_doneEffect.Get()));
    _claimEffect.Reset(map.Remap(_claimEffect.Get()));
}

} // namespace Corvella::Tillora
