#pragma once

#include "features/framework/FeatureRecords.h"

#include "framework/json/Json.h"
#include "framework/json/JsonFields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

// One settings row of the "wordGame" data set, for the players of one segment.
struct WordGameDto {
    std::int32_t id = 0;
    std::int32_t segment = 0;
    bool useLives = false;
    // Minimum level from which in-progress levels are saved; below 1: never.
    std::int32_t msl = -1;
    // Superseded by msl; never read.
    std::int32_t minSaveLevel = -1;
    // Levels pay coins.
    bool ce = false;
    // Back to the lobby after this many completed levels; 0 or less: never.
    std::int32_t ei = 0;
    // Back to the lobby when the player has no farm task left.
    bool nte = false;
};
CORVELLA_JSON_FIELDS(WordGameDto, id, segment, useLives, msl, minSaveLevel, ce, ei, nte)

struct WordGameBackgroundDto {
    std::int32_t minl = 0;
    std::int32_t maxl = 0;
    // Image path, resolved against the content base.
    std::optional<std::string> burl;
    // Transition colour as an HTML colour text.
    std::optional<std::string> tc;
};
CORVELLA_JSON_FIELDS(WordGameBackgroundDto, minl, maxl, burl, tc)

struct WordGameWordRevealedLettersDto {
    std::optional<std::string> w;
    // Letter indexes to reveal.
    std::optional<std::vector<std::int32_t>> rls;
    // Segments the row applies to; absent: every player.
    std::optional<std::vector<std::int32_t>> ss;
    // 1 or more: only that level; below 1: every level.
    std::int32_t l = 0;
};
CORVELLA_JSON_FIELDS(WordGameWordRevealedLettersDto, w, rls, ss, l)

// One beetle booster campaign row: a feature campaign record (id, segment gate and ids, name, window, and the
// common keys the word game does not use) with the word game's own keys. A later row with an id that is
// already there is dropped.
struct BeetleBoosterDto : Features::FeatureCampaignDto {
    // Beetles a level may use.
    std::int32_t count = 0;
    // Reward attached to each beetle, in the SKU bundle's transfer form ({"skus":[...]}).
    std::optional<Json::JsonValue> r;
};
CORVELLA_JSON_DERIVED_FIELDS(BeetleBoosterDto, Features::FeatureCampaignDto, count, r)

// The "wordGame" data set of the remote configuration.
struct WordGameConfig {
    std::optional<std::vector<WordGameDto>> items;
    std::optional<std::vector<WordGameBackgroundDto>> b;
    std::optional<std::vector<BeetleBoosterDto>> bt;
    std::optional<std::vector<WordGameWordRevealedLettersDto>> rls;
};
CORVELLA_JSON_FIELDS(WordGameConfig, items, b, bt, rls)

} // namespace Corvella::Tillora
