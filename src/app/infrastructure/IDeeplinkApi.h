#pragma once

// The links of the game's URL scheme the game was opened or brought back with: one event per link, and the
// last link kept until the next one replaces it or Reset forgets it (handling a link does not clear it), so that
// an action registered after the link arrived can still read it.

#include "framework/core/Event.h"

#include <map>
#include <memory>
#include <string>

namespace Corvella::Tillora {

using DeeplinkQuery = std::map<std::string, std::string, std::less<>>;

class IDeeplink {
public:
    virtual ~IDeeplink() = default;
    // The whole link.
    virtual const std::string& Url() const = 0;
    // The query's keys and values, decoded.
    virtual const DeeplinkQuery& UrlQuery() const = 0;
};

class DeeplinkReceivedEventArgs final : public IDeeplink {
public:
    DeeplinkReceivedEventArgs(std::string url, DeeplinkQuery query) : url_(std::move(url)), query_(std::move(query)) {}
    const std::string& Url() const override { return url_; }
    const DeeplinkQuery& UrlQuery() const override { return query_; }

private:
    std::string url_;
    DeeplinkQuery query_;
};

class IDeeplinkApi {
public:
    using DeeplinkReceivedEvent = Event<IDeeplinkApi&, const std::shared_ptr<const DeeplinkReceivedEventArgs>&>;

    virtual ~IDeeplinkApi() = default;
    // Raised with the api as sender.
    virtual DeeplinkReceivedEvent& DeeplinkReceived() = 0;
    // The last link, or null.
    virtual std::shared_ptr<const DeeplinkReceivedEventArgs> GetLastDeeplink() const = 0;
    virtual void Reset() = 0;
};

} // namespace Corvella::Tillora
