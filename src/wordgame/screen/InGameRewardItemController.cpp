/*
 * Keeps one item view for the cell and reuses it: setting an item creates or restarts the view,
 * then grows it from zero to full scale. Collecting passes the view a target taken from the level
 * screen. Hiding has two independent switches, the scale and the active flag. One tween handle
 * serves all scaling and is killed before a new scale is set, so two tweens never compete. Until a
 * view exists, collecting, showing and hiding do nothing.
 */
#include "wordgame/screen/InGameRewardItemController.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/engine/TransformTweens.h"
#include "player/skus/SkuId.h"
#include "wordgame/screen/WordBoardServices.h"

namespace Corvella::Tillora {

using Engine::TransformTweens;

void InGameRewardItemController::SetCollectableSkuItem(SkuItem item, const std::optional<std::string>& customIconUrl) {
    _reward = item;
    UICellSkuItemView* view = _currentuICellSkuItemView.Get();
    if (!view) {
        if (!_uICellSkuItem) {
            // The reward is already stored here, but without a view ShownSkuItem still answers a
            // null item.
            return;
        }
        view = Engine::GameObject::Instantiate(*_uICellSkuItem, GetGameObject());
        // SetSoundPlayer may have run before the view existed, so a new view is given the stored
        // player.
        view->SetSoundPlayer(sounds_);
        _currentuICellSkuItemView.Reset(view);
    } else {
        view->GetGameObject()->SetActive(true);
        view->Restart();
    }
    view->GetGameObject()->SetActive(true);
    view->SetupSkuItem(item, customIconUrl.value_or(std::string()));
    Engine::Transform& t = *view->GetTransform();
    // The old tween has to end before the scale is zeroed, or it would write over the starting
    // value.
    _skuScaleTween.Kill();
    t.SetLocalScale({0, 0, 0});
    _skuScaleTween = TransformTweens::ScaleTo(t, {1, 1, 1}, 1.0f);
}

void InGameRewardItemController::SetSoundPlayer(std::shared_ptr<Presentation::ISoundPlayer> sounds) {
    sounds_ = std::move(sounds);
    if (UICellSkuItemView* view = _currentuICellSkuItemView.Get()) {
        view->SetSoundPlayer(sounds_);
    }
}

// Only the weekly bonus path uses `skuItem`, and it counts the item in the same call that starts
// the animation. Without a view nothing is counted either.
void InGameRewardItemController::CollectSkuItem(SkuItem skuItem, bool isWeeklyBonusSku) {
    UICellSkuItemView* view = _currentuICellSkuItemView.Get();
    if (!view) {
        return;
    }
    if (!isWeeklyBonusSku) {
        RunCollectSkuAnimation();
        return;
    }
    view->CollectAnimation(levelScreen_ ? levelScreen_->CollectableItemsTarget() : nullptr);
    if (levelScreen_) {
        levelScreen_->AddWeeklyBonusItem(skuItem);
    }
}

// Visibility is judged by the active flag, not the scale: after HideRewardItem alone the item is
// still reported.
SkuItem InGameRewardItemController::ShownSkuItem() const {
    const UICellSkuItemView* view = _currentuICellSkuItemView.Get();
    return _reward && view != nullptr && view->GetGameObject()->ActiveSelf() ? *_reward : SkuItem();
}

void InGameRewardItemController::RunCollectSkuAnimation() {
    if (UICellSkuItemView* view = _currentuICellSkuItemView.Get()) {
        view->CollectAnimation(levelScreen_ ? levelScreen_->SkuItemTarget() : nullptr);
    }
}

void InGameRewardItemController::UpdateJumps(std::int32_t jumps) {
    if (UICellSkuItemView* view = _currentuICellSkuItemView.Get()) {
        view->SetupJumpsText(jumps);
    }
}

// Restores the scale only; a view made inactive by HideCollectableSku stays inactive until an item
// is set again.
void InGameRewardItemController::ShowRewardItem(float delay) {
    if (UICellSkuItemView* view = _currentuICellSkuItemView.Get()) {
        _skuScaleTween.Kill();
        _skuScaleTween = TransformTweens::ScaleTo(*view->GetTransform(), {1, 1, 1}, 0.33f).SetDelay(delay);
    }
}

void InGameRewardItemController::HideRewardItem() {
    // Also cancels a delayed ShowRewardItem, which would otherwise bring the item back.
    _skuScaleTween.Kill();
    if (UICellSkuItemView* view = _currentuICellSkuItemView.Get()) {
        view->GetTransform()->SetLocalScale({0, 0, 0});
    }
}

void InGameRewardItemController::PlayLoseItemAnimation() {
    if (UICellSkuItemView* view = _currentuICellSkuItemView.Get()) {
        view->PlayLoseItemAnimation();
    }
}

void InGameRewardItemController::HideCollectableSku() {
    if (UICellSkuItemView* view = _currentuICellSkuItemView.Get()) {
        view->GetGameObject()->SetActive(false);
    }
}

void InGameRewardItemController::DisableView() {
    if (_currentuICellSkuItemView) {
        HideRewardItem();
        HideCollectableSku();
    }
}

void InGameRewardItemController::SetSkuItemDebug() {
    SetCollectableSkuItem(SkuItem(static_cast<std::uint16_t>(SkuId::Bomb), 4));
}

void InGameRewardItemController::CollectSkuItemDebug() {
    if (_reward) {
        CollectSkuItem(*_reward, false);
    }
}

void InGameRewardItemController::ResetItemDebug() {
    DisableView();
}

} // namespace Corvella::Tillora
