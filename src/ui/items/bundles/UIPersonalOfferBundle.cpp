/*
 * Distributes the entries of an offer's bundle over a coin view, a stamp-card icon and two booster
 * rows. SetupItem runs the base setup and passes the bundle to BundleSetup, which empties the
 * rows, counts what each will receive, selects the matching slot layouts and only then adds the
 * items. The add methods enforce the row limits and keep the two counts that SetBoosterRootsView
 * finally reads to show, hide and centre the rows. RefreshBundleSkusPositions repeats just the
 * counting and placing for items that already exist. CountRows and the loop in BundleSetup must
 * sort SKUs the same way, or the chosen layout would not fit the items.
 */
#include "ui/items/bundles/UIPersonalOfferBundle.h"

#include "backend/localization/LocalizationProvider.h"
#include "platform/engine/Debug.h"
#include "player/skus/SkusExtensions.h"
#include "ui/items/sku/SkuCounterText.h"

#include <utility>

namespace Corvella::Tillora {

namespace {

// NoAds and NoInterstitials go to the base row even when they count as timers.
bool IsTimeRowSku(SkuId sku) {
    return SkusExtensions::IsTimer(sku) && sku != SkuId::NoAds && sku != SkuId::NoInterstitials;
}

// These have views of their own and must not take up a slot in either row's layout.
bool IsOnNoRow(SkuId sku) {
    return sku == SkuId::Coins || sku == SkuId::StampCard || sku == SkuId::StampCardFree;
}

} // namespace

void UIPersonalOfferBundle::SetupItem(PaymentPageOptionPtr option, std::shared_ptr<const Funnel> funnel,
                                      bool reloadImage, std::any purchasePayload) {
    // A second reference, since the option is moved away in the next call.
    const PaymentPageOptionPtr shown = option;
    UIBundleItem::SetupItem(std::move(option), std::move(funnel), reloadImage, std::move(purchasePayload));
    if (!shown) {
        return;
    }
    BundleSetup(*shown->Bundle());
    if (_bundleNameText) {
        _bundleNameText->SetText(shown->Name().value_or(""));
    }
}

// Both outputs are reset first, so the caller's starting values do not matter. Coins, one timed
// booster and two plain ones give baseCount 2 and timeCount 1. The limits of the add methods are
// not applied here.
void UIPersonalOfferBundle::CountRows(const SkuBundle& bundle, std::int32_t& baseCount, std::int32_t& timeCount) {
    baseCount = 0;
    timeCount = 0;
    for (const SkuItem& item : bundle) {
        const auto sku = static_cast<SkuId>(item.Sku);
        if (IsOnNoRow(sku)) {
            continue;
        }
        ++(IsTimeRowSku(sku) ? timeCount : baseCount);
    }
}

void UIPersonalOfferBundle::BundleSetup(const SkuBundle& bundle) {
    // The rows are emptied, so their counts start again.
    _baseBoostersCount = 0;
    _timeBoostersCount = 0;
    for (UIPersonalOfferBundleGrid* grid : {_baseBoostersGrid.Get(), _timeBoostersGrid.Get()}) {
        if (grid) {
            // Destroys the items of the previous setup; without it the new ones would be added
            // after them.
            grid->Initialise();
            grid->GetGameObject()->SetActive(true);
        }
    }
    std::int32_t baseCount = 0;
    std::int32_t timeCount = 0;
    CountRows(bundle, baseCount, timeCount);
    if (_baseBoostersGrid && _baseBoostersGrid->bundleLayout) {
        // Has to happen before the first item is added, because AddItemToGrid places each item at
        // once on the next slot of the selected group. A count of 0 keeps the old selection, which
        // does not matter as that row then receives nothing.
        _baseBoostersGrid->bundleLayout->SetupCurrentBundleLayoutPositions(baseCount);
    }
    if (_timeBoostersGrid && _timeBoostersGrid->bundleLayout) {
        _timeBoostersGrid->bundleLayout->SetupCurrentBundleLayoutPositions(timeCount);
    }
    if (_coinUIItem) {
        // Hidden up front and shown again only when the loop meets coins, so an offer without
        // coins does not keep the amount of an earlier one.
        _coinUIItem->GetGameObject()->SetActive(false);
    }
    // Both answers depend on the whole bundle, so they are worked out once before the loop.
    const bool scaleTime = NeedToScaleBooster(bundle, true);
    const bool scaleBase = NeedToScaleBooster(bundle, false);
    for (const SkuItem& item : bundle) {
        const auto sku = static_cast<SkuId>(item.Sku);
        if (sku == SkuId::StampCard || sku == SkuId::StampCardFree) {
            if (_stampCardIcon) {
                _stampCardIcon->Setup(item);
            }
        } else if (sku == SkuId::Coins) {
            if (_coinUIItem) {
                _coinUIItem->GetGameObject()->SetActive(true);
                _coinUIItem->SetFromSkuAssets(sku, static_cast<std::int32_t>(item.Amount));
            }
        } else if (IsTimeRowSku(sku)) {
            AddTimeBooster(item, scaleTime);
        } else {
            AddBaseBooster(item, scaleBase);
        }
    }
    if (_canvasUpdate) {
        _canvasUpdate->Play();
    }
    // Comes after the loop because it reads the counts that the add methods have built up.
    SetBoosterRootsView();
}

void UIPersonalOfferBundle::AddTimeBooster(SkuItem item, bool needToScale) {
    // With the limit at 4, a fifth timed booster is logged and dropped, and the count stays at 4.
    if (_timeBoostersCount >= _MAX_TIME_BOOSTER_COUNT) {
        Engine::Debug::LogWarning(
            "Time boosters count in this bundle more than " + std::to_string(_MAX_TIME_BOOSTER_COUNT), this);
        return;
    }
    if (_timeBoostersGrid) {
        _timeBoostersGrid->AddItemToGrid(item, static_cast<std::int32_t>(item.Amount), needToScale);
    }
    if (_unlimitedTimeBlockText) {
        // The row has one shared duration text, so each added booster overwrites it and the last
        // one decides what it says.
        _unlimitedTimeBlockText->SetText(
            SkuCounterText::TimerText(item.Amount, SkuCounterText::CurrentLocalization().get()));
    }
    // Counted even when no grid is set, as the count also decides whether the row's root is
    // visible.
    ++_timeBoostersCount;
}

void UIPersonalOfferBundle::AddBaseBooster(SkuItem item, bool needToScale) {
    // Checked before the increment, so six boosters fit and the seventh is logged and dropped.
    if (_baseBoostersCount >= _MAX_BASE_BOOSTER_COUNT) {
        Engine::Debug::LogWarning(
            "Base boosters count in this bundle more than " + std::to_string(_MAX_BASE_BOOSTER_COUNT), this);
        return;
    }
    if (_baseBoostersGrid) {
        _baseBoostersGrid->AddItemToGrid(item, static_cast<std::int32_t>(item.Amount), needToScale);
    }
    ++_baseBoostersCount;
}

// Coins and two timers give true for the timer side; a third timer gives false. An empty side
// counts 0 and also gives true.
bool UIPersonalOfferBundle::NeedToScaleBooster(const SkuBundle& bundle, bool timerConditional) {
    std::int32_t count = 0;
    for (const SkuItem& item : bundle) {
        const auto sku = static_cast<SkuId>(item.Sku);
        if (sku != SkuId::Coins && SkusExtensions::IsTimer(sku) == timerConditional) {
            ++count;
        }
    }
    return count <= _BOOSTER_SCALED_THRESHOLD;
}

void UIPersonalOfferBundle::SetBoosterRootsView() {
    // Both roots are needed, since either may have to be centred; with one missing, neither
    // visibility nor the grids are updated.
    if (!_baseBoostersRoot || !_timeBoostersRoot) {
        Engine::Debug::LogError("Missing reference at _baseBoostersRoot or _timeBoostersRoot", this);
        return;
    }
    _baseBoostersRoot->GetGameObject()->SetActive(_baseBoostersCount > 0);
    _timeBoostersRoot->GetGameObject()->SetActive(_timeBoostersCount > 0);
    if (_baseBoostersCount == 0 || _timeBoostersCount == 0) {
        // The row that has items is moved: no base boosters means the time root, otherwise the
        // base root. Only x is set to 0 and the height is kept. If both rows are empty the time
        // root is moved, but it is hidden anyway.
        Engine::UI::RectTransform* centred =
            _baseBoostersCount == 0 ? _timeBoostersRoot.Get() : _baseBoostersRoot.Get();
        centred->SetAnchoredPosition(Engine::Vector2(0, centred->AnchoredPosition().y));
    }
    for (UIPersonalOfferBundleGrid* grid : {_baseBoostersGrid.Get(), _timeBoostersGrid.Get()}) {
        if (grid) {
            grid->ForceUIRebuild();
        }
    }
}

// Creates and destroys nothing. The bundle should be the one the rows were built from, because its
// counts choose the slot groups for the items already there.
void UIPersonalOfferBundle::RefreshBundleSkusPositions(const SkuBundle& bundle) {
    std::int32_t baseCount = 0;
    std::int32_t timeCount = 0;
    CountRows(bundle, baseCount, timeCount);
    if (_baseBoostersGrid) {
        _baseBoostersGrid->RefreshSkuPositions(baseCount);
    }
    if (_timeBoostersGrid) {
        _timeBoostersGrid->RefreshSkuPositions(timeCount);
    }
}

} // namespace Corvella::Tillora
