/*
 * Drives the button's widgets from plain values and passes clicks on to the subscribers of the
 * pressed event. Awake has to run first, since it connects the click and looks up the counter
 * effect that the coin animation uses. Widget pointers are tested before use, so a layout that
 * leaves some of them out still works with the rest. Animations that outlast a call hold weak
 * pointers instead of the view or its objects.
 */
#include "wordgame/screen/BonusWordsButtonView.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/tween/engine/TransformTweens.h"
#include "ui/widgets/AnimationsUtils.h"

namespace Corvella::Tillora::Presentation {

namespace {

// Exchanges the entries in place, so the list keeps its length and order and an empty entry keeps
// its slot.
template <typename T> void Remap(std::vector<Engine::ObjectPtr<T>>& list, const Engine::CloneMap& map) {
    for (auto& item : list) {
        item.Reset(map.Remap(item.Get()));
    }
}

} // namespace

// The pressed event is left out, so a copy starts without the source's subscribers. The tutorial
// tooltip is a shared pointer, so copy and source refer to the same one.
BonusWordsButtonView::BonusWordsButtonView(const BonusWordsButtonView& other)
    : Behaviour(other), _ctaButton(other._ctaButton), _coinFlyItem(other._coinFlyItem),
      _coinCounters(other._coinCounters), _counterFrames(other._counterFrames),
      _firstWordFoundEffects(other._firstWordFoundEffects), _collectIndicator(other._collectIndicator),
      _counterEffect(other._counterEffect), _tutorialTooltip(other._tutorialTooltip), visible_(other.visible_) {}

void BonusWordsButtonView::OnCloned(const Engine::CloneMap& map) {
    _ctaButton.Reset(map.Remap(_ctaButton.Get()));
    _coinFlyItem.Reset(map.Remap(_coinFlyItem.Get()));
    _counterEffect.Reset(map.Remap(_counterEffect.Get()));
    Remap(_coinCounters, map);
    Remap(_counterFrames, map);
    Remap(_firstWordFoundEffects, map);
    _collectIndicator.Reset(map.Remap(_collectIndicator.Get()));
}

void BonusWordsButtonView::Awake() {
    if (!_coinCounters.empty() && _coinCounters.front()) {
        _counterEffect.Reset(_coinCounters.front()->GetGameObject()->GetComponent<Effects::UITextCounterEffect>());
    }
    if (!_ctaButton) {
        return;
    }
    // The listener belongs to the button, which may outlive this view, so it captures a weak
    // pointer and does nothing once the view is gone.
    Engine::ObjectPtr<BonusWordsButtonView> self(this);
    _ctaButton->OnClick().AddListener([self] {
        if (BonusWordsButtonView* view = self.Get()) {
            view->pressed_.Raise(view);
        }
    });
}

void BonusWordsButtonView::SetEnabled(bool enabled) {
    GetGameObject()->SetActive(enabled);
}

bool BonusWordsButtonView::Enabled() const {
    return GetGameObject()->ActiveSelf();
}

void BonusWordsButtonView::SetVisible(bool visible) {
    if (visible_ == visible) {
        return;
    }
    // The state is recorded before the button is tested, so Visible() reports the requested value
    // even when there is nothing to animate.
    visible_ = visible;
    if (!_ctaButton) {
        return;
    }
    // Only the call-to-action button is scaled. The view's own object keeps its active flag, so
    // this does not interfere with SetEnabled.
    Engine::Transform& mover = *_ctaButton->GetTransform();
    if (visible) {
        Widgets::AnimationsUtils::PlayScalarShow(mover, VisibilitySeconds, 1);
    } else {
        Widgets::AnimationsUtils::PlayScalarHide(mover, VisibilitySeconds);
    }
}

void BonusWordsButtonView::SetCoinsCounter(std::int32_t coins) {
    SetTextCounter(coins);
}

void BonusWordsButtonView::SetTextCounter(std::int32_t count) {
    const std::string text = std::to_string(count);
    for (const auto& label : _coinCounters) {
        if (label) {
            label->SetText(text);
        }
    }
}

void BonusWordsButtonView::SetFramesActivated(bool activate) {
    for (const auto& frame : _counterFrames) {
        if (frame) {
            frame->SetActive(activate);
        }
    }
}

void BonusWordsButtonView::SetCollectIndicatorVisible(bool visible) {
    if (_collectIndicator) {
        _collectIndicator->SetActive(visible);
    }
}

void BonusWordsButtonView::ShowFirstWordFoundEffect() {
    for (const auto& effect : _firstWordFoundEffects) {
        if (!effect) {
            continue;
        }
        effect->SetActive(true);
        Engine::Transform& transform = *effect->GetTransform();
        // Without installed tweens nothing could grow the effect or hide it later, so it is put at
        // full size and stays active.
        if (!Engine::EngineTweens::IsInstalled()) {
            transform.SetLocalScale({1, 1, 1});
            continue;
        }
        transform.SetLocalScale({0, 0, 0});
        // The sequence runs for 0.2 + 1.0 + 0.2 = 1.4 seconds, and the effect may be destroyed in
        // that time; the final callback therefore tests a weak pointer.
        Engine::ObjectPtr<Engine::GameObject> shown(effect.Get());
        Engine::Sequence sequence = Engine::EngineTweens::Manager().CreateSequence();
        sequence.Append(Engine::TransformTweens::ScaleTo(transform, {1, 1, 1}, FirstWordScaleSeconds))
            .AppendInterval(FirstWordHoldSeconds)
            .Append(Engine::TransformTweens::ScaleTo(transform, {0, 0, 0}, FirstWordScaleSeconds))
            .AppendCallback([shown] {
                if (shown) {
                    shown->SetActive(false);
                }
            });
    }
}

void BonusWordsButtonView::ShowCollectedCoinsEffect(std::int32_t coins, Engine::Transform* targetTransform,
                                                    std::function<void()> onCompleted) {
    if (Widgets::DefaultFlySystem* fly = _coinFlyItem.Get()) {
        if (targetTransform != nullptr) {
            fly->SetTarget(targetTransform);
        }
        fly->Setup(coins);
        fly->SetOnCompleteAction(std::move(onCompleted));
        fly->Play();
    } else if (onCompleted) {
        // With no flight to wait for, the caller is told at once, so that whatever it does after
        // the coins land still happens.
        onCompleted();
    }
    // The counter is handled apart from the flight: a missing fly item does not stop the count,
    // and a missing counter effect does not stop the coins.
    if (Effects::UITextCounterEffect* counter = _counterEffect.Get()) {
        counter->SetValues(coins, -coins);
        counter->Play();
    } else {
        SetTextCounter(0);
        SetFramesActivated(false);
    }
}

} // namespace Corvella::Tillora::Presentation
