#pragma once

// The non-blocking reward popup ("non_blocking_reward_popup"): presents a bundle that is already in the inventory
// by flying each SKU's item to where that SKU is counted, then closes itself (cancelled). Its background catches
// input only when the in-data blocks input.
//
// Showing: the items sorted by `_skuPriorities` (unlisted SKUs after the listed ones), the grid chosen by the
// number of items (the first variant listing that count, else the default grid), and for each item with a SKU
// asset, one after another `_delayBetweenSKUShows` apart: a copy of its template (the in-data's for its SKU this
// showing, else the popup's for the SKU, else the universal one) named after the SKU, set up with the amount, at
// its fixed anchor (moved to the in-data's override position) or in the grid's next cell; its target (the
// in-data's override targets when given, else inside a level the popup's own target, else the registry's; none:
// it stays where it is); its flight, after which the HUD counters count up what they held back for the SKU and
// the in-data's sender. The popup hides 0.5 s after the last flight has ended.
//
// Hiding (by itself or early) stops every flight and timer of the showing, lets the counters count up what is
// still held back for the items not landed yet, and destroys the showing's items. A target gone before its item
// lands is skipped.
//
// Layout component "NonBlockingRewardPopup" (besides the shared popup members): _delayBetweenSKUShows,
// _skuPriorities (SKU names), _defaultGrid (path of a CustomGrid), _gridVariants ([{"SupportedCollectionSizes":
// [n...], "Grid": path}]), _skuPositionOverrides ([{"SkuType", "Transform": path}]), _universalSkuItemPrefab
// (path of a SimpleSKUGridItem), _skuPrefabOverrides ([{"SkuType", "PrefabOverride": path}]), _skuTarget (path of
// a SKUFlyTargetUI). The template is resources/layouts/non_blocking_reward_popup.json.

#include "rewards/NonBlockingRewardPopupInData.h"
#include "rewards/popups/SimpleSKUGridItem.h"

#include "framework/app/IMessenger.h"
#include "framework/logging/ILogger.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/items/SkuAssetData_SO.h"
#include "ui/items/grid/CustomGrid.h"
#include "ui/items/rewards/SKUFlyTargetUI.h"
#include "ui/popups/framework/GenericPopup.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {

struct CustomGridVariant {
    std::vector<std::int32_t> SupportedCollectionSizes;
    Engine::ObjectPtr<CustomGrid> Grid;
};

struct NonBlockingRewardPopupServices {
    std::shared_ptr<const SkuAssetData_SO> Assets;
    // The HUD counters' trigger messages go here (none: not sent).
    std::shared_ptr<IMessenger> Messenger;
    // The word game's screen is up (a level is being played).
    std::function<bool()> InLevel;
    std::shared_ptr<Logging::ILogger> Logger;
};

class NonBlockingRewardPopup : public Popups::GenericPopup<NonBlockingRewardPopupInData, Popups::DummyPopupData> {
public:
    static constexpr float CloseAfterSeconds = 0.5f;
    static constexpr const char* LayoutKey = "non_blocking_reward_popup";

    NonBlockingRewardPopup() = default;
    NonBlockingRewardPopup(const NonBlockingRewardPopup& other);

    // Scene settings.
    float _delayBetweenSKUShows = 0.1f;
    std::vector<SkuId> _skuPriorities{SkuId::Shovel, SkuId::Coins, SkuId::Lives};
    Engine::ObjectPtr<CustomGrid> _defaultGrid;
    std::vector<CustomGridVariant> _gridVariants;
    std::vector<SkuPositionOverride> _skuPositionOverrides;
    Engine::ObjectPtr<SimpleSKUGridItem> _universalSkuItemPrefab;
    std::vector<SkuPrefabOverride> _skuPrefabOverrides;
    Engine::ObjectPtr<SKUFlyTargetUI> _skuTarget;
    NonBlockingRewardPopupServices services;

    // The items of the running showing, in the order they were laid out, and their start delays.
    std::vector<SimpleSKUGridItem*> Items() const;
    const std::vector<float>& StartDelays() const noexcept { return delays_; }
    // The grid of the running showing (none before the first).
    CustomGrid* ChosenGrid() const { return chosenGrid_.Get(); }
    // The showing's sequence (inactive once it has ended).
    const Engine::Sequence& MainSequence() const noexcept { return sequence_; }

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader,
                               std::function<NonBlockingRewardPopupServices()> services);

protected:
    void OnShowing(std::shared_ptr<NonBlockingRewardPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    struct Flight {
        Engine::ObjectPtr<SimpleSKUGridItem> item;
        SkuId sku = SkuId::None;
        bool released = false;
    };

    CustomGrid* ChooseGrid(std::size_t count) const;
    SimpleSKUGridItem* TemplateFor(SkuId sku, const NonBlockingRewardPopupInData& inData) const;
    // The target and the object that must still live for it.
    ISKUFlyTargetUI* TargetFor(SkuId sku, const NonBlockingRewardPopupInData& inData,
                               Engine::ObjectPtr<Engine::Behaviour>& alive) const;
    void Release(std::size_t flight);
    void EndShowing();

    Engine::Sequence sequence_;
    std::vector<Flight> flights_;
    std::vector<float> delays_;
    Engine::ObjectPtr<CustomGrid> chosenGrid_;
    std::string sender_;
};

} // namespace Corvella::Tillora::Presentation
