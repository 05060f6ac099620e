/*
 * Converts a player read from the older whole-file save into a profile record. Plain members are
 * copied, times are converted, and optional lists are carried over when the file has them. Some
 * feature tags, tutorial names and item ids are renamed on the way. A bad install time or
 * inventory is logged, when there is a logger, and does not stop the conversion.
 */
#include "player/profile/LegacyPlayerDto.h"

#include "player/profile/PlayerInfo.h"
#include "player/record/PlayerTime.h"
#include "player/skus/SkuId.h"
#include "player/skus/SkuItem.h"

#include "framework/common/DateTimeUtility.h"

#include <array>
#include <utility>

namespace Corvella::Tillora {

// The match is exact and case-sensitive: "piggy" becomes "PiggyBank", while "Piggy" comes back
// unchanged.
std::string LegacyPlayerDto::RenameFeatureTag(const std::string& tag) {
    static const std::array<std::pair<const char*, const char*>, 7> renames{{{"RvProgress", "RvProgressBar"},
                                                                             {"piggy", "PiggyBank"},
                                                                             {"po", "PersonalOffer"},
                                                                             {"inGameReward", "InGameReward"},
                                                                             {"dailyChase", "DailyChase"},
                                                                             {"wordGame", "WordGame"},
                                                                             {"dailyword", "DailyWord"}}};
    for (const auto& [older, present] : renames) {
        if (tag == older) {
            return present;
        }
    }
    return tag;
}

PlayerInfo LegacyPlayerDto::ToPlayerInfo(Logging::ILogger* logger) const {
    PlayerInfo info;
    info.user_id = uid;
    info.original_user_id = ouid;
    info.country_code = cc;
    info.lc = lc;
    info.dif_group = dgroup;
    info.secret = secret;
    info.runs = runs;
    info.runsInARow = runsInARow;
    info.daysActive = da;
    info.accepted_tos_ver = vtos;
    info.last_app_version = vapp;
    info.vformat = vformat;
    info.lpt = wordGame ? wordGame->levelsPassedInARow : 0;
    info.lastWhatsAppShare = PlayerTime::FromTicks(lastWhatsAppShare);
    info.lastFacebookMessengerShare = PlayerTime::FromTicks(lastFacebookMessengerShare);
    info.lastSMSShare = PlayerTime::FromTicks(lastSMSShare);
    info.lastEmailShare = PlayerTime::FromTicks(lastEmailShare);
    info.firstDayLaunch = PlayerTime::FromTicks(firstDayLaunch);
    // When the conversion fails, the install time keeps the value a new PlayerInfo starts with.
    if (auto install = DateTimeUtility::FromUnixTimestamp(tsi)) {
        info.install_ts = *install;
    } else if (logger != nullptr) {
        logger->LogError("Legacy player has no install time: {Tsi}", tsi);
    }
    const PlayerSettingsDto settingsOrDefault = settings.value_or(PlayerSettingsDto{});
    info.avatarIndex = settingsOrDefault.avatar;
    info.notifications = settingsOrDefault.notifications;
    // Records whether the file had settings at all, so that default notifications can be told from
    // saved ones.
    info.notificationsSaved = settings.has_value();
    info.ads = settingsOrDefault.ads;
    if (features) {
        for (const auto& feature : *features) {
            info.features.push_back({RenameFeatureTag(feature.f), feature.s});
        }
    }
    if (payments) {
        info.payments = *payments;
    }
    // The level and the previous run travel as variables; they are carried also for a file without a
    // variable list, which would otherwise start the player at level 0.
    info.vars["level"] = l;
    // A previous run of 0 or less counts as none and leaves "login1" to the variable list below.
    if (tsr > 0) {
        if (auto previousRun = DateTimeUtility::FromUnixTimestamp(tsr)) {
            info.vars["login1"] = PlayerTime::ToTicks(*previousRun);
        }
    }
    if (vars) {
        for (const auto& variable : *vars) {
            // Names already present win, so the values set above are not overwritten: with l = 12
            // and a listed "level" of "3", the level stays 12. Of two entries with the same name,
            // the first is kept.
            if (!info.vars.contains(variable.n)) {
                info.vars[variable.n] = variable.v;
            }
        }
    }
    if (characters) {
        info.knownCharacters = *characters;
    }
    if (tutorials) {
        for (const std::string& name : *tutorials) {
            // The older single tutorial counts as two present ones, so both are marked as watched.
            if (name == "Intro") {
                info.tutorials.emplace_back("Opening");
                info.tutorials.emplace_back("FarmEntrance");
            } else {
                info.tutorials.push_back(name);
            }
        }
    }
    if (inventory.skus && !inventory.skus->empty()) {
        try {
            for (const auto& item : *inventory.skus) {
                // Entries under the shovel's present id are dropped, and those under the older id
                // 34 take that id over. The test looks at the id in the file, before the renaming,
                // so a renamed entry is not dropped with them.
                if (item.s == static_cast<std::uint16_t>(SkuId::Shovel)) {
                    continue;
                }
                const std::uint16_t id = item.s == 34 ? static_cast<std::uint16_t>(SkuId::Shovel) : item.s;
                info.inventory.Add(SkuItem(id, item.a));
            }
        } catch (const std::exception&) {
            // One failing item empties the whole inventory, including the items added before it;
            // the rest of the conversion goes on.
            info.inventory.Clear();
            if (logger != nullptr) {
                std::string data;
                for (const auto& item : *inventory.skus) {
                    if (!data.empty())
                        data += ",";
                    // Gives text such as "(s:3, a:2),(s:5, a:1)", listing the file's own ids,
                    // before any renaming.
                    data += "(s:" + std::to_string(item.s) + ", a:" + std::to_string(item.a) + ")";
                }
                // The current exception can be fetched only while it is being handled, so the
                // logging stays inside the catch block.
                logger->LogError(std::current_exception(),
                                 "Error when parsing legacy inventory. Data: [{Data}] \n{Error}", data, "");
            }
        }
    }
    // Other sign-in modes leave the three login flags as they were.
    switch (sm) {
    case PlayerSignInMode::Google:
        info.loggedInWithGoogle = true;
        break;
    case PlayerSignInMode::Amazon:
        info.loggedInWithAmazon = true;
        break;
    case PlayerSignInMode::AppleId:
        info.loggedInWithApple = true;
        break;
    default:
        break;
    }
    return info;
}

} // namespace Corvella::Tillora
