#pragma once

// The deep-link service over the platform's receiver: each activation is logged (the values of the gift keys
// "data" and "_p" masked), kept as the last link and raised as DeeplinkReceived. A handler that throws is
// logged; the link stays the last one. Main thread only.
//
//   auto links = std::make_shared<DeeplinkProcessor>(logger);   // the platform's receiver
//   auto received = links->DeeplinkReceived().Subscribe([](IDeeplinkApi&, const auto& link) { ... });

#include "app/infrastructure/IDeeplinkApi.h"

#include "placements/ITaggable.h"
#include "platform/engine/DeeplinkReceiver.h"

#include "framework/logging/ILogger.h"

#include <memory>
#include <string>
#include <string_view>

namespace Corvella::Tillora {

class DeeplinkProcessor final : public IDeeplinkApi, public ITaggable {
public:
    static constexpr const char* TagName = "Deeplinks";
    // The query keys whose values are gift tokens.
    static constexpr const char* GiftDataKey = "data";
    static constexpr const char* GiftPayloadKey = "_p";
    static constexpr const char* MaskedValue = "***";

    // Subscribes to the receiver (the platform's when none is given), which must outlive the processor.
    explicit DeeplinkProcessor(std::shared_ptr<Logging::ILogger> logger, Engine::DeeplinkReceiver* receiver = nullptr);
    ~DeeplinkProcessor() override;
    DeeplinkProcessor(const DeeplinkProcessor&) = delete;
    DeeplinkProcessor& operator=(const DeeplinkProcessor&) = delete;

    DeeplinkReceivedEvent& DeeplinkReceived() override { return deeplinkReceived_; }
    std::shared_ptr<const DeeplinkReceivedEventArgs> GetLastDeeplink() const override { return lastDeeplink_; }
    void Reset() override { lastDeeplink_.reset(); }
    const std::string& Tag() const override;

    // Ends the subscription to the receiver. Idempotent.
    void Dispose();

    // What the processor does with one activation of the receiver.
    void OnLinkActivated(const std::string& url, const DeeplinkQuery& query);

    // The link with the values of "data" and "_p" in its query replaced by "***"; everything else unchanged.
    static std::string MaskGiftTokens(std::string_view url);

private:
    std::shared_ptr<Logging::ILogger> logger_;
    EventSubscription activated_;
    DeeplinkReceivedEvent deeplinkReceived_;
    std::shared_ptr<const DeeplinkReceivedEventArgs> lastDeeplink_;
};

} // namespace Corvella::Tillora
