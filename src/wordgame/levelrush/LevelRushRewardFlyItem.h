#pragma once

// One pooled item of the level rush's completion popup: the reward's picture with its number, flying by an arc from
// the popup to where the reward goes, with a trail on the way. Main thread only.
//
// Layout component "LevelRushRewardFlyItem": paths _customItem (the picture), _customItemValue (its number), _trail;
// "duration" the arc's seconds. It adds the arc (MoveByArcEffect) to its own object.

#include "platform/engine/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "ui/effects/MoveByArcEffect.h"

#include <cstdint>
#include <string>

namespace Corvella::Tillora::Presentation {

class LevelRushRewardFlyItem : public Engine::Behaviour {
public:
    LevelRushRewardFlyItem() = default;
    LevelRushRewardFlyItem(const LevelRushRewardFlyItem& other);

    Engine::ObjectPtr<Effects::MoveByArcEffect> FX;
    Engine::ObjectPtr<Engine::UI::Image> _customItem;
    Engine::ObjectPtr<Engine::UI::TextLabel> _customItemValue;
    Engine::ObjectPtr<Engine::GameObject> _trail;

    // The picture (empty: the layout's) and the number it carries ("+50"; none below 1).
    void SetupCustomItem(const std::string& sprite, std::int64_t value);
    void SetTrailVisible(bool visible);
    bool IsTrailVisible() const;

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Tillora::Presentation
