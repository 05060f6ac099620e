#pragma once

// The VIP double-reward popup ("vip_double_reward_popup"): each reward first at its base amount (the amount over
// the multiplier, truncated) with the multiplier ("x2", "x1.5"), then at its amount, then flown by its arc to the
// registry's target of its SKU, which counts it in; the popup closes itself 0.4 s after the last item has landed. Items
// come from a pool of copies of the template (three made at creation) under the pool root, whose spacing tightens for
// two or three items; each item starts 0.3 s after the one before, the first 0.2 s after the showing (every showing).
// Hiding stops every timer of the showing and puts its items back in the pool; a target gone before its item lands
// is skipped.
//
// Layout components "VipFlyItem" (MainAnimator, SkuIcon, FX, MainText, MultiplierText: paths; inClip {"length",
// "frameRate"}: the "in" clip added to the animator) and "VipRewardPopup" (besides the shared popup members:
// _skusPoolRoot, _skusFlyPoolInstance: paths; _flyAnimationEndDelay). The template is
// resources/layouts/vip_double_reward_popup.json.

#include "store/actions/VipDoubleRewardPopupAction.h"

#include "platform/animation/Animator.h"
#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/engine/Behaviour.h"
#include "platform/tween/Tween.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/effects/MoveByArcEffect.h"
#include "ui/items/SkuAssetData_SO.h"
#include "ui/popups/framework/GenericPopup.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {

class VipFlyItem : public Engine::Behaviour {
public:
    static constexpr const char* InState = "in";

    VipFlyItem() = default;
    VipFlyItem(const VipFlyItem& other);

    Engine::ObjectPtr<Engine::AnimatorComponent> MainAnimator;
    Engine::ObjectPtr<Engine::UI::Image> SkuIcon;
    Engine::ObjectPtr<Effects::MoveByArcEffect> FX;
    Engine::ObjectPtr<Engine::UI::TextLabel> MainText;
    Engine::ObjectPtr<Engine::UI::TextLabel> MultiplierText;
    // The animator's "in" clip.
    Engine::AnimationClip inClip{InState, 60, 1, false};

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

class VipRewardPopup : public Popups::GenericPopup<VipDoubleRewardPopupInData, Popups::DummyPopupData> {
public:
    static constexpr float FirstDelay = 0.2f;
    static constexpr float DelayStep = 0.3f;
    static constexpr float TextSwitchSeconds = 1.0f;
    static constexpr float CloseMargin = 0.4f;
    static constexpr std::size_t PreparedItems = 3;
    static constexpr const char* LayoutKey = "vip_double_reward_popup";

    VipRewardPopup() = default;
    VipRewardPopup(const VipRewardPopup& other);

    // Scene settings.
    std::shared_ptr<const SkuAssetData_SO> _skuAssetData;
    Engine::ObjectPtr<Engine::UI::HorizontalLayoutGroup> _skusPoolRoot;
    Engine::ObjectPtr<VipFlyItem> _skusFlyPoolInstance;
    float _flyAnimationEndDelay = 0;

    // "+150", "x2", "x1.5".
    static std::string AmountText(std::int64_t amount);
    static std::string MultiplierText(float multiplier);
    // The length of a clip rounded to whole frames (a tie goes to the even number of frames).
    static float RoundedClipLength(const Engine::AnimationClip& clip);

    float GlobalDelay() const noexcept { return _globalDelay; }
    // The items of the running showing, first added first.
    std::vector<VipFlyItem*> ShownItems() const;
    std::size_t AvailableItems() const noexcept { return _skusAvailablePool.size(); }

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader, std::shared_ptr<const SkuAssetData_SO> assets);

protected:
    void Awake() override;
    void OnShowing(std::shared_ptr<VipDoubleRewardPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    VipFlyItem* TakeItem();
    void AddItem(SkuId sku, std::int64_t base, std::int64_t amount, float multiplier);
    Engine::Tween Later(float seconds, std::function<void(VipRewardPopup&)> action);
    void EndShowing();

    std::vector<Engine::ObjectPtr<VipFlyItem>> _skusAvailablePool;
    std::vector<Engine::ObjectPtr<VipFlyItem>> shown_;
    // Where the showing's arcs started.
    std::vector<Engine::ObjectPtr<Engine::GameObject>> anchors_;
    float _globalDelay = FirstDelay;
    std::vector<Engine::Tween> timers_;
};

} // namespace Corvella::Tillora::Presentation
