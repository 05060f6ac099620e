#pragma once

// The typed getters of the remote configuration (the "gc" key-value pairs), one per key with its default,
// plus the segment tests, segmented values and ad-unit lists, and the builders of configuration and content
// addresses.
//
// Every getter takes the store as a pointer: without a store it returns its default and never fails; with
// one it reads its key with the typed reads of KeyValueStorageExtensions (the default for a missing key or a
// text that does not read). Where "no store" and "missing key" differ, the getter says so. "Segment list"
// getters return the comma-separated ids for the caller to test; "segmented" getters return the brace form
// "{segment,value}" that AppTools::TryGetSegmentedValue reads. In the lists "0" is the segment of every player
// and "500" the one of none.
//
// Keys that choose a host which then receives the player's identity or token (services, accounts, credentials,
// word definitions, tournaments, teams, leaderboards, the content server, the profile database) accept only
// https addresses, and http only on the loopback host (tests); anything else is logged to the engine console
// and ignored, so the getter answers its default.
//
//   auto unlock = ConfigExtensions::GetTeamsUnlockLevel(configuration.get());          // 10 unless configured
//   auto review = ConfigExtensions::GetMinVoteToStoreReview(configuration.get(), *segments->Query());

#include "features/segments/ISegmentQuery.h"

#include "backend/config/IAppConfig.h"
#include "framework/app/IReadOnlyKeyValueStorage.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Tillora {

struct ConfigExtensions {
    using Store = const IReadOnlyKeyValueStorage*;
    using Query = const Segments::ISegmentQuery&;
    using Text = std::optional<std::string>;
    using AdUnits = std::vector<std::string>;

    // --- addresses ---

    // AppConfig::GetConfigUrl with the configuration's AssetsUrl, VersionTag and UserTag.
    static std::string GetConfigUrl(const IAppConfig& appConfig, std::string_view configFileName);
    // AppConfig::GetContentUrl over "assets_url" (the app's AssetsUrl when there is no store, the key is
    // missing or the address is refused), no path, the app's VersionTag and no user tag.
    static std::string GetAddressablesContentUrl(const IAppConfig& appConfig, Store gameConfig,
                                                 std::string_view contentTag, std::string_view platformTag);
    // (the production content server when isRelease, else the staging one) + "Configs/" + VersionTag
    // ("-" + UserTag with one) + "/" + zipFileName + urlSuffix.
    static std::string GetOriginalCdnConfigUrl(const IAppConfig& appConfig, bool isRelease,
                                               std::string_view zipFileName, std::string_view urlSuffix);
    // Whether a configured address may choose a host: https, or http on 127.0.0.1, localhost or [::1].
    static bool IsAcceptedHostUrl(std::string_view url);

    // --- segments ---

    // The default without a store, for a missing key or an empty value; otherwise whether any piece of the
    // comma list that reads as a 32-bit integer (blanks allowed; other pieces skipped) names a member segment.
    static bool IsAnyPlayerSegment(Store config, std::string_view key, Query segments, bool defaultValue);
    // The value of the first "<segment>:<value>" piece whose segment the player is in. Pieces are separated by
    // `separator`, empty ones included; a piece without ":" or with a segment id that does not read is written
    // to the engine console as an error ("Unable to parse <value> from <key>", "Unable to parse segment id from
    // <text> from <key>") and ends the search with false.
    static bool TryGetSegmentedValue(Store config, std::string_view key, Query segments, Text& value,
                                     char separator = ',');
    // TryGetSegmentedValue, the value read as a 32-bit integer; the default otherwise.
    static std::int32_t GetSegmentedInt(Store config, std::string_view key, Query segments, std::int32_t defaultValue);

    // --- ad units ---

    // Accepted: a comma list (empty pieces kept) whose every piece is non-blank and 16 characters long.
    static bool TryParseAdUnits(std::string_view text, AdUnits& list);
    // "android_rv_ad_units", "android_inter_ad_units", "android_banner_ad_units"; the built-in lists of 4, 4
    // and 2 units when the text is not accepted.
    static AdUnits GetAndroidRvAdUnits(Store config);
    static AdUnits GetAndroidInterAdUnits(Store config);
    static AdUnits GetAndroidBannerAdUnits(Store config);

    // --- service addresses (https only, see above) ---

    static Text GetServicesUrl(Store config);
    // The account service's "api/" address when the key is missing; none without a store.
    static Text GetGeneralAccountUrl(Store config);
    static Text GetCredentialsUrl(Store config);
    static Text GetWordDefinitionsUrl(Store config);
    static Text GetTournamentsBaseUrl(Store config);
    static Text GetTeamsBaseUrl(Store config);
    static Text GetLeaderboardsUrl(Store config);
    // A cloud-database address format with "{0}" for the shard.
    static std::string GetUserProfileDatabaseUrl(Store config);

    // --- account and support ---

    // The key that decodes encoded user ids in profile links. The built-in default lives in one place only and
    // is never written to a log.
    static std::string GetUidSecretKey(Store config);
    static std::string GetSupportEmail(Store config);
    static std::string GetMailingListEmail(Store config);
    static std::int32_t GetJoinMailingListCoinsReward(Store config);
    // -1 also without a store.
    static std::int32_t GerPreloaderContactSupportShowDelay(Store config);
    static bool GetSendLogsOnPreloaderSupport(Store config);
    // "google_play_in_app_review_ss" through IsAnyPlayerSegment, default true.
    static bool IsGoogleReviewEnabled(Store config, Query segments);
    // "min_vote_to_store_review" through GetSegmentedInt, default 5.
    static std::int32_t GetMinVoteToStoreReview(Store config, Query segments);

    // --- unlock levels, badges and notifications ---

    static std::int32_t GetTeamsUnlockLevel(Store config);
    static std::int32_t GetLeaderboardsRefreshTime(Store config);
    static std::int32_t GetLeaderboardsUnlockLevel(Store config);
    static std::int32_t GetLeaderboardsNewBadgeLevelCount(Store config);
    static Text GetLeaderboardThisWeekSegments(Store config);
    static std::int32_t GetCollectionsNewBadgeLevelCount(Store config);
    static std::int32_t GetCollectionsUnlockLevel(Store config);
    static std::int32_t GetChallengeCenterUnlockLevel(Store config);
    // The note of a completed challenge and the challenge-button tutorial show (default on).
    static bool IsChallengeCenterCompletionPopupsEnabled(Store config);
    // "challenge_center_skip_offer_enabled" (default false): a challenge's skip offers the low-eCPM video offer
    // where its campaign takes the video, in place of the video.
    static bool IsChallengeCenterSkipOfferEnabled(Store config);
    // The seasonal quest's item shows on the level's board and offers the quest's progression video when it is
    // found (default off; the find is counted either way).
    static bool IsSeasonalQuestBoardItemEnabled(Store config);
    // A held in-game booster the campaign lists unlocks outside its level range.
    static bool IsInGameBoostersHeldUnlockEnabled(Store config);
    static std::int32_t GetIngameNotificationsTimeout(Store config);
    static std::int32_t GetTimeBetweenIngameNotifications(Store config);

    // --- image folders on the content server ---

    static std::string GetPoImagesFolder(Store config);
    static std::string GetPpImagesFolder(Store config);
    static std::string GetLocalizedPpImagesFolder(Store config);
    static std::string GetWeeklyBonusImagesFolder(Store config);
    static std::string GetRollingBannersImagesFolder(Store config);

    // --- purchasing, start-up, caches ---

    static bool GetAwardInvalidPurchases(Store config);
    static bool GetDefaultConfigsMarker(Store config);
    static std::int32_t GetClearFarmCachePeriod(Store config);

    // --- advertising ---

    static std::int32_t GetInterstitialShowXLevelPeriod(Store config);
    static std::int32_t GetInterstitialShowXTaskPeriod(Store config);
    static std::int32_t GetInterstitialShowYLevelPeriod(Store config);
    static std::int32_t GetInterstitialShowYTaskPeriod(Store config);
    static std::int32_t GetInterstitialShowZLevelPeriod(Store config);
    static std::int32_t GetInterstitialShowZTaskPeriod(Store config);
    static std::string GetInterstitialShowXLevelPeriodSegments(Store config);
    static std::string GetInterstitialShowXTaskPeriodSegments(Store config);
    static std::string GetInterstitialShowYLevelPeriodSegments(Store config);
    static std::string GetInterstitialShowYTaskPeriodSegments(Store config);
    static std::string GetInterstitialShowZLevelPeriodSegments(Store config);
    static std::string GetInterstitialShowZTaskPeriodSegments(Store config);
    static std::int32_t GetInterstitialCooldownSegment(Store config);
    static std::int32_t GetRvInterstitialCooldownSegment(Store config);
    static std::int32_t GetAdsOffersFrequency(Store config);
    static bool GetAdsDisableInterstitialsUntilLevelPassed(Store config);
    static std::string GetNoAdsTimerVisibleSegments(Store config);
    static float GetRvOverrideMultiplier(Store config);
    static Text GetRvOverrideMultiplierSegmented(Store config);
    static Text GetRvOverrideSegments(Store config);
    static Text GetMrecOverrideSegments(Store config);
    static float GetMrecOverrideMultiplier(Store config);
    static Text GetMrecOverrideMultiplierSegmented(Store config);
    static Text GetAppOpenOverrideSegments(Store config);
    static float GetAppOpenOverrideMultiplier(Store config);
    static Text GetAppOpenOverrideMultiplierSegmented(Store config);
    static Text GetNativeAdOverrideSegments(Store config);
    static float GetNativeAdOverrideMultiplier(Store config);
    static Text GetNativeAdOverrideMultiplierSegmented(Store config);
    static Text GetInterRvOverrideSegments(Store config);
    static Text GetInterRvOverrideMultiplierSegmented(Store config);
    static Text GetRvInterEcpmSegmented(Store config);
    static Text GetInterEcpmCdSegmented(Store config);
    static Text GetInappEcpmSegmented(Store config);
    static Text GetTaskCompletedValuesSegmeted(Store config);
    static Text GetLevelQuitInterstitialSegments(Store config);
    static std::string GetDisabledAdUnits(Store config);
    // A comma list of device models.
    static std::string GetAdsLowEndDevices(Store config);

    // --- default banner ---

    // Cross-promotion banners "{<link>,<image>}" joined by commas.
    static std::string GetDefaultBannerTransitionUrls(Store config);
    static std::int32_t GetDefaultBannerTransitionTimer(Store config);
    static std::string GetDefaultBannerSegments(Store config);

    // --- word game and levels ---

    // 120 for a missing key; 0 without a store.
    static std::int32_t GetLetterWheelSelectThreshold(Store config);
    static bool GetLetterWheelUnselectThresholdEnabled(Store config);
    static std::int32_t GetMinLevelToShowNextLevelButtonEOL(Store config);
    static float GetLevelCompletedNextButtonDelaySeconds(Store config);
    static bool GetInboxMessagesServiceEnabled(Store config);
    static Text GetSkipFirstLocationNewUsresSegments(Store config);

    // --- analytics ---

    static bool GetAnalyticsSendConversionOnly(Store config);
    static Text GetAnalyticsEvents(Store config);
    static Text GetAnalyticsBlacklist(Store config);

    // --- boosters, popups, flow ---

    static std::string GetPregameBoostersSegments(Store config);
    static std::string GetManuallyEnabledUnlimitedBoostersSegments(Store config);
    static std::string GetNoInternetConnectionWarningPopupSegments(Store config);
    static std::string FtueStartFromLevelSegments(Store config);
    static std::string StartFromLevelEverySessionSegments(Store config);
    static std::string StoryDisabledSegments(Store config);
    static std::string StartGamePopupEnabledSegments(Store config);
    static std::string StartSignInButtonsEnabledSegments(Store config);
    // "core_game_dropdown_features_order" (or defaultValue when missing or without a store) split at ",",
    // empty pieces kept.
    static std::vector<std::string> GetCoreGameFeaturesDropdownOrder(Store config, std::string_view defaultValue);
    static std::string GetHideLobbyUiOnCameraMoveSegments(Store config);
    static std::string EndLevelCelebrationSegments(Store config);
    static std::string EndLevelShortCelebrationSegments(Store config);
    static Text GetDegradedSegments(Store config);
    static std::int32_t GetAmountOfCoinsForStoreAds(Store config);
    static std::string GetPreInstantiateNextFarmSegments(Store config);
    static std::string GetStoreOfferCooldown(Store config);
    static std::string GetStoreOfferLobbyIconUrl(Store config);
    // "word_notification_delay_hours" (default 24) as hours.
    static std::chrono::hours GetWordNotificationDelay(Store config);

    // --- lobby ---

    static Text GetLobbyBottomBarUrl(Store config);
    static Text GetLobbyTasksBackgroundUrl(Store config);
    static Text GetLobbyTasksOverlayUrl(Store config);
    static Text GetLobbyTaskFrameUrl(Store config);
    static std::int32_t GetGameTooltipLevel(Store config);
    static std::int32_t GetGameTooltipShowCount(Store config);
    static std::string GetHideRVIfStarsEnoughSegments(Store config);
    static std::string GetSkipTasksPopupIfStarsEnoughSegments(Store config);
    static std::int32_t GetChangeTileTutorialLevel(Store config);
    static std::string AnrSupervisorSegments(Store config);
    static bool GetShouldRejectLevelSaveOnIdOrLanguageChange(Store config);
    // Not configurable: always 5.
    static constexpr std::int32_t TaskTutorialAtLevel() noexcept { return 5; }
};

} // namespace Corvella::Tillora
