/*
 * Turns a completed sign-in into saves, popups, a reward and crash metadata, all through the
 * callbacks in AMSignInSources. OnSignInCompleted reports a failed sign-in itself and passes the
 * others to React, which either rewards the login or compares the records and acts on the result.
 * Each source is tested before use, so an unset one drops its step or yields a default; only the
 * logger is required.
 */
#include "app/root/AMSignInReaction.h"

#include "analytics/product/TilloraAnalyticsExtensions.h"
#include "framework/core/Exceptions.h"
#include "player/record/PlayerTime.h"

#include <chrono>
#include <cstdio>
#include <limits>

namespace Corvella::App {

namespace {

std::string ResultName(Tillora::PlayerCompareResult result) {
    switch (result) {
    case Tillora::PlayerCompareResult::Undefined:
        return "Undefined";
    case Tillora::PlayerCompareResult::VersionMismatch:
        return "VersionMismatch";
    case Tillora::PlayerCompareResult::UseLocalData:
        return "UseLocalData";
    case Tillora::PlayerCompareResult::UseRemoteData:
        return "UseRemoteData";
    case Tillora::PlayerCompareResult::NeedAutoMerge:
        return "NeedAutoMerge";
    case Tillora::PlayerCompareResult::NeedUserDecision:
        return "NeedUserDecision";
    }
    // Reached only by a value outside the enumerators, which is logged as its number, so 42 gives
    // "42".
    return std::to_string(static_cast<std::int32_t>(result));
}

} // namespace

AMSignInReaction::AMSignInReaction(std::shared_ptr<Logging::ILogger> logger, AMSignInSources sources)
    : logger_(std::move(logger)), sources_(std::move(sources)) {
    // The member is tested because the parameter has been moved from. React and the catch block
    // use the logger without a test, so null is refused here.
    if (!logger_) {
        throw ArgumentNullException("logger");
    }
}

std::string AMSignInReaction::FormatTime(UtcTime time) {
    using namespace std::chrono;
    // Moves the count of seconds from the tick epoch to the Unix epoch: 2024-05-01 12:30:00
    // becomes 1714566600.
    const auto seconds = Tillora::PlayerTime::ToSeconds(time) -
                         Tillora::PlayerTime::UnixEpochTicks / Tillora::PlayerTime::TicksPerSecond;
    // Rounding down, not towards zero, keeps inDay within 0 to 86399 for times before 1970 as
    // well: second -1 falls on 1969-12-31 with inDay 86399, or 23:59:59. For 1714566600 the day is
    // 19844 and inDay 45000, which prints as 12:30:00.
    const sys_days day{floor<days>(sys_seconds{std::chrono::seconds{seconds}}.time_since_epoch())};
    const year_month_day date{day};
    const auto inDay = seconds - duration_cast<std::chrono::seconds>(day.time_since_epoch()).count();
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02lld:%02lld:%02lld", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long long>(inDay / 3600), static_cast<long long>(inDay / 60 % 60),
                  static_cast<long long>(inDay % 60));
    return text;
}

void AMSignInReaction::OnSignInCompleted(const Cloud::SignInCompletedEventArgs& args) {
    if (!args.IsSignedIn()) {
        std::string message = args.Error() ? ExceptionMessage(args.Error()) : std::string();
        // Covers both a sign-in that ended without an error object and an error whose text is
        // empty.
        if (message.empty()) {
            message = args.SignInProvider();
        }
        if (sources_.EventManager) {
            Tillora::AnalyticsExtensions::LogErrorEvent(*sources_.EventManager, SignInErrorEvent, message);
        }
        return;
    }
    // An exception ends React at the step that threw: if LoadAll throws, the re-initialization,
    // the farm reload and the crash metadata are skipped, while the steps before it stay done.
    try {
        React(args);
    } catch (...) {
        logger_->LogError(std::current_exception(), "[App] The sign-in reaction failed");
    }
}

void AMSignInReaction::React(const Cloud::SignInCompletedEventArgs& args) {
    const auto& record = args.UserData();
    if (!record) {
        RewardGoogleLogin(args);
        return;
    }
    // Without a comparison the result is Undefined, for which the switch below changes nothing.
    const auto result = sources_.Compare ? sources_.Compare(*record, args.SignInMode(), args.IsAutoSignIn())
                                         : Tillora::PlayerCompareResult::Undefined;
    // Read before the switch, so the log shows the local values as they were before a cloud record
    // replaces them. The version code is logged after a whole-number division: 1234 prints as 12.
    const AMLocalRecord local = sources_.LocalRecord ? sources_.LocalRecord() : AMLocalRecord{};
    logger_->LogInformation("[{0}] Firebase data compare result is <b>{1}</b>: ts={2}<-{3}, level={4}<-{5}, "
                            "v={6}<-{7} ({8})",
                            "App", ResultName(result), FormatTime(local.SaveTime),
                            FormatTime(Tillora::PlayerTime::FromTicks(record->ts)), local.Level, record->level,
                            local.VersionCode / 100, record->vf, Cloud::ToString(args.SignInMode()));
    // Done for each result, so a question left from an earlier sign-in does not outlive a newer
    // answer, and before the switch, so the question queued there is not dropped.
    if (sources_.Placements && sources_.MergeActionType) {
        sources_.Placements->Cancel(*sources_.MergeActionType);
    }

    switch (result) {
    case Tillora::PlayerCompareResult::VersionMismatch:
        logger_->LogWarning("[App] Remote save was made with more recent app version. Firebase sync is disabled.");
        // Keeps this older build from pushing over the newer save. Nothing in this class turns
        // pushing on again.
        if (sources_.Save.SetCanPushToFirebase) {
            sources_.Save.SetCanPushToFirebase(false);
        }
        if (sources_.Placements && sources_.CreateMessageAction) {
            sources_.Placements->Invoke(
                sources_.CreateMessageAction("Update Now!", "Update the game to enjoy an improved game experience!",
                                             "Ok"),
                0);
        }
        break;
    case Tillora::PlayerCompareResult::UseRemoteData:
    case Tillora::PlayerCompareResult::NeedAutoMerge:
        // The record has to be loaded before the objects are re-initialized and the farm reloaded,
        // or they would be built from the old progress.
        AdoptCloudRecord(args);
        if (sources_.ReinitObjects) {
            sources_.ReinitObjects();
        }
        if (sources_.ReloadVistara) {
            sources_.ReloadVistara();
        }
        break;
    case Tillora::PlayerCompareResult::NeedUserDecision:
        if (sources_.Placements && sources_.CreateMergeAction) {
            // The player answers after this call has returned, so the arguments are copied to the
            // heap; copies of the callback share that one object. The save functions are captured
            // by value instead of through this, so the answer does not depend on the reaction
            // still existing.
            auto keptArgs = std::make_shared<Cloud::SignInCompletedEventArgs>(args);
            sources_.Placements->Invoke(sources_.CreateMergeAction(record->level,
                                                                   [save = sources_.Save, keptArgs](bool useCloud) {
                                                                       if (useCloud) {
                                                                           const auto& data = keptArgs->UserData();
                                                                           if (save.SaveDataBlob && data &&
                                                                               data->data) {
                                                                               save.SaveDataBlob(*data->data);
                                                                           }
                                                                           if (save.LoadAll) {
                                                                               save.LoadAll();
                                                                           }
                                                                       } else if (save.SaveAndPushToFirebase) {
                                                                           save.SaveAndPushToFirebase();
                                                                       }
                                                                   }),
                                        std::numeric_limits<std::int32_t>::max());
        }
        break;
    case Tillora::PlayerCompareResult::Undefined:
    case Tillora::PlayerCompareResult::UseLocalData:
        break;
    }

    // Comes after the switch, so the values reflect a record adopted there. After NeedUserDecision
    // they are set without waiting for the player's answer.
    if (sources_.CrashMetadata && sources_.SetCrashMetadata) {
        for (const auto& [key, value] : sources_.CrashMetadata()) {
            sources_.SetCrashMetadata(key, value);
        }
    }
}

void AMSignInReaction::RewardGoogleLogin(const Cloud::SignInCompletedEventArgs& args) {
    // Only the presence of the preference counts, not its value. When HasPreference is unset, the
    // login is treated as not yet rewarded.
    if ((sources_.HasPreference && sources_.HasPreference(RewardedLoginPreference)) ||
        args.SignInMode() != Cloud::PlayerSignInMode::Google || args.IsAutoSignIn()) {
        return;
    }
    const std::int32_t coins = sources_.GoogleLoginReward ? sources_.GoogleLoginReward() : DefaultGoogleLoginReward;
    if (sources_.AddCoins) {
        sources_.AddCoins(coins, "GoogleLogin", "google_login_button");
    }
    // Marked after the coins are added: if AddCoins throws, the mark is not set and a later manual
    // Google sign-in can still earn the reward.
    if (sources_.SetPreference) {
        sources_.SetPreference(RewardedLoginPreference, 1);
    }
}

// Needs a record in args, which React has tested before calling. The blob is written first because
// LoadAll is meant to pick it up; a record without a blob writes nothing, and LoadAll still runs.
void AMSignInReaction::AdoptCloudRecord(const Cloud::SignInCompletedEventArgs& args) {
    const auto& data = args.UserData()->data;
    if (sources_.Save.SaveDataBlob && data) {
        sources_.Save.SaveDataBlob(*data);
    }
    if (sources_.Save.LoadAll) {
        sources_.Save.LoadAll();
    }
}

} // namespace Corvella::App
