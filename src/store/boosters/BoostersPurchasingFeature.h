#pragma once

// The boosters-purchasing offer as the booster buttons ask for it: whether an offer runs for a booster
// (`TryGetCampaign`), the in-data of its popup ("boostersPurchasing_popup", 89) and the message sent when a
// booster was bought there. No offer is built yet: BoostersPurchasingFeature runs no campaign.

#include "framework/app/Message.h"
#include "framework/common/Funnel.h"
#include "player/skus/SkuId.h"
#include "ui/popups/IPopupData.h"

#include <memory>
#include <string>

namespace Corvella::Tillora {

// One running offer for a booster.
struct BoostersPurchasingCampaign {
    SkuId boosterType = SkuId::None;
};

class IBoostersPurchasingFeature {
public:
    virtual ~IBoostersPurchasingFeature() = default;
    // An offer runs for the booster.
    virtual bool TryGetCampaign(SkuId sku, std::shared_ptr<const BoostersPurchasingCampaign>& campaign) const = 0;
};

// No offer is ever running.
class BoostersPurchasingFeature final : public IBoostersPurchasingFeature {
public:
    bool TryGetCampaign(SkuId, std::shared_ptr<const BoostersPurchasingCampaign>& campaign) const override {
        campaign = nullptr;
        return false;
    }
};

// The popup's in-data: the offer, the booster's shown name and description, and whether it was opened for a
// pre-game pick.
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

// A booster was bought in the boosters-purchasing popup.
class BoostersPurchasingReceivedMessage : public Message {
public:
    explicit BoostersPurchasingReceivedMessage(SkuId boosterType) : boosterType_(boosterType) {}
    SkuId BoosterType() const noexcept { return boosterType_; }
    std::string ToString() const override {
        return "BoostersPurchasingReceivedMessage(" + Tillora::ToString(boosterType_) + ")";
    }

private:
    SkuId boosterType_;
};

} // namespace Corvella::Tillora
