#pragma once

// The in-data of the boosters-purchasing popup ("boostersPurchasing_popup", 89): the offer, the booster's shown
// name and description, whether it was opened for a pre-game pick, and the purchase funnel.

#include "framework/common/Funnel.h"
#include "ui/popups/IPopupData.h"

#include <memory>
#include <string>

namespace Corvella::Tillora {

class BoostersPurchasingCampaign;

class BoostersPurchasingPopupData : public Popups::PopupData {
public:
    BoostersPurchasingPopupData(std::shared_ptr<const BoostersPurchasingCampaign> campaign, std::string name,
                                std::string description, bool pregameBoosters,
                                std::shared_ptr<const ::Corvella::Funnel> funnel)
        : campaign_(std::move(campaign)), name_(std::move(name)), description_(std::move(description)),
          pregameBoosters_(pregameBoosters), funnel_(std::move(funnel)) {}

    const std::shared_ptr<const BoostersPurchasingCampaign>& Campaign() const noexcept { return campaign_; }
    const std::string& Name() const noexcept { return name_; }
    const std::string& Description() const noexcept { return description_; }
    bool PregameBoosters() const noexcept { return pregameBoosters_; }
    const std::shared_ptr<const ::Corvella::Funnel>& PurchaseFunnel() const noexcept { return funnel_; }

private:
    std::shared_ptr<const BoostersPurchasingCampaign> campaign_;
    std::string name_;
    std::string description_;
    bool pregameBoosters_;
    std::shared_ptr<const ::Corvella::Funnel> funnel_;
};

} // namespace Corvella::Tillora
