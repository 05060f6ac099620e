#pragma once

// A badge on a store entry point (the lobby's store button, the store popup's coin panel): "Sale" while a
// watched payment page offers the player an option marked for the lobby, or the free mark while the rolling
// shop has a free offer in a slot (the free mark wins). It keeps nothing: every SetupItem works it out anew.
// Missing objects and texts are skipped. Main thread only.

#include "features/config/schema/StoreConfigs.h"
#include "features/segments/ISegmentQuery.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/TextLabel.h"
#include "promotions/RollingShop.h"

#include <memory>
#include <vector>

namespace Corvella::Tillora {

class PaymentPageCollection;

// Where the badges read the sale and the free offers; a missing source answers "nothing".
struct UIBadgeSources {
    std::shared_ptr<const PaymentPageCollection> pages;
    std::shared_ptr<Segments::ISegmentQueryable> segments;
    std::shared_ptr<const IRollingShop> rollingShop;
};

class UIBadge : public Engine::Behaviour {
public:
    static constexpr const char* SaleKey = "lobby_sale";
    static constexpr const char* SaleDefault = "Sale";

    UIBadge() = default;
    UIBadge(const UIBadge&) = default;

    Engine::ObjectPtr<Engine::GameObject> saleBadgeObject;
    Engine::ObjectPtr<Engine::UI::TextLabel> saleBudgeText;
    Engine::ObjectPtr<Engine::GameObject> _freeBadge;
    PaymentPageTypes pageType = PaymentPageTypes::Store;
    std::vector<PaymentPageTypes> _additionalPageTypes;
    std::shared_ptr<const UIBadgeSources> sources;

    void SetupItem();
    // The watched page, then each additional page in order, up to the first with a lobby-marked option.
    bool IsNeedToShowSale() const;
    bool IsNeedToShowFree() const;
    // The page's options for the player's segments hold one marked for the lobby.
    bool CheckPage(PaymentPageTypes type) const;

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Tillora
