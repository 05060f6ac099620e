#pragma once

// The product's segment properties: what the segment expressions of the remote configuration may test. The
// common properties of the segment framework (the player's values, the business-intelligence properties, the
// application's platform) and then, in this order, the nine of AppSegmentProperties.h: DaysSinceLastPiggy,
// Degraded, NoAdsEndTimeRange, isPass, BramwellsPassPurchaseRange, PiggyIdRange, SeasonCompleted, SeasonalList,
// VipSubscriber.
//
// Each factory runs the kind's Create inside the framework's error guard (an error comes out as
// InvalidDataException "Failed to parse segment property <name> from expression '<arguments>'"). The three
// feature properties call their getter first, outside the guard, so a getter's own error passes unwrapped. The
// configuration may be parsed before the features are composed: a getter that answers null then gives a term
// that asks it again at every evaluation and matches nothing until it finds the feature; the first such parse of
// each property is logged (a warning).

#include "store/segments/AppSegmentProperties.h"
#include "store/segments/SegmentFeatureSources.h"

#include "features/segments/BiPropertyCollection.h"
#include "features/segments/SegmentPropertyExpressionFactory.h"
#include "features/segments/app/SegmentPropertyKinds.h"

#include "backend/config/IAppInfo.h"
#include "framework/logging/ILogger.h"

#include <memory>

namespace Corvella::Store {

struct SegmentPropertyCollectionAppExtensions {
    // ArgumentNullException with the first missing of "player", "oldPlayer", "biProperties",
    // "bramwellPassFeatureGetter", "piggyFeatureGetter", "vipBenefitsFeatureGetter" (the application
    // information and the logger may be null); a property registered twice fails (ArgumentException).
    static void InitSegmentProperties(Segments::SegmentPropertyExpressionFactory& properties,
                                      Segments::SegmentPlayerPtr player, SegmentProfilePtr oldPlayer,
                                      std::shared_ptr<const IAppInfo> appInfo,
                                      std::shared_ptr<const Segments::BiPropertyCollection> biProperties,
                                      SegmentSourceGetter<ISegmentPassSource> bramwellPassFeatureGetter,
                                      SegmentSourceGetter<ISegmentPiggySource> piggyFeatureGetter,
                                      SegmentSourceGetter<ISegmentVipSource> vipBenefitsFeatureGetter,
                                      std::shared_ptr<Logging::ILogger> logger = nullptr);

    static void AddMinDaysSincePiggyPurchase(Segments::SegmentPropertyExpressionFactory& properties,
                                             Segments::SegmentPlayerPtr player);
    static void AddDegraded(Segments::SegmentPropertyExpressionFactory& properties,
                            std::shared_ptr<const IAppInfo> appInfo);
    static void AddNoAdsEndTimeRange(Segments::SegmentPropertyExpressionFactory& properties,
                                     Segments::SegmentPlayerPtr player);
    static void AddBramwellPass(Segments::SegmentPropertyExpressionFactory& properties,
                                SegmentSourceGetter<ISegmentPassSource> getter,
                                std::shared_ptr<Logging::ILogger> logger = nullptr);
    static void AddBramwellsPassPurchaseRange(Segments::SegmentPropertyExpressionFactory& properties,
                                              Segments::SegmentPlayerPtr player);
    static void AddPiggyIdRange(Segments::SegmentPropertyExpressionFactory& properties,
                                SegmentSourceGetter<ISegmentPiggySource> getter,
                                std::shared_ptr<Logging::ILogger> logger = nullptr);
    static void AddSeasonalCompleted(Segments::SegmentPropertyExpressionFactory& properties,
                                     SegmentProfilePtr oldPlayer);
    static void AddSeasonalList(Segments::SegmentPropertyExpressionFactory& properties, SegmentProfilePtr oldPlayer);
    static void AddVipSubscriber(Segments::SegmentPropertyExpressionFactory& properties,
                                 SegmentSourceGetter<ISegmentVipSource> getter,
                                 std::shared_ptr<Logging::ILogger> logger = nullptr);
};

} // namespace Corvella::Store
