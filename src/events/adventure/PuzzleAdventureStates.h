#pragma once

// The saved states of the puzzle adventure and its collection, stored as JSON under each feature's tag. Two keys
// carry U+0441 (CYRILLIC SMALL LETTER ES) as their second letter, not a Latin c: stored saves use exactly these.

#include "framework/json/FieldBasedJson.h"

#include <cstdint>
#include <vector>

namespace Corvella::Tillora {

// "p" U+0441 "id" and "s" U+0441 "ids", in UTF-8.
inline constexpr const char* CompletedIdsKey = "p\xD1\x81"
                                               "id";
inline constexpr const char* StartedIdsKey = "s\xD1\x81"
                                             "ids";

struct PuzzleAdventurePieceState {
    // Index into the campaign's pieces.
    std::int32_t i = 0;
    bool r = false;
    std::int32_t rv = 0;
};
CORVELLA_JSON_FIELDS(PuzzleAdventurePieceState, i, r, rv)

struct PuzzleAdventureCampaignState {
    std::int32_t cid = 0;
    // Completion in Unix seconds; 0 while not completed.
    std::int64_t cdt = 0;
};
CORVELLA_JSON_FIELDS(PuzzleAdventureCampaignState, cid, cdt)

struct PuzzleAdventureFeatureState {
    std::int32_t cid = 0;
    std::vector<PuzzleAdventurePieceState> ps;
    // Legacy: indexes of uncovered pieces; read when present, always written empty.
    std::vector<std::int32_t> p;
    std::vector<std::int32_t> completedIds;
    std::vector<PuzzleAdventureCampaignState> cs;
};
CORVELLA_JSON_RECORD(PuzzleAdventureFeatureState, CORVELLA_JSON_FIELD(cid), CORVELLA_JSON_FIELD(ps),
                     CORVELLA_JSON_FIELD(p), CORVELLA_JSON_FIELD_NAMED(completedIds, CompletedIdsKey),
                     CORVELLA_JSON_FIELD(cs))

struct PuzzleAdventureCollectionFeatureState {
    std::vector<std::int32_t> startedIds;
    std::vector<std::int32_t> completedIds;
};
CORVELLA_JSON_RECORD(PuzzleAdventureCollectionFeatureState, CORVELLA_JSON_FIELD_NAMED(startedIds, StartedIdsKey),
                     CORVELLA_JSON_FIELD_NAMED(completedIds, CompletedIdsKey))

} // namespace Corvella::Tillora
