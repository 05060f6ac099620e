/*
 * Reads settings from the remote configuration store, supplies built-in values where a key is
 * missing, and builds the addresses for content and configuration archives. The getters name a key
 * and mostly a default, and pass them to ReadText, ReadInt, ReadBool or ReadFloat, which accept a
 * null store. Addresses of services go through ReadHostUrl, which can refuse them. Comma lists and
 * per-segment lists are walked by ForEachPiece, whose callback ends the walk by returning false.
 * Nothing read is cached, so a changed store shows at the next call.
 */
#include "features/config/ConfigExtensions.h"

#include "features/config/AppConfig.h"

#include "backend/http/Uri.h"
#include "backend/settings/KeyValueStorageExtensions.h"
#include "framework/common/StringUtility.h"
#include "framework/globalization/Unicode.h"
#include "platform/engine/Debug.h"

namespace Corvella::Tillora {

namespace {

using Storage = KeyValueStorageExtensions;
using Text = ConfigExtensions::Text;

// Deployment settings of the remote configuration's built-in defaults (the ".example" hosts and mailboxes
// are placeholders a deployment replaces).
constexpr std::string_view DefaultGeneralAccountUrl = "https://accounts.tillora.example/api/";
// The {0} stays in the text as it is returned; filling it in is left to the caller.
constexpr std::string_view DefaultUserProfileDatabaseUrl = "https://profiles-{0}.clouddb.tillora.example/";
constexpr std::string_view DefaultSupportEmail = "support@tillora.example";
constexpr std::string_view DefaultMailingListEmail = "gifts@tillora.example";
constexpr std::string_view DefaultAdsLowEndDevices =
    "B131DL,Nokia G300,Nokia G100,Nokia C100,moto g pure,moto g play,moto e";
// Commas stand both between the brace pairs and inside them, so cutting this text at commas alone
// would tear the pairs apart. It is handed on as one string.
constexpr std::string_view DefaultBannerTransitionUrls =
    "{https://play.tillora.example/promo/1,https://content.tillora.example/banners/promo_1.png},"
    "{https://play.tillora.example/promo/2,https://content.tillora.example/banners/promo_2.png},"
    "{https://play.tillora.example/promo/3,https://content.tillora.example/banners/promo_3.png}";

// The built-in user-id decode key. It ships inside the application, so anyone holding the application can
// read it: it keeps the ids in profile links from being read at a glance and protects nothing. Nothing may
// depend on it for security; it is read only here and never logged.
constexpr std::string_view DefaultUidSecretKey = "Q7mK2xR9pL4w";

// The list is built on the first call and then lives as long as the process, so the returned
// reference stays valid. The entries have 16 characters, the same length TryParseAdUnits demands
// of configured ones, but they do not pass through that check.
const ConfigExtensions::AdUnits& BuiltInRvAdUnits() {
    static const ConfigExtensions::AdUnits units{"7c1e4a9b20d35f86", "b04d9e2a6c7f1358", "3a8f5c0e9d21b764",
                                                 "e95b27d0c4a1f368"};
    return units;
}

const ConfigExtensions::AdUnits& BuiltInInterAdUnits() {
    static const ConfigExtensions::AdUnits units{"1d6a0f3c8e4b9275", "9f2c7b5e1a0d4836", "5e0b8d2f7c3a1964",
                                                 "c83a1e6f0b5d2947"};
    return units;
}

const ConfigExtensions::AdUnits& BuiltInBannerAdUnits() {
    static const ConfigExtensions::AdUnits units{"26f9d1b3e8c0a574", "d7a40c5e2b9f1836"};
    return units;
}

// Plain joining with no slash added: the host constant ends in "/", so a folder is given without a
// leading slash and with its own trailing one. The production host is used whatever content source
// the build selected.
std::string ContentFolder(std::string_view folder) {
    return std::string(AppConfigValues::ProductionContentUrl) + std::string(folder);
}

// --- typed reads with the getter convention ---

Text ReadText(ConfigExtensions::Store config, std::string_view key) {
    std::string value;
    // A null store and a missing key both read as no value. A key stored with empty text is a
    // value, so the result then holds "" and callers can tell the two apart.
    if (config == nullptr || !config->TryGetValue(key, value)) {
        return std::nullopt;
    }
    return value;
}

std::string ReadText(ConfigExtensions::Store config, std::string_view key, std::string_view defaultValue) {
    Text value = ReadText(config, key);
    // The default replaces only a missing value. With support_eMail stored as "", the result is ""
    // and not the built-in mailbox.
    return value ? std::move(*value) : std::string(defaultValue);
}

std::int32_t ReadInt(ConfigExtensions::Store config, std::string_view key, std::int32_t defaultValue) {
    // The null check comes before the dereference, which lets getters pass their store on
    // unchecked. The same default goes to the storage helper, so it has to be written only once
    // per getter.
    return config == nullptr ? defaultValue : Storage::GetInt(*config, key, defaultValue);
}

bool ReadBool(ConfigExtensions::Store config, std::string_view key, bool defaultValue) {
    return config == nullptr ? defaultValue : Storage::GetBool(*config, key, defaultValue);
}

float ReadFloat(ConfigExtensions::Store config, std::string_view key, float defaultValue) {
    return config == nullptr ? defaultValue : Storage::GetFloat(*config, key, defaultValue);
}

// An address that chooses a host; a refused one is logged (by key only) and read as missing. An empty value
// chooses no host and is passed on as it is.
Text ReadHostUrl(ConfigExtensions::Store config, std::string_view key) {
    Text value = ReadText(config, key);
    // Empty text is let through before the host check, since that check asks for an absolute
    // address with a host and would turn "" into a logged refusal.
    if (value && !value->empty() && !ConfigExtensions::IsAcceptedHostUrl(*value)) {
        Engine::Debug::LogWarning("Configuration value " + std::string(key) +
                                  " ignored: only https addresses are accepted for service hosts");
        return std::nullopt;
    }
    return value;
}

ConfigExtensions::AdUnits ReadAdUnits(ConfigExtensions::Store config, std::string_view key,
                                      const ConfigExtensions::AdUnits& builtIn) {
    ConfigExtensions::AdUnits units;
    const Text text = ReadText(config, key);
    // All or nothing: one refused entry discards the configured list and the whole built-in list
    // is used, never a mix of both. The caller gets a copy, so changing it does not touch the
    // shared static list.
    return text && ConfigExtensions::TryParseAdUnits(*text, units) ? units : builtIn;
}

// The pieces between separators, empty ones included (n separators give n + 1 pieces).
template <typename Visit> bool ForEachPiece(std::string_view text, char separator, Visit visit) {
    // Returns false as soon as the visitor does and true once the last piece was accepted. The
    // pieces are views into the caller's text and are not trimmed. Empty text still makes one
    // visit, with an empty piece, and "a,,b" visits "a", "" and "b".
    while (true) {
        const std::size_t next = text.find(separator);
        // On the last piece next is npos, and substr then takes all the remaining text.
        if (!visit(text.substr(0, next))) {
            return false;
        }
        if (next == std::string_view::npos) {
            return true;
        }
        // Drops the piece and its separator. After a trailing separator, as in "a,", this leaves
        // empty text, and the next round visits it as a final empty piece.
        text.remove_prefix(next + 1);
    }
}

} // namespace

// --- addresses ---

std::string ConfigExtensions::GetConfigUrl(const IAppConfig& appConfig, std::string_view configFileName) {
    // Uses the build's own asset address and takes no store, so the remote "assets_url" key that
    // moves the addressables content has no effect on where the configuration is fetched.
    return AppConfig::GetConfigUrl(appConfig.AssetsUrl(), configFileName, appConfig.VersionTag(), appConfig.UserTag());
}

std::string ConfigExtensions::GetAddressablesContentUrl(const IAppConfig& appConfig, Store gameConfig,
                                                        std::string_view contentTag, std::string_view platformTag) {
    const Text configured = ReadHostUrl(gameConfig, "assets_url");
    const std::string baseUrl = configured ? *configured : appConfig.AssetsUrl();
    // The content path is empty, so the result is a folder ending in "/": version "1.40" with
    // platform "android" and no content tag gives "Content/1.40/android/" after the base, and
    // without a platform "Content/1.40/". The user tag is left out on purpose of the call, so
    // builds that differ only in it share one folder.
    return AppConfig::GetContentUrl(baseUrl, {}, contentTag, appConfig.VersionTag(), platformTag, {});
}

std::string ConfigExtensions::GetOriginalCdnConfigUrl(const IAppConfig& appConfig, bool isRelease,
                                                      std::string_view zipFileName, std::string_view urlSuffix) {
    // The host follows isRelease alone; the build's AssetsUrl is not consulted. Both constants end
    // in "/", which is why "Configs/" can follow directly.
    std::string url(isRelease ? AppConfigValues::ProductionContentUrl : AppConfigValues::StagingContentUrl);
    url += "Configs/";
    url += appConfig.VersionTag();
    if (const std::string userTag = appConfig.UserTag(); !userTag.empty()) {
        url += '-';
        url += userTag;
    }
    url += '/';
    url += zipFileName;
    // The suffix is appended unchanged, so it must bring its own "?" if it is a query. Version
    // "1.40", user tag "qa", file "content.zip" and suffix "?v=2" end as
    // "Configs/1.40-qa/content.zip?v=2".
    url += urlSuffix;
    return url;
}

bool ConfigExtensions::IsAcceptedHostUrl(std::string_view url) {
    const Http::Uri uri{std::string(url)};
    // Relative text and addresses without a host are refused before the scheme is looked at, so
    // the comparisons below work on a real host.
    if (!uri.IsAbsoluteUri() || uri.Host().empty()) {
        return false;
    }
    if (uri.Scheme() == "https") {
        return true;
    }
    const std::string& host = uri.Host();
    // Plain http passes only for these three spellings of the local machine. The parsed host is
    // compared as a whole, so a name that merely begins with "localhost" is refused; the IPv6 form
    // is matched with its brackets.
    return uri.Scheme() == "http" && (host == "127.0.0.1" || host == "localhost" || host == "[::1]");
}

// --- segments ---

bool ConfigExtensions::IsAnyPlayerSegment(Store config, std::string_view key, Query segments, bool defaultValue) {
    const Text value = ReadText(config, key);
    // The default answers only for a missing or empty list. Once the list has text, a player in
    // none of its segments gets false, even where the default is true.
    if (!value || value->empty()) {
        return defaultValue;
    }
    bool member = false;
    ForEachPiece(*value, ',', [&](std::string_view piece) {
        std::int32_t id = 0;
        // The parse comes first, so the segment query is never asked about a piece that is not a
        // number; such a piece counts as no match and the walk goes on. For "x,3,8" and a player
        // in segment 8, "x" and "3" fail and "8" gives true.
        member = StringUtility::TryParseInt32(piece, id) && segments.Contains(id);
        // Stopping at the first match keeps member true; going on would let the next piece
        // overwrite it.
        return !member;
    });
    return member;
}

bool ConfigExtensions::TryGetSegmentedValue(Store config, std::string_view key, Query segments, Text& value,
                                            char separator) {
    // Cleared before anything can fail, so a false return leaves no value from an earlier call
    // behind.
    value.reset();
    const Text text = ReadText(config, key);
    if (!text || text->empty()) {
        return false;
    }
    bool found = false;
    // Entries have the form "segment:value" and the first one the player belongs to wins, so their
    // order is their priority. With "3:10,8:20,9:30" and a player in 8 and 9 the value is "20". A
    // value cannot contain the separator.
    ForEachPiece(*text, separator, [&](std::string_view piece) {
        const std::size_t colon = piece.find(':');
        // A malformed entry ends the search, even if a later one would have matched; entries after
        // a match are not looked at. A trailing separator counts as malformed too, because it
        // yields an empty piece without a colon.
        if (colon == std::string_view::npos) {
            Engine::Debug::LogError("Unable to parse " + *text + " from " + std::string(key));
            return false;
        }
        std::int32_t segment = 0;
        if (!StringUtility::TryParseInt32(piece.substr(0, colon), segment)) {
            Engine::Debug::LogError("Unable to parse segment id from " + std::string(piece.substr(0, colon)) +
                                    " from " + std::string(key));
            return false;
        }
        if (!segments.Contains(segment)) {
            // True means carry on with the next entry; the player is simply not in this segment.
            return true;
        }
        // Only the first colon divides the entry, so the value may hold more of them: "8:a:b"
        // gives "a:b". It may also be empty, which still counts as found.
        value = std::string(piece.substr(colon + 1));
        found = true;
        return false;
    });
    // The walk's own result cannot be used here, because it is false both after a match and after
    // a malformed entry; found tells them apart.
    return found;
}

std::int32_t ConfigExtensions::GetSegmentedInt(Store config, std::string_view key, Query segments,
                                               std::int32_t defaultValue) {
    Text value;
    std::int32_t number = 0;
    // The order matters: value is dereferenced only after the lookup succeeded. A matching entry
    // that is not a number also ends in the default, so "8:abc" for a player in 8 does not fall
    // through to a later entry.
    return TryGetSegmentedValue(config, key, segments, value, ',') && StringUtility::TryParseInt32(*value, number)
               ? number
               : defaultValue;
}

// --- ad units ---

bool ConfigExtensions::TryParseAdUnits(std::string_view text, AdUnits& list) {
    // The output is emptied first, so each refusal leaves it empty. For the same reason the text
    // must not be a view into one of the list's own strings.
    list.clear();
    if (Globalization::Unicode::IsNullOrWhiteSpace(text)) {
        return false;
    }
    AdUnits units;
    const bool accepted = ForEachPiece(text, ',', [&units](std::string_view piece) {
        // UTF-8 validity is tested before the length is counted. A unit needs exactly 16 UTF-16
        // code units and is not trimmed, so a space after a comma makes 17 and refuses the list,
        // as does the empty piece left by a trailing comma.
        if (Globalization::Unicode::IsNullOrWhiteSpace(piece) || !Globalization::Unicode::IsValidUtf8(piece) ||
            Globalization::Unicode::Utf16Length(piece) != 16) {
            return false;
        }
        units.emplace_back(piece);
        return true;
    });
    // Units are collected in a local list and handed over only when all pieces passed, so callers
    // never see the first half of a bad list.
    if (accepted) {
        list = std::move(units);
    }
    return accepted;
}

ConfigExtensions::AdUnits ConfigExtensions::GetAndroidRvAdUnits(Store config) {
    return ReadAdUnits(config, "android_rv_ad_units", BuiltInRvAdUnits());
}

ConfigExtensions::AdUnits ConfigExtensions::GetAndroidInterAdUnits(Store config) {
    return ReadAdUnits(config, "android_inter_ad_units", BuiltInInterAdUnits());
}

ConfigExtensions::AdUnits ConfigExtensions::GetAndroidBannerAdUnits(Store config) {
    return ReadAdUnits(config, "android_banner_ad_units", BuiltInBannerAdUnits());
}

// --- service addresses ---

Text ConfigExtensions::GetServicesUrl(Store config) {
    // A null store, a missing key and a refused address all come back as no value, leaving the
    // fallback to the caller. The other address getters without a built-in default work the same
    // way.
    return ReadHostUrl(config, "services_url");
}
Text ConfigExtensions::GetGeneralAccountUrl(Store config) {
    // Without a store there is no value at all, while a store whose key is missing or refused
    // gives the built-in address. Dropping this check would make the null case return the built-in
    // address as well.
    if (config == nullptr) {
        return std::nullopt;
    }
    const Text value = ReadHostUrl(config, "general_account_url");
    return value ? value : Text(std::string(DefaultGeneralAccountUrl));
}
Text ConfigExtensions::GetCredentialsUrl(Store config) {
    return ReadHostUrl(config, "credential_url");
}
Text ConfigExtensions::GetWordDefinitionsUrl(Store config) {
    return ReadHostUrl(config, "word_def_url");
}
Text ConfigExtensions::GetTournamentsBaseUrl(Store config) {
    return ReadHostUrl(config, "tournaments_url");
}
Text ConfigExtensions::GetTeamsBaseUrl(Store config) {
    return ReadHostUrl(config, "teams_url");
}
Text ConfigExtensions::GetLeaderboardsUrl(Store config) {
    return ReadHostUrl(config, "leaderboards_url");
}
std::string ConfigExtensions::GetUserProfileDatabaseUrl(Store config) {
    const Text value = ReadHostUrl(config, "user_profile_database_url");
    // Unlike the account address, this one has a default even without a store. An address stored
    // as empty text is kept and does not bring the default back.
    return value ? *value : std::string(DefaultUserProfileDatabaseUrl);
}

// --- account and support ---

std::string ConfigExtensions::GetUidSecretKey(Store config) {
    return ReadText(config, "user_profile_decode_key", DefaultUidSecretKey);
}
std::string ConfigExtensions::GetSupportEmail(Store config) {
    // The key has a capital M, unlike "mailing_list_email" below. It is the name passed to the
    // store, so the spelling must stay in step with the configuration.
    return ReadText(config, "support_eMail", DefaultSupportEmail);
}
std::string ConfigExtensions::GetMailingListEmail(Store config) {
    return ReadText(config, "mailing_list_email", DefaultMailingListEmail);
}
std::int32_t ConfigExtensions::GetJoinMailingListCoinsReward(Store config) {
    return ReadInt(config, "mailing_list_join_reward_coins", 5);
}
std::int32_t ConfigExtensions::GerPreloaderContactSupportShowDelay(Store config) {
    // The default is negative, so a caller has to deal with -1 before using the result as a
    // waiting time.
    return ReadInt(config, "preloader_contact_support_delay", -1);
}
bool ConfigExtensions::GetSendLogsOnPreloaderSupport(Store config) {
    return ReadBool(config, "preloader_contact_support_logs", false);
}
bool ConfigExtensions::IsGoogleReviewEnabled(Store config, Query segments) {
    // With the default true, a missing or empty key enables this for all players and a list
    // narrows it to its segments. Storing empty text therefore does not switch it off.
    return IsAnyPlayerSegment(config, "google_play_in_app_review_ss", segments, true);
}
std::int32_t ConfigExtensions::GetMinVoteToStoreReview(Store config, Query segments) {
    // A stored "3:4" gives 4 to players in segment 3 and 5 to the rest.
    return GetSegmentedInt(config, "min_vote_to_store_review", segments, 5);
}

// --- unlock levels, badges and notifications ---

std::int32_t ConfigExtensions::GetTeamsUnlockLevel(Store config) {
    return ReadInt(config, "teams_unlock_after_level", 10);
}
std::int32_t ConfigExtensions::GetLeaderboardsRefreshTime(Store config) {
    return ReadInt(config, "leaderboards_refresh_time", 240);
}
std::int32_t ConfigExtensions::GetLeaderboardsUnlockLevel(Store config) {
    return ReadInt(config, "leaderboards_unlock_after_level", 10);
}
std::int32_t ConfigExtensions::GetLeaderboardsNewBadgeLevelCount(Store config) {
    return ReadInt(config, "leaderboards_new_badge_level_count", 50);
}
Text ConfigExtensions::GetLeaderboardThisWeekSegments(Store config) {
    // Returned as optional text, so the caller can tell an unset key from an empty list. The
    // getters below that default to "" give the same answer for both.
    return ReadText(config, "leaderboards_this_week_tab_segment");
}
std::int32_t ConfigExtensions::GetCollectionsNewBadgeLevelCount(Store config) {
    return ReadInt(config, "collections_new_badge_level_count", 50);
}
std::int32_t ConfigExtensions::GetCollectionsUnlockLevel(Store config) {
    return ReadInt(config, "collections_unlock_after_level", 55);
}
std::int32_t ConfigExtensions::GetChallengeCenterUnlockLevel(Store config) {
    return ReadInt(config, "challenge_center_unlock_after_level", 10);
}
bool ConfigExtensions::IsChallengeCenterCompletionPopupsEnabled(Store config) {
    return ReadBool(config, "challenge_center_completion_popups_enabled", true);
}
bool ConfigExtensions::IsChallengeCenterSkipOfferEnabled(Store config) {
    return ReadBool(config, "challenge_center_skip_offer_enabled", false);
}
bool ConfigExtensions::IsSeasonalQuestBoardItemEnabled(Store config) {
    return ReadBool(config, "seasonal_quest_board_item_enabled", false);
}
bool ConfigExtensions::IsInGameBoostersHeldUnlockEnabled(Store config) {
    return ReadBool(config, "in_game_boosters_held_unlock_enabled", true);
}
std::int32_t ConfigExtensions::GetIngameNotificationsTimeout(Store config) {
    return ReadInt(config, "ingame_notifications_timeout", 3);
}
std::int32_t ConfigExtensions::GetTimeBetweenIngameNotifications(Store config) {
    return ReadInt(config, "time_between_ingame_notifications", 3);
}

// --- image folders ---

std::string ConfigExtensions::GetPoImagesFolder(Store config) {
    // A configured value replaces the whole address, host included, and is returned exactly as
    // stored: no slash is added. The built-in folder ends in "/". The four getters after this one
    // behave alike.
    return ReadText(config, "po_images_folder", ContentFolder("payment/PO2020/"));
}
std::string ConfigExtensions::GetPpImagesFolder(Store config) {
    return ReadText(config, "pp_images_folder", ContentFolder("payment/Art/"));
}
std::string ConfigExtensions::GetLocalizedPpImagesFolder(Store config) {
    return ReadText(config, "pp_localized_images_folder", ContentFolder("payment/LocalizedArt/"));
}
std::string ConfigExtensions::GetWeeklyBonusImagesFolder(Store config) {
    return ReadText(config, "weekly_bonus_img_folder", ContentFolder("weekly_bonus/"));
}
std::string ConfigExtensions::GetRollingBannersImagesFolder(Store config) {
    return ReadText(config, "rolling_banners_offers_img_folder", ContentFolder("end_of_level_banner/"));
}

// --- purchasing, start-up, caches ---

bool ConfigExtensions::GetAwardInvalidPurchases(Store config) {
    return ReadBool(config, "award_invalid_purchases", true);
}
bool ConfigExtensions::GetDefaultConfigsMarker(Store config) {
    return ReadBool(config, "is_this_sheet_default_configs", false);
}
std::int32_t ConfigExtensions::GetClearFarmCachePeriod(Store config) {
    // A bare number; only the key's name says that it counts hours.
    return ReadInt(config, "clear_farm_cache_after_x_hours", 24);
}

// --- advertising ---

std::int32_t ConfigExtensions::GetInterstitialShowXLevelPeriod(Store config) {
    // X, Y and Z, for levels and for tasks, are six separate keys with the same default of 3. None
    // falls back to another, so changing the level period leaves the task period as it was.
    return ReadInt(config, "interstitial_ads_show_X_period", 3);
}
std::int32_t ConfigExtensions::GetInterstitialShowXTaskPeriod(Store config) {
    return ReadInt(config, "interstitial_ads_show_X_period_tasks", 3);
}
std::int32_t ConfigExtensions::GetInterstitialShowYLevelPeriod(Store config) {
    return ReadInt(config, "interstitial_ads_show_Y_period", 3);
}
std::int32_t ConfigExtensions::GetInterstitialShowYTaskPeriod(Store config) {
    return ReadInt(config, "interstitial_ads_show_Y_period_tasks", 3);
}
std::int32_t ConfigExtensions::GetInterstitialShowZLevelPeriod(Store config) {
    return ReadInt(config, "interstitial_ads_show_Z_period", 3);
}
std::int32_t ConfigExtensions::GetInterstitialShowZTaskPeriod(Store config) {
    return ReadInt(config, "interstitial_ads_show_Z_period_tasks", 3);
}
std::string ConfigExtensions::GetInterstitialShowXLevelPeriodSegments(Store config) {
    return ReadText(config, "interstitial_ads_show_X_period_segments", "");
}
std::string ConfigExtensions::GetInterstitialShowXTaskPeriodSegments(Store config) {
    // In the segment keys "_tasks" comes last, after "_segments", while in the period keys it
    // follows "_period" directly.
    return ReadText(config, "interstitial_ads_show_X_period_segments_tasks", "");
}
std::string ConfigExtensions::GetInterstitialShowYLevelPeriodSegments(Store config) {
    return ReadText(config, "interstitial_ads_show_Y_period_segments", "");
}
std::string ConfigExtensions::GetInterstitialShowYTaskPeriodSegments(Store config) {
    return ReadText(config, "interstitial_ads_show_Y_period_segments_tasks", "");
}
std::string ConfigExtensions::GetInterstitialShowZLevelPeriodSegments(Store config) {
    return ReadText(config, "interstitial_ads_show_Z_period_segments", "");
}
std::string ConfigExtensions::GetInterstitialShowZTaskPeriodSegments(Store config) {
    return ReadText(config, "interstitial_ads_show_Z_period_segments_tasks", "");
}
std::int32_t ConfigExtensions::GetInterstitialCooldownSegment(Store config) {
    // As with the rewarded variant below, -1 is returned when nothing is configured, and callers
    // must be ready for it.
    return ReadInt(config, "interstitial_cooldown_segment", -1);
}
std::int32_t ConfigExtensions::GetRvInterstitialCooldownSegment(Store config) {
    return ReadInt(config, "interstitial_rv_cooldown_segment", -1);
}
std::int32_t ConfigExtensions::GetAdsOffersFrequency(Store config) {
    return ReadInt(config, "ads_offers_frequency", 4);
}
bool ConfigExtensions::GetAdsDisableInterstitialsUntilLevelPassed(Store config) {
    return ReadBool(config, "ads_disable_is_until_level_passed", false);
}
std::string ConfigExtensions::GetNoAdsTimerVisibleSegments(Store config) {
    return ReadText(config, "no_ads_timer_segments", "");
}
float ConfigExtensions::GetRvOverrideMultiplier(Store config) {
    // 1.0 leaves whatever is multiplied by it unchanged, so an unset key has no effect on the
    // product.
    return ReadFloat(config, "rv_interstitial_override_multiplier", 1.0f);
}
Text ConfigExtensions::GetRvOverrideMultiplierSegmented(Store config) {
    // The raw text is returned; it is neither matched against the player's segments nor combined
    // with the plain multiplier above. Which of the two takes precedence is for the caller to
    // settle.
    return ReadText(config, "rv_interstitial_override_multiplier_segmented");
}
Text ConfigExtensions::GetRvOverrideSegments(Store config) {
    return ReadText(config, "rv_override_segments");
}
Text ConfigExtensions::GetMrecOverrideSegments(Store config) {
    return ReadText(config, "mrec_override_segments");
}
float ConfigExtensions::GetMrecOverrideMultiplier(Store config) {
    return ReadFloat(config, "mrec_override_multiplier", 1.0f);
}
Text ConfigExtensions::GetMrecOverrideMultiplierSegmented(Store config) {
    return ReadText(config, "mrec_override_multiplier_segmented");
}
Text ConfigExtensions::GetAppOpenOverrideSegments(Store config) {
    return ReadText(config, "app_open_override_segments");
}
float ConfigExtensions::GetAppOpenOverrideMultiplier(Store config) {
    return ReadFloat(config, "app_open_override_multiplier", 1.0f);
}
Text ConfigExtensions::GetAppOpenOverrideMultiplierSegmented(Store config) {
    return ReadText(config, "app_open_override_multiplier_segmented");
}
Text ConfigExtensions::GetNativeAdOverrideSegments(Store config) {
    return ReadText(config, "native_ad_override_segments");
}
float ConfigExtensions::GetNativeAdOverrideMultiplier(Store config) {
    return ReadFloat(config, "native_ad_override_multiplier", 1.0f);
}
Text ConfigExtensions::GetNativeAdOverrideMultiplierSegmented(Store config) {
    return ReadText(config, "native_ad_override_multiplier_segmented");
}
Text ConfigExtensions::GetInterRvOverrideSegments(Store config) {
    // This group has segments and a segmented multiplier but, unlike the four groups above, no
    // plain multiplier getter beside them here.
    return ReadText(config, "inter_rv_override_segments");
}
Text ConfigExtensions::GetInterRvOverrideMultiplierSegmented(Store config) {
    return ReadText(config, "inter_rv_override_multiplier_segmented");
}
Text ConfigExtensions::GetRvInterEcpmSegmented(Store config) {
    return ReadText(config, "rv_inter_ecpm_segmented");
}
Text ConfigExtensions::GetInterEcpmCdSegmented(Store config) {
    return ReadText(config, "inter_reset_ecpm_cd_segmented");
}
Text ConfigExtensions::GetInappEcpmSegmented(Store config) {
    return ReadText(config, "inter_inapp_ecpm_segmented");
}
Text ConfigExtensions::GetTaskCompletedValuesSegmeted(Store config) {
    return ReadText(config, "task_completed_ecpm_segmented");
}
Text ConfigExtensions::GetLevelQuitInterstitialSegments(Store config) {
    return ReadText(config, "level_quit_inter_segments");
}
std::string ConfigExtensions::GetDisabledAdUnits(Store config) {
    // The text is not split and does not go through TryParseAdUnits, so the 16-character rule is
    // not applied to it.
    return ReadText(config, "disabled_ad_units", "");
}
std::string ConfigExtensions::GetAdsLowEndDevices(Store config) {
    // Names in the built-in list contain spaces, as in "moto g pure", so a reader has to split at
    // commas only. A configured list replaces the built-in one and does not add to it.
    return ReadText(config, "ads_low_end_devices", DefaultAdsLowEndDevices);
}

// --- default banner ---

std::string ConfigExtensions::GetDefaultBannerTransitionUrls(Store config) {
    return ReadText(config, "default_banners_transition_urls", DefaultBannerTransitionUrls);
}
std::int32_t ConfigExtensions::GetDefaultBannerTransitionTimer(Store config) {
    return ReadInt(config, "default_banners_transition_timer", 10);
}
std::string ConfigExtensions::GetDefaultBannerSegments(Store config) {
    return ReadText(config, "default_banner_enabled_segments", "");
}

// --- word game and levels ---

std::int32_t ConfigExtensions::GetLetterWheelSelectThreshold(Store config) {
    // Two different fallbacks: 0 without a store, 120 with a store that lacks the key. ReadInt
    // alone would give 120 in both cases, so the explicit check has to stay.
    return config == nullptr ? 0 : ReadInt(config, "letterwheel_select_threshold", 120);
}
bool ConfigExtensions::GetLetterWheelUnselectThresholdEnabled(Store config) {
    return ReadBool(config, "letterwheel_unselect_threshold_enabled", false);
}
std::int32_t ConfigExtensions::GetMinLevelToShowNextLevelButtonEOL(Store config) {
    return ReadInt(config, "min_level_to_show_next_level_level_complete", 3);
}
float ConfigExtensions::GetLevelCompletedNextButtonDelaySeconds(Store config) {
    return ReadFloat(config, "level_completed_play_delay", 0.0f);
}
bool ConfigExtensions::GetInboxMessagesServiceEnabled(Store config) {
    return ReadBool(config, "inbox_messages_service_enabled", false);
}
Text ConfigExtensions::GetSkipFirstLocationNewUsresSegments(Store config) {
    return ReadText(config, "skip_first_location_new_users_segments");
}

// --- analytics ---

bool ConfigExtensions::GetAnalyticsSendConversionOnly(Store config) {
    return ReadBool(config, "analytics_send_conversion_only", false);
}
Text ConfigExtensions::GetAnalyticsEvents(Store config) {
    return ReadText(config, "analytics_events");
}
Text ConfigExtensions::GetAnalyticsBlacklist(Store config) {
    return ReadText(config, "analytics_blacklist");
}

// --- boosters, popups, flow ---

std::string ConfigExtensions::GetPregameBoostersSegments(Store config) {
    // The segment getters in this group return the list as text and do not ask whether the player
    // is in it; an unset key and an empty list both arrive as "".
    return ReadText(config, "pre_game_boosters_segments", "");
}
std::string ConfigExtensions::GetManuallyEnabledUnlimitedBoostersSegments(Store config) {
    return ReadText(config, "manual_unlimited_boosters_segments", "");
}
std::string ConfigExtensions::GetNoInternetConnectionWarningPopupSegments(Store config) {
    return ReadText(config, "no_internet_warning_segments", "");
}
std::string ConfigExtensions::FtueStartFromLevelSegments(Store config) {
    return ReadText(config, "ftue_start_from_level_segments", "");
}
std::string ConfigExtensions::StartFromLevelEverySessionSegments(Store config) {
    return ReadText(config, "start_from_level_every_session_segments", "");
}
std::string ConfigExtensions::StoryDisabledSegments(Store config) {
    return ReadText(config, "story_disabled_segments", "");
}
std::string ConfigExtensions::StartGamePopupEnabledSegments(Store config) {
    // The default is not empty, so leaving the key out and storing empty text differ: the first
    // gives "0", the second "". The sign-in getter below does the same with "500".
    return ReadText(config, "start_game_popup_segments", "0");
}
std::string ConfigExtensions::StartSignInButtonsEnabledSegments(Store config) {
    return ReadText(config, "start_sign_in_buttons_segments", "500");
}
std::vector<std::string> ConfigExtensions::GetCoreGameFeaturesDropdownOrder(Store config,
                                                                            std::string_view defaultValue) {
    // The pieces are views into this string, so it has to stay a named local until they are copied
    // into the vector. The caller's default is split in the same way as a configured value.
    const std::string text = ReadText(config, "core_game_dropdown_features_order", defaultValue);
    std::vector<std::string> order;
    ForEachPiece(text, ',', [&order](std::string_view piece) {
        // Order, duplicates and empty pieces are kept and nothing is trimmed: "b,a,,b" gives four
        // names, the third empty. Empty text gives one empty name, not an empty vector.
        order.emplace_back(piece);
        return true;
    });
    return order;
}
std::string ConfigExtensions::GetHideLobbyUiOnCameraMoveSegments(Store config) {
    return ReadText(config, "hide_lobby_ui_on_camera_move_segments", "");
}
std::string ConfigExtensions::EndLevelCelebrationSegments(Store config) {
    return ReadText(config, "end_level_celebration_segments", "");
}
std::string ConfigExtensions::EndLevelShortCelebrationSegments(Store config) {
    return ReadText(config, "end_level_short_celebration_segments", "");
}
Text ConfigExtensions::GetDegradedSegments(Store config) {
    return ReadText(config, "degraded_segments");
}
std::int32_t ConfigExtensions::GetAmountOfCoinsForStoreAds(Store config) {
    return ReadInt(config, "reward_for_ads_store_item", 20);
}
std::string ConfigExtensions::GetPreInstantiateNextFarmSegments(Store config) {
    return ReadText(config, "switch_next_farm_without_loading_segments", "");
}
std::string ConfigExtensions::GetStoreOfferCooldown(Store config) {
    return ReadText(config, "store_offer_cooldown", "[0,5]");
}
std::string ConfigExtensions::GetStoreOfferLobbyIconUrl(Store config) {
    return ReadText(config, "store_offer_lobby_icon_url", "");
}
std::chrono::hours ConfigExtensions::GetWordNotificationDelay(Store config) {
    // The type carries the unit, so callers can convert it without a factor of their own. The
    // stored number is whole hours: 36 means a day and a half, and half an hour cannot be
    // expressed.
    return std::chrono::hours{ReadInt(config, "word_notification_delay_hours", 24)};
}

// --- lobby ---

Text ConfigExtensions::GetLobbyBottomBarUrl(Store config) {
    // The lobby image addresses have no built-in default and an unset key yields no value, whereas
    // the store offer icon above yields "" in that case.
    return ReadText(config, "lobby_bottombar_background_url");
}
Text ConfigExtensions::GetLobbyTasksBackgroundUrl(Store config) {
    return ReadText(config, "lobby_tasks_button_background_url");
}
Text ConfigExtensions::GetLobbyTasksOverlayUrl(Store config) {
    return ReadText(config, "lobby_tasks_button_overlay_url");
}
Text ConfigExtensions::GetLobbyTaskFrameUrl(Store config) {
    return ReadText(config, "lobby_tasks_button_frame_url");
}
std::int32_t ConfigExtensions::GetGameTooltipLevel(Store config) {
    return ReadInt(config, "game_tooltip_level", 0);
}
std::int32_t ConfigExtensions::GetGameTooltipShowCount(Store config) {
    return ReadInt(config, "game_tooltip_show_count", 0);
}
std::string ConfigExtensions::GetHideRVIfStarsEnoughSegments(Store config) {
    // The key lacks the usual "_segments" ending, as does the one below, but both are read as text
    // and not as booleans.
    return ReadText(config, "hide_rv_if_stars_enough", "");
}
std::string ConfigExtensions::GetSkipTasksPopupIfStarsEnoughSegments(Store config) {
    return ReadText(config, "skip_tasks_popup_if_stars_enough", "");
}
std::int32_t ConfigExtensions::GetChangeTileTutorialLevel(Store config) {
    return ReadInt(config, "change_tile_tutorial_level", 25);
}
std::string ConfigExtensions::AnrSupervisorSegments(Store config) {
    return ReadText(config, "anr_supervisor_segments", "0");
}
bool ConfigExtensions::GetShouldRejectLevelSaveOnIdOrLanguageChange(Store config) {
    // Defaults to true, so without a store or without the key the answer is to reject; it takes a
    // stored value to turn this off.
    return ReadBool(config, "reject_level_save_on_change", true);
}

} // namespace Corvella::Tillora
