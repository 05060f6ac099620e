#pragma once

// The older whole-file form of the player (before the "player" save object and farm progress), as the save
// manager reads it; member names are the file's JSON keys. ToPlayerInfo turns it into a profile record.

#include "player/record/PlayerLevelsDto.h"
#include "player/record/PlayerPaymentDto.h"
#include "player/record/PlayerSettingsDto.h"
#include "player/record/PlayerSignInMode.h"

#include "framework/logging/ILogger.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class PlayerInfo;

struct LegacyPlayerFeatureDto {
    std::string f;
    std::string s;
};

struct LegacyPlayerVariableDto {
    std::string n;
    std::string v;
    std::string ToString() const { return "(n:" + n + ", v:" + v + ")"; }
};

struct LegacySkuItemDto {
    std::uint16_t s = 0;
    std::int64_t a = 0;
};

struct LegacyPlayerInventoryDto {
    std::optional<std::vector<LegacySkuItemDto>> skus;
};

struct LegacyPlayerDto {
    std::int64_t tsi = 0;
    std::int64_t tsr = 0;
    std::string uid, ouid, secret, dgroup;
    std::int32_t vformat = 0;
    std::string vapp;
    std::int32_t vtos = 0;
    std::string cc, lc;
    PlayerSignInMode sm = PlayerSignInMode::Anonimous;
    std::int32_t l = 0;
    std::int32_t rs = 0;
    std::int32_t runs = 0, runsInARow = 0, da = 0;
    std::int64_t lastEmailShare = 0, lastWhatsAppShare = 0, firstDayLaunch = 0, lastFacebookMessengerShare = 0,
                 lastSMSShare = 0;
    std::optional<std::vector<std::string>> tutorials, characters;
    std::optional<PlayerLevelsDto> wordGame;
    // A file without settings converts with the default settings.
    std::optional<PlayerSettingsDto> settings;
    std::optional<std::vector<LegacyPlayerFeatureDto>> features;
    std::optional<std::vector<LegacyPlayerVariableDto>> vars;
    std::optional<std::vector<PlayerPaymentDto>> payments;
    LegacyPlayerInventoryDto inventory;

    PlayerInfo ToPlayerInfo(Logging::ILogger* logger) const;
    // The present tag of an older feature tag; other tags unchanged.
    static std::string RenameFeatureTag(const std::string& tag);
};

} // namespace Corvella::Tillora
