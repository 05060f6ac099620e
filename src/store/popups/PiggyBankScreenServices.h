#pragma once

// What the piggy's button and popup use of the application: the piggy bank feature, the store feature (the
// piggy's "Piggy2" option), the placements (the popup's queue, the busy check of the lobby button) and the in-app
// message the popup's info button opens. The application installs one set (PiggyBankEnvironment); a missing part
// is skipped. Main thread only.

#include "store/features/StoreFeature.h"
#include "store/features/TilloraPiggyBankFeature.h"

#include "framework/common/Funnel.h"
#include "framework/common/InstalledServices.h"
#include "placements/PlacementCollection.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Corvella::Tillora {

struct PiggyBankScreenServices {
    std::function<std::shared_ptr<TilloraPiggyBankFeature>()> feature;
    std::function<std::shared_ptr<StoreFeature>()> store;
    std::weak_ptr<PlacementCollection> placements;
    // Runs the in-app message of the id at once, closable, with the funnel; false when it cannot be made.
    std::function<bool(std::int32_t id, FunnelPtr funnel)> runInAppMessage;
};

using PiggyBankEnvironment = InstalledServices<PiggyBankScreenServices>;

} // namespace Corvella::Tillora
