/*
 * Receives link activations through a subscription made in the constructor, and for each one logs
 * the masked link, stores it and raises the event, in that order. The stored link lasts until the
 * next activation or a Reset. Masking is a static text function that needs no instance.
 */
#include "app/infrastructure/DeeplinkProcessor.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Tillora {
namespace {

bool IsGiftKey(std::string_view key) {
    // The key is decoded before the comparison, so an encoded spelling such as "d%61ta" is masked
    // like "data".
    const std::string decoded = Engine::DeeplinkReceiver::PercentDecode(key);
    return decoded == DeeplinkProcessor::GiftDataKey || decoded == DeeplinkProcessor::GiftPayloadKey;
}

} // namespace

DeeplinkProcessor::DeeplinkProcessor(std::shared_ptr<Logging::ILogger> logger, Engine::DeeplinkReceiver* receiver)
    : logger_(std::move(logger)) {
    if (!logger_) {
        throw ArgumentNullException("logger");
    }
    Engine::DeeplinkReceiver& source = receiver ? *receiver : Engine::DeeplinkReceiver::Default();
    // The handler holds a bare `this`, so the subscription must end before the object does; the
    // destructor sees to that through Dispose.
    activated_ = source.LinkActivated().Subscribe(
        [this](const std::string& url, const DeeplinkQuery& query) { OnLinkActivated(url, query); });
}

DeeplinkProcessor::~DeeplinkProcessor() {
    Dispose();
}

void DeeplinkProcessor::Dispose() {
    activated_.Dispose();
}

const std::string& DeeplinkProcessor::Tag() const {
    static const std::string tag = TagName;
    return tag;
}

void DeeplinkProcessor::OnLinkActivated(const std::string& url, const DeeplinkQuery& query) {
    logger_->LogInformation("[{Tag}] Deepling received: {Url}", Tag(), MaskGiftTokens(url));
    try {
        // Stored before the event is raised, so a handler that calls GetLastDeeplink already gets
        // this link.
        lastDeeplink_ = std::make_shared<const DeeplinkReceivedEventArgs>(url, query);
        deeplinkReceived_.Raise(*this, lastDeeplink_);
    } catch (...) {
        logger_->LogError(std::current_exception(), "[{Tag}] Deeplink handling failed", Tag());
    }
}

std::string DeeplinkProcessor::MaskGiftTokens(std::string_view url) {
    const std::size_t queryStart = url.find('?');
    if (queryStart == std::string_view::npos) {
        return std::string(url);
    }
    const std::size_t fragment = url.find('#', queryStart);
    const std::size_t queryEnd = fragment == std::string_view::npos ? url.size() : fragment;
    std::string masked(url.substr(0, queryStart + 1));
    std::size_t position = queryStart + 1;
    while (position <= queryEnd) {
        std::size_t end = url.find('&', position);
        // An '&' inside the fragment lies beyond the query and must not end a pair.
        if (end == std::string_view::npos || end > queryEnd) {
            end = queryEnd;
        }
        const std::string_view pair = url.substr(position, end - position);
        const std::size_t equals = pair.find('=');
        if (equals != std::string_view::npos && IsGiftKey(pair.substr(0, equals))) {
            masked.append(pair.substr(0, equals + 1)).append(MaskedValue);
        } else {
            masked.append(pair);
        }
        if (end == queryEnd) {
            break;
        }
        masked.push_back('&');
        position = end + 1;
    }
    masked.append(url.substr(queryEnd));
    return masked;
}

} // namespace Corvella::Tillora
