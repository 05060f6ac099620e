#pragma once

// The root's messenger handlers kept under the composed features (AMFeatureMessageHandlers), over what the
// game's features offer: the piggy bank, the level rush and the gifts hear LevelCompletedMessage when the
// composition has them; the saga hears no VIP subscription's start, as the game sends none. A feature that is
// a stand-in without the rule its handler runs gets its handler registered with that step left out (none).
// Registered once, by the popup flow's wiring, on the root's messenger; the root removes them at its disposal.

#include "app/root/AMFeatureMessageHandlers.h"

#include <memory>

namespace Corvella::App {

class AM;
class FeatureComposition;

// The handlers' sources over `features` (null: no feature, nothing is registered); the features are held
// weakly by the steps.
AMFeatureMessageSources GameFeatureMessageSources(std::shared_ptr<IMessenger> messenger,
                                                  const FeatureComposition* features);

// Makes the handlers over the composition, registers them on the root's messenger and hands them to the root,
// which ends them at its disposal. A failed registration is undone before its error goes on to the caller.
// `isDailyChaseLevel` tells a daily chase level's end (none: no level is one).
std::shared_ptr<AMFeatureMessageHandlers>
RegisterGameFeatureMessageHandlers(AM& root, const FeatureComposition* features,
                                   std::function<bool()> isDailyChaseLevel = {});

} // namespace Corvella::App
