/*
 * Turns a database record into a message whose two Unix times become optional dates, and judges
 * expiry from them.
 */
#include "backend/cloud/InboxMessage.h"

#include "framework/common/DateTimeUtility.h"

#include <chrono>

namespace Corvella::Cloud {

InboxMessage::InboxMessage(const InboxMessageDto& dto)
    : guid_(dto.guid), cta_(dto.cta), action_(dto.action), text_(dto.msg),
      createTime_(DateTimeUtility::FromUnixTimestamp(dto.createdAt)),
      expireTime_(DateTimeUtility::FromUnixTimestamp(dto.expiresAt)) {}

bool InboxMessage::IsExpired(UtcTime now) const {
    // Exactly 24 hours still passes; this test comes first, so a later expiry time never extends
    // the day.
    if (!createTime_ || now - *createTime_ > std::chrono::hours(24)) {
        return true;
    }
    return expireTime_ && *expireTime_ < now;
}

} // namespace Corvella::Cloud
