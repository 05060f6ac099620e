#pragma once

// The warning beside the quit popup's lose-progress hint: while the running event's open "Level" transaction holds
// n > 0 items, "-n" with the event item's icon (a quit loses them); otherwise hidden. Refreshed on enable and once
// a second. Main thread only.

#include "challenges/collections/TilloraCollectionEventsFeature.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

#include <memory>

namespace Corvella::Tillora {

class CollectionEventItemsLossController : public Engine::Behaviour {
public:
    static constexpr float RefreshSeconds = 1.0f;

    // Scene references (any may be missing): the warning's object, the item icon and the lost count.
    Engine::ObjectPtr<Engine::GameObject> _view;
    Engine::ObjectPtr<Engine::UI::Image> _itemImage;
    Engine::ObjectPtr<Engine::UI::TextLabel> _lostCountText;

    void SetFeature(std::shared_ptr<TilloraCollectionEventsFeature> feature) { feature_ = std::move(feature); }
    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::shared_ptr<TilloraCollectionEventsFeature> feature_;
    float sinceRefresh_ = 0;
};

} // namespace Corvella::Tillora
