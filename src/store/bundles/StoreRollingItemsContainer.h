#pragma once

// The store's rolling-shop strip: its slots made from a template under their parent, in creation order (copies
// made ahead by RefillPlacements when there are: a slot is never handed out twice), the strip's background picture
// and its timer. The store popup creates one slot per rolling-shop slot and drives
// them. Main thread only.

#include "backend/images/presentation/ImageLoader.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Transform.h"
#include "platform/ui/TextLabel.h"
#include "store/bundles/StoreCardPool.h"
#include "store/bundles/StoreRollingPlacement.h"

#include <string>
#include <vector>

namespace Corvella::Tillora {

class StoreRollingItemsContainer : public Engine::Behaviour {
public:
    StoreRollingItemsContainer() = default;
    StoreRollingItemsContainer(const StoreRollingItemsContainer& other)
        : Behaviour(other), _prefab(other._prefab), _placementParent(other._placementParent),
          _backgroundImage(other._backgroundImage), _timerRoot(other._timerRoot), _timerText(other._timerText) {}

    Engine::ObjectPtr<StoreRollingPlacement> _prefab;
    // Where slots go (this object when unset).
    Engine::ObjectPtr<Engine::Transform> _placementParent;
    Engine::ObjectPtr<Presentation::ImageLoader> _backgroundImage;
    Engine::ObjectPtr<Engine::GameObject> _timerRoot;
    Engine::ObjectPtr<Engine::UI::TextLabel> _timerText;

    // A new slot from the template, appended; null without a template.
    StoreRollingPlacement* AddPlacement();
    // Destroys every slot.
    void ClearItems();
    // Copies, ahead of the next showing, as many slots as were added since the last call.
    void RefillPlacements();
    // Loads the picture (a URL already shown is not loaded again).
    void SetBackgroundImage(const std::string& url);
    void SetTimerActive(bool active);
    void SetTimerText(const std::string& text);

    const std::vector<Engine::ObjectPtr<StoreRollingPlacement>>& Placements() const noexcept { return _placements; }

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::vector<Engine::ObjectPtr<StoreRollingPlacement>> _placements;
    StoreCardPool pool_;
};

} // namespace Corvella::Tillora
