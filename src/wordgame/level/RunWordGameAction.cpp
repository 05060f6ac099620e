/*
 * Decides at application load whether the player goes straight into a level, and starts it through
 * the shell. A listener queues a new action for each raise of the placement; the action checks
 * level, segments, game mode, level download and stored day, in that order, before it changes
 * anything for the start. Two static flags carry the outcome to the level flow, because they must
 * outlast the action object. The day of the start is kept in the stored preferences.
 */
#include "wordgame/level/RunWordGameAction.h"

#include "platform/engine/PlayerPrefs.h"

#include "framework/core/Exceptions.h"
#include "framework/logging/NullLogger.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>

namespace Corvella::Tillora {

namespace {

constexpr const char* CantStartNow = "StartFromWordGame Can't start word game now";
constexpr std::int64_t SecondsPerDay = 86400;

// Plain division would put second -1 into day 0; the negative branch gives -((1 + 86399) / 86400)
// = -1. On the other side 86399 is still day 0 and 86400 is day 1.
std::int64_t UnixDay(std::int64_t unixSeconds) {
    // Days before the epoch round down as well.
    return unixSeconds >= 0 ? unixSeconds / SecondsPerDay : -((-unixSeconds + SecondsPerDay - 1) / SecondsPerDay);
}

std::int64_t Today(const IClock& clock) {
    return UnixDay(clock.UnixSecondsNow());
}

// The day of the stored preference, or none: missing (0), not finite, at or before the epoch, or beyond any date.
std::optional<std::int64_t> StoredDay(float stored) {
    constexpr float LastDate = 253402300799.0f; // 9999-12-31T23:59:59Z
    // These tests must stay ahead of the cast: converting a NaN, an infinity or a value outside
    // the 64-bit range to an integer is undefined behaviour.
    if (!std::isfinite(stored) || stored <= 0.0f || stored > LastDate) {
        return std::nullopt;
    }
    return UnixDay(static_cast<std::int64_t>(stored));
}

Logging::ILogger& Log(const RunWordGameAction::Services& services) {
    return services.Logger ? *services.Logger : *Logging::NullLogger::Instance();
}

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

RunWordGameAction::RunWordGameAction(std::shared_ptr<Placement> placement, FunnelPtr funnel,
                                     std::shared_ptr<const Services> services)
    : PlacementAction(std::move(placement), std::move(funnel)), services_(std::move(services)) {
    if (!services_) {
        throw ArgumentNullException("services");
    }
    Validate(*services_);
}

// GameManager and Logger are not checked, because the code that uses them handles null.
void RunWordGameAction::Validate(const Services& services) {
    if (!services.Player) {
        throw ArgumentNullException("Player");
    }
    if (!services.SegmentQuery) {
        throw ArgumentNullException("SegmentQuery");
    }
    if (!services.Config) {
        throw ArgumentNullException("Config");
    }
    if (!services.LevelController) {
        throw ArgumentNullException("LevelController");
    }
    if (!services.Shell) {
        throw ArgumentNullException("Shell");
    }
    if (!services.Clock) {
        throw ArgumentNullException("Clock");
    }
}

void RunWordGameAction::RegisterPlacements(PlacementCollection& placements, std::shared_ptr<const Services> services) {
    if (!services) {
        throw ArgumentNullException("services");
    }
    Validate(*services);
    placements[AppLoadedPlacement]->AddListener([services](IUiActionQueue& queue, PlacementArgs& args) {
        queue.Add(std::make_shared<RunWordGameAction>(args.GetPlacement(), args.Funnel(), services), Priority);
    });
}

Task<> RunWordGameAction::InvokeAsync(CancellationToken) {
    const Services& services = *services_;
    // A player at level 0 or below leaves silently: no debug line, no popup and no stored day.
    if (services.Player->Level() <= 0) {
        return Task<>::CompletedTask();
    }
    const std::string segments = services.Config->GetFtueStartFromLevelSegments();
    if (segments.empty()) {
        Log(services).LogDebug(CantStartNow);
        return Task<>::CompletedTask();
    }
    // The day's checks (and what a missing level does) only run for players of the list.
    const auto query = services.SegmentQuery();
    if (!query || !IsInAnySegment(*query, segments) || !CanRunWordGameImmediately(services)) {
        Log(services).LogDebug(CantStartNow);
        return Task<>::CompletedTask();
    }
    // Reached only when the start is certain, so a refusal leaves the placements uncancelled.
    if (auto* placements = Placements()) {
        placements->Cancel();
    }
    Log(services).LogDebug("StartFromWordGame Segments passed, all conditions success, run word game");
    if (services.Shell->ArePreGameBoostersReady() || UseUnlimBoostersIfPregameBoostersDisabled()) {
        services.Shell->ActivateUnlimitedPreGameBoosters();
    }
    // The session flags are set before the switch is requested, so code that runs because of the
    // switch already finds them.
    startedSessionFromLevel_ = true;
    services.Shell->SetSessionStartedFromLevel(true);
    services.Shell->SwitchToWordGame();
    // Stored for every-session players too. Their check does not read it, but if they leave that
    // segment later the same day, this start still counts.
    StoreToday(services);
    return Task<>::CompletedTask();
}

bool RunWordGameAction::CanRunWordGameImmediately(const Services& services) {
    Validate(services);
    // A null game manager and a running word game both end here with the same debug line. No day
    // is stored, so a later load on the same day can still start a level.
    if (!services.GameManager || services.GameManager->CurrentGameMode() == GameMode::Word) {
        Log(services).LogDebug("StartFromWordGame AM.GameManager null and can't start word game");
        return false;
    }
    if (!services.LevelController->IsNextLevelLoaded()) {
        Log(services).LogDebug("StartFromWordGame Next level not loaded can't start word game");
        services.Shell->ShowNextLevelLoadingErrorPopup();
        services.LevelController->RetryNextLevelDownloading();
        // Counts as the day's start: the action does not try again today.
        StoreToday(services);
        return false;
    }
    const auto query = services.SegmentQuery ? services.SegmentQuery() : nullptr;
    // Tested after the download check, so these players also need the next level on the device,
    // but before the stored day is read, so that day does not hold them back.
    if (query && IsInAnySegment(*query, services.Config->GetStartFromLevelEverySessionSegments())) {
        // The check itself sets this flag, before any start, and nothing in this class resets it
        // except SetSkipPreLevelAds(false).
        skipPreLevelAds_ = true;
        return true;
    }
    const auto stored = StoredDay(Engine::PlayerPrefs::GetFloat(StartFromWordGameDailyKey, 0.0f));
    // Strictly later: a stored day equal to today refuses, and so does one ahead of today after
    // the clock was set back. A stored 86400 is day 1, so starts are allowed again from second
    // 172800.
    return !stored || Today(*services.Clock) > *stored;
}

bool RunWordGameAction::UseUnlimBoostersIfPregameBoostersDisabled() const {
    const std::string segments = services_->Config->GetUseUnlimBoostersIfPreGameDisabledSegments();
    const auto query = services_->SegmentQuery();
    return !segments.empty() && query && IsInAnySegment(*query, segments);
}

bool RunWordGameAction::WordGameStartedWithSession() {
    const bool started = startedSessionFromLevel_;
    startedSessionFromLevel_ = false;
    return started;
}

void RunWordGameAction::StoreToday(const Services& services) {
    // A UTC midnight is a whole multiple of 128 seconds, which a float holds exactly for every date up to 2038.
    const auto midnight = Today(*services.Clock) * SecondsPerDay;
    Engine::PlayerPrefs::SetFloat(StartFromWordGameDailyKey, static_cast<float>(midnight));
    Engine::PlayerPrefs::Save();
}

// For "12, x,,7" the loop tests 12, skips "x" and the empty item, then tests 7; it stops at the
// first segment that matches.
bool RunWordGameAction::IsInAnySegment(const Segments::ISegmentQuery& segments, std::string_view segmentIds) {
    while (!segmentIds.empty()) {
        const auto comma = segmentIds.find(',');
        std::string_view item = segmentIds.substr(0, comma);
        // Without a further comma the item is the whole remainder and the rest becomes empty,
        // which ends the loop.
        segmentIds = comma == std::string_view::npos ? std::string_view() : segmentIds.substr(comma + 1);
        while (!item.empty() && IsSpace(item.front())) {
            item.remove_prefix(1);
        }
        while (!item.empty() && IsSpace(item.back())) {
            item.remove_suffix(1);
        }
        std::int32_t id = 0;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), id);
        // The end test rejects trailing text: for "12a" from_chars stops after 12 without an
        // error. An id beyond 32 bits does report an error, and "+7" is skipped because from_chars
        // accepts no plus sign.
        if (!item.empty() && error == std::errc() && end == item.data() + item.size() && segments.Contains(id)) {
            return true;
        }
    }
    return false;
}

} // namespace Corvella::Tillora
