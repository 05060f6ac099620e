#pragma once

// The player's transfer record: what the profile hands to the player record when it loads, and the older
// saved player form (where the member names are the JSON keys). Infrastructure::PlayerDto is the
// framework's part; Tillora::PlayerDto adds the application's members. Times are Unix seconds except `ts`
// (Unix milliseconds). Members marked "not used" are carried, never read.

#include "player/record/PlayerInventoryDto.h"
#include "player/record/PlayerLevelsDto.h"
#include "player/record/PlayerPaymentDto.h"
#include "player/record/PlayerSettingsDto.h"
#include "player/record/PlayerSignInMode.h"

#include "framework/json/JsonFields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Infrastructure {

using TextList = std::optional<std::vector<std::optional<std::string>>>;

struct PlayerDto {
    // Format number of the save that produced it (not used).
    std::int32_t vf = 0;
    // Time of the last local save, Unix milliseconds.
    std::int64_t ts = 0;
    // Install time.
    std::int64_t tsi = 0;
    // Start of the previous run.
    std::int64_t tsr = 0;
    // End of the previous session.
    std::int64_t tse = 0;
    std::optional<std::string> uid;
    // Original user id.
    std::optional<std::string> ouid;
    // Support code.
    std::optional<std::string> secret;
    // Difficulty group "A", "B" or "C".
    std::optional<std::string> dgroup;
    // Application version of the run that saved.
    std::optional<std::string> vapp;
    // Accepted terms-of-service version.
    std::int32_t vtos = 0;
    // Not used.
    std::optional<std::string> n;
    // Country code.
    std::optional<std::string> cc;
    // Language code.
    std::optional<std::string> lc;
    // Level.
    std::int32_t l = 0;
    // Not used (the avatar comes from the settings).
    std::int32_t ai = 0;
    // Rate-us stars (not used).
    std::int32_t rs = 0;
    std::int32_t runs = 0;
    // Days active.
    std::int32_t da = 0;
    // Not used.
    std::int32_t dar = 0;
    // Variables as a flat list: key, value, key, value, ...
    TextList vars;
    // Feature states as a flat list: feature tag, state text, ...
    TextList features;
    // Not used (the application's `inventory` is read).
    std::optional<Tillora::PlayerInventoryDto> inv;
    std::optional<std::vector<std::optional<Tillora::PlayerPaymentDto>>> payments;
    // Names of finished tutorials.
    TextList tutorials;
};
CORVELLA_JSON_FIELDS(PlayerDto, vf, ts, tsi, tsr, tse, uid, ouid, secret, dgroup, vapp, vtos, n, cc, lc, l, ai, rs,
                     runs, da, dar, vars, features, inv, payments, tutorials)

} // namespace Corvella::Infrastructure

namespace Corvella::Tillora {

struct PlayerDto : Infrastructure::PlayerDto {
    PlayerSignInMode sm = PlayerSignInMode::Anonimous;
    // Levels passed today.
    std::int32_t lpt = 0;
    // Consecutive days with a run.
    std::int32_t runsInARow = 0;
    // Not used.
    std::int64_t lastEmailShare = 0;
    std::int64_t lastWhatsAppShare = 0;
    std::int64_t firstDayLaunch = 0;
    std::int64_t lastFacebookMessengerShare = 0;
    std::int64_t lastFacebookShare = 0;
    std::int64_t lastSMSShare = 0;
    // Names of known story characters.
    Infrastructure::TextList characters;
    // Not used by the record (the migration of old saves reads it).
    std::optional<PlayerLevelsDto> wordGame;
    // The profile always writes it; a record without it loads the default settings.
    std::optional<PlayerSettingsDto> settings;
    std::optional<PlayerInventoryDto> inventory;
};
CORVELLA_JSON_DERIVED_FIELDS(PlayerDto, Infrastructure::PlayerDto, sm, lpt, runsInARow, lastEmailShare,
                             lastWhatsAppShare, firstDayLaunch, lastFacebookMessengerShare, lastFacebookShare,
                             lastSMSShare, characters, wordGame, settings, inventory)

} // namespace Corvella::Tillora
