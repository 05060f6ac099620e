#pragma once

// The design-points icon of a SKU view: the default design-point image, replaced by the running campaign's
// icon (through the view's image loader) while the design-points feature runs a campaign. The game has no
// design-points feature yet: the default image stays. Main thread only.

#include "backend/images/presentation/ImageLoader.h"
#include "platform/engine/Behaviour.h"

#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

// The running design-points campaign's icon address, when a campaign runs.
class IDesignPointsCampaign {
public:
    virtual ~IDesignPointsCampaign() = default;
    virtual std::optional<std::string> CampaignIconUrl() const = 0;
};

class DesignPointsSkuItemController : public Engine::Behaviour {
public:
    static constexpr const char* DefaultImage = "icons/DesignPoint";

    DesignPointsSkuItemController() = default;
    DesignPointsSkuItemController(const DesignPointsSkuItemController&) = default;

    Engine::ObjectPtr<Presentation::ImageLoader> _imageLoader;
    std::string _defaultImage = DefaultImage;
    // None: no campaign runs.
    std::shared_ptr<const IDesignPointsCampaign> feature;

    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
    void OnCloned(const Engine::CloneMap& map) override { _imageLoader.Reset(map.Remap(_imageLoader.Get())); }
};

} // namespace Corvella::Tillora
