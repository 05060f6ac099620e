#pragma once

// The stamp-card icon of an offer's content: while a stamp-card campaign runs, the icon shows, with the stamp
// (for StampCard) or the free stamp (for any other SKU). Without a campaign (the game has none yet) Setup
// changes nothing: the icon keeps the visibility its layout gave it. Main thread only.

#include "platform/engine/Behaviour.h"
#include "player/skus/SkuItem.h"

#include <memory>

namespace Corvella::Tillora {

// Whether a stamp-card campaign runs now.
class IStampCardCampaign {
public:
    virtual ~IStampCardCampaign() = default;
    virtual bool IsCampaignRunning() const = 0;
};

class StampCardSkuIcon : public Engine::Behaviour {
public:
    StampCardSkuIcon() = default;
    StampCardSkuIcon(const StampCardSkuIcon&) = default;

    Engine::ObjectPtr<Engine::GameObject> _stamp;
    Engine::ObjectPtr<Engine::GameObject> _freeStamp;
    // None: no campaign runs.
    std::shared_ptr<const IStampCardCampaign> campaign;

    void Setup(SkuItem item);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Tillora
