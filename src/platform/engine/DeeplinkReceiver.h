#pragma once

// The operating system's hand-over of links of the game's URL scheme. Each activation is reported with the
// whole link and its parsed query: the text after the first "?" up to a "#", split at "&" into "key=value"
// pairs (a pair without "=" has an empty value; empty pairs are skipped), keys and values percent-decoded
// ("%41" is "A"; a "%" not followed by two hexadecimal digits stays as it is; "+" stays "+", so that signed
// tokens keep their letters). A key given twice keeps its last value. Main thread only.
//
//   auto activated = DeeplinkReceiver::Default().LinkActivated().Subscribe(
//       [](const std::string& url, const DeeplinkQuery& query) { ... });
//   DeeplinkReceiver::Default().Activate("tillora://gift?data=abc");

#include "framework/core/Event.h"

#include <map>
#include <string>
#include <string_view>

namespace Corvella::Engine {

using DeeplinkQuery = std::map<std::string, std::string, std::less<>>;

class DeeplinkReceiver {
public:
    // The process-wide receiver the platform reports to (the start flag of the game hands it a link).
    static DeeplinkReceiver& Default();

    Event<const std::string&, const DeeplinkQuery&>& LinkActivated() noexcept { return linkActivated_; }
    // Reports an activation of the link with its parsed query.
    void Activate(const std::string& url);

    static DeeplinkQuery ParseQuery(std::string_view url);
    static std::string PercentDecode(std::string_view text);

private:
    Event<const std::string&, const DeeplinkQuery&> linkActivated_;
};

} // namespace Corvella::Engine
