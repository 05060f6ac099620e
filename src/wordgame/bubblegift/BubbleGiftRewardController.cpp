/*
 * Plays the opening of a paid gift: a win animation, then one hit per item that sends it flying to
 * its place, then a tap that closes the popup. SetupSkusBundleData stores the bundle and must come
 * before PlayRewardReceive, which resets the run and starts the first timed step. Update feeds
 * frame time to Advance, which moves from step to step through PlayHit and FlyOne. They share
 * pool_, flySkuIndex_ and stepLeft_; while stepLeft_ is empty, nothing runs.
 */
#include "wordgame/bubblegift/BubbleGiftRewardController.h"

#include "platform/engine/Time.h"
#include "player/skus/SkuId.h"
#include "ui/items/sku/GenericUISkuItem.h"
#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora {

std::string BubbleGiftRewardController::ItemText(const SkuItem& item) {
    return ToString(static_cast<SkuId>(item.Sku)) + " " + std::to_string(item.Amount);
}

std::string BubbleGiftRewardController::BundleText(const SkuBundle& bundle) {
    std::string text;
    for (const SkuItem item : bundle) {
        // The separator goes in only once there is text, so two items give one ", " between them
        // and an empty bundle gives an empty string.
        text += (text.empty() ? "" : ", ") + ItemText(item);
    }
    return text;
}

void BubbleGiftRewardController::OnDestroy() {
    // Assigning an empty subscription drops the current one, so the button no longer calls into
    // this controller.
    tooltipPress_ = EventSubscription();
}

void BubbleGiftRewardController::OnCloned(const Engine::CloneMap& map) {
    _bundleTooltipButton.Reset(map.Remap(_bundleTooltipButton.Get()));
    _bundleTooltip.Reset(map.Remap(_bundleTooltip.Get()));
    _mainAnimator.Reset(map.Remap(_mainAnimator.Get()));
    _tapTextContainer.Reset(map.Remap(_tapTextContainer.Get()));
    _locker.Reset(map.Remap(_locker.Get()));
    _skuSoloPosition.Reset(map.Remap(_skuSoloPosition.Get()));
    for (auto& position : _gridPositions) {
        position.Reset(map.Remap(position.Get()));
    }
    _skusFlyPoolInstance.Reset(map.Remap(_skusFlyPoolInstance.Get()));
    _skusPoolContainer.Reset(map.Remap(_skusPoolContainer.Get()));
    _startFlyPos.Reset(map.Remap(_startFlyPos.Get()));
}

void BubbleGiftRewardController::BuildFlyPool() {
    // Copies from an earlier run go first, or they would pile up in the container with each play.
    for (const auto& copy : flyCopies_) {
        if (Engine::GameObject* held = copy.Get()) {
            Engine::Object::DestroyImmediate(held);
        }
    }
    flyCopies_.clear();
    _skusAvailablePool.clear();
    const Effects::MoveByArcEffect* original = _skusFlyPoolInstance.Get();
    Engine::Transform* container = _skusPoolContainer.Get();
    // The pool then stays empty, and FlyOne puts the items in their places without a flight.
    if (original == nullptr || container == nullptr) {
        return;
    }
    // One copy per entry of pool_, so the caller has to fill that list first. The copies stay
    // hidden until FlyOne takes them.
    for (std::size_t i = 0; i < pool_.size(); ++i) {
        Effects::MoveByArcEffect* copy = Engine::GameObject::Instantiate(*original, container->GetGameObject());
        copy->GetGameObject()->SetName("FlyingItem");
        copy->GetGameObject()->SetActive(false);
        flyCopies_.emplace_back(copy->GetGameObject());
        _skusAvailablePool.emplace_back(copy);
    }
}

void BubbleGiftRewardController::Land(Engine::UI::TextLabel* target, const SkuItem& item) {
    if (target != nullptr) {
        target->SetText(ItemText(item));
        target->GetGameObject()->SetActive(true);
    }
}

void BubbleGiftRewardController::SetupSkusBundleData(const std::shared_ptr<const SkuBundle>& bundle) {
    if (!bundle || bundle->IsEmpty()) {
        if (logger) {
            logger->LogWarning("The assigned bubble reward bundle - {0} - is empty.",
                               bundle ? bundle->ToString() : std::string("null"));
        }
        return;
    }
    bundle_ = bundle;
    // Decides the layout of the whole run: two or more items go to the grid places, a single one
    // to the solo place.
    isBundleBox_ = bundle->Count() > 1;
    if (_bundleTooltip) {
        _bundleTooltip->SetText(isBundleBox_ ? BundleText(*bundle) : std::string());
        _bundleTooltip->GetGameObject()->SetActive(false);
    }
    if (Engine::UI::Button* button = _bundleTooltipButton.Get()) {
        // Shown with the reward; only a bundle's opens the tooltip.
        button->GetGameObject()->SetActive(true);
        button->SetInteractable(isBundleBox_);
        // The old handler is dropped even when no new one follows; otherwise a single item after a
        // bundle would still toggle the tooltip.
        tooltipPress_ = EventSubscription();
        if (isBundleBox_) {
            Engine::ObjectPtr<BubbleGiftRewardController> self(this);
            tooltipPress_ = button->OnClick().Subscribe([self] {
                BubbleGiftRewardController* controller = self.Get();
                if (controller == nullptr || !controller->_bundleTooltip) {
                    return;
                }
                Engine::GameObject* tooltip = controller->_bundleTooltip->GetGameObject();
                tooltip->SetActive(!tooltip->ActiveSelf());
            });
        }
    }
}

void BubbleGiftRewardController::PlayRewardReceive(std::function<void(bool cancelled)> hide) {
    if (!bundle_) {
        return;
    }
    hide_ = std::move(hide);
    pool_.clear();
    for (const SkuItem item : *bundle_) {
        pool_.push_back(item);
    }
    targets_.clear();
    flySkuIndex_ = 0;
    posIndex_ = 0;
    isRewardOut_ = false;
    flewThisHit_ = false;
    inHit_ = false;
    for (auto& position : _gridPositions) {
        if (position) {
            position->GetGameObject()->SetActive(false);
        }
    }
    if (_skuSoloPosition) {
        _skuSoloPosition->GetGameObject()->SetActive(false);
    }
    if (_tapTextContainer) {
        _tapTextContainer->SetActive(false);
    }
    // Comes after the filling of pool_, whose size sets the number of copies.
    BuildFlyPool();
    if (Engine::AnimatorComponent* animator = _mainAnimator.Get()) {
        animator->GetAnimator().Play(WinState);
    }
    // Starts the clock: Advance does nothing until this has a value.
    stepLeft_ = WinSeconds;
}

float BubbleGiftRewardController::PlayHit() {
    Engine::AnimatorComponent* animator = _mainAnimator.Get();
    if (animator == nullptr || !animator->GetAnimator().Play(HitState)) {
        return HitSeconds;
    }
    const Engine::AnimationClip* clip = animator->GetAnimator().CurrentClip();
    // Only a positive length is taken. With 0 each hit would be over at once, and Advance would
    // send all the items in a single call.
    return clip != nullptr && clip->name == HitClip && clip->length > 0 ? clip->length : HitSeconds;
}

void BubbleGiftRewardController::FlyOne() {
    if (flySkuIndex_ >= pool_.size()) {
        return;
    }
    const SkuItem item = isBundleBox_ ? pool_[flySkuIndex_] : pool_.front();
    Engine::UI::TextLabel* target = nullptr;
    if (isBundleBox_) {
        // Notes the grid index each item was sent to; -1 stands for the solo place.
        targets_.push_back(static_cast<int>(posIndex_));
        if (posIndex_ < _gridPositions.size()) {
            target = _gridPositions[posIndex_].Get();
        }
        ++posIndex_;
    } else {
        targets_.push_back(-1);
        target = _skuSoloPosition.Get();
    }
    // Moves on before the early return below, so an item that cannot fly still counts as out and
    // the run can end.
    ++flySkuIndex_;
    Effects::MoveByArcEffect* fly = nullptr;
    // Skips copies that have been destroyed since the pool was built.
    while (fly == nullptr && !_skusAvailablePool.empty()) {
        fly = _skusAvailablePool.back().Get();
        _skusAvailablePool.pop_back();
    }
    if (fly == nullptr || target == nullptr) {
        Land(target, item);
        return;
    }
    // The item flies from the gift to its place in its SKU view, and lands there.
    Engine::GameObject* flying = fly->GetGameObject();
    if (auto* sku = flying->GetComponent<GenericUISkuItem>()) {
        sku->SetFromSkuAssets(static_cast<SkuId>(item.Sku), item.Amount, nullptr);
    }
    flying->SetActive(true);
    fly->SetAnimatedTransform(flying->GetTransform());
    fly->SetStartAnchor(_startFlyPos.Get());
    fly->SetEndAnchor(target->GetTransform());
    // The flight may end after these objects are destroyed, so the action holds them weakly and
    // has its own copy of the item.
    Engine::ObjectPtr<Engine::GameObject> heldFlying(flying);
    Engine::ObjectPtr<Engine::UI::TextLabel> heldTarget(target);
    fly->SetOnCompleteAction([heldFlying, heldTarget, item] {
        if (Engine::GameObject* done = heldFlying.Get()) {
            done->SetActive(false);
        }
        Land(heldTarget.Get(), item);
    });
    fly->Play();
}

void BubbleGiftRewardController::Advance(float seconds) {
    // One long frame can span several steps. With hits of 1 second, a full second left and 1.3
    // passed, the item leaves, 0.3 carries over and the next hit starts with 0.7 left, too early
    // for its own item.
    while (stepLeft_) {
        *stepLeft_ -= seconds;
        seconds = 0;
        // Half-way through a hit the next item leaves.
        if (inHit_ && !flewThisHit_ && *stepLeft_ <= hitSeconds_ * 0.5f) {
            FlyOne();
            // Holds each hit to one item, since the half-way test stays true for the rest of the
            // hit.
            flewThisHit_ = true;
        }
        if (*stepLeft_ > 0) {
            return;
        }
        seconds = -*stepLeft_;
        // The last item leaves in the middle of its hit, so the run ends only when that hit is
        // over. inHit_ is false during the win step, so at least one hit follows it.
        if (inHit_ && flySkuIndex_ >= pool_.size()) {
            // Every item is out: a tap closes the popup.
            stepLeft_.reset();
            inHit_ = false;
            // The popup reads this when hiding to pick its clip, so it is set before a tap can
            // close it.
            isRewardOut_ = true;
            if (_tapTextContainer) {
                _tapTextContainer->SetActive(true);
            }
            // Keeps one listener on the locker when the reward is played more than once.
            Widgets::UISafeTool::RemoveAllListenersFromButton(_locker.Get());
            Engine::ObjectPtr<BubbleGiftRewardController> self(this);
            Widgets::UISafeTool::AddListenerToButton(_locker.Get(), [self] {
                if (BubbleGiftRewardController* controller = self.Get()) {
                    controller->Hide();
                }
            });
            return;
        }
        // The next hit.
        inHit_ = true;
        // Kept beside stepLeft_ because the half-way test needs the full length of the hit.
        hitSeconds_ = PlayHit();
        stepLeft_ = hitSeconds_;
        flewThisHit_ = false;
    }
}

void BubbleGiftRewardController::Hide() {
    if (hide_) {
        // Calls a copy, so the function stays alive even if hiding the popup replaces hide_ or
        // destroys this controller.
        const auto hide = hide_;
        hide(false);
    }
}

void BubbleGiftRewardController::Update() {
    // Unscaled time lets the reward go on while the game's time scale is 0.
    Advance(Engine::Time::UnscaledDeltaTime());
}

} // namespace Corvella::Tillora
