// A challenge's call-to-action link as the challenge center reads it: any text parses or not (never an error),
// and a parsed link runs on recording actions without escaping an error, opening only what a link may open: a
// popup of the allowed ones, an http(s) address (the player's ids only to the game's hosts), a store page, or a
// share address of its channel.

#include "FuzzSupport.h"

#include "challenges/center/ChallengeCenterTestSupport.h"

#include "challenges/center/ChallengeCenterDeeplinkResolver.h"

#include <algorithm>
#include <cctype>
#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

bool MayBeOpened(const std::string& done) {
    if (StartsWith(done, "popup ")) {
        const auto id = std::stoi(done.substr(6));
        const auto& allowed = ChallengeCenterDeeplinkResolver::AllowedPopups();
        return std::find(allowed.begin(), allowed.end(), id) != allowed.end();
    }
    if (StartsWith(done, "url ")) {
        const std::string url = done.substr(4);
        // A scheme is read in any case ("hTtps://" is a web address too).
        std::string scheme = url.substr(0, std::min<std::size_t>(url.size(), 8));
        std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const bool web = StartsWith(scheme, "https://") || StartsWith(scheme, "http://");
        const bool share = StartsWith(url, "fb-messenger://share/?link=") ||
                           StartsWith(url, "twitter://post?message=") || StartsWith(url, "sms:?body=") ||
                           StartsWith(url, "whatsapp://send?text=");
        return web || share || (url.find("user-1") == std::string::npos && url.find(':') != std::string::npos);
    }
    return true;
}

// A link's value with its placeholders ("{...}") emptied, as an address at another host opens.
std::string Emptied(const std::string& value) {
    std::string result;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '{') {
            if (const auto close = value.find('}', i); close != std::string::npos) {
                i = close;
                continue;
            }
        }
        result.push_back(value[i]);
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string link(Fuzz::AsText(data, size));
    ChallengeFeatureFake feature(Logging::LogLevel::Critical);
    auto actions = std::make_shared<RecordingCtaActions>();
    actions->seasonalRoom = size % 2 == 0;
    ChallengeCenterDeeplinkResolver resolver(actions, feature.logger);
    const bool parsed = resolver.TryParseDeeplink(link);
    Fuzz::Check(parsed == (!resolver.CtaType().empty() && !resolver.CtaValue().empty()), "a parse without its pair");
    std::string type;
    std::string value;
    int hidden = 0;
    const bool invoked = resolver.TryInvoke(link, "ChallengeCenter", type, value, [&hidden] { ++hidden; });
    Fuzz::Check(invoked == parsed, "a link that parsed did not run, or one that did not parse ran");
    Fuzz::Check(invoked || (type.empty() && value.empty()), "a refused link left its pair");
    Fuzz::Check(hidden <= 1, "the source popup closed twice");
    for (const std::string& done : actions->done) {
        Fuzz::Check(MayBeOpened(done), "a link opened what it may not");
        // The player's id put in by the link (a placeholder filled), not one the link's author wrote out, also
        // around a placeholder another host's address has emptied ("user-{uid}1" opens as "user-1").
        if (StartsWith(done, "url ") && done.find("user-1") != std::string::npos &&
            value.find("user-1") == std::string::npos && resolver.CtaValue().find("user-1") == std::string::npos &&
            Emptied(resolver.CtaValue()).find("user-1") == std::string::npos) {
            const std::string url = done.substr(4);
            std::string lower = url;
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            Fuzz::Check(lower.find("tillora.example") != std::string::npos, "the player's id went to another host");
        }
    }
    return 0;
}
