#include "store/segments/SegmentPropertyCollectionAppExtensions.h"

#include "features/segments/app/SegmentPropertyCollectionExtensions.h"

#include "framework/core/Exceptions.h"

#include <atomic>
#include <string>

namespace Corvella::Store {

namespace {

using Segments::SegmentPropertyCollectionExtensions;
using Segments::SegmentPropertyExpressionFactory;
using Segments::SegmentPropertyPtr;

template <typename TSource> void RequireSource(const TSource& source, const char* name) {
    if (!source) {
        throw ArgumentNullException(name);
    }
}

// A feature property: the getter at parse time, outside the guard; then the kind's Create inside it.
template <typename TKind, typename TFeature>
void AddFeatureKind(SegmentPropertyExpressionFactory& properties, SegmentSourceGetter<TFeature> getter,
                    std::shared_ptr<Logging::ILogger> logger) {
    const std::string name = TKind::PropertyName;
    auto logged = std::make_shared<std::atomic<bool>>(false);
    properties.Add(name,
                   [name, getter = std::move(getter), logger = std::move(logger),
                    logged = std::move(logged)](std::string_view arguments) -> SegmentPropertyPtr {
                       std::shared_ptr<const TFeature> found = getter ? getter() : nullptr;
                       if (found == nullptr && logger && !logged->exchange(true)) {
                           logger->LogWarning(
                               "Segment property {Property} parsed before its feature exists; it matches nothing "
                               "until the feature is found",
                               name);
                       }
                       try {
                           return TKind::Create(SegmentFeatureSource<TFeature>(getter, found), arguments);
                       } catch (...) {
                           SegmentPropertyCollectionExtensions::ReportError(name, arguments, std::current_exception());
                       }
                   });
}

} // namespace

void SegmentPropertyCollectionAppExtensions::InitSegmentProperties(
    SegmentPropertyExpressionFactory& properties, Segments::SegmentPlayerPtr player, SegmentProfilePtr oldPlayer,
    std::shared_ptr<const IAppInfo> appInfo, std::shared_ptr<const Segments::BiPropertyCollection> biProperties,
    SegmentSourceGetter<ISegmentPassSource> bramwellPassFeatureGetter,
    SegmentSourceGetter<ISegmentPiggySource> piggyFeatureGetter,
    SegmentSourceGetter<ISegmentVipSource> vipBenefitsFeatureGetter, std::shared_ptr<Logging::ILogger> logger) {
    RequireSource(player, "player");
    RequireSource(oldPlayer, "oldPlayer");
    RequireSource(biProperties, "biProperties");
    RequireSource(bramwellPassFeatureGetter, "bramwellPassFeatureGetter");
    RequireSource(piggyFeatureGetter, "piggyFeatureGetter");
    RequireSource(vipBenefitsFeatureGetter, "vipBenefitsFeatureGetter");
    const std::string platform = appInfo ? appInfo->PlatformName() : std::string();
    SegmentPropertyCollectionExtensions::AddCommonAppProperties(properties, player, std::move(biProperties), platform,
                                                                std::nullopt, std::nullopt);
    AddMinDaysSincePiggyPurchase(properties, player);
    AddDegraded(properties, std::move(appInfo));
    AddNoAdsEndTimeRange(properties, player);
    AddBramwellPass(properties, std::move(bramwellPassFeatureGetter), logger);
    AddBramwellsPassPurchaseRange(properties, player);
    AddPiggyIdRange(properties, std::move(piggyFeatureGetter), logger);
    AddSeasonalCompleted(properties, oldPlayer);
    AddSeasonalList(properties, oldPlayer);
    AddVipSubscriber(properties, std::move(vipBenefitsFeatureGetter), std::move(logger));
}

void SegmentPropertyCollectionAppExtensions::AddMinDaysSincePiggyPurchase(SegmentPropertyExpressionFactory& properties,
                                                                          Segments::SegmentPlayerPtr player) {
    RequireSource(player, "player");
    SegmentPropertyCollectionExtensions::Add(
        properties, DaysSincePiggyPurchaseSegmentProperty::PropertyName, [player](std::string_view arguments) {
            return DaysSincePiggyPurchaseSegmentProperty::Create(player, arguments);
        });
}

void SegmentPropertyCollectionAppExtensions::AddDegraded(SegmentPropertyExpressionFactory& properties,
                                                         std::shared_ptr<const IAppInfo> appInfo) {
    SegmentPropertyCollectionExtensions::Add(
        properties, DegradedSegmentProperty::PropertyName,
        [appInfo](std::string_view arguments) { return DegradedSegmentProperty::Create(appInfo, arguments); });
}

void SegmentPropertyCollectionAppExtensions::AddNoAdsEndTimeRange(SegmentPropertyExpressionFactory& properties,
                                                                  Segments::SegmentPlayerPtr player) {
    RequireSource(player, "player");
    SegmentPropertyCollectionExtensions::Add(
        properties, NoAdsSegmentProperty::PropertyName,
        [player](std::string_view arguments) { return NoAdsSegmentProperty::Create(player, arguments); });
}

void SegmentPropertyCollectionAppExtensions::AddBramwellPass(SegmentPropertyExpressionFactory& properties,
                                                             SegmentSourceGetter<ISegmentPassSource> getter,
                                                             std::shared_ptr<Logging::ILogger> logger) {
    AddFeatureKind<BramwellsPassSegmentProperty>(properties, std::move(getter), std::move(logger));
}

void SegmentPropertyCollectionAppExtensions::AddBramwellsPassPurchaseRange(SegmentPropertyExpressionFactory& properties,
                                                                           Segments::SegmentPlayerPtr player) {
    RequireSource(player, "player");
    SegmentPropertyCollectionExtensions::Add(
        properties, BramwellsPassPurchaseRangeSegmentProperty::PropertyName, [player](std::string_view arguments) {
            return BramwellsPassPurchaseRangeSegmentProperty::Create(player, arguments);
        });
}

void SegmentPropertyCollectionAppExtensions::AddPiggyIdRange(SegmentPropertyExpressionFactory& properties,
                                                             SegmentSourceGetter<ISegmentPiggySource> getter,
                                                             std::shared_ptr<Logging::ILogger> logger) {
    AddFeatureKind<PiggyIdSegmentProperty>(properties, std::move(getter), std::move(logger));
}

void SegmentPropertyCollectionAppExtensions::AddSeasonalCompleted(SegmentPropertyExpressionFactory& properties,
                                                                  SegmentProfilePtr oldPlayer) {
    RequireSource(oldPlayer, "oldPlayer");
    SegmentPropertyCollectionExtensions::Add(properties, SeasonalCompletedSegmentProperty::PropertyName,
                                             [oldPlayer](std::string_view arguments) {
                                                 return SeasonalCompletedSegmentProperty::Create(oldPlayer, arguments);
                                             });
}

void SegmentPropertyCollectionAppExtensions::AddSeasonalList(SegmentPropertyExpressionFactory& properties,
                                                             SegmentProfilePtr oldPlayer) {
    RequireSource(oldPlayer, "oldPlayer");
    SegmentPropertyCollectionExtensions::Add(
        properties, SeasonalListSegmentProperty::PropertyName,
        [oldPlayer](std::string_view arguments) { return SeasonalListSegmentProperty::Create(oldPlayer, arguments); });
}

void SegmentPropertyCollectionAppExtensions::AddVipSubscriber(SegmentPropertyExpressionFactory& properties,
                                                              SegmentSourceGetter<ISegmentVipSource> getter,
                                                              std::shared_ptr<Logging::ILogger> logger) {
    AddFeatureKind<VipSubscriberSegmentProperty>(properties, std::move(getter), std::move(logger));
}

} // namespace Corvella::Store
