#pragma once

// The reward item that in-level events place on a board cell: a SKU item view made from a template under
// the cell on first use, scaled in when set, flown to the level screen's target when collected (a weekly
// bonus item to the collectable-items target, then counted by the weekly-bonus counter). Main thread only.

#include "platform/engine/Behaviour.h"
#include "platform/tween/Tween.h"
#include "player/skus/SkuItem.h"
#include "puzzle/plugins/WordGameServices.h"
#include "wordgame/screen/CellItemViews.h"

#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

class IBoardLevelScreen;

class InGameRewardItemController : public Engine::Behaviour, public IInGameRewardItemController {
public:
    InGameRewardItemController() = default;
    InGameRewardItemController(const InGameRewardItemController& other)
        : Behaviour(other), _uICellSkuItem(other._uICellSkuItem) {}

    // Scene reference: the template of the item view.
    Engine::ObjectPtr<UICellSkuItemView> _uICellSkuItem;

    void SetLevelScreen(std::shared_ptr<IBoardLevelScreen> levelScreen) { levelScreen_ = std::move(levelScreen); }
    // The sounds of the item view (its lose sound); none plays none.
    void SetSoundPlayer(std::shared_ptr<Presentation::ISoundPlayer> sounds);

    UICellSkuItemView* CurrentuICellSkuItemView() const { return _currentuICellSkuItemView.Get(); }
    const std::optional<SkuItem>& Reward() const noexcept { return _reward; }

    // Shows the item; with an icon URL, its picture instead of the SKU's own.
    void SetCollectableSkuItem(SkuItem item, const std::optional<std::string>& customIconUrl) override;
    void SetCollectableSkuItem(SkuItem item) { SetCollectableSkuItem(item, std::nullopt); }
    void CollectSkuItem(SkuItem skuItem, bool isWeeklyBonusSku) override;
    void RunCollectSkuAnimation() override;
    void UpdateJumps(std::int32_t jumps) override;
    void ShowRewardItem(float delay);
    void HideRewardItem() override;
    void PlayLoseItemAnimation() override;
    void HideCollectableSku() override;
    // The last item set while its view is active; a null item otherwise.
    SkuItem ShownSkuItem() const override;
    void DisableView();
    // Test hooks: 4 bombs, collected, reset.
    void SetSkuItemDebug();
    void CollectSkuItemDebug();
    void ResetItemDebug();

protected:
    void OnDestroy() override { _skuScaleTween.Kill(); }
    void OnCloned(const Engine::CloneMap& map) override { _uICellSkuItem.Reset(map.Remap(_uICellSkuItem.Get())); }

private:
    std::shared_ptr<IBoardLevelScreen> levelScreen_;
    std::shared_ptr<Presentation::ISoundPlayer> sounds_;
    Engine::ObjectPtr<UICellSkuItemView> _currentuICellSkuItemView;
    std::optional<SkuItem> _reward;
    Engine::Tween _skuScaleTween;
};

} // namespace Corvella::Tillora
