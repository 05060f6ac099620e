#pragma once

// The application's attribution provider: the attribution SDK receives a few translated events, not the
// analytics stream, and only in a release build (ShouldLogEvent refuses everything else; then the base
// filter). At construction, in every build, it sets the SDK's global property "app_version" (overriding) and
// sends "continuous_play_5d" for more than 4 days played in a row, else "continuous_play_3d" for 3 or 4.
//
// The translation by event name (names not listed give nothing):
//   "session"       -> "session_started"
//   "ads_rewarded"  -> "ads_rewarded"
//   "first_purchase" -> itself with its parameters (the first of a repeated name wins)
//   "level_ended_a" -> each "level_config_id" (0 unless an integer): "first_level_passed" below 2, then
//                      always "level_up", both with ("level", level)
//   "booster_used"  -> each integer "amount" 2, 5 or 6: "booster_used_<amount>" with ("amount", amount)
//   "coins_spent"   -> each integer "amount": 300-799 "coins_spent_300", 800-1399 "_800", 1400-1999
//                      "_1400", 2000 and more "_2000", with ("amount", amount); less gives nothing
//   "task_ended"    -> with n the player's completed tasks: "first_task_passed" below 2, "task_ended_<n>" for
//                      n of 11, 16, 20, 25, 27, 34, 40, 41, 48, 54; then always "task_up" with ("task", n)
// LogPurchaseEvent (release builds): the price rounded to whole dollars (halves to even) of 3, 5 or 10 sends
// "$<n>_purchase", then the SDK's purchase event. LevelsInSessionCompletedEvent (release builds): the 2nd,
// 4th, ... 16th level completed in this run sends "<n>_levels_completed". Main thread.

#include "analytics/ISingularAnalyticsImpl.h"
#include "analytics/SingularAnalyticsProvider.h"

#include "backend/config/IAppInfo.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Corvella::Tillora {
class Player2;
}

namespace Corvella::Tillora::Infrastructure {

class SingularAnalyticsImpl final : public Analytics::SingularAnalyticsProvider,
                                    public Analytics::ISingularAnalyticsImpl {
public:
    static constexpr const char* AppVersionGlobalPropertyKey = "app_version";
    static constexpr std::array<std::int32_t, 3> ValidPrices{3, 5, 10};
    static constexpr std::array<std::int32_t, 8> ValidLevels{2, 4, 6, 8, 10, 12, 14, 16};

    // ArgumentNullException "appInfo" or "player" (and "loggerFactory"). The SDK is SingularInitializer's
    // unless one is given.
    SingularAnalyticsImpl(const std::shared_ptr<Logging::ILoggerFactory>& loggerFactory,
                          std::shared_ptr<IAppInfo> appInfo, std::shared_ptr<Player2> player,
                          Attribution::IAttributionSdk* sdk = nullptr);

    using AnalyticsProvider::LogEvent;

    void LogPurchaseEvent(const std::string& eventName, const Analytics::SingularPurchaseProduct& product,
                          const OrderedMap<std::string, std::string>& attributes, bool isRestored,
                          const std::string& priceUsd) override;
    // A level was completed, right after the level-completed message.
    void LevelsInSessionCompletedEvent();
    std::int32_t LevelCompletedInSessionCount() const noexcept { return levelCompletedInSessionCount_; }

    // "first_level_passed" for levels up to 1, otherwise none (the level-up goes out for every level).
    static bool GetLevelEndedEvent(std::int64_t levelId, std::string& eventName);
    // "first_task_passed" below 2 completed tasks, "task_ended_<n>" at the listed counts, otherwise none.
    static bool GetTaskEndedEvent(std::int32_t completedTasks, std::string& eventName);
    // The whole number nearest to an invariant decimal text ("4.50"), halves to the even neighbour; none for a
    // text that is not a plain decimal number.
    static std::optional<std::int64_t> RoundToWholeDollars(std::string_view invariantPrice);

protected:
    bool ShouldLogEvent(const std::string& eventName, bool conversionEvent) override;
    void OnLogEventInitialized(const Analytics::AnalyticsEvent& eventData, bool conversionEvent) override;

private:
    void LogEventInternal(const Analytics::AnalyticsEvent& eventData);
    void LogLevelEndedEvent(const Analytics::AnalyticsEvent& eventData);
    void LogBoosterUsedEvent(const Analytics::AnalyticsEvent& eventData);
    void LogCoinsSpentEvent(const Analytics::AnalyticsEvent& eventData);
    void LogTaskEndedEvent();
    void SendPlain(const std::string& eventName);
    void SendWithArgs(const std::string& eventName, const char* key, std::int64_t value);

    std::shared_ptr<IAppInfo> appInfo_;
    std::shared_ptr<Player2> player_;
    std::int32_t levelCompletedInSessionCount_ = 0;
};

} // namespace Corvella::Tillora::Infrastructure
