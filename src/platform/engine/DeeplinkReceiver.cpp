/*
 * Turns an activated link into a map of its query and raises both to the subscribers,
 * synchronously and on the caller's thread.
 */
#include "platform/engine/DeeplinkReceiver.h"

#include "framework/core/HexDigits.h"

namespace Corvella::Engine {

DeeplinkReceiver& DeeplinkReceiver::Default() {
    static DeeplinkReceiver receiver;
    return receiver;
}

void DeeplinkReceiver::Activate(const std::string& url) {
    const DeeplinkQuery query = ParseQuery(url);
    linkActivated_.Raise(url, query);
}

std::string DeeplinkReceiver::PercentDecode(std::string_view text) {
    return Corvella::PercentDecode(text);
}

DeeplinkQuery DeeplinkReceiver::ParseQuery(std::string_view url) {
    DeeplinkQuery query;
    const std::size_t start = url.find('?');
    if (start == std::string_view::npos) {
        return query;
    }
    std::string_view rest = url.substr(start + 1);
    // Without a "#", find gives npos and substr keeps the whole rest.
    rest = rest.substr(0, rest.find('#'));
    while (!rest.empty()) {
        const std::size_t end = rest.find('&');
        const std::string_view pair = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (pair.empty()) {
            continue;
        }
        const std::size_t equals = pair.find('=');
        // Decoding comes after the split, so an encoded separator stays inside its key or value:
        // "a=b%26c" gives the key "a" the value "b&c".
        std::string key = PercentDecode(pair.substr(0, equals));
        std::string value = equals == std::string_view::npos ? std::string() : PercentDecode(pair.substr(equals + 1));
        query.insert_or_assign(std::move(key), std::move(value));
    }
    return query;
}

} // namespace Corvella::Engine
