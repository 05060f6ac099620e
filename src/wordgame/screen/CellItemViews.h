#pragma once

// The item views a board cell carries for the features that put items on it: the seasonal collectable, the
// SKU item of in-level rewards and the daily-chase bee (the bubble gift's butterfly is in BubbleGiftItemViews.h). Their
// features own their looks; these are the small views the board drives (show, hide, fly to a target), kept here until
// the features' own views exist.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "player/skus/SkuItem.h"
#include "puzzle/plugins/CollectableItem.h"
#include "puzzle/plugins/WordGameServices.h"
#include "wordgame/screen/BubbleGiftItemViews.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

// A collectable of the seasonal quest on a cell.
class UICollectableItemController : public Engine::Behaviour {
public:
    UICollectableItemController() = default;
    UICollectableItemController(const UICollectableItemController& other) : Behaviour(other), icon(other.icon) {}

    Engine::ObjectPtr<Engine::UI::Image> icon;
    bool collected = false;

    // Shows the item in white; none removes it.
    void SetupItem(std::shared_ptr<const CollectableItem> item) {
        item_ = std::move(item);
        SetColor(1, 1, 1, 1);
    }
    const std::shared_ptr<const CollectableItem>& Item() const noexcept { return item_; }
    // Flies to `target` once (when there is a target and an item, and the view is active and not collected).
    void Collect(Engine::Transform* target) {
        if (target && item_ && GetGameObject()->ActiveInHierarchy() && !collected) {
            collected = true;
            collectTarget_.Reset(target);
        }
    }
    Engine::Transform* CollectTarget() const { return collectTarget_.Get(); }
    void SetColor(float r, float g, float b, float a) {
        if (icon) {
            icon->SetColor({r, g, b, a});
        }
    }
    void DisableView() {
        GetGameObject()->GetTransform()->SetLocalScale({1, 1, 1});
        GetGameObject()->SetActive(false);
        collected = false;
    }

protected:
    void OnCloned(const Engine::CloneMap& map) override { icon.Reset(map.Remap(icon.Get())); }

private:
    std::shared_ptr<const CollectableItem> item_;
    Engine::ObjectPtr<Engine::Transform> collectTarget_;
};

// The SKU item of an in-level reward on a cell, with its remaining jumps.
class UICellSkuItemView : public Engine::Behaviour {
public:
    UICellSkuItemView() = default;
    UICellSkuItemView(const UICellSkuItemView& other) : Behaviour(other), amountText(other.amountText) {}

    Engine::ObjectPtr<Engine::UI::TextLabel> amountText;

    void SetupSkuItem(const SkuItem& item, const std::string& customIconUrl) {
        item_ = item;
        customIconUrl_ = customIconUrl;
        if (amountText) {
            amountText->SetText(std::to_string(item.Amount));
        }
    }
    void Restart() { collectTarget_.Reset(nullptr); }
    void CollectAnimation(Engine::Transform* target) { collectTarget_.Reset(target); }
    void SetupJumpsText(std::int32_t jumps) { jumps_ = jumps; }
    void PlayLoseItemAnimation() { ++losses_; }

    const std::optional<SkuItem>& Item() const noexcept { return item_; }
    const std::string& CustomIconUrl() const noexcept { return customIconUrl_; }
    Engine::Transform* CollectTarget() const { return collectTarget_.Get(); }
    std::int32_t Jumps() const noexcept { return jumps_; }
    std::int32_t Losses() const noexcept { return losses_; }

protected:
    void OnCloned(const Engine::CloneMap& map) override { amountText.Reset(map.Remap(amountText.Get())); }

private:
    std::optional<SkuItem> item_;
    std::string customIconUrl_;
    Engine::ObjectPtr<Engine::Transform> collectTarget_;
    std::int32_t jumps_ = 0;
    std::int32_t losses_ = 0;
};

// An item view that its feature fills; the board only switches it off when the cell is reused.
class CellFeatureItemController : public Engine::Behaviour {
public:
    // Marks the view disabled and hides it.
    void DisableView() {
        disabled_ = true;
        GetGameObject()->SetActive(false);
    }
    // Marks the view enabled and shows it.
    void EnableView() {
        disabled_ = false;
        GetGameObject()->SetActive(true);
    }
    bool IsDisabled() const noexcept { return disabled_; }

private:
    bool disabled_ = false;
};

class DailyChaseItemController : public CellFeatureItemController {};

} // namespace Corvella::Tillora
