#pragma once

// Our stand-in of the attribution SDK: the engine component the game adds to a scene object of its own and
// activates to start the SDK, and the calls the game makes on it. Nothing here reaches the network: every call
// is recorded in order (Calls) and written as one console line "Attribution ..." (scripts/play shows them):
//
//   Attribution start logging=True session_timeout=1200 att_wait=120   the start (never the key or the secret)
//   Attribution custom_user_id u-1 | custom_user_id unset
//   Attribution global_property app_version=1.2.0 override=True
//   Attribution session_started                                         a plain event
//   Attribution coins_spent_300 {amount=300}                            an event with its map
//   Attribution level_up [level, 3]                                     an event with its list
//   Attribution purchase purchase_successful com.x.coins {transaction_id=t-1} restored=False
//   Attribution ad_revenue 0.0125 USD Banner network BannerBottom | revenue <event> <amount> <currency>
//   Attribution link_handler set | link_resolved <url>
//
// The SDK starts at its component's first frame (Start, one frame after the object was activated), as the real
// one starts its session. A test decides otherwise through AttributionSdkTesting: a held start waits for
// ReleaseStart; a failed start records "start_failed" and the SDK takes no calls afterwards (each is dropped,
// unrecorded). Calls made before the start are recorded at once, as the real SDK queues them. Main thread.

#include "platform/engine/Behaviour.h"

#include "framework/core/OrderedMap.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Corvella::Attribution {

// A value of an event's map: an integer, a number or a text.
using AttributionValue = std::variant<std::int64_t, double, std::string>;
using AttributionMap = OrderedMap<std::string, AttributionValue>;

// The store product of a purchase as the SDK receives it.
struct AttributionProduct {
    std::string ProductId;
    std::string TransactionId;
    bool operator==(const AttributionProduct&) const = default;
};

// One paid ad.
struct AttributionAdData {
    std::string AdPlatform;
    std::string Currency;
    double Revenue = 0;
    std::string AdUnitId;
    std::string AdType;
    std::string NetworkName;
    std::string AdPlacementName;
    std::string Precision;
};

// Receives the deep link the SDK resolved.
class IAttributionLinkHandler {
public:
    virtual ~IAttributionLinkHandler() = default;
    virtual void OnLinkResolved(const std::string& link) = 0;
};

// What the game calls on the started (or starting) SDK.
class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;
    virtual void SetCustomUserId(const std::string& customUserId) = 0;
    virtual void UnsetCustomUserId() = 0;
    // False when the key already has a value and `overrideExisting` is false.
    virtual bool SetGlobalProperty(const std::string& key, const std::string& value, bool overrideExisting) = 0;
    virtual void Event(const std::string& name) = 0;
    virtual void Event(const std::string& name, const AttributionMap& attributes) = 0;
    // Keys and text values alternating.
    virtual void EventWithArgs(const std::string& name, const std::vector<std::string>& keysAndValues) = 0;
    virtual void InAppPurchase(const std::string& name, const AttributionProduct& product,
                               const AttributionMap& attributes, bool isRestored) = 0;
    virtual void AdRevenue(const AttributionAdData& data) = 0;
    virtual void CustomRevenue(const std::string& name, const std::string& currency, double amount) = 0;
    // Not owned: the handler must outlive the SDK or be replaced (null removes it).
    virtual void SetLinkHandler(IAttributionLinkHandler* handler) = 0;
};

// One recorded call: its kind and its text as the console line shows it after "Attribution ".
struct AttributionCall {
    enum class Kind : std::int32_t {
        Start,
        StartFailed,
        CustomUserId,
        UnsetCustomUserId,
        GlobalProperty,
        Event,
        EventWithMap,
        EventWithArgs,
        Purchase,
        AdRevenue,
        Revenue,
        LinkHandler,
        LinkResolved
    };
    Kind Type = Kind::Event;
    std::string Text;
};

class AttributionSdk final : public Engine::Behaviour, public IAttributionSdk {
public:
    AttributionSdk() = default;
    AttributionSdk(const AttributionSdk&) = default;

    // The start's settings, given before the object is activated. The key and the secret are kept, never
    // written anywhere.
    void SetCredentials(std::string apiKey, std::string apiSecret);
    void SetLogging(bool enabled) { logging_ = enabled; }
    void SetSessionTimeoutSeconds(std::int64_t seconds) { sessionTimeout_ = seconds; }
    void SetWaitForTrackingAuthorizationSeconds(std::int64_t seconds) { trackingWait_ = seconds; }
    bool HasCredentials() const noexcept { return !apiKey_.empty() && !apiSecret_.empty(); }

    void SetCustomUserId(const std::string& customUserId) override;
    void UnsetCustomUserId() override;
    bool SetGlobalProperty(const std::string& key, const std::string& value, bool overrideExisting) override;
    void Event(const std::string& name) override;
    void Event(const std::string& name, const AttributionMap& attributes) override;
    void EventWithArgs(const std::string& name, const std::vector<std::string>& keysAndValues) override;
    void InAppPurchase(const std::string& name, const AttributionProduct& product, const AttributionMap& attributes,
                       bool isRestored) override;
    void AdRevenue(const AttributionAdData& data) override;
    void CustomRevenue(const std::string& name, const std::string& currency, double amount) override;
    void SetLinkHandler(IAttributionLinkHandler* handler) override;

    bool IsStarted() const noexcept { return started_; }
    bool IsFailed() const noexcept { return failed_; }
    const std::optional<std::string>& CustomUserId() const noexcept { return customUserId_; }
    const OrderedMap<std::string, std::string>& GlobalProperties() const noexcept { return globalProperties_; }
    const std::vector<AttributionCall>& Calls() const noexcept { return calls_; }
    // The calls' texts, in order.
    std::vector<std::string> CallTexts() const;

    // The text of a map: "{amount=300, level=x}".
    static std::string MapText(const AttributionMap& attributes);

protected:
    void Start() override;

private:
    friend struct AttributionSdkTesting;

    void Record(AttributionCall::Kind kind, std::string text);
    void CompleteStart();
    void FailStart(const std::string& reason);

    std::string apiKey_;
    std::string apiSecret_;
    bool logging_ = false;
    std::int64_t sessionTimeout_ = 0;
    std::int64_t trackingWait_ = 0;
    bool started_ = false;
    bool failed_ = false;
    bool startPending_ = false;
    std::optional<std::string> customUserId_;
    OrderedMap<std::string, std::string> globalProperties_;
    IAttributionLinkHandler* linkHandler_ = nullptr;
    std::vector<AttributionCall> calls_;
};

// What a test decides of the SDKs that start from now on, and the deep links it resolves. Main thread.
struct AttributionSdkTesting {
    // The next starts wait for ReleaseStart.
    static void HoldStart();
    // The next starts fail with the reason.
    static void FailStart(std::string reason);
    // Starts the SDK whose start was held, as at its first frame; later starts are no longer held.
    static void ReleaseStart(AttributionSdk& sdk);
    // Back to starting at the first frame.
    static void Reset();
    // The SDK resolved the link: its link handler receives it (recorded "link_resolved <link>").
    static void ResolveDeepLink(AttributionSdk& sdk, const std::string& link);
};

} // namespace Corvella::Attribution
