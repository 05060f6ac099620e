/*
 * Turns the stored purchase seconds into an instant, with the minimum date as fallback.
 */
#include "player/record/PlayerPaymentDto.h"

#include "player/record/PlayerTime.h"

#include "framework/common/DateTimeUtility.h"

namespace Corvella::Tillora {

UtcTime PlayerPaymentDto::Timestamp() const {
    return DateTimeUtility::FromUnixTimestamp(ts, PlayerTime::MinDate());
}

} // namespace Corvella::Tillora
