#pragma once

// The signed-in player's records in the cloud databases. While nobody is signed in reads give nothing (an
// empty list, none) and writes and removals do nothing.

#include "backend/cloud/DatabaseUserDataDto.h"
#include "backend/cloud/GiftDto.h"
#include "backend/cloud/InboxMessageDto.h"
#include "backend/cloud/UserProfileDto.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Cloud {

class IUserDataAccess {
public:
    virtual ~IUserDataAccess() = default;
    // users/<uid>/inbox/messages, one record per message, in database order.
    virtual Task<std::vector<InboxMessageDto>> GetUserInboxMessagesAsync(CancellationToken cancellationToken) = 0;
    // An empty id does nothing.
    virtual Task<> RemoveInboxMessageAsync(std::string id, CancellationToken cancellationToken) = 0;
    // Writes users/<uid>/data; no record does nothing.
    virtual Task<> PushUserDataAsync(std::shared_ptr<const DatabaseUserDataDto> record,
                                     CancellationToken cancellationToken) = 0;
    // gifts/<uid>, one record per gift, in database order.
    virtual Task<std::vector<GiftDto>> GetGiftsAsync(CancellationToken cancellationToken) = 0;
    virtual Task<> RemoveGiftAsync(std::string giftId, CancellationToken cancellationToken) = 0;
    // The profile of any user; none when it has none.
    virtual Task<std::optional<UserProfileDto>> GetUserProfileAsync(std::string userId,
                                                                    CancellationToken cancellationToken) = 0;
};

} // namespace Corvella::Cloud
