/*
 * Turns a small set of analytics events into attribution SDK events. An event that passes
 * ShouldLogEvent reaches OnLogEventInitialized, which picks a translation by name; the
 * translations read the event's parameters or the player's state and send through SendPlain,
 * SendWithArgs or the SDK itself. Purchases and the count of levels per session come in through
 * their own public methods, outside that filter, so each of them checks for a release build
 * itself. With no SDK at hand, sends are silently dropped.
 */
#include "analytics/app/SingularAnalyticsImpl.h"

#include "player/state/Player2.h"

#include "framework/core/Exceptions.h"

#include <algorithm>

namespace Corvella::Tillora::Infrastructure {

namespace {

using Analytics::AnalyticsEvent;
using Analytics::AnalyticsEventParameter;

// Exact counts, not thresholds: if the completed count jumps from 10 to 12, no event goes out for
// 11.
constexpr std::array<std::int32_t, 10> TaskMilestones{11, 16, 20, 25, 27, 34, 40, 41, 48, 54};

// Checks the pointer inside the initializer list, so a null appInfo is reported before the player
// is looked at and before the constructor body uses it.
std::shared_ptr<IAppInfo> RequireAppInfo(std::shared_ptr<IAppInfo> appInfo) {
    if (!appInfo) {
        throw ArgumentNullException("appInfo");
    }
    return appInfo;
}

template <std::size_t N> bool Contains(const std::array<std::int32_t, N>& values, std::int64_t value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

} // namespace

SingularAnalyticsImpl::SingularAnalyticsImpl(const std::shared_ptr<Logging::ILoggerFactory>& loggerFactory,
                                             std::shared_ptr<IAppInfo> appInfo, std::shared_ptr<Player2> player,
                                             Attribution::IAttributionSdk* sdk)
    : SingularAnalyticsProvider(loggerFactory, sdk), appInfo_(RequireAppInfo(std::move(appInfo))),
      player_(std::move(player)) {
    if (!player_) {
        throw ArgumentNullException("player");
    }
    // These sends go straight to the SDK and do not pass ShouldLogEvent, which is why they happen
    // in every build.
    if (Attribution::IAttributionSdk* attribution = Sdk()) {
        attribution->SetGlobalProperty(AppVersionGlobalPropertyKey, appInfo_->VersionStr(), true);
    }
    const std::int32_t daysInARow = player_->RunsInARow();
    if (daysInARow > 4) {
        SendPlain("continuous_play_5d");
    } else if (daysInARow >= 3) {
        SendPlain("continuous_play_3d");
    }
}

bool SingularAnalyticsImpl::ShouldLogEvent(const std::string& eventName, bool conversionEvent) {
    // The release check comes first, so outside a release build the base filter is not even asked.
    return appInfo_->IsRelease() && SingularAnalyticsProvider::ShouldLogEvent(eventName, conversionEvent);
}

void SingularAnalyticsImpl::OnLogEventInitialized(const AnalyticsEvent& eventData, bool) {
    const std::string& name = eventData.Name();
    if (name == "session") {
        SendPlain("session_started");
    } else if (name == "ads_rewarded") {
        SendPlain("ads_rewarded");
    } else if (name == "first_purchase") {
        // The one event forwarded under its own name with its own parameters; the other branches
        // send fixed or derived names.
        LogEventInternal(eventData);
    } else if (name == "level_ended_a") {
        LogLevelEndedEvent(eventData);
    } else if (name == "booster_used") {
        LogBoosterUsedEvent(eventData);
    } else if (name == "coins_spent") {
        LogCoinsSpentEvent(eventData);
    } else if (name == "task_ended") {
        // Takes no event data, because the count comes from the player and not from the event.
        LogTaskEndedEvent();
    }
}

void SingularAnalyticsImpl::SendPlain(const std::string& eventName) {
    if (Attribution::IAttributionSdk* sdk = Sdk()) {
        sdk->Event(eventName);
    }
}

void SingularAnalyticsImpl::SendWithArgs(const std::string& eventName, const char* key, std::int64_t value) {
    if (Attribution::IAttributionSdk* sdk = Sdk()) {
        // The value travels as decimal text, so level 7 is sent as the pair "level", "7".
        sdk->EventWithArgs(eventName, {key, std::to_string(value)});
    }
}

void SingularAnalyticsImpl::LogEventInternal(const AnalyticsEvent& eventData) {
    if (eventData.Name().empty()) {
        return;
    }
    // One map per thread, emptied for each event: the replay may run on another thread than the game's.
    thread_local Attribution::AttributionMap attributes;
    // The map outlives the call, so without this the parameters of the thread's previous event
    // would be sent along with this one.
    attributes.clear();
    for (const AnalyticsEventParameter& parameter : eventData.Parameters()) {
        // Looked up before the assignment below, which would otherwise let a repeated name
        // overwrite the first value.
        if (parameter.Name().empty() || attributes.find(parameter.Name()) != attributes.end()) {
            continue;
        }
        attributes[parameter.Name()] = SdkValueOf(parameter);
    }
    if (Attribution::IAttributionSdk* sdk = Sdk()) {
        sdk->Event(eventData.Name(), attributes);
    }
}

bool SingularAnalyticsImpl::GetLevelEndedEvent(std::int64_t levelId, std::string& eventName) {
    if (levelId <= 1) {
        eventName = "first_level_passed";
        return true;
    }
    eventName.clear();
    return false;
}

void SingularAnalyticsImpl::LogLevelEndedEvent(const AnalyticsEvent& eventData) {
    for (const AnalyticsEventParameter& parameter : eventData.Parameters()) {
        if (parameter.Name() != "level_config_id") {
            continue;
        }
        std::int64_t level = 0;
        // The result is not checked: a value that is not an integer leaves level at 0, which
        // counts as a first level and sends both events with 0.
        parameter.TryGetInteger(level);
        std::string first;
        if (GetLevelEndedEvent(level, first)) {
            SendWithArgs(first, "level", level);
        }
        SendWithArgs("level_up", "level", level);
    }
}

void SingularAnalyticsImpl::LogBoosterUsedEvent(const AnalyticsEvent& eventData) {
    for (const AnalyticsEventParameter& parameter : eventData.Parameters()) {
        std::int64_t amount = 0;
        // Parameters with another name or without an integer value are passed over, and the loop
        // goes on, so several matching amounts give several events.
        if (parameter.Name() != "amount" || !parameter.TryGetInteger(amount)) {
            continue;
        }
        if (amount == 2 || amount == 5 || amount == 6) {
            SendWithArgs("booster_used_" + std::to_string(amount), "amount", amount);
        }
    }
}

void SingularAnalyticsImpl::LogCoinsSpentEvent(const AnalyticsEvent& eventData) {
    for (const AnalyticsEventParameter& parameter : eventData.Parameters()) {
        std::int64_t amount = 0;
        if (parameter.Name() != "amount" || !parameter.TryGetIntegerOrBool(amount) || amount < 300) {
            continue;
        }
        // Each band is named after its lower bound. The tests must stay in ascending order and
        // rely on the 300 minimum checked above: 950 is not below 800 but is below 1400, so it
        // gives "coins_spent_800".
        const char* band = amount < 800    ? "coins_spent_300"
                           : amount < 1400 ? "coins_spent_800"
                           : amount < 2000 ? "coins_spent_1400"
                                           : "coins_spent_2000";
        SendWithArgs(band, "amount", amount);
    }
}

// Returns false with an emptied name when the count has no event: 1 gives "first_task_passed", 11
// gives "task_ended_11", 12 gives nothing.
bool SingularAnalyticsImpl::GetTaskEndedEvent(std::int32_t completedTasks, std::string& eventName) {
    if (completedTasks < 2) {
        eventName = "first_task_passed";
        return true;
    }
    if (Contains(TaskMilestones, completedTasks)) {
        eventName = "task_ended_" + std::to_string(completedTasks);
        return true;
    }
    eventName.clear();
    return false;
}

void SingularAnalyticsImpl::LogTaskEndedEvent() {
    // Read when the event is handled, so the player's count must already include the task that
    // just ended.
    const std::int32_t completed = player_->CompletedTasks();
    std::string milestone;
    if (GetTaskEndedEvent(completed, milestone)) {
        SendPlain(milestone);
    }
    SendWithArgs("task_up", "task", completed);
}

// Works on the digits alone, without floating point, so a price exactly on a half is recognised as
// such. "4.99" gives 5, "4.50" gives 4 and "5.50" gives 6.
std::optional<std::int64_t> SingularAnalyticsImpl::RoundToWholeDollars(std::string_view invariantPrice) {
    std::size_t index = 0;
    const bool negative = !invariantPrice.empty() && invariantPrice[0] == '-';
    if (negative) {
        ++index;
    }
    std::int64_t whole = 0;
    std::size_t digits = 0;
    for (; index < invariantPrice.size() && invariantPrice[index] >= '0' && invariantPrice[index] <= '9'; ++index) {
        // Stops while there is still room for one more digit of up to 9, so neither the next step
        // nor the final rounding up can overflow.
        if (whole > (INT64_MAX - 9) / 10) {
            return std::nullopt;
        }
        whole = whole * 10 + (invariantPrice[index] - '0');
        ++digits;
    }
    // The fraction against one half: below, exactly, or above.
    int versusHalf = -1;
    if (index < invariantPrice.size() && invariantPrice[index] == '.') {
        ++index;
        const std::size_t start = index;
        for (; index < invariantPrice.size() && invariantPrice[index] >= '0' && invariantPrice[index] <= '9'; ++index) {
        }
        const std::string_view fraction = invariantPrice.substr(start, index - start);
        // Digits on either side of the point count, so "5." and ".5" are accepted while "." and
        // "-" alone are refused below.
        digits += fraction.size();
        if (!fraction.empty()) {
            if (fraction[0] > '5') {
                versusHalf = 1;
            } else if (fraction[0] == '5') {
                // A leading 5 is an exact half only if nothing but zeros follows: "50" is a half,
                // "501" is above it.
                versusHalf = fraction.find_first_not_of('0', 1) == std::string_view::npos ? 0 : 1;
            }
        }
    }
    // Any character left over makes the text invalid, so "4,50" or a trailing currency sign gives
    // none.
    if (digits == 0 || index != invariantPrice.size()) {
        return std::nullopt;
    }
    // An exact half goes up only from an odd whole number, which lands on the even neighbour.
    const bool up = versusHalf > 0 || (versusHalf == 0 && whole % 2 == 1);
    const std::int64_t rounded = whole + (up ? 1 : 0);
    // The sign is applied after the magnitude is rounded, so "-4.99" becomes -5.
    return negative ? -rounded : rounded;
}

void SingularAnalyticsImpl::LogPurchaseEvent(const std::string& eventName,
                                             const Analytics::SingularPurchaseProduct& product,
                                             const OrderedMap<std::string, std::string>& attributes, bool isRestored,
                                             const std::string& priceUsd) {
    if (!appInfo_->IsRelease()) {
        return;
    }
    const std::optional<std::int64_t> dollars = RoundToWholeDollars(priceUsd);
    // The whole-dollar event is an extra: "9.99" rounds to 10 and sends "$10_purchase", while
    // "4.50" rounds to 4 and sends none. An unreadable price skips it too, and the purchase itself
    // is still reported below.
    if (dollars && Contains(ValidPrices, *dollars)) {
        SendPlain("$" + std::to_string(*dollars) + "_purchase");
    }
    Attribution::AttributionMap values;
    for (const auto& [key, value] : attributes) {
        values[key] = value;
    }
    if (Attribution::IAttributionSdk* sdk = Sdk()) {
        sdk->InAppPurchase(eventName, product, values, isRestored);
    }
}

void SingularAnalyticsImpl::LevelsInSessionCompletedEvent() {
    if (!appInfo_->IsRelease()) {
        return;
    }
    // Counted only past the release check, so the count stays 0 in other builds. It only grows, so
    // each listed count is met once per object.
    ++levelCompletedInSessionCount_;
    if (Contains(ValidLevels, levelCompletedInSessionCount_)) {
        SendPlain(std::to_string(levelCompletedInSessionCount_) + "_levels_completed");
    }
}

} // namespace Corvella::Tillora::Infrastructure
