#pragma once

// The live-ops feature behind the coin store. It owns no goods: it answers whether the store can be used (the
// purchase service is initialized), which options of the store's payment page this player is offered, which
// option of the piggy-bank page belongs to an option group, and in which order the store shows its sections (the
// active campaign's `Bundles`).
//
// A single-campaign framework feature over the "store" data set: the framework loads the configuration, picks
// the active campaign by window and segments (the higher-priority segment first, then the lower id) and keeps
// it. The feature saves no state of its own (an empty text is stored under its tag), so the active campaign is
// chosen anew at every start; `StoreFeatureState` only fixes how a saved active campaign would be read. It has
// no update and consumes no purchases: the store page's id is 0, so a bought store option is granted by the
// purchase manager's fallback.
//
// The application builds one, with the tag "Store", Required, payment page 0 and the store popup's id (3).
// Main thread only.

#include "store/features/StoreCampaign.h"

#include "features/config/schema/StoreConfigs.h"
#include "features/framework/CampaignFeature.h"
#include "features/segments/ISegmentQuery.h"
#include "promotions/IRollingBannersOffer.h"
#include "store/pages/PaymentPageQuery.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Corvella::Tillora {

class IPurchasingApi;
class PaymentPageCollection;

// The store's saved state: the active campaign ("c"), when one was saved.
struct StoreFeatureState {
    std::optional<StoreCampaignState> c;
};
CORVELLA_JSON_FIELDS(StoreFeatureState, c)

class StoreFeature final : public Features::SingleCampaignFeature<StoreConfig, StoreFeatureState, StoreCampaign,
                                                                  StoreCampaignDto, StoreCampaignState>,
                           public IRollingBannersOffer {
public:
    // Takes the payment pages and the purchase service from the context's services and the segments from the
    // context: InvalidOperationException "Required service of type ... does not exist" for a missing one.
    StoreFeature(std::shared_ptr<Features::IFeatureContext> context, Features::FeatureOptions options,
                 std::int32_t popupId);

    std::int32_t PopupId() const noexcept { return _popupId; }

    // The purchase service is initialized, whatever the feature's own state.
    bool IsStoreAvailable() const;
    // The store page's options for the player's option segment; an empty query without a store page.
    PaymentPageQuery GetPaymentOptions() const;
    // The option of the group on the piggy-bank page (`Piggy2`) for the player's option segment; false and none
    // without such a page or option.
    bool TryGetPiggyPaymentOption(std::int32_t groupId, PaymentPage::OptionPtr& option) const;

    // Initialized and enabled; the id is not read.
    bool IsOfferAvailable(std::int32_t id) override;

protected:
    std::shared_ptr<StoreCampaign> CreateCampaign(const StoreCampaignDto& record) override;
    std::optional<StoreCampaignState> TryDeserializeCampaign(const StoreFeatureState& state) override;

private:
    std::shared_ptr<IPurchasingApi> _purchasing;
    std::shared_ptr<PaymentPageCollection> _payments;
    std::shared_ptr<Segments::ISegmentQueryable> _segments;
    std::int32_t _popupId;
};

struct StoreExtensions {
    // Whether the platform's express-pay buttons replace the plain buy buttons: never.
    static bool IsApplePayButtonsEnabled(const StoreFeature* feature, const Segments::ISegmentQueryable* segments) {
        (void)feature;
        (void)segments;
        return false;
    }
};

} // namespace Corvella::Tillora
