/*
 * Lays out a store card for the bundle that the base class has chosen. Setup runs the base setup
 * first, because the slots, the coins line and the icon size are all derived from currentBundle_
 * and its item count. The height comes last, since it is measured from the grid once the slots
 * have been switched on. A copied card starts with the source's object references, and OnCloned
 * then exchanges them for the clone's own.
 */
#include "store/bundles/NewStoreCompositeBundleView.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutUtility.h"
#include "player/skus/SkuId.h"
#include "player/skus/SkusExtensions.h"

#include <algorithm>

namespace Corvella::Tillora {

namespace {

bool IsCoins(const SkuItem& item) {
    return item.Sku == static_cast<std::uint16_t>(SkuId::Coins);
}

// Activates the slot before handing it the item. A layout may leave a slot out; its item is then
// not drawn.
void Show(StoreBundleSkuSlotView* slot, const SkuItem& item) {
    if (slot != nullptr) {
        slot->GetGameObject()->SetActive(true);
        slot->SetSkuData(item);
    }
}

// Lays the rect out at once, so a height read later in the same call already counts the slots just
// shown.
void Rebuild(Engine::UI::RectTransform* rect) {
    if (rect != nullptr) {
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
}

} // namespace

NewStoreCompositeBundleView::NewStoreCompositeBundleView(const NewStoreCompositeBundleView& other)
    : NewStoreBundleView(other), _gridRectTransform(other._gridRectTransform),
      _rootRectTransform(other._rootRectTransform), _iconHolder(other._iconHolder), _coinsSlot(other._coinsSlot),
      _coinsSlotText(other._coinsSlotText), _soloSecondSlot(other._soloSecondSlot), _layout(other._layout),
      _bundleSkuItemSlots(other._bundleSkuItemSlots), _smallSize(other._smallSize), _mediumSize(other._mediumSize),
      _bigSize(other._bigSize), _gap(other._gap) {}

void NewStoreCompositeBundleView::OnCloned(const Engine::CloneMap& map) {
    NewStoreBundleView::OnCloned(map);
    _gridRectTransform.Reset(map.Remap(_gridRectTransform.Get()));
    _rootRectTransform.Reset(map.Remap(_rootRectTransform.Get()));
    _iconHolder.Reset(map.Remap(_iconHolder.Get()));
    _coinsSlot.Reset(map.Remap(_coinsSlot.Get()));
    _coinsSlotText.Reset(map.Remap(_coinsSlotText.Get()));
    _soloSecondSlot.Reset(map.Remap(_soloSecondSlot.Get()));
    _layout.Reset(map.Remap(_layout.Get()));
    // The list keeps its length and order, because Setup fills the slots by index.
    for (auto& slot : _bundleSkuItemSlots) {
        slot.Reset(map.Remap(slot.Get()));
    }
}

bool NewStoreCompositeBundleView::IsCoinsLineShown() const {
    return _coinsSlot && _coinsSlot->ActiveSelf();
}

void NewStoreCompositeBundleView::Setup(std::shared_ptr<const PaymentPageOption> ppo,
                                        std::shared_ptr<const SkuBundle> customReward) {
    // ppo is passed as a copy because its name is read below; customReward is not needed again and
    // is moved.
    NewStoreBundleView::Setup(ppo, std::move(customReward));
    if (_dynamicBundleName && ppo) {
        SetTitleText(ppo->Name().value_or(std::string()));
    }
    const SkuBundle* bundle = currentBundle_.get();
    // Without items the card keeps what the base setup left; the code below relies on at least one
    // element.
    if (bundle == nullptr || bundle->IsEmpty()) {
        return;
    }
    const auto n = static_cast<std::size_t>(bundle->Count());
    if (n >= 3) {
        std::size_t next = 0;
        // next counts the items placed, not those read, so skipped coins leave no hole: with four
        // items and coins second, items 0, 2 and 3 take slots 0, 1 and 2.
        for (std::size_t i = 0; i < std::min(n, MaximumSlots); ++i) {
            const SkuItem item = bundle->ElementAt(static_cast<std::int32_t>(i));
            // From six items on there is no coins line, so coins take a slot like any other item.
            if (n <= 5 && IsCoins(item)) {
                continue;
            }
            // The layout may list fewer than six slots; the items beyond them are passed over.
            if (next < _bundleSkuItemSlots.size()) {
                Show(_bundleSkuItemSlots[next].Get(), item);
            }
            ++next;
        }
    } else if (n == 2) {
        if (Engine::UI::VerticalLayoutGroup* layout = _layout.Get()) {
            // The padding is read, changed and set back whole, so that the other three sides keep
            // their values.
            Engine::UI::RectOffset padding = layout->Padding();
            padding.top = 64;
            layout->SetPadding(padding);
            layout->SetSpacing(16);
        }
        if (!IsCoins(bundle->ElementAt(0))) {
            Show(_soloSlot.Get(), bundle->ElementAt(0));
        }
        Show(_soloSecondSlot.Get(), bundle->ElementAt(1));
        _gap = PairGap;
    } else if (!IsCoins(bundle->ElementAt(0))) {
        Show(_soloSlot.Get(), bundle->ElementAt(0));
        _gap = PairGap;
    }
    const std::int64_t coins = SkusExtensions::GetSkuAmount(*bundle, SkuId::Coins);
    // Matches the skip above: five items with 300 coins show "x300" on the line, while six items
    // hide it.
    const bool coinsLine = coins >= 1 && n <= 5;
    if (_coinsSlot) {
        _coinsSlot->SetActive(coinsLine);
    }
    if (coinsLine && _coinsSlotText) {
        _coinsSlotText->SetText("x" + std::to_string(coins));
    }
    if (_mainIcon && _dynamicIcon) {
        // A local copy, so the 0.1 added below does not build up over repeated setups: a medium
        // scale of 1 gives 1.1 each time.
        Engine::Vector2 size = n <= 2 ? _smallSize : n <= 4 ? _mediumSize : _bigSize;
        float offset = 0.0f;
        if (n <= 2) {
            offset = GetTimerOffset();
        } else if (n <= 4 && coinsLine) {
            size.x += 0.1f;
        }
        if (Engine::UI::RectTransform* holder = _iconHolder.Get()) {
            holder->SetAnchoredPosition({holder->AnchoredPosition().x, size.y + offset});
        }
        _mainIcon->GetGameObject()->GetTransform()->SetLocalScale({size.x, size.x, 1.0f});
    }
    if (_dynamicBundleSize) {
        const StoreBundleSkuSlotView* first = _bundleSkuItemSlots.empty() ? nullptr : _bundleSkuItemSlots.front().Get();
        // The slots' parent and the grid are both laid out before AdjustBundleSize reads the
        // grid's height.
        if (first != nullptr) {
            Rebuild(first->GetGameObject()->GetComponent<Engine::UI::RectTransform>()->ParentRect());
        }
        Rebuild(_gridRectTransform.Get());
        AdjustBundleSize();
    }
}

void NewStoreCompositeBundleView::AdjustBundleSize() {
    Engine::UI::RectTransform* root = _rootRectTransform.Get();
    if (root == nullptr) {
        return;
    }
    const float grid = _gridRectTransform ? _gridRectTransform->GetRect().height : 0.0f;
    // With the default gap of 200, a grid of 150 gives 350 and is raised to 400, while a grid of
    // 300 gives 500.
    const float height = std::max(MinimumHeight, grid + static_cast<float>(_gap));
    root->SetSizeDelta({root->SizeDelta().x, height});
}

void NewStoreCompositeBundleView::SetCustomBadgeText(const std::string& text) {
    SetBadgeActive(!text.empty());
    SetBadgeText(text);
}

} // namespace Corvella::Tillora
