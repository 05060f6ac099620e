#pragma once

// The store card of options of several items, store offers, the piggy and the VIP plan: up to six items in its
// slots, a coins line and an icon sized by the number of items.
//   - 3 or more items: the first six take the slots in order, except the coins of a bundle of at most five items,
//     which the coins line shows ("x{count}");
//   - 2 items: the first goes to the solo slot unless it is coins, the second to the second solo slot, the layout
//     gets a top margin of 64 and a spacing of 16, and the gap becomes 235;
//   - 1 item other than coins: the solo slot, and the gap becomes 235.
// The icon: 1 or 2 items the small size (its holder also moved up by the timer offset), 3 or 4 the medium size
// (0.1 larger with the coins line), 5 or more the big size; x is the icon's scale, y the holder's height. The
// card is as high as its grid plus the gap, at least 400. Main thread only.

#include "store/bundles/NewStoreBundleView.h"

#include "platform/engine/Vector2.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <vector>

namespace Corvella::Tillora {

class NewStoreCompositeBundleView : public NewStoreBundleView {
public:
    static constexpr float MinimumHeight = 400.0f;
    static constexpr std::int32_t DefaultGap = 200;
    static constexpr std::int32_t PairGap = 235;
    static constexpr std::size_t MaximumSlots = 6;

    NewStoreCompositeBundleView() = default;
    NewStoreCompositeBundleView(const NewStoreCompositeBundleView& other);

    Engine::ObjectPtr<Engine::UI::RectTransform> _gridRectTransform;
    Engine::ObjectPtr<Engine::UI::RectTransform> _rootRectTransform;
    Engine::ObjectPtr<Engine::UI::RectTransform> _iconHolder;
    Engine::ObjectPtr<Engine::GameObject> _coinsSlot;
    Engine::ObjectPtr<Engine::UI::TextLabel> _coinsSlotText;
    Engine::ObjectPtr<StoreBundleSkuSlotView> _soloSecondSlot;
    Engine::ObjectPtr<Engine::UI::VerticalLayoutGroup> _layout;
    std::vector<Engine::ObjectPtr<StoreBundleSkuSlotView>> _bundleSkuItemSlots;
    Engine::Vector2 _smallSize{1, 0};
    Engine::Vector2 _mediumSize{1, 0};
    Engine::Vector2 _bigSize{1, 0};
    std::int32_t _gap = DefaultGap;

    void Setup(std::shared_ptr<const PaymentPageOption> ppo, std::shared_ptr<const SkuBundle> customReward) override;
    // The card's height: the grid's plus the gap, at least 400; the width stays.
    void AdjustBundleSize();
    // The badge shows exactly with a text.
    void SetCustomBadgeText(const std::string& text);

    bool IsCoinsLineShown() const;

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Tillora
