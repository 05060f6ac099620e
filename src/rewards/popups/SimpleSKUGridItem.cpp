/*
 * Fills one reward cell with a SKU and its amount, then plays its effects and its flight to a
 * target. SetupItem stores the SKU, on which PresentText depends, and formats the labels through
 * TryFormatAmount. FlyTo builds a sequence, keeps it in flight_ and returns it to the caller; a
 * delayed end call is kept apart in endCallback_, and OnDestroy kills both. The view, label and
 * effect references are optional, and a step whose reference is empty is skipped or replaced by a
 * simpler one.
 */
#include "rewards/popups/SimpleSKUGridItem.h"

#include "player/skus/SkusExtensions.h"
#include "player/tools/AppTools.h"

#include "platform/engine/Transform.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"
#include "ui/effects/IBaseEffectTarget.h"

#include <algorithm>
#include <utility>

namespace Corvella::Tillora::Presentation {

namespace {

std::string TimerText(std::int32_t minutes) {
    // The amount of a timer SKU is a number of minutes.
    return AppTools::GetLocalizedTimerString(SkuItem::GetTimer(minutes), nullptr);
}

// `format` with its "{0}" replaced by `value` (the first one; a format without one is shown as it is).
std::string FormatOne(const std::string& format, const std::string& value) {
    const std::size_t at = format.find("{0}");
    if (at == std::string::npos) {
        return format;
    }
    std::string text = format;
    // 3 is the length of "{0}": "+{0}" with "10" becomes "+10".
    text.replace(at, 3, value);
    return text;
}

void SetLabel(Engine::UI::TextLabel& label, bool shown, const std::string& text) {
    // A hidden label keeps its old text. PresentText therefore tests whether a label is active
    // before it reads it.
    label.GetGameObject()->SetActive(shown);
    if (shown) {
        label.SetText(text);
    }
}

} // namespace

// Copies the settings only. The SKU, the pending end call and the flight start empty, so a copy
// neither holds the source's tweens nor presents text before its own SetupItem. A new setting must
// be added to this list, or copies get its default.
SimpleSKUGridItem::SimpleSKUGridItem(const SimpleSKUGridItem& other)
    : Behaviour(other), _disableGraphicsOnAwake(other._disableGraphicsOnAwake), _graphicsRoot(other._graphicsRoot),
      _amountText(other._amountText), _genericSkuItem(other._genericSkuItem),
      _amountDisplaySettings(other._amountDisplaySettings), _flyAnimation(other._flyAnimation),
      _enableEffect(other._enableEffect), _moveEffect(other._moveEffect), _hideEffect(other._hideEffect),
      _flySystem(other._flySystem), _triggerEndOfAnimationCallback(other._triggerEndOfAnimationCallback),
      _endAnimationCallbackDelay(other._endAnimationCallbackDelay), _ribbons(other._ribbons),
      _durationText(other._durationText), warn(other.warn) {}

// Points the copied references at the copy's own objects. A new ObjectPtr field needs a line here,
// or the copy would go on acting on the source's object.
void SimpleSKUGridItem::OnCloned(const Engine::CloneMap& map) {
    _graphicsRoot.Reset(map.Remap(_graphicsRoot.Get()));
    _amountText.Reset(map.Remap(_amountText.Get()));
    _genericSkuItem.Reset(map.Remap(_genericSkuItem.Get()));
    _flyAnimation.Reset(map.Remap(_flyAnimation.Get()));
    _enableEffect.Reset(map.Remap(_enableEffect.Get()));
    _moveEffect.Reset(map.Remap(_moveEffect.Get()));
    _hideEffect.Reset(map.Remap(_hideEffect.Get()));
    _flySystem.Reset(map.Remap(_flySystem.Get()));
    for (auto& ribbon : _ribbons) {
        ribbon.Reset(map.Remap(ribbon.Get()));
    }
    _durationText.Reset(map.Remap(_durationText.Get()));
}

void SimpleSKUGridItem::Awake() {
    if (_disableGraphicsOnAwake) {
        if (Engine::GameObject* graphics = _graphicsRoot.Get()) {
            graphics->SetActive(false);
        }
    }
}

void SimpleSKUGridItem::OnDestroy() {
    endCallback_.Kill();
    flight_.Kill();
}

bool SimpleSKUGridItem::TryFormatAmount(SkuId sku, std::int32_t amount, std::string& text) const {
    // The first setting that lists the SKU wins, so their order matters. The default format turns
    // 10 Coins into "<size=-15>+<size=+0>10", which reads "+10" without its tags. A SKU in no
    // setting yields false and an empty text, and SetupItem then hides the label.
    for (const SkuAmountDisplaySettings& settings : _amountDisplaySettings) {
        if (std::find(settings.ForSkus.begin(), settings.ForSkus.end(), sku) != settings.ForSkus.end()) {
            text = FormatOne(settings._amountFormat,
                             SkusExtensions::IsTimer(sku) ? TimerText(amount) : std::to_string(amount));
            return true;
        }
    }
    text.clear();
    return false;
}

void SimpleSKUGridItem::SetupItem(const SkuAsset& asset, std::int32_t amount) {
    sku_ = asset.sku;
    const bool timer = SkusExtensions::IsTimer(asset.sku);
    std::string formatted;
    if (Engine::UI::TextLabel* label = _amountText.Get()) {
        const bool shown = amount >= 1 && TryFormatAmount(asset.sku, amount, formatted);
        SetLabel(*label, shown, formatted);
    }
    for (const auto& ribbon : _ribbons) {
        if (Engine::GameObject* object = ribbon.Get()) {
            object->SetActive(timer);
        }
    }
    if (Engine::UI::TextLabel* label = _durationText.Get()) {
        // A timer's duration shows whatever the amount and without a display setting. Other SKUs
        // follow the rule of the amount label: an amount of at least 1 and a matching setting.
        if (timer) {
            SetLabel(*label, true, TimerText(amount));
        } else {
            const bool shown = amount > 0 && TryFormatAmount(asset.sku, amount, formatted);
            SetLabel(*label, shown, formatted);
        }
    }
    if (GenericUISkuItem* view = _genericSkuItem.Get()) {
        view->SetFromSkuAssetsNonBlocking(asset.sku, amount, nullptr);
    }
}

Engine::Sequence SimpleSKUGridItem::FlyTo(Engine::Transform* target, const SkuItem& item,
                                          std::function<void(SkuItem)> onFlyEnd) {
    Engine::TweenManager& tweens = Engine::EngineTweens::Manager();
    Engine::Sequence sequence = tweens.CreateSequence();
    Engine::ObjectPtr<SimpleSKUGridItem> self(this);
    Effects::BaseEffect* animation = _flyAnimation.Get();
    if (animation == nullptr) {
        Engine::Transform* moved = GetGameObject()->GetTransform();
        // The end point is read once, so a target that moves later is not followed. Without a
        // target the item stays in place, but the sequence still lasts its second and the end call
        // still comes.
        const Engine::Vector3 end = target != nullptr ? target->Position() : moved->Position();
        Engine::ObjectPtr<Engine::Transform> movedPtr(moved);
        sequence.Append(tweens.To([movedPtr] { return movedPtr ? movedPtr->Position() : Engine::Vector3{}; },
                                  [movedPtr](const Engine::Vector3& position) {
                                      if (Engine::Transform* transform = movedPtr.Get()) {
                                          transform->SetPosition(position);
                                      }
                                  },
                                  end, PlainMoveSeconds));
    } else {
        // Only the first effect in the animation's hierarchy that accepts a target receives it. If
        // there is none, the animation plays anyway, after a warning.
        Effects::IBaseEffectTarget* targetable = nullptr;
        for (Effects::BaseEffect* effect :
             animation->GetGameObject()->GetComponentsInChildren<Effects::BaseEffect>(true)) {
            if ((targetable = dynamic_cast<Effects::IBaseEffectTarget*>(effect)) != nullptr) {
                break;
            }
        }
        if (targetable != nullptr) {
            targetable->SetTarget(target);
        } else if (warn) {
            warn(NoTargetWarning);
        }
        Engine::ObjectPtr<Effects::BaseEffect> animationPtr(animation);
        sequence.AppendCallback([animationPtr] {
            if (Effects::BaseEffect* effect = animationPtr.Get()) {
                effect->Play();
            }
        });
        // The interval makes the sequence last as long as the effect, which runs on its own after
        // Play. With a delay of 0.2 s, a duration of 0.8 s and an end delay of 1.5 s, the total is
        // 0.2 + 0.8 + 0.5 = 1.5 s; the default end delay of 0.5 s adds nothing.
        sequence.AppendInterval(animation->Delay() + animation->Duration());
        if (_endAnimationCallbackDelay > 1.0f) {
            sequence.AppendInterval(_endAnimationCallbackDelay - 1.0f);
        }
    }
    if (onFlyEnd) {
        if (_triggerEndOfAnimationCallback == TriggerCallbackOption::AUTOMATICALLY) {
            sequence.AppendCallback([onFlyEnd, item] { onFlyEnd(item); });
        } else {
            // This timer runs beside the sequence, so it may fire before the flight ends. A second
            // delayed flight cancels the end call still pending from the first.
            endCallback_.Kill();
            endCallback_ = tweens.DelayedCall(_endAnimationCallbackDelay, [onFlyEnd, item] { onFlyEnd(item); });
        }
    }
    flight_ = sequence;
    return sequence;
}

void SimpleSKUGridItem::PlayShowEffect() {
    if (Effects::BaseEffect* effect = _enableEffect.Get()) {
        effect->Play();
    }
}

void SimpleSKUGridItem::PlayMoveEffect(Engine::Transform* target) {
    // The fly system takes precedence over _moveEffect, and the hide effect plays only on this
    // path.
    if (Widgets::DefaultFlySystem* system = _flySystem.Get()) {
        if (Effects::BaseEffect* hide = _hideEffect.Get()) {
            hide->Play();
        }
        system->SetDelay(0);
        system->SetTarget(target);
        system->Setup(FlySystemItems);
        system->Play();
        return;
    }
    Effects::BaseEffect* move = _moveEffect.Get();
    auto* targetable = dynamic_cast<Effects::IBaseEffectTarget*>(move);
    // An effect that cannot take a target is not played at all. The cast of a null effect gives
    // null, so both cases end here.
    if (move != nullptr && targetable != nullptr) {
        move->SetDelay(0);
        targetable->SetTarget(target);
        move->Play();
    }
}

void SimpleSKUGridItem::ApplyScale(float x, float y, float z) {
    GenericUISkuItem* view = _genericSkuItem.Get();
    if (view == nullptr) {
        view = GetGameObject()->GetComponentInChildren<GenericUISkuItem>(true);
    }
    if (view != nullptr) {
        view->GetGameObject()->GetTransform()->SetLocalScale({x, y, z});
    }
}

std::vector<std::string> SimpleSKUGridItem::PresentText() const {
    const Engine::GameObject* graphics = _graphicsRoot.Get();
    // An item without a graphics root counts as shown.
    if (!sku_ || (graphics != nullptr && !graphics->ActiveInHierarchy())) {
        return {};
    }
    std::string line;
    // The amount label comes first, and the duration label is read only when the amount is hidden
    // or empty. With neither, the line is just the SKU name.
    for (const Engine::UI::TextLabel* label : {_amountText.Get(), _durationText.Get()}) {
        if (label != nullptr && label->GetGameObject()->ActiveInHierarchy() && !label->Text().empty()) {
            line = Engine::UI::TextLabel::StripTags(label->Text()) + " ";
            break;
        }
    }
    return {line + std::string(GetName(*sku_))};
}

} // namespace Corvella::Tillora::Presentation
