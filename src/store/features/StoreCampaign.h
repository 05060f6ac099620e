#pragma once

// One campaign of the store's configuration ("store" data set): the framework's campaign (window, segments,
// triggers) and the store's sections in the order the campaign's `b` lists them, one `StoreBundle` per entry (a
// type may come more than once). An entry whose type is not a `StoreItemType` (outside 0 to 7) is logged and
// left out; the others keep their order. A campaign without `b` has no sections, and the store then shows its
// default order. A saved campaign is restored while its window has not ended. Main thread only.

#include "features/config/schema/StoreConfigs.h"
#include "features/framework/FeatureCampaign.h"
#include "features/framework/FeatureRecords.h"

#include "features/config/schema/SchemaFields.h"

#include <vector>

namespace Corvella::Tillora {

class StoreFeature;

// The saved form of the store's active campaign: the framework's campaign state, nothing added.
struct StoreCampaignState : Features::FeatureCampaignState {};
TILLORA_SCHEMA_BASE_FIELDS(StoreCampaignState, Features::FeatureCampaignState)

// One section of the store.
class StoreBundle {
public:
    explicit StoreBundle(StoreItemType type) noexcept : _type(type) {}
    StoreItemType Type() const noexcept { return _type; }

private:
    StoreItemType _type;
};

class StoreCampaign final : public Features::FeatureCampaignOf<StoreCampaignDto, StoreCampaignState> {
public:
    StoreCampaign(StoreFeature& feature, const StoreCampaignDto& record);

    // The sections, in the configuration's order.
    const std::vector<StoreBundle>& Bundles() const noexcept { return _bundles; }
    StoreFeature& Feature() const noexcept { return *_feature; }

    // True while `now` is before the campaign's end.
    bool TryDeserialize(UtcTime now, const StoreCampaignState& state) override;

    // The stored values of StoreItemType run from None (0) to RevUOffer (7).
    static bool IsStoreItemType(StoreItemType type) noexcept;

private:
    StoreFeature* _feature;
    std::vector<StoreBundle> _bundles;
};

} // namespace Corvella::Tillora
