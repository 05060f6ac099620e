/*
 * Fills a purchase card from a payment option and rebuilds its list of pass items. SetupItem runs
 * the base card's setup first, then writes the name, picks at most one badge and hands the option
 * to SetupSkuItem. That method destroys the items it made before and creates one per bundle entry,
 * remembering them in passItems_ for the next round. Scene references are optional: a part whose
 * reference is not set is skipped.
 */
#include "ui/items/bundles/UIPassBundleItem.h"

#include "backend/localization/LabelExtensions.h"
#include "backend/localization/LocalizationExtensions.h"
#include "platform/engine/Debug.h"

#include <utility>

namespace Corvella::Tillora {

using Localization::LabelExtensions;

// passItems_ is left out on purpose of the member list: the copy starts with an empty one, so its
// next setup destroys only items it created itself and not those of the source.
UIPassBundleItem::UIPassBundleItem(const UIPassBundleItem& other)
    : UIBundleItem(other), _passItem(other._passItem), _itemsGrid(other._itemsGrid),
      bundleNameText(other.bundleNameText), saleBadgeObject(other.saleBadgeObject), saleBadgeText(other.saleBadgeText),
      bestValueBadgeObject(other.bestValueBadgeObject), bestValueBudgeText(other.bestValueBudgeText),
      mostPopularBadgeObject(other.mostPopularBadgeObject), mostPopularBudgeText(other.mostPopularBudgeText) {}

// The base class handles its own references. Each reference added to this class needs a line here
// as well as one in the copy constructor.
void UIPassBundleItem::OnCloned(const Engine::CloneMap& map) {
    UIBundleItem::OnCloned(map);
    _passItem.Reset(map.Remap(_passItem.Get()));
    _itemsGrid.Reset(map.Remap(_itemsGrid.Get()));
    bundleNameText.Reset(map.Remap(bundleNameText.Get()));
    saleBadgeObject.Reset(map.Remap(saleBadgeObject.Get()));
    saleBadgeText.Reset(map.Remap(saleBadgeText.Get()));
    bestValueBadgeObject.Reset(map.Remap(bestValueBadgeObject.Get()));
    bestValueBudgeText.Reset(map.Remap(bestValueBudgeText.Get()));
    mostPopularBadgeObject.Reset(map.Remap(mostPopularBadgeObject.Get()));
    mostPopularBudgeText.Reset(map.Remap(mostPopularBudgeText.Get()));
}

void UIPassBundleItem::DeactivateBadges() {
    for (const auto* badge : {&saleBadgeObject, &bestValueBadgeObject, &mostPopularBadgeObject}) {
        if (*badge) {
            (*badge)->SetActive(false);
        }
    }
}

void UIPassBundleItem::SetupItem(PaymentPageOptionPtr option, std::shared_ptr<const Funnel> funnel, bool reloadImage,
                                 std::any purchasePayload) {
    // Kept because the option is moved into the base call below and may not be read afterwards.
    const PaymentPageOptionPtr shown = option;
    UIBundleItem::SetupItem(std::move(option), std::move(funnel), reloadImage, std::move(purchasePayload));
    if (!shown) {
        SetupSkuItem(nullptr);
        return;
    }
    if (bundleNameText) {
        bundleNameText->SetText(shown->Name().value_or(""));
    }
    // The card can be set up again with another option, so the badge of the previous one has to go
    // before a new one is chosen.
    DeactivateBadges();
    // The order is the priority: sale, then best value, then popular. A sale in WasPrice mode, or
    // one whose badge object or label is not set, does not end the choice, and the card can still
    // get one of the later badges. If no branch applies, the card shows none.
    if (shown->IsSale() && IsSaleBadgeValid() && shown->SaleMode() != PaymentSaleModes::WasPrice) {
        std::string text = Localization::LocalizationExtensions::Localized("lobby_sale", "SALE!");
        // In Percent mode a value of 20 adds "20%" to the localized word; a value below 1 leaves
        // the word alone.
        if (shown->SaleMode() == PaymentSaleModes::Percent && shown->MoreCoinsPercent() >= 1) {
            text += std::to_string(shown->MoreCoinsPercent()) + "%";
        }
        saleBadgeObject->SetActive(true);
        LabelExtensions::SetLocalizedText(*saleBadgeText, std::move(text), false);
    } else if (shown->IsBestValue() && IsBestValueBadgeValid()) {
        bestValueBadgeObject->SetActive(true);
        LabelExtensions::SetLocalizedText(*bestValueBudgeText, "BEST VALUE", false);
    } else if (shown->IsPopular() && IsMostPopularBadgeValid()) {
        mostPopularBadgeObject->SetActive(true);
        LabelExtensions::SetLocalizedText(*mostPopularBudgeText, "MOST POPULAR", false);
    }
    SetupSkuItem(shown.get());
}

void UIPassBundleItem::SetupSkuItem(const PaymentPageOption* option) {
    // Without a template nothing can be created, so the method ends before it looks at the option
    // or touches existing items.
    if (!_passItem) {
        return;
    }
    if (!option) {
        Engine::Debug::LogError("Paiment Option is NULL!!!", this);
        return;
    }
    // A second setup replaces the items of the first.
    for (auto& item : passItems_) {
        if (item) {
            Engine::Object::DestroyImmediate(item.Get());
        }
    }
    passItems_.clear();
    // Without a grid the items become children of the card itself.
    Engine::GameObject* parent = _itemsGrid ? _itemsGrid.Get() : GetGameObject();
    // The bundle is a copy the option makes: keep it for the loop.
    const std::shared_ptr<SkuBundle> bundle = option->Bundle();
    for (const SkuItem& item : *bundle) {
        Engine::GameObject* go = Engine::GameObject::Instantiate(*_passItem, parent);
        go->SetActive(true);
        // Recorded before the component search, so an instance on which no IPassItem is found is
        // still destroyed by the next setup.
        passItems_.emplace_back(go);
        for (std::size_t i = 0; i < go->ComponentCount(); ++i) {
            // IPassItem is found by casting each component in turn; the first match is set up and
            // later ones are ignored.
            if (auto* passItem = dynamic_cast<IPassItem*>(go->GetComponentAt(i))) {
                passItem->Setup(static_cast<SkuId>(item.Sku), static_cast<std::int32_t>(item.Amount));
                break;
            }
        }
    }
}

} // namespace Corvella::Tillora
