/*
 * Copies one format's consecutive units out of the provider's full list after checking that the
 * window fits inside it.
 */
#include "ads/runtime/AdUnitGroupImpl.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Ads {

AdUnitGroupImpl::AdUnitGroupImpl(std::string adUnitName, const std::vector<std::shared_ptr<IAdUnit>>& allUnits,
                                 std::int32_t start, std::int32_t count)
    : adUnitName_(std::move(adUnitName)), start_(start) {
    if (start < 0 || static_cast<std::size_t>(start) > allUnits.size()) {
        throw ArgumentOutOfRangeException("start");
    }
    // Subtracting cannot wrap, as start was checked first. With 3 units and start 2, a count of 1
    // passes and 2 throws.
    if (count < 0 || static_cast<std::size_t>(count) > allUnits.size() - static_cast<std::size_t>(start)) {
        throw ArgumentOutOfRangeException("count");
    }
    adUnits_.assign(allUnits.begin() + start, allUnits.begin() + start + count);
}

} // namespace Corvella::Ads
