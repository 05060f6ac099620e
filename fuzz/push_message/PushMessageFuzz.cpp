// Push messages, push tokens and notification data as the root's message reactions receive them. The input is
// lines: the token, the notification's data, then "key=value" lines of the push's data map (no map when there
// are none). Whatever they hold: the token's chunks put back together give the token, the notification's data
// reaches the gifts feature unchanged, and a "reward" value is handed on unchanged.

#include "FuzzSupport.h"

#include "app/root/AMMessageReactions.h"

#include "framework/core/Exceptions.h"
#include "framework/logging/NullLogger.h"

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

using namespace Corvella;

namespace {

// Splits the input into lines and drives one AMMessageReactions through a token, a notification
// and a push, in that order. The recorders behind it keep what the reactions hand on, and the
// checks compare that with the input lines. Reactions and recorders are built anew for each input,
// so the expected counts start from zero.
class CountingEvents final : public Analytics::IAnalyticsProvider {
public:
    void LogEvent(const Analytics::AnalyticsEvent& eventData) override { names.push_back(eventData.Name()); }
    void SetUserPropertyValue(const Analytics::AnalyticsParameter&) override {}
    std::vector<std::string> names;
};

class RecordingGifts final : public Tillora::GiftsFeature {
public:
    // Notes the data, then refuses the gift with an empty item. Because of this refusal, the
    // InvokeNotificationGift callback below treats being called as a failure.
    bool TryCollectNotificationGift(const std::string& data, std::shared_ptr<const Funnel>,
                                    Tillora::SkuItem& item) override {
        seen.push_back(data);
        item = Tillora::SkuItem{};
        return false;
    }
    std::vector<std::string> seen;
};

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Start may equal the size, so a trailing newline yields a last empty line: "a\n" gives "a"
    // and "", and an empty text gives one empty line.
    while (start <= text.size()) {
        const auto end = text.find('\n', start);
        lines.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto lines = Lines(Fuzz::AsText(data, size));
    const std::string token = lines.empty() ? std::string() : lines[0];
    const std::string notification = lines.size() > 1 ? lines[1] : std::string();
    // Stays without a value unless there is a third line, so the reactions also meet a push that
    // has no data map at all.
    std::optional<std::map<std::string, std::string>> pushData;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        // Splits at the first equals sign: "reward=a=b" gives the key "reward" and the value
        // "a=b". Without one, the whole line becomes a key with an empty value. A repeated key
        // keeps its last value.
        const auto equals = lines[i].find('=');
        if (!pushData) {
            pushData.emplace();
        }
        (*pushData)[lines[i].substr(0, equals)] =
            equals == std::string::npos ? std::string() : lines[i].substr(equals + 1);
    }
    // A framework Exception from a step ends this input without a failure, and the steps after it
    // do not run.
    try {
        auto events = std::make_shared<CountingEvents>();
        auto gifts = std::make_shared<RecordingGifts>();
        // Captured by reference in QueueRewardGift, so it is declared before the reactions and
        // outlives them.
        std::vector<std::string> rewards;
        App::AMMessageReactions reactions(
            Logging::NullLoggerFactory::Instance()->CreateLogger("App"),
            App::AMMessageReactionsSources{
                .EventManager = events,
                .Gifts = gifts,
                .Notifications = nullptr,
                .Pausing = nullptr,
                .SessionId = [] { return std::string("s"); },
                .InvokeNotificationGift = [](const Tillora::SkuItem&) { Fuzz::Fail("a refused gift was given"); },
                .QueueRewardGift = [&](const std::string& link) { rewards.push_back(link); },
                .StartConnectionProbe = nullptr,
                .StopConnectionProbe = nullptr,
                .IsConnectionAvailable = nullptr,
                .IsNoAdsActive = nullptr,
                .IsInLevel = nullptr,
                .Localize = nullptr,
                .WordNotificationDelayHours = nullptr,
                .SetPreference = nullptr,
                .MuteAudio = nullptr,
                .FreezeInventoryTimers = nullptr,
                .FreezeUnlimitedLivesTimers = nullptr,
                .DeleteDailyChaseSave = nullptr,
                .InvokeImmediate = nullptr,
                .InvokeAction = nullptr,
                .DidUserWatchTutorial = nullptr,
                .SetUserWatchedTutorial = nullptr,
                .IsFarmHudShown = nullptr,
                .CanShowPopup = nullptr,
            });

        // The first parameter carries the whole token; chunks, if there are any, follow from index
        // 1.
        const auto parameters = App::AMMessageReactions::PushTokenParameters(token);
        Fuzz::Check(!parameters.empty() && parameters[0].Text() == std::optional<std::string_view>(token),
                    "the token is not sent");
        if (parameters.size() > 1) {
            std::string joined;
            for (std::size_t i = 1; i < parameters.size(); ++i) {
                const std::string chunk = parameters[i].ToString();
                Fuzz::Check(chunk.size() <= App::AMMessageReactions::TokenChunkLength, "a chunk is too long");
                // Compared before the chunk is appended, so the number in the name is the offset
                // at which the chunk starts in the token: after a first chunk of 100 characters,
                // the next must be "token_chunk_100".
                Fuzz::Check(parameters[i].Name() == "token_chunk_" + std::to_string(joined.size()),
                            "a chunk is named after another start");
                joined += chunk;
            }
            Fuzz::Check(joined == token, "the chunks do not give the token");
        }
        reactions.OnFirebaseTokenReceived(token);

        reactions.OnNotificationReceived(notification);
        // Exactly one call is required even when the notification line is empty or absent; the
        // gifts feature then receives an empty text.
        Fuzz::Check(gifts->seen.size() == 1 && gifts->seen[0] == notification, "the notification's data changed");

        reactions.OnPushMessageReceived(pushData);
        // The presence of the key decides, not its value: a bare "reward" line must still queue
        // one empty link.
        if (pushData && pushData->count("reward")) {
            Fuzz::Check(rewards.size() == 1 && rewards[0] == pushData->at("reward"), "the reward link changed");
        } else {
            Fuzz::Check(rewards.empty(), "a reward without a reward link");
        }
    } catch (const Exception&) {
    }
    return 0;
}
