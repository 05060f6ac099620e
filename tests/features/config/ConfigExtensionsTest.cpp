// The remote-configuration getters: their defaults without a store and for a missing key, the key each one
// reads, segmented values and segment tests, ad-unit lists, the host rule and the address builders.

#include "features/config/ConfigExtensions.h"
#include "features/config/AppConfig.h"

#include "features/segments/DefaultSegmentQuery.h"

#include "backend/config/FixedAppConfig.h"
#include "backend/settings/DictionaryKeyValueStorage.h"
#include "platform/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <functional>

namespace Corvella::Tillora {
namespace {

using CE = ConfigExtensions;
using Store = CE::Store;

// Checks the getters that read remote configuration: what each gives without a store, with the key
// absent and with the key set. A table of rows covers the plain getters; the Show overloads turn
// their different result types into text so that one loop can compare them. Separate tests cover
// what a table cannot hold: numbers that do not parse, the rule for service hosts, values and
// lists chosen by player segment, ad-unit lists and the building of content addresses. Where a
// fallback should be logged, a capturing log handler is installed before the getter is called.
std::string Show(std::int32_t value) {
    return std::to_string(value);
}
std::string Show(bool value) {
    return value ? "true" : "false";
}
std::string Show(float value) {
    std::array<char, 32> buffer{};
    return std::string(buffer.data(), std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr);
}
std::string Show(const std::string& value) {
    return value;
}
std::string Show(const std::optional<std::string>& value) {
    return value.value_or("<none>");
}
// The unit is part of the text, so the row for word_notification_delay_hours expects "24h" and
// "6h" while its configured text is just "6".
std::string Show(std::chrono::hours value) {
    return std::to_string(value.count()) + "h";
}

// Taking the getter as a template argument makes each use a plain function of one signature, which
// fits GetterRow::get whatever the getter returns. The return type picks the Show overload, so a
// getter with a new result type needs an overload of its own.
template <auto Getter> std::string Read(Store store) {
    return Show(Getter(store));
}

// One getter with its key and the texts expected of it. noStore is the result for a null store,
// missing the result for a store without the key, and read the result once the key holds the text
// in configured.
struct GetterRow {
    const char* key;
    std::function<std::string(Store)> get;
    std::string noStore;
    // Kept apart from noStore because the two can differ: letterwheel_select_threshold gives 0
    // without a store but 120 when the key is absent, and general_account_url has an address only
    // in the second case.
    std::string missing;
    std::string configured;
    std::string read;
};

// Must stay the same text that Show gives for an empty optional, or the rows for getters without a
// default fail.
const std::string None = "<none>";
const std::string Content = "https://content.tillora.example/";

std::vector<GetterRow> Rows() {
    // In each row the configured text reads as something other than the default, so a getter that
    // looks up another key falls back to its default and fails the row. Keep that when adding one:
    // for a default of true configure "false". The entries "True" and "TRUE" also show that letter
    // case does not matter for booleans, and read can differ from configured, as in "6" and "6h".
    return {
        {"services_url", Read<&CE::GetServicesUrl>, None, None, "https://s.example/", "https://s.example/"},
        {"general_account_url", Read<&CE::GetGeneralAccountUrl>, None, "https://accounts.tillora.example/api/",
         "https://a.example/api/", "https://a.example/api/"},
        {"credential_url", Read<&CE::GetCredentialsUrl>, None, None, "https://c.example/", "https://c.example/"},
        {"word_def_url", Read<&CE::GetWordDefinitionsUrl>, None, None, "https://w.example/", "https://w.example/"},
        {"tournaments_url", Read<&CE::GetTournamentsBaseUrl>, None, None, "https://t.example/", "https://t.example/"},
        {"teams_url", Read<&CE::GetTeamsBaseUrl>, None, None, "https://teams.example/", "https://teams.example/"},
        {"leaderboards_url", Read<&CE::GetLeaderboardsUrl>, None, None, "https://l.example/", "https://l.example/"},
        {"user_profile_database_url", Read<&CE::GetUserProfileDatabaseUrl>,
         "https://profiles-{0}.clouddb.tillora.example/", "https://profiles-{0}.clouddb.tillora.example/",
         "https://p-{0}.example/", "https://p-{0}.example/"},
        {"support_eMail", Read<&CE::GetSupportEmail>, "support@tillora.example", "support@tillora.example", "s@x",
         "s@x"},
        {"mailing_list_email", Read<&CE::GetMailingListEmail>, "gifts@tillora.example", "gifts@tillora.example", "g@x",
         "g@x"},
        {"mailing_list_join_reward_coins", Read<&CE::GetJoinMailingListCoinsReward>, "5", "5", "8", "8"},
        {"preloader_contact_support_delay", Read<&CE::GerPreloaderContactSupportShowDelay>, "-1", "-1", "30", "30"},
        {"preloader_contact_support_logs", Read<&CE::GetSendLogsOnPreloaderSupport>, "false", "false", "True", "true"},
        {"teams_unlock_after_level", Read<&CE::GetTeamsUnlockLevel>, "10", "10", "7", "7"},
        {"leaderboards_refresh_time", Read<&CE::GetLeaderboardsRefreshTime>, "240", "240", "60", "60"},
        {"leaderboards_unlock_after_level", Read<&CE::GetLeaderboardsUnlockLevel>, "10", "10", "11", "11"},
        {"leaderboards_new_badge_level_count", Read<&CE::GetLeaderboardsNewBadgeLevelCount>, "50", "50", "5", "5"},
        {"leaderboards_this_week_tab_segment", Read<&CE::GetLeaderboardThisWeekSegments>, None, None, "1,2", "1,2"},
        {"collections_new_badge_level_count", Read<&CE::GetCollectionsNewBadgeLevelCount>, "50", "50", "6", "6"},
        {"collections_unlock_after_level", Read<&CE::GetCollectionsUnlockLevel>, "55", "55", "12", "12"},
        {"challenge_center_unlock_after_level", Read<&CE::GetChallengeCenterUnlockLevel>, "10", "10", "13", "13"},
        {"ingame_notifications_timeout", Read<&CE::GetIngameNotificationsTimeout>, "3", "3", "14", "14"},
        {"time_between_ingame_notifications", Read<&CE::GetTimeBetweenIngameNotifications>, "3", "3", "15", "15"},
        {"po_images_folder", Read<&CE::GetPoImagesFolder>, Content + "payment/PO2020/", Content + "payment/PO2020/",
         "po/", "po/"},
        {"pp_images_folder", Read<&CE::GetPpImagesFolder>, Content + "payment/Art/", Content + "payment/Art/", "pp/",
         "pp/"},
        {"pp_localized_images_folder", Read<&CE::GetLocalizedPpImagesFolder>, Content + "payment/LocalizedArt/",
         Content + "payment/LocalizedArt/", "lpp/", "lpp/"},
        {"weekly_bonus_img_folder", Read<&CE::GetWeeklyBonusImagesFolder>, Content + "weekly_bonus/",
         Content + "weekly_bonus/", "wb/", "wb/"},
        {"rolling_banners_offers_img_folder", Read<&CE::GetRollingBannersImagesFolder>,
         Content + "end_of_level_banner/", Content + "end_of_level_banner/", "rb/", "rb/"},
        {"award_invalid_purchases", Read<&CE::GetAwardInvalidPurchases>, "true", "true", "false", "false"},
        {"is_this_sheet_default_configs", Read<&CE::GetDefaultConfigsMarker>, "false", "false", "TRUE", "true"},
        {"clear_farm_cache_after_x_hours", Read<&CE::GetClearFarmCachePeriod>, "24", "24", "48", "48"},
        {"interstitial_ads_show_X_period", Read<&CE::GetInterstitialShowXLevelPeriod>, "3", "3", "21", "21"},
        {"interstitial_ads_show_X_period_tasks", Read<&CE::GetInterstitialShowXTaskPeriod>, "3", "3", "22", "22"},
        {"interstitial_ads_show_Y_period", Read<&CE::GetInterstitialShowYLevelPeriod>, "3", "3", "23", "23"},
        {"interstitial_ads_show_Y_period_tasks", Read<&CE::GetInterstitialShowYTaskPeriod>, "3", "3", "24", "24"},
        {"interstitial_ads_show_Z_period", Read<&CE::GetInterstitialShowZLevelPeriod>, "3", "3", "25", "25"},
        {"interstitial_ads_show_Z_period_tasks", Read<&CE::GetInterstitialShowZTaskPeriod>, "3", "3", "26", "26"},
        {"interstitial_ads_show_X_period_segments", Read<&CE::GetInterstitialShowXLevelPeriodSegments>, "", "", "1",
         "1"},
        {"interstitial_ads_show_X_period_segments_tasks", Read<&CE::GetInterstitialShowXTaskPeriodSegments>, "", "",
         "2", "2"},
        {"interstitial_ads_show_Y_period_segments", Read<&CE::GetInterstitialShowYLevelPeriodSegments>, "", "", "3",
         "3"},
        {"interstitial_ads_show_Y_period_segments_tasks", Read<&CE::GetInterstitialShowYTaskPeriodSegments>, "", "",
         "4", "4"},
        {"interstitial_ads_show_Z_period_segments", Read<&CE::GetInterstitialShowZLevelPeriodSegments>, "", "", "5",
         "5"},
        {"interstitial_ads_show_Z_period_segments_tasks", Read<&CE::GetInterstitialShowZTaskPeriodSegments>, "", "",
         "6", "6"},
        {"interstitial_cooldown_segment", Read<&CE::GetInterstitialCooldownSegment>, "-1", "-1", "31", "31"},
        {"interstitial_rv_cooldown_segment", Read<&CE::GetRvInterstitialCooldownSegment>, "-1", "-1", "32", "32"},
        {"ads_offers_frequency", Read<&CE::GetAdsOffersFrequency>, "4", "4", "9", "9"},
        {"ads_disable_is_until_level_passed", Read<&CE::GetAdsDisableInterstitialsUntilLevelPassed>, "false", "false",
         "true", "true"},
        {"no_ads_timer_segments", Read<&CE::GetNoAdsTimerVisibleSegments>, "", "", "7", "7"},
        {"rv_interstitial_override_multiplier", Read<&CE::GetRvOverrideMultiplier>, "1", "1", "2.5", "2.5"},
        {"rv_interstitial_override_multiplier_segmented", Read<&CE::GetRvOverrideMultiplierSegmented>, None, None,
         "{1,2}", "{1,2}"},
        {"rv_override_segments", Read<&CE::GetRvOverrideSegments>, None, None, "8", "8"},
        {"mrec_override_segments", Read<&CE::GetMrecOverrideSegments>, None, None, "9", "9"},
        {"mrec_override_multiplier", Read<&CE::GetMrecOverrideMultiplier>, "1", "1", "0.5", "0.5"},
        {"mrec_override_multiplier_segmented", Read<&CE::GetMrecOverrideMultiplierSegmented>, None, None, "{2,3}",
         "{2,3}"},
        {"app_open_override_segments", Read<&CE::GetAppOpenOverrideSegments>, None, None, "10", "10"},
        {"app_open_override_multiplier", Read<&CE::GetAppOpenOverrideMultiplier>, "1", "1", "3", "3"},
        {"app_open_override_multiplier_segmented", Read<&CE::GetAppOpenOverrideMultiplierSegmented>, None, None,
         "{3,4}", "{3,4}"},
        {"native_ad_override_segments", Read<&CE::GetNativeAdOverrideSegments>, None, None, "11", "11"},
        {"native_ad_override_multiplier", Read<&CE::GetNativeAdOverrideMultiplier>, "1", "1", "4", "4"},
        {"native_ad_override_multiplier_segmented", Read<&CE::GetNativeAdOverrideMultiplierSegmented>, None, None,
         "{4,5}", "{4,5}"},
        {"inter_rv_override_segments", Read<&CE::GetInterRvOverrideSegments>, None, None, "12", "12"},
        {"inter_rv_override_multiplier_segmented", Read<&CE::GetInterRvOverrideMultiplierSegmented>, None, None,
         "{5,6}", "{5,6}"},
        {"rv_inter_ecpm_segmented", Read<&CE::GetRvInterEcpmSegmented>, None, None, "{6,7}", "{6,7}"},
        {"inter_reset_ecpm_cd_segmented", Read<&CE::GetInterEcpmCdSegmented>, None, None, "{7,8}", "{7,8}"},
        {"inter_inapp_ecpm_segmented", Read<&CE::GetInappEcpmSegmented>, None, None, "{8,9}", "{8,9}"},
        {"task_completed_ecpm_segmented", Read<&CE::GetTaskCompletedValuesSegmeted>, None, None, "{9,1}", "{9,1}"},
        {"level_quit_inter_segments", Read<&CE::GetLevelQuitInterstitialSegments>, None, None, "13", "13"},
        {"disabled_ad_units", Read<&CE::GetDisabledAdUnits>, "", "", "x,y", "x,y"},
        {"ads_low_end_devices", Read<&CE::GetAdsLowEndDevices>,
         "B131DL,Nokia G300,Nokia G100,Nokia C100,moto g pure,moto g play,moto e",
         "B131DL,Nokia G300,Nokia G100,Nokia C100,moto g pure,moto g play,moto e", "Pixel", "Pixel"},
        {"default_banners_transition_timer", Read<&CE::GetDefaultBannerTransitionTimer>, "10", "10", "20", "20"},
        {"default_banner_enabled_segments", Read<&CE::GetDefaultBannerSegments>, "", "", "14", "14"},
        {"letterwheel_select_threshold", Read<&CE::GetLetterWheelSelectThreshold>, "0", "120", "90", "90"},
        {"letterwheel_unselect_threshold_enabled", Read<&CE::GetLetterWheelUnselectThresholdEnabled>, "false", "false",
         "true", "true"},
        {"min_level_to_show_next_level_level_complete", Read<&CE::GetMinLevelToShowNextLevelButtonEOL>, "3", "3", "4",
         "4"},
        {"level_completed_play_delay", Read<&CE::GetLevelCompletedNextButtonDelaySeconds>, "0", "0", "1.5", "1.5"},
        {"inbox_messages_service_enabled", Read<&CE::GetInboxMessagesServiceEnabled>, "false", "false", "true", "true"},
        {"skip_first_location_new_users_segments", Read<&CE::GetSkipFirstLocationNewUsresSegments>, None, None, "15",
         "15"},
        {"analytics_send_conversion_only", Read<&CE::GetAnalyticsSendConversionOnly>, "false", "false", "true", "true"},
        {"analytics_events", Read<&CE::GetAnalyticsEvents>, None, None, "a,b", "a,b"},
        {"analytics_blacklist", Read<&CE::GetAnalyticsBlacklist>, None, None, "c", "c"},
        {"pre_game_boosters_segments", Read<&CE::GetPregameBoostersSegments>, "", "", "16", "16"},
        {"manual_unlimited_boosters_segments", Read<&CE::GetManuallyEnabledUnlimitedBoostersSegments>, "", "", "17",
         "17"},
        {"no_internet_warning_segments", Read<&CE::GetNoInternetConnectionWarningPopupSegments>, "", "", "18", "18"},
        {"ftue_start_from_level_segments", Read<&CE::FtueStartFromLevelSegments>, "", "", "19", "19"},
        {"start_from_level_every_session_segments", Read<&CE::StartFromLevelEverySessionSegments>, "", "", "20", "20"},
        {"story_disabled_segments", Read<&CE::StoryDisabledSegments>, "", "", "21", "21"},
        {"start_game_popup_segments", Read<&CE::StartGamePopupEnabledSegments>, "0", "0", "22", "22"},
        {"start_sign_in_buttons_segments", Read<&CE::StartSignInButtonsEnabledSegments>, "500", "500", "0", "0"},
        {"hide_lobby_ui_on_camera_move_segments", Read<&CE::GetHideLobbyUiOnCameraMoveSegments>, "", "", "23", "23"},
        {"end_level_celebration_segments", Read<&CE::EndLevelCelebrationSegments>, "", "", "24", "24"},
        {"end_level_short_celebration_segments", Read<&CE::EndLevelShortCelebrationSegments>, "", "", "25", "25"},
        {"degraded_segments", Read<&CE::GetDegradedSegments>, None, None, "26", "26"},
        {"reward_for_ads_store_item", Read<&CE::GetAmountOfCoinsForStoreAds>, "20", "20", "40", "40"},
        {"switch_next_farm_without_loading_segments", Read<&CE::GetPreInstantiateNextFarmSegments>, "", "", "27", "27"},
        {"store_offer_cooldown", Read<&CE::GetStoreOfferCooldown>, "[0,5]", "[0,5]", "[1,2]", "[1,2]"},
        {"store_offer_lobby_icon_url", Read<&CE::GetStoreOfferLobbyIconUrl>, "", "", "icon.png", "icon.png"},
        {"word_notification_delay_hours", Read<&CE::GetWordNotificationDelay>, "24h", "24h", "6", "6h"},
        {"lobby_bottombar_background_url", Read<&CE::GetLobbyBottomBarUrl>, None, None, "b.png", "b.png"},
        {"lobby_tasks_button_background_url", Read<&CE::GetLobbyTasksBackgroundUrl>, None, None, "t.png", "t.png"},
        {"lobby_tasks_button_overlay_url", Read<&CE::GetLobbyTasksOverlayUrl>, None, None, "o.png", "o.png"},
        {"lobby_tasks_button_frame_url", Read<&CE::GetLobbyTaskFrameUrl>, None, None, "f.png", "f.png"},
        {"game_tooltip_level", Read<&CE::GetGameTooltipLevel>, "0", "0", "3", "3"},
        {"game_tooltip_show_count", Read<&CE::GetGameTooltipShowCount>, "0", "0", "2", "2"},
        {"hide_rv_if_stars_enough", Read<&CE::GetHideRVIfStarsEnoughSegments>, "", "", "28", "28"},
        {"skip_tasks_popup_if_stars_enough", Read<&CE::GetSkipTasksPopupIfStarsEnoughSegments>, "", "", "29", "29"},
        {"change_tile_tutorial_level", Read<&CE::GetChangeTileTutorialLevel>, "25", "25", "30", "30"},
        {"anr_supervisor_segments", Read<&CE::AnrSupervisorSegments>, "0", "0", "500", "500"},
        {"reject_level_save_on_change", Read<&CE::GetShouldRejectLevelSaveOnIdOrLanguageChange>, "true", "true",
         "false", "false"},
    };
}

TEST(ConfigGetterTest, DefaultsWithoutAStoreAndForAMissingKeyAndTheKeyEachGetterReads) {
    // An existing store without entries, which is a different case from the null pointer in the
    // line that follows.
    const DictionaryKeyValueStorage empty(KeyComparer::OrdinalIgnoreCase);
    for (const auto& row : Rows()) {
        EXPECT_EQ(row.get(nullptr), row.noStore) << row.key << " without a store";
        EXPECT_EQ(row.get(&empty), row.missing) << row.key << " missing";
        // A new store for each row holds just that row's key, so a value set for an earlier getter
        // cannot hide a wrong key in a later one.
        DictionaryKeyValueStorage configured(KeyComparer::OrdinalIgnoreCase);
        configured.SetValue(row.key, row.configured);
        EXPECT_EQ(row.get(&configured), row.read) << row.key << " configured";
    }
}

TEST(ConfigGetterTest, NumbersThatDoNotReadGiveTheDefault) {
    DictionaryKeyValueStorage config(KeyComparer::OrdinalIgnoreCase);
    config.SetValue("teams_unlock_after_level", "ten");
    // "yes" is not a boolean the getter can read. The true expected below is the default, not a
    // meaning given to the word.
    config.SetValue("award_invalid_purchases", "yes");
    // A comma is not taken as a decimal sign: the text gives neither 1.5 nor 15 but the default 1.
    config.SetValue("mrec_override_multiplier", "1,5");
    EXPECT_EQ(CE::GetTeamsUnlockLevel(&config), 10);
    EXPECT_TRUE(CE::GetAwardInvalidPurchases(&config));
    EXPECT_EQ(CE::GetMrecOverrideMultiplier(&config), 1.0f);
    // Takes no store, so this level is fixed and cannot be configured.
    EXPECT_EQ(CE::TaskTutorialAtLevel(), 5);
}

TEST(ConfigGetterTest, TheUidDecodeKeyHasOneBuiltInDefault) {
    const DictionaryKeyValueStorage empty;
    // The value is fetched once and compared with the result for an empty store. The test checks
    // its length and characters without writing the value out.
    const std::string builtIn = CE::GetUidSecretKey(nullptr);
    EXPECT_EQ(CE::GetUidSecretKey(&empty), builtIn);
    EXPECT_EQ(builtIn.size(), 12u);
    EXPECT_TRUE(std::all_of(builtIn.begin(), builtIn.end(),
                            [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }));
    DictionaryKeyValueStorage config;
    config.SetValue("user_profile_decode_key", "Configured12");
    EXPECT_EQ(CE::GetUidSecretKey(&config), "Configured12");
}

TEST(ConfigGetterTest, TheDefaultBannersAreThreeBracedLinkAndImagePairs) {
    const std::string banners = CE::GetDefaultBannerTransitionUrls(nullptr);
    EXPECT_EQ(std::count(banners.begin(), banners.end(), '{'), 3);
    // Each of the three pairs has one comma between link and image, and two more separate the
    // pairs: 3 + 2 = 5.
    EXPECT_EQ(std::count(banners.begin(), banners.end(), ','), 5);
    DictionaryKeyValueStorage config;
    config.SetValue("default_banners_transition_urls", "{a,b}");
    // Configured text comes back unchanged, as one string with its braces; the getter does not
    // split it.
    EXPECT_EQ(CE::GetDefaultBannerTransitionUrls(&config), "{a,b}");
}

TEST(ConfigGetterTest, TheDropdownOrderKeepsEmptyPieces) {
    DictionaryKeyValueStorage config;
    // Without a store the second argument takes the place of the configured text and is split at
    // commas in the same way.
    EXPECT_EQ(CE::GetCoreGameFeaturesDropdownOrder(nullptr, "a,b"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(CE::GetCoreGameFeaturesDropdownOrder(&config, "x"), (std::vector<std::string>{"x"}));
    config.SetValue("core_game_dropdown_features_order", "rush,,chase,");
    // Three commas give four pieces. The empty ones, between the two commas and after the last,
    // are kept, so a caller has to expect empty names.
    EXPECT_EQ(CE::GetCoreGameFeaturesDropdownOrder(&config, "x"), (std::vector<std::string>{"rush", "", "chase", ""}));
}

// --- hosts ---

TEST(ConfigHostTest, OnlyHttpsOrLoopbackHttpMayChooseAServiceHost) {
    const struct {
        const char* url;
        bool accepted;
    } cases[] = {
        {"https://services.example/", true},
        {"HTTPS://services.example/api/", true},
        {"http://127.0.0.1:8080/", true},
        {"http://localhost/", true},
        {"http://[::1]:9000/", true},
        {"http://services.example/", false},
        {"http://127.0.0.1@evil.example/", false},
        {"ftp://files.example/", false},
        {"services.example/", false},
        {"//services.example/", false},
        {"https://", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CE::IsAcceptedHostUrl(c.url), c.accepted) << c.url;
    }
}

TEST(ConfigHostTest, ARefusedAddressIsLoggedAndReadsAsMissing) {
    auto log = std::make_shared<Engine::Testing::CapturingLogHandler>();
    Engine::LogHandlerScope scope(log);
    DictionaryKeyValueStorage config;
    config.SetValue("services_url", "http://services.example/");
    config.SetValue("general_account_url", "http://accounts.example/");
    config.SetValue("user_profile_database_url", "http://db-{0}.example/");
    // This key has no built-in address, so a refused one leaves nothing. The two getters below
    // fall back to their defaults, just as they do for an absent key.
    EXPECT_EQ(CE::GetServicesUrl(&config), std::nullopt);
    EXPECT_EQ(CE::GetGeneralAccountUrl(&config), "https://accounts.tillora.example/api/");
    EXPECT_EQ(CE::GetUserProfileDatabaseUrl(&config), "https://profiles-{0}.clouddb.tillora.example/");
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "services_url"));
    // One warning for each of the three refused addresses; the services_url check above shows that
    // the warning names the key.
    EXPECT_EQ(log->Count(Engine::LogType::Warning), 3u);
    // The refused address itself is not repeated in the log.
    EXPECT_FALSE(log->Contains(Engine::LogType::Warning, "services.example"));
}

// --- segments ---

std::shared_ptr<const Segments::DefaultSegmentQuery> Members(std::initializer_list<std::int32_t> ids) {
    // Makes a query for a player who belongs to exactly the given segment ids. An empty list is a
    // player in no segment, not even 0, which the tests below use as the one a filled list must
    // leave out.
    std::vector<std::shared_ptr<const Segments::Segment>> segments;
    for (const std::int32_t id : ids) {
        segments.push_back(Segments::Segment::FromValue(id, "", 0, true));
    }
    return std::make_shared<const Segments::DefaultSegmentQuery>(segments);
}

TEST(ConfigSegmentTest, SegmentedValuesTakeTheFirstMatchingPieceAndStopAtAMalformedOne) {
    // The text is a list of id:value pieces, read from the left. For "3:4,0:5" a player in 0 and 3
    // gets 4, because the piece for 3 comes first, whatever the order of the memberships. "1:4,"
    // has an empty piece after its comma, which is logged and gives the default. "0:abc" matches,
    // but its value is no number, so the default is used without a log entry. The default is 5 as
    // well, so a 5 alone does not tell a match from a fallback.
    const struct {
        const char* text;
        std::initializer_list<std::int32_t> members;
        std::int32_t expected;
        const char* logged;
    } cases[] = {
        {"3:4,0:5", {0}, 5, nullptr},
        {"3:4,0:5", {0, 3}, 4, nullptr},
        {" 3 :4", {3}, 4, nullptr},
        {"1:4,", {0}, 5, "Unable to parse 1:4, from min_vote_to_store_review"},
        {"x:4,0:5", {0}, 5, "Unable to parse segment id from x from min_vote_to_store_review"},
        {"0:abc", {0}, 5, nullptr},
        {"7:9", {0}, 5, nullptr},
        {"", {0}, 5, nullptr},
    };
    for (const auto& c : cases) {
        // A new handler for each case, so an error logged by one text is not counted for the next.
        auto log = std::make_shared<Engine::Testing::CapturingLogHandler>();
        Engine::LogHandlerScope scope(log);
        DictionaryKeyValueStorage config;
        config.SetValue("min_vote_to_store_review", c.text);
        EXPECT_EQ(CE::GetMinVoteToStoreReview(&config, *Members(c.members)), c.expected) << c.text;
        // A null in the logged column means that the case must log no error at all, not that the
        // log is left unchecked.
        if (c.logged != nullptr) {
            EXPECT_TRUE(log->Contains(Engine::LogType::Error, c.logged)) << c.text;
        } else {
            EXPECT_EQ(log->Count(Engine::LogType::Error), 0u) << c.text;
        }
    }
    EXPECT_EQ(CE::GetMinVoteToStoreReview(nullptr, *Members({0})), 5);
}

TEST(ConfigSegmentTest, TryGetSegmentedValueGivesTheTextAfterTheColon) {
    DictionaryKeyValueStorage config;
    // Pieces are separated by ';' here, as passed in the calls. Only the first colon divides a
    // piece, so "2:a:b" is id 2 with the value "a:b", and "5:" is id 5 with an empty value.
    config.SetValue("k", "2:a:b;5:;9:x");
    // Filled beforehand so that the checks show the call writing the output itself: first an empty
    // text, at the end nothing.
    std::optional<std::string> value = "stale";
    EXPECT_TRUE(CE::TryGetSegmentedValue(&config, "k", *Members({5}), value, ';'));
    // An empty value after the colon is still a match: the call returns true and gives "", not an
    // empty optional.
    EXPECT_EQ(value, "");
    // The player is in both segments; the piece for 2 stands first in the text and wins.
    EXPECT_TRUE(CE::TryGetSegmentedValue(&config, "k", *Members({2, 5}), value, ';'));
    EXPECT_EQ(value, "a:b");
    EXPECT_FALSE(CE::TryGetSegmentedValue(&config, "missing", *Members({2}), value, ';'));
    // On failure the output is cleared, so the "a:b" of the call before does not stay behind.
    EXPECT_EQ(value, std::nullopt);
}

TEST(ConfigSegmentTest, AnyPlayerSegmentSkipsPiecesThatAreNotIds) {
    DictionaryKeyValueStorage config;
    const auto nobody = Members({});
    const auto everybody = Members({0});
    EXPECT_TRUE(CE::IsGoogleReviewEnabled(nullptr, *nobody));
    EXPECT_TRUE(CE::IsGoogleReviewEnabled(&config, *nobody));
    config.SetValue("google_play_in_app_review_ss", "");
    // An empty text counts as not configured, like an absent key or store: the review stays
    // enabled even for a player in no segment.
    EXPECT_TRUE(CE::IsGoogleReviewEnabled(&config, *nobody));
    // " x" is not an id and is passed over, and the 0 after it still counts. Segmented values
    // behave differently: there a malformed piece ends the search.
    config.SetValue("google_play_in_app_review_ss", "12, x,0");
    EXPECT_TRUE(CE::IsGoogleReviewEnabled(&config, *everybody));
    // Once the list holds text it replaces the default, so a player in none of its segments gets
    // false.
    EXPECT_FALSE(CE::IsGoogleReviewEnabled(&config, *nobody));
    EXPECT_TRUE(CE::IsAnyPlayerSegment(&config, "google_play_in_app_review_ss", *Members({12}), false));
}

// --- ad units ---

TEST(ConfigAdUnitTest, AListIsTakenOnlyWhenEveryPieceIsSixteenCharacters) {
    // Two pieces of exactly the accepted length, from which the cases build texts one character
    // too short or too long.
    const std::string a(16, 'a');
    const std::string b(16, 'b');
    // One bad piece refuses the whole list, so a good unit beside it is not kept. A trailing comma
    // counts as an empty piece of length 0. In the ", " case the blank and fifteen letters make
    // sixteen characters and pass, but sixteen blanks alone are refused although the length fits.
    const struct {
        std::string text;
        bool accepted;
    } cases[] = {
        {a + "," + b, true},
        {a, true},
        {a + "," + std::string(15, 'c'), false},
        {a + ",", false},
        // Pieces are taken as they are: a blank counts as a character.
        {a + ", " + std::string(15, 'b'), true},
        {a + "," + std::string(17, 'b'), false},
        {"  ", false},
        {"", false},
        {std::string(16, ' '), false},
    };
    for (const auto& c : cases) {
        // Starts with an old entry to show that a refused text empties the list instead of leaving
        // earlier units in it.
        CE::AdUnits units{"stale"};
        EXPECT_EQ(CE::TryParseAdUnits(c.text, units), c.accepted) << c.text;
        EXPECT_EQ(units.empty(), !c.accepted) << c.text;
    }
    DictionaryKeyValueStorage config;
    config.SetValue("android_rv_ad_units", a + "," + b);
    config.SetValue("android_inter_ad_units", std::string(15, 'x'));
    EXPECT_EQ(CE::GetAndroidRvAdUnits(&config), (CE::AdUnits{a, b}));
    // Fifteen characters are refused, so the getter gives the same built-in list as it does
    // without a store, and not an empty one.
    EXPECT_EQ(CE::GetAndroidInterAdUnits(&config), CE::GetAndroidInterAdUnits(nullptr));
}

TEST(ConfigAdUnitTest, TheBuiltInListsHoldFourFourAndTwoUnits) {
    const struct {
        CE::AdUnits units;
        std::size_t count;
    } lists[] = {{CE::GetAndroidRvAdUnits(nullptr), 4},
                 {CE::GetAndroidInterAdUnits(nullptr), 4},
                 {CE::GetAndroidBannerAdUnits(nullptr), 2}};
    for (const auto& list : lists) {
        EXPECT_EQ(list.units.size(), list.count);
        for (const auto& unit : list.units) {
            // The built-in units have the length that TryParseAdUnits demands, so the same list
            // given as configured text would be accepted too.
            EXPECT_EQ(unit.size(), 16u);
        }
    }
}

// --- addresses ---

TEST(ConfigUrlTest, ContentAddresses) {
    // The parts are joined as base, content tag, version, platform and path, with one slash
    // between them. A user tag is added to the version after a hyphen, and an empty content tag
    // becomes "Content". So "a", "/x/y/", "", "2" gives "a/Content/2/x/y": the path loses its
    // outer slashes and the empty platform leaves no gap. Without a path the address ends in a
    // slash, and without a base it starts directly with the content tag.
    const struct {
        const char* base;
        const char* path;
        const char* contentTag;
        const char* version;
        const char* platform;
        const char* user;
        const char* expected;
    } cases[] = {
        {"https://b/", "", "Farms", "1.40", "Android", "", "https://b/Farms/1.40/Android/"},
        {"a", "/x/y/", "", "2", "", "", "a/Content/2/x/y"},
        {"", "x", "T", "1", "", "qa", "T/1-qa/x"},
        {"https://b", "//deep/file.zip", "Configs", "3", "Ios", "beta", "https://b/Configs/3-beta/Ios/deep/file.zip"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AppConfig::GetContentUrl(c.base, c.path, c.contentTag, c.version, c.platform, c.user), c.expected);
    }
    // A configuration address is a content address with the tag "Configs" and no platform part.
    EXPECT_EQ(AppConfig::GetConfigUrl("https://b/", "content.zip", "1.40", "qa"),
              "https://b/Configs/1.40-qa/content.zip");
}

TEST(ConfigUrlTest, BuildersReadTheApplicationsTagsAndTheConfiguredContentHost) {
    FixedAppConfig app;
    // Written without a closing slash on purpose of the join: the builders put exactly one between
    // host and path, whether the host ends in a slash, as the configured one below does, or not.
    app.Values.AssetsUrl = "https://assets.example";
    app.Values.VersionTag = "1.40";
    app.Values.UserTag = "qa";
    EXPECT_EQ(CE::GetConfigUrl(app, "content.zip"), "https://assets.example/Configs/1.40-qa/content.zip");
    // The user tag "qa" is set but does not appear here: configuration files are kept per user
    // tag, as the check above shows, while this address uses the bare version.
    EXPECT_EQ(CE::GetAddressablesContentUrl(app, nullptr, "Farms", "Android"),
              "https://assets.example/Farms/1.40/Android/");
    DictionaryKeyValueStorage config;
    config.SetValue("assets_url", "https://cdn.example/");
    // A configured host goes before the application's own AssetsUrl. The empty tag turns into
    // "Content" and the empty platform drops out.
    EXPECT_EQ(CE::GetAddressablesContentUrl(app, &config, "", ""), "https://cdn.example/Content/1.40/");
    auto log = std::make_shared<Engine::Testing::CapturingLogHandler>();
    Engine::LogHandlerScope scope(log);
    // Plain http to a host that is not loopback is refused here as for the service addresses, so
    // the builder goes back to the application's AssetsUrl. The handler is installed first to take
    // up what is logged.
    config.SetValue("assets_url", "http://cdn.example/");
    EXPECT_EQ(CE::GetAddressablesContentUrl(app, &config, "", ""), "https://assets.example/Content/1.40/");
    // The flag picks the built-in production or staging content host; neither the application's
    // AssetsUrl nor the configured one plays a part. The last argument is attached to the end as
    // it is, so it has to bring its own question mark.
    EXPECT_EQ(CE::GetOriginalCdnConfigUrl(app, true, "gc.zip", "?v=3"),
              std::string(AppConfigValues::ProductionContentUrl) + "Configs/1.40-qa/gc.zip?v=3");
    // Without a user tag the hyphen goes as well, giving "1.40" and not "1.40-".
    app.Values.UserTag.clear();
    EXPECT_EQ(CE::GetOriginalCdnConfigUrl(app, false, "gc.zip", ""),
              std::string(AppConfigValues::StagingContentUrl) + "Configs/1.40/gc.zip");
}

} // namespace
} // namespace Corvella::Tillora
