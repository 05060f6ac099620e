#pragma once

// The completed collection's congratulation ("puzzle_adventure_collection_congratulation_popup"): the wall's reward
// laid out in its grid, then flown to the balances on claim. The collection feature paid the reward, with the
// wall's completion in one save, before this popup shows (PuzzleAdventureCollectionFeature::TryCompleteWall):
// the popup only presents it, so closing it, or a kill while it shows, never pays it again nor loses it.
//
// The layout: coins and shovels in their own cells with their counters, a reward of shovels alone in the main
// cell, every other SKU in the top grid (one or two rows) beside its balance in the target grid. The balances
// read the reward subtracted until the items land; the coin and shovel counters then count from what they showed
// to the balances, also for a reward without coins or shovels (they then count nothing). Layout component
// "PuzzleAdventureCollectionCongratsPopup": _claimButton, _coins, _shovels, _mainItem (GenericSKUGridItem),
// _coinsTextAnimated, _shovelTextAnimated (UITextCounterEffect), _topGridController, _targetItemGridController
// (TargetItemGridController); _delayRealAmount, _delayStartItem, _goodsDuration.

#include "ui/effects/UITextCounterEffect.h"
#include "ui/items/SkuAssetData_SO.h"
#include "ui/items/grid/GenericSKUGridItem.h"
#include "ui/items/grid/TargetItemGridController.h"
#include "ui/popups/IPopupData.h"
#include "ui/popups/framework/GenericPopup.h"

#include "framework/common/Funnel.h"
#include "framework/core/Event.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/UILayoutLoader.h"
#include "player/skus/SkuBundle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Corvella::Tillora {
class IPlayerInventory;
}

namespace Corvella::Tillora::Presentation {

class PuzzleAdventureCollectionCongratsInData final : public Popups::PopupData {
public:
    PuzzleAdventureCollectionCongratsInData(const SkuBundle& reward, Popups::FunnelPtr funnel)
        : PopupData(std::move(funnel)), Reward(reward, false) {}

    SkuBundle Reward;
};

// Where each item of a reward goes, and when it starts. Items without a picture are left out.
struct CollectionCongratsPlan {
    struct Cell {
        SkuId Sku = SkuId::None;
        std::int32_t Amount = 0;
        // 0: the first row, 1: the second.
        std::int32_t Row = 0;
        // The start effect's delay in seconds.
        float StartDelay = 0;
    };

    // The reward items that have a picture.
    std::int32_t BoostersCount = 0;
    // A reward of shovels alone shows in the main cell.
    std::optional<std::int32_t> MainShovels;
    std::optional<std::int32_t> Coins;
    std::optional<std::int32_t> Shovels;
    // Every other SKU, in the reward's order.
    std::vector<Cell> Others;

    static constexpr float SlotStartDelay = 0.3f;

    static CollectionCongratsPlan Make(const SkuBundle& reward, const SkuAssetData_SO* assets, float delayStartItem);
    // The time before the last item starts to fly: (items with a picture − 1) × step, none without an item.
    static float DurationMinusGoods(std::int32_t boostersCount, float delayStartItem);
};

class PuzzleAdventureCollectionCongratsPopup
    : public Popups::GenericPopup<PuzzleAdventureCollectionCongratsInData, Popups::DummyPopupData> {
public:
    PuzzleAdventureCollectionCongratsPopup() = default;
    PuzzleAdventureCollectionCongratsPopup(const PuzzleAdventureCollectionCongratsPopup& other);

    Engine::ObjectPtr<Engine::UI::Button> _claimButton;
    Engine::ObjectPtr<GenericSKUGridItem> _coins;
    Engine::ObjectPtr<GenericSKUGridItem> _shovels;
    Engine::ObjectPtr<GenericSKUGridItem> _mainItem;
    Engine::ObjectPtr<Effects::UITextCounterEffect> _coinsTextAnimated;
    Engine::ObjectPtr<Effects::UITextCounterEffect> _shovelTextAnimated;
    Engine::ObjectPtr<TargetItemGridController> _topGridController;
    Engine::ObjectPtr<TargetItemGridController> _targetItemGridController;
    float _delayRealAmount = 0.5f;
    float _delayStartItem = 0.1f;
    float _goodsDuration = 0.8f;

    const CollectionCongratsPlan& Plan() const noexcept { return plan_; }
    const std::shared_ptr<const Funnel>& ShownFunnel() const noexcept { return funnel_; }
    const std::vector<Engine::ObjectPtr<GenericSKUGridItem>>& SkuGrid() const noexcept { return skuGrid_; }
    bool IsClaiming() const noexcept { return claiming_; }
    // The claim: the items fly, the balances count, and the popup hides (cancelled) once the last has landed.
    void Claim();

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<PuzzleAdventureCollectionCongratsInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;

private:
    void StopTimers();
    void Later(float seconds, std::function<void(PuzzleAdventureCollectionCongratsPopup&)> action);

    CollectionCongratsPlan plan_;
    std::shared_ptr<const Funnel> funnel_;
    std::vector<Engine::ObjectPtr<GenericSKUGridItem>> skuGrid_;
    bool claiming_ = false;
    // What the coin and shovel counters showed first: the balances before the reward.
    std::int64_t oldCoins_ = 0;
    std::int64_t oldShovels_ = 0;
    EventSubscription claim_;
    std::vector<Engine::Tween> timers_;
};

} // namespace Corvella::Tillora::Presentation
