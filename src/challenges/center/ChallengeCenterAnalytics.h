#pragma once

// The challenge center's analytics: one event per call, built with the analytics event builder and sent through
// the application's event manager, with the application's session id. The challenge center feature calls it on
// a challenge's start, progress, end, reward and skip, the screens on taps of the entry buttons and of a
// challenge's call to action. What a call reports of its campaign and challenge is handed over as the plain views
// below, which the feature fills from its own records.
//
// Events and their parameters (in this order; a text parameter without a value is left out):
//   "icon_clicked"                     the funnel's only
//   "challenge_started"                session_id, challenge_analytics_id, campaign_id, challenge_group_type,
//                                      challenge_type, is_bi_properties, is_timed, end_of_timer_ts,
//                                      habit_percent_modifier, is_after_refresh, extra_params, challenge_params
//   "challenge_progressed"             session_id, challenge_analytics_id, total_steps, step_completed,
//                                      is_challenge_completed, challenge_started_ts, end_of_timer_ts
//   "challenge_ended"                  session_id, challenge_analytics_id, challenge_group_type, end_reason,
//                                      should_complete_by_ts, challenge_started_ts, x_param_goa, x_param_completed,
//                                      bar_progression and bar_size (a completed daily challenge of a campaign
//                                      with a bar only)
//   "challenge_prize_collected"        session_id, challenge_analytics_id, challenge_group_type,
//                                      challenge_started_ts, extra_params (the reward's "sku_id"/"sku_amount" pairs)
//   "challenge_refreshed"              session_id, challenge_analytics_id, challenge_group_type, challenge_started_ts
//   "challenge_action_button_clicked"  session_id, challenge_started_ts, challenge_analytics_id, button_leads_to
// and, last in each, the funnel's "purchase_funnel_id", "source", "trigger" and "type" when a funnel is given.
// Times are Unix milliseconds as text; key-value lists are "name:value;" pairs in one text. Main thread.

#include "analytics/IAnalyticsProvider.h"
#include "framework/common/Funnel.h"
#include "player/skus/SkuBundle.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

enum class ChallengeGroupType : std::int32_t { None = 0, Daily = 1, General = 2 };

// A challenge as its events report it.
struct ChallengeAnalyticsView {
    // The challenge id ("CompleteXChallenges") and the definition's analytics id ("bid"; none: left out).
    std::string Id;
    std::optional<std::string> AnalyticsId;
    ChallengeGroupType Group = ChallengeGroupType::None;
    // Unix milliseconds of the start; the time to complete (none: untimed).
    std::int64_t StartedAtMs = 0;
    std::optional<std::chrono::milliseconds> TimeToComplete;
    std::int32_t Target = 0;
    std::int32_t Progress = 0;
    // The definition's user property ("bup"), default, minimum and maximum x, habit percent modifier ("buhpm").
    std::string UserProperty;
    std::int32_t DefaultX = 0;
    std::int32_t MinX = 0;
    std::int32_t MaxX = 0;
    std::int32_t HabitPercentModifier = 0;
    double Habit = 0;
    std::string Y;
    bool HasCooldown = false;
    // The challenge appeared after a skip, or was skipped.
    bool AfterRefresh = false;
    bool Skipped = false;
    // The configured reward.
    SkuBundle Reward;
};

// The challenge's campaign as its events report it.
struct ChallengeCampaignAnalyticsView {
    std::int32_t Id = 0;
    std::vector<std::int32_t> Segments;
    // The daily bar's size ("ardchc"; 0: no bar) and the daily challenges completed so far.
    std::int32_t DailyBarSize = 0;
    std::int32_t CompletedDailyCount = 0;
};

class IChallengeCenterAnalytics {
public:
    virtual ~IChallengeCenterAnalytics() = default;
    virtual void SendIconClicked(const ChallengeCampaignAnalyticsView& campaign,
                                 const std::shared_ptr<const Funnel>& funnel) = 0;
    virtual void SendChallengeStarted(const ChallengeCampaignAnalyticsView& campaign,
                                      const ChallengeAnalyticsView& challenge,
                                      const std::shared_ptr<const Funnel>& funnel) = 0;
    virtual void SendChallengeCompleted(const ChallengeCampaignAnalyticsView& campaign,
                                        const ChallengeAnalyticsView& challenge,
                                        const std::shared_ptr<const Funnel>& funnel) = 0;
    virtual void SendChallengeProgressed(const ChallengeCampaignAnalyticsView& campaign,
                                         const ChallengeAnalyticsView& challenge,
                                         const std::shared_ptr<const Funnel>& funnel) = 0;
    virtual void SendChallengeActionClicked(const ChallengeAnalyticsView& challenge, const std::string& ctaType,
                                            const std::string& ctaValue,
                                            const std::shared_ptr<const Funnel>& funnel) = 0;
    virtual void SendChallengeRewardCollected(const ChallengeCampaignAnalyticsView& campaign,
                                              const ChallengeAnalyticsView& challenge, const SkuBundle& reward,
                                              const std::shared_ptr<const Funnel>& funnel) = 0;
    virtual void SendChallengeSkipped(const ChallengeCampaignAnalyticsView& campaign,
                                      const ChallengeAnalyticsView& challenge,
                                      const std::shared_ptr<const Funnel>& funnel) = 0;
};

class ChallengeCenterAnalytics final : public IChallengeCenterAnalytics {
public:
    // `sessionId` gives the application's session id at each event; ArgumentNullException without a provider.
    ChallengeCenterAnalytics(std::shared_ptr<Analytics::IAnalyticsProvider> provider,
                             std::function<std::string()> sessionId);

    void SendIconClicked(const ChallengeCampaignAnalyticsView& campaign,
                         const std::shared_ptr<const Funnel>& funnel) override;
    void SendChallengeStarted(const ChallengeCampaignAnalyticsView& campaign, const ChallengeAnalyticsView& challenge,
                              const std::shared_ptr<const Funnel>& funnel) override;
    void SendChallengeCompleted(const ChallengeCampaignAnalyticsView& campaign, const ChallengeAnalyticsView& challenge,
                                const std::shared_ptr<const Funnel>& funnel) override;
    void SendChallengeProgressed(const ChallengeCampaignAnalyticsView& campaign,
                                 const ChallengeAnalyticsView& challenge,
                                 const std::shared_ptr<const Funnel>& funnel) override;
    void SendChallengeActionClicked(const ChallengeAnalyticsView& challenge, const std::string& ctaType,
                                    const std::string& ctaValue, const std::shared_ptr<const Funnel>& funnel) override;
    void SendChallengeRewardCollected(const ChallengeCampaignAnalyticsView& campaign,
                                      const ChallengeAnalyticsView& challenge, const SkuBundle& reward,
                                      const std::shared_ptr<const Funnel>& funnel) override;
    void SendChallengeSkipped(const ChallengeCampaignAnalyticsView& campaign, const ChallengeAnalyticsView& challenge,
                              const std::shared_ptr<const Funnel>& funnel) override;

    // The x type of a challenge id: its second part when the id splits at the capital X into two
    // ("UseXInGameBoosters": "InGameBoosters"), "Helps" for "HelpXTimesToTeamMember", else empty.
    static std::string XType(const std::string& challengeId);
    // How the target came about: "no_bi_default", "bi_min", "bi_default", "bi_max" or "bi_calculated".
    static std::string CalculationType(const ChallengeAnalyticsView& challenge);
    // "refreshed" (skipped), "completed" (progress at the target) or "out_of_time".
    static std::string EndReason(const ChallengeAnalyticsView& challenge);
    static const char* GroupName(ChallengeGroupType group);

private:
    std::string SessionId() const { return sessionId_ ? sessionId_() : std::string(); }

    std::shared_ptr<Analytics::IAnalyticsProvider> provider_;
    std::function<std::string()> sessionId_;
};

} // namespace Corvella::Tillora
