#pragma once

// One SKU of the non-blocking reward popup: its amount (formatted per SKU), its SKU view, the ribbons of a timer
// SKU, and the flight to its target. FlyTo builds the flight: a plain one-second move to the target's world
// position without a fly animation, else the animation (given the target) and, for an end delay above 1 s, the
// rest of it as an interval; the fly-end call runs when the flight completes (AUTOMATICALLY) or
// `_endAnimationCallbackDelay` seconds after FlyTo itself (BY_DELAY). The item's timers and tweens die with it.
//
// On screen the item reads "<amount text> <SKU name>" ("+10 Coins") while its graphics are shown.
//
// Layout component "SimpleSKUGridItem": _disableGraphicsOnAwake, _graphicsRoot (object), _amountText,
// _durationText (labels), _genericSkuItem, _flyAnimation, _enableEffect, _moveEffect, _hideEffect, _flySystem
// (components), _triggerEndOfAnimationCallback ("AUTOMATICALLY", "BY_DELAY"), _endAnimationCallbackDelay,
// _ribbons (objects), _amountDisplaySettings ([{"_amountFormat", "ForSkus": [SKU names]}]). Main thread only.

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/TextLabel.h"
#include "player/skus/SkuId.h"
#include "player/skus/SkuItem.h"
#include "ui/effects/BaseEffect.h"
#include "ui/items/SkuAssetData_SO.h"
#include "ui/items/sku/GenericUISkuItem.h"
#include "ui/widgets/DefaultFlySystem.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {

enum class TriggerCallbackOption : std::int32_t { AUTOMATICALLY = 0, BY_DELAY = 1 };

struct SkuAmountDisplaySettings {
    static constexpr const char* DefaultFormat = "<size=-15>+<size=+0>{0}";
    std::string _amountFormat = DefaultFormat;
    std::vector<SkuId> ForSkus{SkuId::Coins};
};

class SimpleSKUGridItem : public Engine::Behaviour, public Engine::UI::ITextPresentable {
public:
    static constexpr float PlainMoveSeconds = 1.0f;
    static constexpr std::int32_t FlySystemItems = 10;
    static constexpr const char* NoTargetWarning =
        "SimpleSKUGridItem: fly animation doesn't support target, make sure that animation is set correctly.";

    SimpleSKUGridItem() = default;
    SimpleSKUGridItem(const SimpleSKUGridItem& other);

    // Scene settings.
    bool _disableGraphicsOnAwake = true;
    Engine::ObjectPtr<Engine::GameObject> _graphicsRoot;
    Engine::ObjectPtr<Engine::UI::TextLabel> _amountText;
    Engine::ObjectPtr<GenericUISkuItem> _genericSkuItem;
    std::vector<SkuAmountDisplaySettings> _amountDisplaySettings;
    Engine::ObjectPtr<Effects::BaseEffect> _flyAnimation;
    Engine::ObjectPtr<Effects::BaseEffect> _enableEffect;
    Engine::ObjectPtr<Effects::BaseEffect> _moveEffect;
    Engine::ObjectPtr<Effects::BaseEffect> _hideEffect;
    Engine::ObjectPtr<Widgets::DefaultFlySystem> _flySystem;
    TriggerCallbackOption _triggerEndOfAnimationCallback = TriggerCallbackOption::AUTOMATICALLY;
    float _endAnimationCallbackDelay = 0.5f;
    std::vector<Engine::ObjectPtr<Engine::GameObject>> _ribbons;
    Engine::ObjectPtr<Engine::UI::TextLabel> _durationText;
    // Logs the warnings (none: silent).
    std::function<void(const std::string&)> warn;

    void SetupItem(const SkuAsset& asset, std::int32_t amount);
    // The flight to `target` (its world position now); `onFlyEnd` may be empty.
    Engine::Sequence FlyTo(Engine::Transform* target, const SkuItem& item, std::function<void(SkuItem)> onFlyEnd);
    bool TryFormatAmount(SkuId sku, std::int32_t amount, std::string& text) const;
    void PlayShowEffect();
    void PlayMoveEffect(Engine::Transform* target);
    void ApplyScale(float x, float y, float z);

    std::optional<SkuId> Sku() const noexcept { return sku_; }
    std::vector<std::string> PresentText() const override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::optional<SkuId> sku_;
    Engine::Tween endCallback_;
    Engine::Sequence flight_;
};

} // namespace Corvella::Tillora::Presentation
