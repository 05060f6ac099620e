#include "store/segments/SegmentPropertyCollectionAppExtensions.h"

#include "features/segments/app/SegmentPropertyCollectionExtensions.h"

namespace Corvella::Store {

void SegmentPropertyCollectionAppExtensions::InitSegmentProperties(
    Segments::SegmentPropertyExpressionFactory& properties, Segments::SegmentPlayerPtr player, const IAppInfo& appInfo,
    std::shared_ptr<const Segments::BiPropertyCollection> biProperties) {
    Segments::SegmentPropertyCollectionExtensions::AddCommonAppProperties(
        properties, std::move(player), std::move(biProperties), appInfo.PlatformName(), std::nullopt, std::nullopt);
}

} // namespace Corvella::Store
