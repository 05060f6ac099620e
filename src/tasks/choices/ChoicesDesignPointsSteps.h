#pragma once

// The choices popup's design points steps over the bar's component (ChoicesPopupDesignPoints) on the popup's
// object or one of its children: the bar gets the steps' services and opens with the in-data's campaign, a tapped
// tile's points are previewed, a commit's points are awarded (the popup goes on once the award's routine has ended)
// and the bar closes with the popup. Without the component, or without an enabled feature, nothing shows and an
// award ends at once. Main thread only.

#include "tasks/choices/ChoicesPopupDesignPoints.h"
#include "tasks/choices/ChoicesPopupServices.h"

#include "rewards/DesignPointsFeature.h"

#include <memory>

namespace Corvella::Tillora {

class ChoicesDesignPointsSteps final : public IChoicesDesignPoints {
public:
    // The bar's milestone placement is registered with `services.placements` when it is not yet.
    explicit ChoicesDesignPointsSteps(ChoicesDesignPointsServices services);

    bool IsInitializedAndEnabled() const override;
    // The campaign's design item at the index.
    std::shared_ptr<const DesignPointsInfo> InfoForItem(const DesignPointsData& data, std::size_t index) const override;
    void Open(ChoicesPopup& popup, const DesignPointsData& data) override;
    void Preview(ChoicesPopup& popup, Choice& tile, const ChoiceInfo& choice) override;
    void Award(ChoicesPopup& popup, const ChoiceInfo& choice, std::function<void()> done) override;
    void Close(ChoicesPopup& popup) override;
    void OnItemAwarded(ChoicesPopup& popup, SkuId sku) override;
    std::optional<std::string> CampaignIconUrl() const override;

private:
    static ChoicesPopupDesignPoints* Bar(ChoicesPopup& popup);

    ChoicesDesignPointsServices services_;
};

} // namespace Corvella::Tillora
