/*
 * Builds the ads provider from the inputs of the start-up and decides which formats it gets. The
 * low-end check comes first, because its answer picks one of two ways at the end: a single
 * interstitial unit set, or up to three formats that share one set of taken ids. On both ways a
 * bad configured list is exchanged for a fallback and logged instead of stopping the build. The
 * consent class stands apart and holds no state.
 */
#include "app/infrastructure/AdsComposition.h"

#include "ads/core/AdEnums.h"
#include "ads/runtime/AdUtility.h"
#include "features/config/ConfigExtensions.h"
#include "framework/common/DateTimeUtility.h"
#include "framework/core/AsciiText.h"
#include "framework/core/Exceptions.h"
#include "platform/ads/MediationSdk.h"

#include <algorithm>
#include <set>

namespace Corvella::Tillora {
namespace {

// Only the word is lowered here, so the caller must pass a text already in lower case. This is a
// plain substring test, so the list's separator doesn't matter: "rewardedvideo;banner" contains
// "Banner".
bool Contains(const std::string& lowerText, const char* word) {
    return lowerText.find(AsciiText::ToLower(word)) != std::string::npos;
}

// True when the ids repeat one another or one of `used`.
bool Repeats(const std::vector<std::string>& ids, const std::set<std::string>& used) {
    std::set<std::string> seen;
    for (const std::string& id : ids) {
        // The insert reports false for an id already seen in this list. With `used` {a}, the list
        // {b, b} stops at the second b and {b, a} stops at a, while {b, c} passes.
        if (used.contains(id) || !seen.insert(id).second) {
            return true;
        }
    }
    return false;
}

// The configured ids of a format, or its built-in ones when the configured list repeats an id; none (with a
// Warning) when even the built-in ones collide with a format before it. The ids taken are added to `used`.
std::vector<std::string> UniqueAdUnits(const char* key, std::vector<std::string> configured,
                                       const std::vector<std::string>& builtIn, std::set<std::string>& used,
                                       Logging::ILogger& logger) {
    std::vector<std::string> ids = std::move(configured);
    // Nothing of this format is in `used` yet, so only earlier formats and the list itself can
    // collide. With `used` {a}, configured {b, a} and built-in {c}, the result is {c} and `used`
    // becomes {a, c}.
    if (Repeats(ids, used)) {
        logger.LogWarning("The ad unit ids of {Key} repeat an id: the built-in list is used", std::string(key));
        ids = builtIn;
        if (Repeats(ids, used)) {
            logger.LogWarning("The built-in ad unit ids of {Key} repeat an id of another format: none are used",
                              std::string(key));
            // `used` stays as it was, so the formats after this one are not held back by ids that
            // nobody took.
            return {};
        }
    }
    used.insert(ids.begin(), ids.end());
    return ids;
}

std::vector<std::string> DefinitionIds(const std::vector<Ads::AdUnitDefinition>& definitions) {
    std::vector<std::string> ids;
    ids.reserve(definitions.size());
    for (const auto& definition : definitions) {
        ids.push_back(definition.AdUnitId());
    }
    return ids;
}

// Serves the formats that need only their ids and a slot; `Options` must have SetAdUnitIds and a
// public ApsSlotId. The banner has more to set and is put together in CreateAdsProvider.
template <typename Options> std::shared_ptr<Options> MediationOptions(std::vector<std::string> ids, std::string slot) {
    auto options = std::make_shared<Options>();
    options->SetAdUnitIds(ids);
    options->ApsSlotId = std::move(slot);
    return options;
}

} // namespace

std::optional<bool> SdkAdsUserConsent::HasUserConsent() const {
    const Engine::MediationSdk* sdk = Engine::MediationSdk::Current();
    return sdk ? sdk->HasUserConsent() : std::nullopt;
}

std::string SdkAdsUserConsent::ConsentFlowUserGeography() const {
    const Engine::MediationSdk* sdk = Engine::MediationSdk::Current();
    // Without an SDK the answer is borrowed from the unknown consent, so the two cannot drift
    // apart.
    return sdk ? sdk->ConsentFlowUserGeography() : UnknownAdsUserConsent().ConsentFlowUserGeography();
}

bool AdsComposition::GetAdsLowEnd(bool degradedMode, const std::string& deviceModel,
                                  const IReadOnlyKeyValueStorage* configuration, Logging::ILogger* logger) {
    // Degraded mode settles the answer before the list is read, so a stray comma in the list is
    // not reported then.
    if (degradedMode) {
        return true;
    }
    const std::string devices = ConfigExtensions::GetAdsLowEndDevices(configuration);
    const std::string model = AsciiText::ToLower(deviceModel);
    std::size_t start = 0;
    // Takes one entry per turn and stops at the first match. For "AB1, cd2" the first turn finds
    // the comma at 3 and tests "ab1"; the second starts at 4, finds no comma and tests "cd2" with
    // its space trimmed. The missing comma ends the loop only after that last entry was tested.
    while (true) {
        const std::size_t comma = devices.find(',', start);
        // For the last entry `comma` is npos, and the oversized length is cut by substr to the
        // rest of the list.
        const std::string entry =
            AsciiText::ToLower(AsciiText::Trim(std::string_view(devices).substr(start, comma - start)));
        if (entry.empty() && logger) {
            // An empty entry (a stray comma) is contained in every model: every device counts as low-end.
            logger->LogWarning("\"{0}\" holds an empty entry, which matches every device: \"{1}\"", LowEndDevicesKey,
                               devices);
        }
        if (model.find(entry) != std::string::npos) {
            return true;
        }
        if (comma == std::string::npos) {
            return false;
        }
        start = comma + 1;
    }
}

std::shared_ptr<Ads::AdAnalyticsPlugin>
AdsComposition::CreateAdsAnalytics(std::shared_ptr<Analytics::IAnalyticsProvider> analytics, const IPlayer& player,
                                   const AdsDeviceInfo& device) {
    auto plugin = std::make_shared<Ads::AdAnalyticsPlugin>(std::move(analytics));
    plugin->AddProperty("app_version", device.ApplicationVersion);
    // The install time and the version code are numbers and go out as decimal text, the install
    // time as a Unix timestamp.
    plugin->AddProperty("install_ts", std::to_string(DateTimeUtility::ToUnixTimestamp(player.InstallTime())));
    plugin->AddProperty("dgroup", player.DiffGroup());
    plugin->AddProperty("session_id", device.SessionId);
    plugin->AddProperty("DeviceID", device.DeviceUniqueIdentifier);
    plugin->AddProperty("os", device.OperatingSystem);
    plugin->AddProperty("device_model", device.DeviceModel);
    plugin->AddProperty("VersionCode", std::to_string(device.VersionCode));
    return plugin;
}

// Only the player and the logger factory are checked here, as both are dereferenced below.
// Everything else is either tested before use or handed to the builder as it is.
std::shared_ptr<Ads::AdProvider> AdsComposition::CreateAdsProvider(const Inputs& inputs) {
    if (!inputs.Player) {
        throw ArgumentNullException("player");
    }
    if (!inputs.Loggers) {
        throw ArgumentNullException("loggerFactory");
    }
    const std::shared_ptr<Logging::ILogger> logger = inputs.Loggers->CreateLogger(LogCategory);
    const bool lowEnd =
        GetAdsLowEnd(inputs.Device.DegradedMode, inputs.Device.DeviceModel, inputs.Configuration, logger.get());
    Ads::MediationPlatform::Services services;
    services.Sdk = inputs.Sdk;
    services.Prebid = inputs.Prebid;
    // The runtime is copied, so the caller's object need not outlive this call; without one the
    // member keeps its default.
    if (inputs.Runtime) {
        services.Runtime = *inputs.Runtime;
    }
    // `services` is moved into the builder, so it has to be complete by this line.
    Ads::MediationProviderBuilder builder(inputs.Loggers, inputs.AdViews, inputs.Updates, std::move(services));
    // A segment, an account or a user id without a value is left out rather than refused.
    if (const std::string group = inputs.Player->DiffGroup(); !group.empty()) {
        builder.AddSegment("DiffGroup", group);
    }
    if (!inputs.Device.ApplicationVersion.empty()) {
        builder.AddSegment("AppVersion", inputs.Device.ApplicationVersion);
    }
    if (!inputs.Accounts.PrebidAppId.empty()) {
        builder.WithApsAppId(inputs.Accounts.PrebidAppId);
    }
    if (const std::string userId = inputs.Player->OriginalUserId(); !userId.empty()) {
        builder.WithUserId(userId);
    }
    if (inputs.Settings) {
        builder.WithKeyValueStorage(inputs.Settings);
    }
    if (inputs.Analytics) {
        builder.AddPlugin(CreateAdsAnalytics(inputs.Analytics, *inputs.Player, inputs.Device));
    }
    if (inputs.Events) {
        builder.AddPlugin(inputs.Events);
    }

    // This way returns early: rewarded videos and banners are not added, and the list of disabled
    // units is not consulted.
    if (lowEnd) {
        // The key is needed only to name the setting in the warning below.
        const std::string key =
            Ads::AdUtility::GetStorageKey(Ads::MediationPlatform::ProviderId, Ads::AdUnitNames::Interstitial, "AdUnits",
                                          Ads::AdUtility::GetPlatformName());
        std::shared_ptr<Ads::MediationInterstitialOptions> interstitial;
        try {
            interstitial = Ads::MediationInterstitialOptions::Deserialize(inputs.Configuration,
                                                                          inputs.Accounts.DefaultInterstitialAdUnitId);
            // Interstitial is the only format here, so there are no earlier ids to collide with
            // and just repeats inside the list count.
            std::set<std::string> none;
            if (Repeats(DefinitionIds(interstitial->AdUnits()), none)) {
                // Thrown to reach the same fallback as a list that Deserialize refuses.
                throw InvalidDataException("an ad unit id is repeated");
            }
        } catch (const Exception& error) {
            logger->LogWarning("The ad unit ids of {Key} are refused ({Error}): the default unit is used", key,
                               std::string(error.what()));
            // With no configuration passed, the account's default unit is what remains. This call
            // stands outside the try, so an error from it leaves CreateAdsProvider.
            interstitial =
                Ads::MediationInterstitialOptions::Deserialize(nullptr, inputs.Accounts.DefaultInterstitialAdUnitId);
        }
        builder.AddInterstitial(std::move(interstitial));
        return builder.Build();
    }

    // Shared by the three formats, which makes their order matter: the earlier format keeps a
    // shared id and the later one falls back. If rewarded video takes {a, b} and the interstitial
    // is configured as {b, c}, the interstitial gets its built-in list. A disabled format takes no
    // ids, so they stay free for the others.
    std::set<std::string> used;
    const std::string disabled = AsciiText::ToLower(ConfigExtensions::GetDisabledAdUnits(inputs.Configuration));
    if (!Contains(disabled, Ads::AdUnitNames::RewardedVideo)) {
        // The same getter called with null gives the built-in list, so the defaults are not
        // repeated here.
        auto ids = UniqueAdUnits("android_rv_ad_units", ConfigExtensions::GetAndroidRvAdUnits(inputs.Configuration),
                                 ConfigExtensions::GetAndroidRvAdUnits(nullptr), used, *logger);
        builder.AddRewardedVideo(MediationOptions<Ads::MediationRewardedVideoOptions>(
            std::move(ids), inputs.Accounts.RewardedVideoPrebidSlotId));
    }
    if (!Contains(disabled, Ads::AdUnitNames::Interstitial)) {
        // If UniqueAdUnits gives no ids, the format is still added, with an empty list.
        auto ids =
            UniqueAdUnits("android_inter_ad_units", ConfigExtensions::GetAndroidInterAdUnits(inputs.Configuration),
                          ConfigExtensions::GetAndroidInterAdUnits(nullptr), used, *logger);
        builder.AddInterstitial(MediationOptions<Ads::MediationInterstitialOptions>(
            std::move(ids), inputs.Accounts.InterstitialPrebidSlotId));
    }
    if (!Contains(disabled, Ads::AdUnitNames::Banner)) {
        auto banner = std::make_shared<Ads::MediationBannerOptions>();
        // The banner comes last, so its list is checked against the ids of both formats before it.
        banner->SetAdUnitIds(UniqueAdUnits("android_banner_ad_units",
                                           ConfigExtensions::GetAndroidBannerAdUnits(inputs.Configuration),
                                           ConfigExtensions::GetAndroidBannerAdUnits(nullptr), used, *logger));
        banner->ApsSlotId = inputs.Accounts.BannerPrebidSlotId;
        banner->SetDefaultPosition(Ads::AdViewPosition::BottomCenter);
        banner->SetDefaultPlacement(BannerPlacement);
        banner->PresentWhenLoaded = true;
        banner->LoadWhenDismissed = true;
        builder.AddBanner(std::move(banner));
    }
    return builder.Build();
}

} // namespace Corvella::Tillora
