#pragma once

// One inbox message of the player as the game sees it. A message is expired more than one day after it was
// created (always, when it has no creation time), or earlier once its own expiry time has passed.

#include "backend/cloud/InboxMessageDto.h"

#include "framework/core/Clock.h"

#include <optional>
#include <string>

namespace Corvella::Cloud {

class InboxMessage {
public:
    // Times of 0 or less, or that no date can hold, count as absent.
    explicit InboxMessage(const InboxMessageDto& dto);

    const std::optional<std::string>& Id() const noexcept { return guid_; }
    const std::optional<std::string>& Cta() const noexcept { return cta_; }
    const std::optional<std::string>& Action() const noexcept { return action_; }
    const std::optional<std::string>& Text() const noexcept { return text_; }
    const std::optional<UtcTime>& CreateTime() const noexcept { return createTime_; }
    const std::optional<UtcTime>& ExpireTime() const noexcept { return expireTime_; }

    // Against the given current UTC time.
    bool IsExpired(UtcTime now) const;

private:
    std::optional<std::string> guid_;
    std::optional<std::string> cta_;
    std::optional<std::string> action_;
    std::optional<std::string> text_;
    std::optional<UtcTime> createTime_;
    std::optional<UtcTime> expireTime_;
};

} // namespace Corvella::Cloud
