#pragma once

// The collection events as the level screen's dropdown element reads them: whether the feature is paused, its
// current campaign (the level plugins' view of it, whatever its state) and whether that campaign is completed.
// The collection events feature answers it (challenges/collections); `NoCollectionEvents` where none runs.

#include "puzzle/plugins/LiveOpsServices.h"

#include <memory>

namespace Corvella::Tillora {

class ICollectionEventsState {
public:
    virtual ~ICollectionEventsState() = default;
    virtual bool IsPaused() const = 0;
    // The current campaign, whatever its state; false (and `campaign` untouched) without one.
    virtual bool TryGetCampaign(std::shared_ptr<ICollectionEventsCampaign>& campaign) const = 0;
    // Every item of the campaign's milestones is collected.
    virtual bool IsCompleted(const ICollectionEventsCampaign& campaign) const = 0;
};

// No collection event: no campaign, never paused.
class NoCollectionEvents final : public ICollectionEventsState {
public:
    bool IsPaused() const override { return false; }
    bool TryGetCampaign(std::shared_ptr<ICollectionEventsCampaign>&) const override { return false; }
    bool IsCompleted(const ICollectionEventsCampaign&) const override { return false; }
};

} // namespace Corvella::Tillora
