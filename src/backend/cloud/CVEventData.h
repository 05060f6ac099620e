/*
 * Declares the data records of analytics events and, after each, the macro that lists its members
 * for JSON. The static, settings and user records are the building blocks; CVEventData and
 * CVEventSessionData combine them into whole snapshots. A member and its entry in the list belong
 * together: a field added to a struct also needs its place in the macro, and renaming a member
 * changes the key that receivers see.
 */
#pragma once

// The snapshot of the player and the device that every forwarded analytics event carries, compressed, in its
// "chunk_" parameters. Keys are the member names, in this order, base members first; absent texts are
// written as empty texts. The "session" event carries CVEventSessionData (more about the device, no xguid).

#include "framework/json/JsonFields.h"

#include <cstdint>
#include <string>

namespace Corvella::Cloud {

// Every text starts empty and the number starts at 0, so a value that was never filled in looks
// the same as one that is really empty or 0.
struct CVEventStaticData {
    std::string DeviceID;
    std::string VendorID;
    std::string OS;
    std::string DeviceModel;
    std::string ClientVersion;
    std::string ConnectionType;
    std::string Platform;
    std::string Idfa;
    std::string ScreenResolution;
    std::string SystemLanguage;
    std::int32_t VersionCode = 0;
};
CORVELLA_JSON_FIELDS(CVEventStaticData, DeviceID, VendorID, OS, DeviceModel, ClientVersion, ConnectionType, Platform,
                     Idfa, ScreenResolution, SystemLanguage, VersionCode)

struct CVEventSessionStaticData : CVEventStaticData {
    std::int32_t ram = 0;
    std::int32_t graphic_ram = 0;
    std::string graphic_device;
};
// The inherited members come first, so the object has the eleven keys from DeviceID to
// VersionCode, then ram, graphic_ram and graphic_device.
CORVELLA_JSON_DERIVED_FIELDS(CVEventSessionStaticData, CVEventStaticData, ram, graphic_ram, graphic_device)

struct CVEventSettingsData {
    bool MusicOn = false;
    bool SoundOn = false;
};
CORVELLA_JSON_FIELDS(CVEventSettingsData, MusicOn, SoundOn)

struct CVEventUserData {
    std::string session_id;
    std::string user_id;
    std::string fire_id;
    std::string dgroup;
    std::string farm_name;
    std::string location;
    std::string language;
    std::int32_t level = 0;
    bool is_paying = false;
    bool is_AT_Enabled = false;
    bool isPass = false;
    bool storySkip = false;
    // Amounts are 64-bit and start at 0, so one that is not set is reported as 0. An item and its
    // Unlimited counterpart, such as Ant_amount and AntUnlimited_amount, are separate values.
    std::int64_t Coins_amount = 0;
    std::int64_t Shovel_amount = 0;
    std::int64_t Ant_amount = 0;
    std::int64_t BombH_amount = 0;
    std::int64_t BombV_amount = 0;
    std::int64_t Bomb_amount = 0;
    std::int64_t Fireworks_amount = 0;
    std::int64_t Hammer_amount = 0;
    std::int64_t Hose_amount = 0;
    std::int64_t Lives_amount = 0;
    std::int64_t LivesUnlimited_amount = 0;
    std::int64_t NoAdsDays_amount = 0;
    std::int64_t Pecker_amount = 0;
    std::int64_t InGamePecker_amount = 0;
    std::int64_t Beetles_amount = 0;
    std::int64_t RevealLevel_amount = 0;
    std::int64_t DoubleHourlyBonus_amount = 0;
    std::int64_t MagicWand_amount = 0;
    std::int64_t PreGameMagicWand_amount = 0;
    std::int64_t PreGameFireworks_amount = 0;
    std::int64_t AntUnlimited_amount = 0;
    std::int64_t PeckerUnlimited_amount = 0;
    std::int64_t PreGameMagicWandUnlimited_amount = 0;
    std::int64_t PreGameFireworksUnlimited_amount = 0;
    std::int64_t Brilliance_amount = 0;
    std::int64_t Gae_amount = 0;
    std::int64_t Hats_amount = 0;
    std::int64_t Trail_amount = 0;
};
CORVELLA_JSON_FIELDS(CVEventUserData, session_id, user_id, fire_id, dgroup, farm_name, location, language, level,
                     is_paying, is_AT_Enabled, isPass, storySkip, Coins_amount, Shovel_amount, Ant_amount, BombH_amount,
                     BombV_amount, Bomb_amount, Fireworks_amount, Hammer_amount, Hose_amount, Lives_amount,
                     LivesUnlimited_amount, NoAdsDays_amount, Pecker_amount, InGamePecker_amount, Beetles_amount,
                     RevealLevel_amount, DoubleHourlyBonus_amount, MagicWand_amount, PreGameMagicWand_amount,
                     PreGameFireworks_amount, AntUnlimited_amount, PeckerUnlimited_amount,
                     PreGameMagicWandUnlimited_amount, PreGameFireworksUnlimited_amount, Brilliance_amount, Gae_amount,
                     Hats_amount, Trail_amount)

struct CVEventData {
    CVEventStaticData staticData;
    CVEventSettingsData settings;
    CVEventUserData user;
    // The event's GUID, 32 hexadecimal digits.
    std::string xguid;
};
// The word static is reserved in C++, so the member is called staticData and only the key is
// "static". The top-level keys are static, settings, user and xguid.
CORVELLA_JSON_RECORD(CVEventData, CORVELLA_JSON_FIELD_NAMED(staticData, "static"), CORVELLA_JSON_FIELD(settings),
                     CORVELLA_JSON_FIELD(user), CORVELLA_JSON_FIELD(xguid))

struct CVEventSessionData {
    CVEventSessionStaticData staticData;
    CVEventSettingsData settings;
    CVEventUserData user;
};
// Uses the same key names as CVEventData, but here static also holds the three extra device
// members.
CORVELLA_JSON_RECORD(CVEventSessionData, CORVELLA_JSON_FIELD_NAMED(staticData, "static"), CORVELLA_JSON_FIELD(settings),
                     CORVELLA_JSON_FIELD(user))

} // namespace Corvella::Cloud
