#pragma once

// The account's messenger messages that other subsystems count: an invite gift arrived (with the source it
// was shared through, such as "email"), the player joined the mailing list.

#include "framework/app/Message.h"

#include <memory>
#include <string>
#include <utility>

namespace Corvella::Tillora {

// "InviteGiftReceivedMessage(Source=<source>)".
class InviteGiftReceivedMessage : public Message {
public:
    explicit InviteGiftReceivedMessage(std::string source, std::shared_ptr<const Corvella::Funnel> funnel = nullptr)
        : Message(std::move(funnel)), source_(std::move(source)) {}
    const std::string& Source() const noexcept { return source_; }
    std::string ToString() const override { return "InviteGiftReceivedMessage(Source=" + source_ + ")"; }

private:
    std::string source_;
};

class MailingListJoinedMessage : public Message {
public:
    using Message::Message;
};

} // namespace Corvella::Tillora
