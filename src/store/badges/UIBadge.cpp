/*
 * Works out which mark a store entry point shows. SetupItem asks the sale and free checks afresh
 * and switches the two badge objects, so callers must run it again whenever the sources may have
 * changed.
 */
#include "store/badges/UIBadge.h"

#include "platform/engine/GameObject.h"
#include "store/pages/PaymentPageCollection.h"
#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora {

using Widgets::UISafeTool;

// Redirects the copied object references through the clone map, so the clone switches its own
// objects; the page types and sources need no remapping.
void UIBadge::OnCloned(const Engine::CloneMap& map) {
    saleBadgeObject.Reset(map.Remap(saleBadgeObject.Get()));
    saleBudgeText.Reset(map.Remap(saleBudgeText.Get()));
    _freeBadge.Reset(map.Remap(_freeBadge.Get()));
}

void UIBadge::SetupItem() {
    const bool sale = IsNeedToShowSale();
    const bool free = IsNeedToShowFree();
    // With both a sale and a free offer, `showSale` is false and only the free mark shows.
    const bool showSale = sale && !free;
    UISafeTool::SetSceneItemActive(saleBadgeObject.Get(), showSale);
    if (showSale) {
        UISafeTool::SetLocalizedText(saleBudgeText.Get(), SaleKey, SaleDefault);
    }
    UISafeTool::SetSceneItemActive(_freeBadge.Get(), free);
}

bool UIBadge::IsNeedToShowSale() const {
    if (CheckPage(pageType)) {
        return true;
    }
    for (const PaymentPageTypes type : _additionalPageTypes) {
        if (CheckPage(type)) {
            return true;
        }
    }
    return false;
}

bool UIBadge::IsNeedToShowFree() const {
    return sources && RollingShopExtensions::HasFreeOffer(sources->rollingShop.get());
}

bool UIBadge::CheckPage(PaymentPageTypes type) const {
    if (!sources || !sources->pages || !sources->segments) {
        return false;
    }
    const auto query = sources->segments->Query();
    if (!query) {
        return false;
    }
    // Null options are skipped, and the first marked one settles the answer.
    for (const auto& option : sources->pages->GetPaymentOptions(type, *query)) {
        if (option && option->NeedToIndicateAtLobby()) {
            return true;
        }
    }
    return false;
}

} // namespace Corvella::Tillora
