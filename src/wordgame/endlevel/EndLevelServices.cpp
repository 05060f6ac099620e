/*
 * Turns stored settings into an EndLevelSettings value, checks the record of services before use
 * and tests the player against a segment list. Nothing is cached, so each call sees the store or
 * the segment query as it is at that moment.
 */
#include "wordgame/endlevel/EndLevelServices.h"

#include "wordgame/level/RunWordGameAction.h"

#include "backend/settings/KeyValueStorageExtensions.h"
#include "framework/core/Exceptions.h"

namespace Corvella::Tillora {

EndLevelSettings EndLevelSettings::Read(const IReadOnlyKeyValueStorage* configuration) {
    EndLevelSettings settings;
    if (!configuration) {
        return settings;
    }
    const auto& store = *configuration;
    using Values = KeyValueStorageExtensions;
    // Each field is passed in as its own fallback, so the defaults live only in the struct:
    // without its key, minLevelToShowNextLevel stays 3.
    settings.celebrationSegments = Values::GetString(store, CelebrationSegmentsKey, settings.celebrationSegments);
    settings.shortCelebrationSegments =
        Values::GetString(store, ShortCelebrationSegmentsKey, settings.shortCelebrationSegments);
    settings.celebrationSkippableFromLevel =
        Values::GetInt(store, CelebrationSkippableFromLevelKey, settings.celebrationSkippableFromLevel);
    settings.startGamePopupSegments =
        Values::GetString(store, StartGamePopupSegmentsKey, settings.startGamePopupSegments);
    settings.useUnlimBoostersSegments =
        Values::GetString(store, UseUnlimBoostersKey, settings.useUnlimBoostersSegments);
    settings.minLevelToShowNextLevel =
        Values::GetInt(store, MinLevelToShowNextLevelKey, settings.minLevelToShowNextLevel);
    settings.levelCompletedPlayDelay = Values::GetFloat(store, PlayDelayKey, settings.levelCompletedPlayDelay);
    return settings;
}

// Hands back the caller's own reference, not a copy, so the result must not outlive the pointer
// passed in.
const std::shared_ptr<const EndLevelServices>&
EndLevelServices::Validate(const std::shared_ptr<const EndLevelServices>& services) {
    if (!services) {
        throw ArgumentNullException("services");
    }
    if (!services->Game) {
        throw ArgumentNullException("Game");
    }
    if (!services->Settings) {
        throw ArgumentNullException("Settings");
    }
    return services;
}

bool EndLevelServices::IsPlayerIn(const std::string& segmentIds) const {
    // An empty list ends here, before the provider is called; the default "0" of
    // startGamePopupSegments is not empty and goes on to the query.
    if (segmentIds.empty() || !SegmentQuery) {
        return false;
    }
    const auto query = SegmentQuery();
    return query && RunWordGameAction::IsInAnySegment(*query, segmentIds);
}

} // namespace Corvella::Tillora
