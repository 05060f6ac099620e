#pragma once

// Filling a property registry with the game's property kinds.
//
// AddCommonAppProperties registers the twenty kinds in this order: Payer, DiffGroup, DaysActive,
// LevelRange, Ltv, MedianPurchase, NumberOfDeposits, InstallTime, CountryCode, LanguageList, UserList,
// PlatformList, SystemVersionRange, SessionCount, isJoinedToMailingList, TimeSinceInstall, TimeSinceLogin,
// install_campaigns, DeviceList, TimeSincePurchase. Each kind also has its own Add operation. Every
// registered factory runs the kind's Create in a guard: an error (as opposed to arguments it does not accept)
// comes out as InvalidDataException "Failed to parse segment property <name> from expression '<arguments>'"
// with the error inside, which drops the whole segment when the collection loads it.
//
// The engine form takes the device's values from the engine: the platform name "Android", the operating
// system's text and the device model.
//
//   SegmentPropertyExpressionFactory properties(64, 4096);
//   SegmentPropertyCollectionEngineExtensions::AddCommonAppProperties(properties, player, biProperties);

#include "features/segments/BiPropertyCollection.h"
#include "features/segments/SegmentPropertyExpressionFactory.h"
#include "features/segments/app/SegmentPropertyKinds.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Corvella::Segments {

struct SegmentPropertyCollectionExtensions {
    using BiPropertiesPtr = std::shared_ptr<const BiPropertyCollection>;

    // ArgumentNullException "player" / "biProperties"; registering a name twice fails (ArgumentException).
    static void AddCommonAppProperties(SegmentPropertyExpressionFactory& registry, SegmentPlayerPtr player,
                                       BiPropertiesPtr biProperties, std::string platformName,
                                       std::optional<std::string> systemVersion,
                                       std::optional<std::string> deviceModel);

    static void AddPayer(SegmentPropertyExpressionFactory& registry, SegmentPlayerPtr player);
    static void AddDiffGroup(SegmentPropertyExpressionFactory& registry, SegmentPlayerPtr player);
    static void AddDaysActive(SegmentPropertyExpressionFactory& registry, SegmentPlayerPtr player);
    static void AddLevelRange(SegmentPropertyExpressionFactory& registry, SegmentPlayerPtr player);
    static void AddLifetimeValue(SegmentPropertyExpressionFactory& registry, SegmentPlayerPtr player);
    static void AddMedianPurchase(SegmentPropertyExpressionFactory& registry, SegmentPlayerPtr player);
    static void AddDepositCount(SegmentPropertyExpressionFactory& registry, SegmentPlayerPtr player);
    static void AddInstallTime(SegmentPropertyExpressionFactory& registry, SegmentPlayerPtr player);
    static void AddCountryCode(SegmentPropertyExpressionFactory& registry, SegmentPlayerPtr player);
    static void AddLanguageList(SegmentPropertyExpressionFactory& registry, SegmentPlayerPtr player);
    static void AddUserList(SegmentPropertyExpressionFactory& registry, SegmentPlayerPtr player);
    static void AddPlatform(SegmentPropertyExpressionFactory& registry, std::string platformName);
    static void AddSystemVersion(SegmentPropertyExpressionFactory& registry, std::optional<std::string> systemVersion);
    static void AddSessionCountRange(SegmentPropertyExpressionFactory& registry, SegmentPlayerPtr player);
    static void AddJoinedMailingList(SegmentPropertyExpressionFactory& registry, SegmentPlayerPtr player);
    static void AddTimeSinceInstall(SegmentPropertyExpressionFactory& registry, SegmentPlayerPtr player);
    static void AddTimeSinceLogin(SegmentPropertyExpressionFactory& registry, SegmentPlayerPtr player);
    static void AddInstallCampaign(SegmentPropertyExpressionFactory& registry, BiPropertiesPtr biProperties);
    static void AddDeviceList(SegmentPropertyExpressionFactory& registry, std::optional<std::string> deviceModel);
    static void AddTimeSincePurchase(SegmentPropertyExpressionFactory& registry, SegmentPlayerPtr player);

    // Registers `create` under the name inside the error guard.
    static void Add(SegmentPropertyExpressionFactory& registry, std::string name,
                    std::function<SegmentPropertyPtr(std::string_view)> create);
    // The guard's error: InvalidDataException naming the property and its arguments, `error` inside.
    [[noreturn]] static void ReportError(std::string_view name, std::string_view arguments, std::exception_ptr error);
};

struct SegmentPropertyCollectionEngineExtensions {
    // The common kinds with the platform name "Android", the engine's operating-system text and device model.
    static void AddCommonAppProperties(SegmentPropertyExpressionFactory& registry, SegmentPlayerPtr player,
                                       SegmentPropertyCollectionExtensions::BiPropertiesPtr biProperties);
};

} // namespace Corvella::Segments
