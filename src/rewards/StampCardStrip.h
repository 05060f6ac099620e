#pragma once

// The stamp-card strip of the store: the running stamp-card campaign's cards under the store's list, bought
// with the store's funnel, which the store popup hands it when it shows. It shows nothing until the card panel
// that fills it is built, and no shipped layout holds one yet. Layout component "StampCardStrip"
// (no members). Main thread only.

#include "framework/common/Funnel.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UILayoutLoader.h"

#include <memory>

namespace Corvella::Tillora {

class StampCardStrip : public Engine::Behaviour {
public:
    // The funnel of the store that shows the strip; none before the store has shown.
    std::shared_ptr<const Funnel> funnel;

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);
};

} // namespace Corvella::Tillora
