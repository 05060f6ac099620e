/*
 * Switches a cell's butterfly on and off and plays its animations. The controller records the
 * wanted state before it looks for a view, so a call made without one is not lost: SetView replays
 * the record on the view that arrives.
 */
#include "wordgame/screen/BubbleGiftItemViews.h"

#include "platform/engine/GameObject.h"

namespace Corvella::Tillora {

void BubbleGiftItemView::PlayIdleAnimation() {
    if (_animator) {
        _animator->GetAnimator().Play(_idleAnimationKey);
    }
}

void BubbleGiftItemView::PlayFlyAnimation() {
    if (_animator) {
        _animator->GetAnimator().Play(_flyAnimationKey);
    }
}

void BubbleGiftItemController::EnableView() {
    isViewEnabled_ = true;
    if (BubbleGiftItemView* view = view_.Get()) {
        view->GetGameObject()->SetActive(true);
        view->PlayIdleAnimation();
    }
}

void BubbleGiftItemController::DisableView() {
    isViewEnabled_ = false;
    if (BubbleGiftItemView* view = view_.Get()) {
        view->GetGameObject()->SetActive(false);
    }
}

Engine::Transform* BubbleGiftItemController::TransformView() const {
    BubbleGiftItemView* view = view_.Get();
    return view ? view->GetGameObject()->GetTransform() : nullptr;
}

void BubbleGiftItemController::SetView(BubbleGiftItemView* view) {
    view_.Reset(view);
    // Both branches act on the new view, so one whose object arrives active is hidden too.
    if (isViewEnabled_) {
        EnableView();
    } else {
        DisableView();
    }
}

} // namespace Corvella::Tillora
