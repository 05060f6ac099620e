/*
 * Turns the game's calls into text lines that Record both logs and appends to calls_. Start takes
 * its path from a rule shared by all instances, which AttributionSdkTesting sets: complete, wait
 * for ReleaseStart, or fail. Once failed_ is set, Record drops everything; the user id, global
 * property and link handler calls check the flag before changing what they keep. Calls are
 * accepted before the start, so the start line need not be the first one recorded.
 */
#include "platform/attribution/AttributionSdk.h"

#include "platform/engine/Debug.h"

#include <array>
#include <charconv>
#include <type_traits>

namespace Corvella::Attribution {

namespace {

enum class StartOutcome { Start, Hold, Fail };

struct StartRule {
    StartOutcome outcome = StartOutcome::Start;
    std::string reason;
};

// One rule for the process, made on first use. Start reads it without clearing it, so it applies
// to each later SDK until a test replaces it.
StartRule& NextStart() {
    static StartRule rule;
    return rule;
}

std::string NumberText(double value) {
    // to_chars writes the shortest form that reads back as the same double, at most 24 characters,
    // so the buffer suffices: 0.0125 gives "0.0125", 100000 gives "1e+05".
    std::array<char, 32> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    return std::string(digits.data(), written.ptr);
}

std::string ValueText(const AttributionValue& value) {
    return std::visit(
        [](const auto& item) -> std::string {
            using V = std::decay_t<decltype(item)>;
            if constexpr (std::is_same_v<V, std::string>) {
                return item;
            } else if constexpr (std::is_same_v<V, double>) {
                return NumberText(item);
            } else {
                return std::to_string(item);
            }
        },
        value);
}

} // namespace

void AttributionSdk::SetCredentials(std::string apiKey, std::string apiSecret) {
    apiKey_ = std::move(apiKey);
    apiSecret_ = std::move(apiSecret);
}

std::string AttributionSdk::MapText(const AttributionMap& attributes) {
    std::string text = "{";
    bool first = true;
    for (const auto& [key, value] : attributes) {
        text += first ? "" : ", ";
        first = false;
        text += key + "=" + ValueText(value);
    }
    return text + "}";
}

std::vector<std::string> AttributionSdk::CallTexts() const {
    std::vector<std::string> texts;
    texts.reserve(calls_.size());
    for (const AttributionCall& call : calls_) {
        texts.push_back(call.Text);
    }
    return texts;
}

void AttributionSdk::Record(AttributionCall::Kind kind, std::string text) {
    if (failed_) {
        return;
    }
    Engine::Debug::Log("Attribution " + text);
    calls_.push_back(AttributionCall{kind, std::move(text)});
}

void AttributionSdk::Start() {
    const StartRule rule = NextStart();
    switch (rule.outcome) {
    case StartOutcome::Hold:
        // Nothing is recorded yet; ReleaseStart looks for this flag to finish the start.
        startPending_ = true;
        return;
    case StartOutcome::Fail:
        FailStart(rule.reason);
        return;
    case StartOutcome::Start:
        CompleteStart();
        return;
    }
}

void AttributionSdk::CompleteStart() {
    startPending_ = false;
    started_ = true;
    // Missing credentials do not stop the start; they only add "(no key)" to the line.
    Record(AttributionCall::Kind::Start, "start logging=" + std::string(logging_ ? "True" : "False") +
                                             " session_timeout=" + std::to_string(sessionTimeout_) + " att_wait=" +
                                             std::to_string(trackingWait_) + (HasCredentials() ? "" : " (no key)"));
}

void AttributionSdk::FailStart(const std::string& reason) {
    startPending_ = false;
    // Recorded before failed_ is set, since Record would drop it afterwards.
    Record(AttributionCall::Kind::StartFailed, "start_failed " + reason);
    failed_ = true;
}

void AttributionSdk::SetCustomUserId(const std::string& customUserId) {
    // Record's own check would come too late to keep customUserId_ unchanged.
    if (failed_) {
        return;
    }
    customUserId_ = customUserId;
    Record(AttributionCall::Kind::CustomUserId, "custom_user_id " + customUserId);
}

void AttributionSdk::UnsetCustomUserId() {
    if (failed_) {
        return;
    }
    customUserId_.reset();
    Record(AttributionCall::Kind::UnsetCustomUserId, "custom_user_id unset");
}

// The call is recorded even when refused: after a=1, setting a=2 without override adds a second
// line, keeps 1 and answers false. A failed SDK also answers false, so false alone does not prove
// that the key has a value.
bool AttributionSdk::SetGlobalProperty(const std::string& key, const std::string& value, bool overrideExisting) {
    if (failed_) {
        return false;
    }
    Record(AttributionCall::Kind::GlobalProperty,
           "global_property " + key + "=" + value + " override=" + (overrideExisting ? "True" : "False"));
    if (!overrideExisting && globalProperties_.find(key) != globalProperties_.end()) {
        return false;
    }
    globalProperties_[key] = value;
    return true;
}

void AttributionSdk::Event(const std::string& name) {
    Record(AttributionCall::Kind::Event, name);
}

void AttributionSdk::Event(const std::string& name, const AttributionMap& attributes) {
    Record(AttributionCall::Kind::EventWithMap, name + " " + MapText(attributes));
}

void AttributionSdk::EventWithArgs(const std::string& name, const std::vector<std::string>& keysAndValues) {
    std::string text = name + " [";
    for (std::size_t index = 0; index < keysAndValues.size(); ++index) {
        text += (index == 0 ? "" : ", ") + keysAndValues[index];
    }
    Record(AttributionCall::Kind::EventWithArgs, text + "]");
}

void AttributionSdk::InAppPurchase(const std::string& name, const AttributionProduct& product,
                                   const AttributionMap& attributes, bool isRestored) {
    // Of the product only ProductId is written; the transaction id appears only if the attributes
    // carry it.
    Record(AttributionCall::Kind::Purchase, "purchase " + name + " " + product.ProductId + " " + MapText(attributes) +
                                                " restored=" + (isRestored ? "True" : "False"));
}

void AttributionSdk::AdRevenue(const AttributionAdData& data) {
    Record(AttributionCall::Kind::AdRevenue, "ad_revenue " + NumberText(data.Revenue) + " " + data.Currency + " " +
                                                 data.AdType + " " + data.NetworkName + " " + data.AdPlacementName);
}

void AttributionSdk::CustomRevenue(const std::string& name, const std::string& currency, double amount) {
    Record(AttributionCall::Kind::Revenue, "revenue " + name + " " + NumberText(amount) + " " + currency);
}

void AttributionSdk::SetLinkHandler(IAttributionLinkHandler* handler) {
    if (failed_) {
        return;
    }
    linkHandler_ = handler;
    Record(AttributionCall::Kind::LinkHandler, handler ? "link_handler set" : "link_handler removed");
}

void AttributionSdkTesting::HoldStart() {
    // Touches only the rule, so an SDK whose Start has already run is unaffected.
    NextStart() = StartRule{StartOutcome::Hold, {}};
}

void AttributionSdkTesting::FailStart(std::string reason) {
    NextStart() = StartRule{StartOutcome::Fail, std::move(reason)};
}

void AttributionSdkTesting::ReleaseStart(AttributionSdk& sdk) {
    // The rule is cleared even if this SDK is not waiting. The flag check keeps a started SDK from
    // recording a second start, and one that has not reached Start yet starts normally there.
    NextStart() = StartRule{};
    if (sdk.startPending_) {
        sdk.CompleteStart();
    }
}

void AttributionSdkTesting::Reset() {
    // An SDK already held stays held until ReleaseStart is called on it.
    NextStart() = StartRule{};
}

void AttributionSdkTesting::ResolveDeepLink(AttributionSdk& sdk, const std::string& link) {
    if (sdk.failed_) {
        return;
    }
    // Recorded before the handler runs, so calls the handler makes on the SDK follow it in Calls.
    // Without a handler the link is still recorded.
    sdk.Record(AttributionCall::Kind::LinkResolved, "link_resolved " + link);
    if (sdk.linkHandler_) {
        sdk.linkHandler_->OnLinkResolved(link);
    }
}

} // namespace Corvella::Attribution
