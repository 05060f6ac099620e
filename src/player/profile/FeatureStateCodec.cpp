/*
 * Swaps the quotes of a feature state for its saved form and back, one character at a time.
 */
#include "player/profile/FeatureStateCodec.h"

namespace Corvella::Tillora {

std::string FeatureStateCodec::Encode(std::string_view state) {
    std::string result;
    result.reserve(state.size() + 8);
    for (std::size_t i = 0; i < state.size(); ++i) {
        const char c = state[i];
        if (c == '\'') {
            result += "\\'";
        } else if (c == '"') {
            // After a backslash an apostrophe would read back as an escaped one, so the double
            // quote stays.
            result += (i > 0 && state[i - 1] == '\\') ? '"' : '\'';
        } else {
            result += c;
        }
    }
    return result;
}

std::string FeatureStateCodec::Decode(std::string_view encoded) {
    std::string result;
    result.reserve(encoded.size());
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        const char c = encoded[i];
        // Tested before the lone apostrophe, so it\'s gives it's; a final backslash is simply
        // copied.
        if (c == '\\' && i + 1 < encoded.size() && encoded[i + 1] == '\'') {
            result += '\'';
            ++i;
        } else if (c == '\'') {
            result += '"';
        } else {
            result += c;
        }
    }
    return result;
}

} // namespace Corvella::Tillora
