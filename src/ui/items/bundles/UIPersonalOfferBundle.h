#pragma once

// The content view of a personal offer: its name, the coins on a simple SKU view, up to 6 base boosters and
// up to 4 time boosters on two rows (the time row's duration text beside it) and the stamp-card icon. A row
// without items is hidden and the other one is centred. Every setup starts both rows and their counts anew.
// Main thread only.

#include "platform/ui/RectTransform.h"
#include "store/views/StampCardSkuIcon.h"
#include "ui/items/bundles/UIBundleItem.h"
#include "ui/items/bundles/UIPersonalOfferBundleGrid.h"
#include "ui/items/sku/UISkuItem.h"

#include <cstdint>

namespace Corvella::Tillora {

class UIPersonalOfferBundle : public UIBundleItem {
public:
    static constexpr std::int32_t _MAX_TIME_BOOSTER_COUNT = 4;
    static constexpr std::int32_t _MAX_BASE_BOOSTER_COUNT = 6;
    static constexpr std::int32_t _BOOSTER_SCALED_THRESHOLD = 2;

    UIPersonalOfferBundle() = default;
    UIPersonalOfferBundle(const UIPersonalOfferBundle&) = default;

    Engine::ObjectPtr<Engine::UI::TextLabel> _bundleNameText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _unlimitedTimeBlockText;
    Engine::ObjectPtr<UISkuItem> _coinUIItem;
    Engine::ObjectPtr<UIPersonalOfferBundleGrid> _baseBoostersGrid;
    Engine::ObjectPtr<UIPersonalOfferBundleGrid> _timeBoostersGrid;
    Engine::ObjectPtr<StampCardSkuIcon> _stampCardIcon;
    Engine::ObjectPtr<Engine::UI::RectTransform> _baseBoostersRoot;
    Engine::ObjectPtr<Engine::UI::RectTransform> _timeBoostersRoot;
    Engine::ObjectPtr<Effects::BaseEffect> _canvasUpdate;

    void SetupItem(PaymentPageOptionPtr option, std::shared_ptr<const Funnel> funnel, bool reloadImage,
                   std::any purchasePayload) override;
    void BundleSetup(const SkuBundle& bundle);
    void RefreshBundleSkusPositions(const SkuBundle& bundle);
    void AddTimeBooster(SkuItem item, bool needToScale);
    void AddBaseBooster(SkuItem item, bool needToScale);
    void SetBoosterRootsView();
    bool NeedToScaleTimeBooster(const SkuBundle& bundle) const { return NeedToScaleBooster(bundle, true); }
    bool NeedToScaleBaseBooster(const SkuBundle& bundle) const { return NeedToScaleBooster(bundle, false); }
    // At most 2 items other than coins whose timer flag equals `timerConditional`.
    static bool NeedToScaleBooster(const SkuBundle& bundle, bool timerConditional);

    std::int32_t BaseBoostersCount() const noexcept { return _baseBoostersCount; }
    std::int32_t TimeBoostersCount() const noexcept { return _timeBoostersCount; }

private:
    // The item counts of the two rows (coins and stamp cards are on neither).
    static void CountRows(const SkuBundle& bundle, std::int32_t& baseCount, std::int32_t& timeCount);

    std::int32_t _baseBoostersCount = 0;
    std::int32_t _timeBoostersCount = 0;
};

} // namespace Corvella::Tillora
