#pragma once

// The product's segment properties: what the segment expressions of the remote configuration may test (the
// player's common properties, the business-intelligence properties and the platform of the application).

#include "features/segments/BiPropertyCollection.h"
#include "features/segments/SegmentPropertyExpressionFactory.h"
#include "features/segments/app/SegmentPropertyKinds.h"

#include "backend/config/IAppInfo.h"

#include <memory>

namespace Corvella::Store {

struct SegmentPropertyCollectionAppExtensions {
    // ArgumentNullException "player" / "biProperties"; a property registered twice fails (ArgumentException).
    static void InitSegmentProperties(Segments::SegmentPropertyExpressionFactory& properties,
                                      Segments::SegmentPlayerPtr player, const IAppInfo& appInfo,
                                      std::shared_ptr<const Segments::BiPropertyCollection> biProperties);
};

} // namespace Corvella::Store
