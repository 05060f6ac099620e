#pragma once

// The form in which feature states sit in the "features" member of the save object: every apostrophe gets a
// backslash before it, then every double quote becomes an apostrophe. A double quote right after a backslash
// cannot survive that form, so it alone is written as it is (a raw double quote, which the older form never
// holds); every other text is written exactly as before.

#include <string>
#include <string_view>

namespace Corvella::Tillora {

struct FeatureStateCodec {
    static std::string Encode(std::string_view state);
    // Reads both forms.
    static std::string Decode(std::string_view encoded);
};

} // namespace Corvella::Tillora
