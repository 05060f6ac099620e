#pragma once

// The seasonal-quest icon of a SKU view: shows the quest's collectable icon while the seasonal quest runs and
// hides its view otherwise. The game has no seasonal quest yet: without one the view stays hidden.
// Main thread only.

#include "platform/engine/Behaviour.h"
#include "platform/ui/Image.h"

#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

// The running seasonal quest's collectable icon, when a quest runs.
class ISeasonalQuestIcon {
public:
    virtual ~ISeasonalQuestIcon() = default;
    virtual std::optional<std::string> CollectableIcon() const = 0;
};

class SeasonalQuestImageController : public Engine::Behaviour {
public:
    SeasonalQuestImageController() = default;
    SeasonalQuestImageController(const SeasonalQuestImageController&) = default;

    Engine::ObjectPtr<Engine::UI::Image> _view;
    // None: no quest runs.
    std::shared_ptr<const ISeasonalQuestIcon> quest;

    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
    void OnCloned(const Engine::CloneMap& map) override { _view.Reset(map.Remap(_view.Get())); }
};

} // namespace Corvella::Tillora
