/*
 * Draws the items that lie on a board cell and plays how they leave it: a collected one flies to
 * its target along an arc, a lost SKU item shakes and then shrinks away. The collectable is split
 * in two, a controller that keeps the item and decides whether a collect may happen, and a view
 * that draws it; the SKU view keeps its item itself. Both views have a Restart that clears the
 * target, the trail and the flight, so the same view can show another item.
 */
#include "wordgame/screen/CellItemViews.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/tween/engine/TransformTweens.h"
#include "ui/audio/AudioIndex.h"
#include "ui/effects/EffectSupport.h"

#include <algorithm>
#include <limits>

namespace Corvella::Tillora {

using Engine::TransformTweens;

// The flight target is left out of the copy, so a clone starts with no flight behind it.
UICollectableItemView::UICollectableItemView(const UICollectableItemView& other)
    : Behaviour(other), _image(other._image), _counterText(other._counterText), _trailGO(other._trailGO),
      _moveEffect(other._moveEffect) {}

void UICollectableItemView::OnCloned(const Engine::CloneMap& map) {
    Effects::Support::Remap(map, _image, _counterText, _trailGO, _moveEffect);
}

void UICollectableItemView::SetColor(const Engine::Color& color) {
    if (Engine::UI::Image* image = _image.Get()) {
        image->SetColor(color);
    }
}

void UICollectableItemView::SetImageForItem(const std::string& sprite) {
    if (Engine::UI::Image* image = _image.Get()) {
        // Without a picture the layout's own stays.
        if (!sprite.empty()) {
            image->SetSprite(sprite);
        }
        Engine::Color opaque = image->GetColor();
        opaque.a = 1;
        image->SetColor(opaque);
    }
    // A reused view may still show its trail and sit where its last flight ended, so a new picture
    // starts from the resting state.
    Restart();
}

void UICollectableItemView::CollectAnimation(Engine::Transform* target) {
    if (target == nullptr) {
        return;
    }
    collectTarget_.Reset(target);
    if (Engine::GameObject* trail = _trailGO.Get()) {
        trail->SetActive(true);
    }
    if (Effects::MoveByArcEffect* flight = _moveEffect.Get()) {
        // The level layout gives the flight no start: it leaves from the item's own place on its cell (without a
        // start the arc refused to play and the found item stayed on the board).
        if (flight->StartAnchor() == nullptr) {
            flight->SetStartAnchor(GetTransform());
        }
        flight->SetEndAnchor(target);
        flight->Play();
    }
}

void UICollectableItemView::Restart() {
    collectTarget_.Reset(nullptr);
    if (Engine::GameObject* trail = _trailGO.Get()) {
        trail->SetActive(false);
    }
    if (Effects::MoveByArcEffect* flight = _moveEffect.Get()) {
        flight->SetStartState();
    }
}

void UICollectableItemView::SetCounterText(const std::string& text) {
    if (Engine::UI::TextLabel* counter = _counterText.Get()) {
        counter->SetText(text);
    }
}

// The services are shared with the clone, but the item and the collected and shown flags are not
// copied: a cloned cell starts empty.
UICollectableItemController::UICollectableItemController(const UICollectableItemController& other)
    : Behaviour(other), _view(other._view), collectables_(other.collectables_), sounds_(other.sounds_) {}

void UICollectableItemController::SetServices(std::shared_ptr<IBoardCollectables> collectables,
                                              std::shared_ptr<Presentation::ISoundPlayer> sounds) {
    collectables_ = std::move(collectables);
    sounds_ = std::move(sounds);
}

void UICollectableItemController::SetupItem(std::shared_ptr<const Tillora::CollectableItem> item) {
    if (item) {
        item_ = std::move(item);
        if (!_view) {
            _view.Reset(GetGameObject()->GetComponentInChildren<UICollectableItemView>(true));
        }
        if (UICollectableItemView* view = _view.Get()) {
            view->SetColor({1, 1, 1, 1});
            view->SetImageForItem(collectables_ ? collectables_->CurrentItemIcon() : std::string());
        }
    }
    collected_ = false;
    shown_ = true;
}

void UICollectableItemController::Collect(Engine::Transform* target) {
    // The collected flag makes a repeated call harmless: without it the flight would start again
    // and the sound play twice. SetupItem and DisableView clear it for the next item.
    if (target == nullptr || !item_ || item_->id < 0 || !GetGameObject()->ActiveInHierarchy() || collected_) {
        return;
    }
    // The find was counted when its cell was revealed: this only shows it.
    if (collectables_) {
        collectables_->TryShowProgressionRv();
    }
    if (UICollectableItemView* view = _view.Get()) {
        view->CollectAnimation(target);
    }
    // Set even when no view was there to fly, so the item is collected once either way.
    collected_ = true;
    if (sounds_) {
        sounds_->PlaySound(Audio::AudioIndex::daily_bonus_choose, false, 1, -1);
    }
}

void UICollectableItemController::SetColor(const Engine::Color& color) {
    if (UICollectableItemView* view = _view.Get()) {
        view->SetColor(color);
    }
}

// The scale is restored here so that the next use of the cell starts at full size. The item and
// the shown flag stay until ReleaseItem clears them.
void UICollectableItemController::DisableView() {
    GetGameObject()->GetTransform()->SetLocalScale({1, 1, 1});
    GetGameObject()->SetActive(false);
    collected_ = false;
}

void UICollectableItemController::ReleaseItem() {
    item_.reset();
    shown_ = false;
}

// The item, the jumps, the flight target and the lose tween stay behind, so a clone begins without
// an item and with no animation of its own running.
UICellSkuItemView::UICellSkuItemView(const UICellSkuItemView& other)
    : Behaviour(other), _skuItem(other._skuItem), _jumpsText(other._jumpsText), _skuParams(other._skuParams),
      _handlerGO(other._handlerGO), _trailGO(other._trailGO), _moveEffect(other._moveEffect), sounds_(other.sounds_) {}

void UICellSkuItemView::OnCloned(const Engine::CloneMap& map) {
    Effects::Support::Remap(map, _skuItem, _jumpsText, _handlerGO, _trailGO, _moveEffect);
}

// The lose tween works on the handler's transform, so it must not outlive this view.
void UICellSkuItemView::OnDestroy() {
    loseTween_.Kill();
}

Engine::Transform* UICellSkuItemView::Handler() const {
    Engine::GameObject* handler = _handlerGO.Get();
    return handler != nullptr ? handler->GetTransform() : nullptr;
}

void UICellSkuItemView::ResetHandlerScale() const {
    if (Engine::Transform* handler = Handler()) {
        handler->SetLocalScale({1, 1, 1});
    }
}

// The item and its icon address are kept even without a SKU cell, so Item and CustomIconUrl still
// answer for it.
void UICellSkuItemView::SetupSkuItem(const SkuItem& item, const std::string& customIconUrl) {
    item_ = item;
    customIconUrl_ = customIconUrl;
    GenericUISkuItem* cell = _skuItem.Get();
    if (cell == nullptr) {
        return;
    }
    // The tween is killed before the scale is reset: a shrink still running would pull the new
    // item back towards zero on its next step.
    loseTween_.Kill();
    ResetHandlerScale();
    // The amount has 64 bits and the cell takes 32, so it is clamped instead of cut: 3,000,000,000
    // becomes 2,147,483,647, where a plain cast would give a negative number.
    const auto amount = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        item.Amount, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    cell->SetFromSkuAssets(static_cast<SkuId>(item.Sku), amount, _skuParams);
    cell->SetStartParams();
    if (Engine::UI::TextLabel* jumps = _jumpsText.Get()) {
        jumps->GetGameObject()->SetActive(false);
    }
    // Applied after the SKU's own assets, so the custom picture is the last one set.
    if (!customIconUrl.empty()) {
        cell->SetBundleUrl(customIconUrl);
    }
}

void UICellSkuItemView::CollectAnimation(Engine::Transform* endAnchor) {
    if (endAnchor == nullptr) {
        return;
    }
    collectTarget_.Reset(endAnchor);
    // An item that a loss has shrunk to zero would otherwise fly unseen.
    ResetHandlerScale();
    if (Engine::GameObject* trail = _trailGO.Get()) {
        trail->SetActive(true);
    }
    if (Effects::MoveByArcEffect* flight = _moveEffect.Get()) {
        flight->SetEndAnchor(endAnchor);
        flight->Play();
    }
}

void UICellSkuItemView::SetupJumpsText(std::int32_t jumps) {
    jumps_ = jumps;
    Engine::UI::TextLabel* text = _jumpsText.Get();
    if (text == nullptr) {
        return;
    }
    text->SetText(std::to_string(jumps));
    text->GetGameObject()->SetActive(true);
    // Every change hides the counter 2 s after it: a second change within the 2 s does not keep it longer.
    Engine::ObjectPtr<Engine::UI::TextLabel> label(text);
    // With changes at 0 s and 1.5 s, the first call hides the counter at 2 s, so the second number
    // is seen for 0.5 s. The label is checked again in the call because it may be destroyed during
    // the wait.
    Engine::EngineTweens::Manager().DelayedCall(JumpsShownSeconds, [label] {
        if (Engine::UI::TextLabel* live = label.Get()) {
            live->GetGameObject()->SetActive(false);
        }
    });
}

void UICellSkuItemView::Restart() {
    collectTarget_.Reset(nullptr);
    // Killed before the scale is reset below, as in SetupSkuItem, so that no shrink goes on
    // afterwards.
    loseTween_.Kill();
    if (Engine::GameObject* trail = _trailGO.Get()) {
        trail->SetActive(false);
    }
    if (Effects::MoveByArcEffect* flight = _moveEffect.Get()) {
        flight->SetStartState();
    }
    ResetHandlerScale();
}

void UICellSkuItemView::PlayLoseItemAnimation() {
    // The sound comes before the handler check, so a loss is heard even when there is nothing to
    // shake.
    if (sounds_) {
        sounds_->PlaySound(Audio::AudioIndex::word_invalid, false, 1, -1);
    }
    Engine::Transform* handler = Handler();
    if (handler == nullptr) {
        return;
    }
    // A second loss during the first one starts over with a single tween instead of two moving the
    // same handler.
    loseTween_.Kill();
    Engine::ObjectPtr<UICellSkuItemView> self(this);
    loseTween_ = TransformTweens::ShakePosition(Engine::EngineTweens::Manager(), *handler,
                                                {LoseShakeStrength, LoseShakeStrength, LoseShakeStrength},
                                                LoseShakeSeconds, LoseShakeVibrato)
                     .OnComplete([self] {
                         // The view or its handler may be gone when the shake ends, so both are
                         // looked up again; then no shrink follows.
                         UICellSkuItemView* live = self.Get();
                         Engine::Transform* shrinking = live != nullptr ? live->Handler() : nullptr;
                         if (shrinking != nullptr) {
                             // The shrink takes the shake's place in the same field, so one Kill
                             // stops whichever stage is running. The handler stays at scale zero
                             // until a setup, a collect or a restart resets it.
                             live->loseTween_ = TransformTweens::ScaleTo(Engine::EngineTweens::Manager(), *shrinking,
                                                                         {0, 0, 0}, LoseShrinkSeconds);
                         }
                     });
}

} // namespace Corvella::Tillora
