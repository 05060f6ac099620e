#pragma once

// The root's reaction to a completed cloud sign-in (AM.OnSignInCompleted):
// - not signed in: error event 8 with the error's message (or the provider's name);
// - signed in without a cloud record: the Google login reward ("reward_for_google_login" coins, 200 unless
//   set) once per installation ("RewardedLogin"), only for a manual Google sign-in;
// - signed in with a cloud record: the comparison with the local record, logged as
//   "[App] Firebase data compare result is <b>{result}</b>: ts={local}<-{cloud}, level={local}<-{cloud},
//   v={local}<-{cloud} ({mode})", any queued merge action dropped, then by the result: VersionMismatch stops
//   cloud pushes and queues "Update Now!"; UseRemoteData / NeedAutoMerge adopt the cloud blob, load every
//   saveable, re-initialize and reload the farm; NeedUserDecision queues the merge question at the head;
//   then the crash reporter's user metadata.
// A failure after the first step is logged; the event source is not affected. Main thread.

#include "analytics/IAnalyticsProvider.h"
#include "backend/cloud/SignInCompletedEventArgs.h"
#include "framework/core/Clock.h"
#include "framework/logging/ILogger.h"
#include "placements/PlacementCollection.h"
#include "player/record/PlayerCompareResult.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::App {

// The local side of the comparison's log line.
struct AMLocalRecord {
    UtcTime SaveTime;
    std::int32_t Level = 0;
    std::int32_t VersionCode = 0;
};

// The save manager's part.
struct AMSignInSave {
    std::function<void(bool)> SetCanPushToFirebase;
    std::function<bool(const std::string&)> SaveDataBlob;
    std::function<void()> LoadAll;
    std::function<void()> SaveAndPushToFirebase;
};

struct AMSignInSources {
    std::shared_ptr<Analytics::IAnalyticsProvider> EventManager;
    std::shared_ptr<Tillora::PlacementCollection> Placements;
    std::function<bool(const std::string&)> HasPreference;
    std::function<void(const std::string&, std::int32_t)> SetPreference;
    // The configuration's "reward_for_google_login" (200 unless set).
    std::function<std::int32_t()> GoogleLoginReward;
    // Adds coins to the inventory with a bonus type and sender (no funnel, no flags, popup id 0).
    std::function<void(std::int64_t amount, const std::string& bonusType, const std::string& sender)> AddCoins;
    // Player2::Compare.
    std::function<Tillora::PlayerCompareResult(const Cloud::DatabaseUserDataDto&, Cloud::PlayerSignInMode, bool)>
        Compare;
    std::function<AMLocalRecord()> LocalRecord;
    AMSignInSave Save;
    // AM.ReinitObjects and AM.ReloadVistara.
    std::function<void()> ReinitObjects;
    std::function<void()> ReloadVistara;
    // A message popup action (title, text, button).
    std::function<Tillora::UiActionPtr(const std::string&, const std::string&, const std::string&)> CreateMessageAction;
    // The merge question for the cloud level; the callback gets whether the player chose the cloud progress.
    std::function<Tillora::UiActionPtr(std::int32_t, std::function<void(bool)>)> CreateMergeAction;
    // The merge question's class, dropped from the queues before a new answer is queued.
    std::optional<Tillora::ActionType> MergeActionType;
    // The crash reporter's user metadata ("uid", "ouid", "dgroup", "cc", "lc", "level") and its setter.
    std::function<std::vector<std::pair<std::string, std::string>>()> CrashMetadata;
    std::function<void(const std::string&, const std::string&)> SetCrashMetadata;
};

class AMSignInReaction final {
public:
    static constexpr std::int32_t SignInErrorEvent = 8;
    static constexpr std::int32_t DefaultGoogleLoginReward = 200;
    static constexpr const char* RewardedLoginPreference = "RewardedLogin";

    AMSignInReaction(std::shared_ptr<Logging::ILogger> logger, AMSignInSources sources);

    void OnSignInCompleted(const Cloud::SignInCompletedEventArgs& args);

    // "2024-05-01 12:30:00" (UTC).
    static std::string FormatTime(UtcTime time);

private:
    void RewardGoogleLogin(const Cloud::SignInCompletedEventArgs& args);
    void AdoptCloudRecord(const Cloud::SignInCompletedEventArgs& args);
    void React(const Cloud::SignInCompletedEventArgs& args);

    std::shared_ptr<Logging::ILogger> logger_;
    AMSignInSources sources_;
};

} // namespace Corvella::App
