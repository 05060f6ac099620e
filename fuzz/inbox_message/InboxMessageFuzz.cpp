// Inbox messages from the cloud database: the message record read from the node's JSON (field-based), made
// into the game's message and asked whether it has expired at times around its own.

#include "FuzzSupport.h"

#include "backend/cloud/InboxMessage.h"
#include "backend/cloud/InboxMessageDto.h"

#include "framework/core/Exceptions.h"
#include "framework/json/FieldBasedJson.h"

#include <chrono>

using namespace Corvella;
using namespace Corvella::Cloud;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InboxMessageDto dto;
    try {
        dto = Json::FieldBased::FromJson<InboxMessageDto>(Fuzz::AsText(data, size));
    } catch (const FormatException&) {
        return 0;
    }
    const InboxMessage message(dto);
    Fuzz::Check(message.Id() == dto.guid && message.Text() == dto.msg, "a message lost its text");
    const UtcTime now{std::chrono::seconds{1'700'000'000}};
    static_cast<void>(message.IsExpired(now));
    if (message.CreateTime()) {
        static_cast<void>(message.IsExpired(*message.CreateTime()));
    }
    if (message.ExpireTime() && *message.ExpireTime() < UtcTime::max() - std::chrono::seconds{1}) {
        Fuzz::Check(message.IsExpired(*message.ExpireTime() + std::chrono::seconds{1}),
                    "a message lives past its expiry");
    }
    const auto json = Json::FieldBased::ToJson(dto);
    const auto again = Json::FieldBased::FromJson<InboxMessageDto>(json);
    Fuzz::Check(again.guid == dto.guid && again.cta == dto.cta && again.action == dto.action && again.msg == dto.msg &&
                    again.createdAt == dto.createdAt && again.expiresAt == dto.expiresAt,
                "an inbox message record does not read back as written");
    return 0;
}
