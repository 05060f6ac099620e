#pragma once

// The base of every message: it carries the funnel of the user flow that caused it. When the sender gave
// none, CreateFunnel is asked once, on the first read, and its result kept. A message is read on one thread
// at a time (sends are synchronous).

#include "framework/common/Funnel.h"

#include <memory>
#include <string>

namespace Corvella {

class Message {
public:
    Message() = default;
    explicit Message(std::shared_ptr<const Corvella::Funnel> funnel) : funnel_(std::move(funnel)) {}
    virtual ~Message() = default;
    Message(const Message&) = default;
    Message& operator=(const Message&) = default;
    Message(Message&&) noexcept = default;
    Message& operator=(Message&&) noexcept = default;

    // Inline: a message that reaches many recipients is asked for its funnel by each of them.
    const std::shared_ptr<const Corvella::Funnel>& Funnel() const {
        return funnel_ || funnelCreated_ ? funnel_ : MakeFunnel();
    }

    // The short name of the message's class ("LowMemoryMessage").
    virtual std::string ToString() const;

protected:
    // Default: a funnel with a new id and nothing else.
    virtual std::shared_ptr<const Corvella::Funnel> CreateFunnel() const;

private:
    // The first read of a message sent without a funnel.
    const std::shared_ptr<const Corvella::Funnel>& MakeFunnel() const;

    mutable std::shared_ptr<const Corvella::Funnel> funnel_;
    mutable bool funnelCreated_ = false;
};

} // namespace Corvella
