/*
 * Converts the decoded record into a shared expiring segment, so membership is decided by the
 * evaluation's instant and not fixed here.
 */
#include "features/segments/PredefinedSegmentDto.h"

#include "framework/common/DateTimeUtility.h"

#include <string>

namespace Corvella::Segments {

std::shared_ptr<const Segment> PredefinedSegmentDto::ToSegment() const {
    return Segment::FromExpirationTime(id, "PredefinedSegment_" + std::to_string(id), p,
                                       DateTimeUtility::FromUnixTimestamp(ex, UtcTime::min()));
}

} // namespace Corvella::Segments
