/*
 * Fills a SegmentPropertyExpressionFactory with the property kinds that segment expressions can
 * use. Each registration stores a closure under the kind's PropertyName; the closure keeps the
 * data source it needs (player, BI properties or a device string) and calls the kind's Create with
 * the argument text when an expression is parsed. All of them pass through Add, which turns any
 * failure of Create into an InvalidDataException naming the property and its arguments.
 * AddCommonAppProperties registers the whole group, and the engine variant at the end supplies the
 * platform values for it.
 */
#include "features/segments/app/SegmentPropertyCollectionExtensions.h"

#include "framework/core/Exceptions.h"
#include "platform/engine/SystemInfo.h"

namespace Corvella::Segments {

namespace {

// Makes a missing player fail at registration, where the caller is at hand, and not later when
// some expression is parsed.
void RequirePlayer(const SegmentPlayerPtr& player) {
    if (player == nullptr) {
        throw ArgumentNullException("player");
    }
}

// TKind must offer a static PropertyName and a static Create(player, arguments). The closure owns
// its player pointer and passes it on without moving it, because the same closure runs again for
// each expression that uses the property.
template <typename TKind> void AddPlayerKind(SegmentPropertyExpressionFactory& registry, SegmentPlayerPtr player) {
    RequirePlayer(player);
    SegmentPropertyCollectionExtensions::Add(
        registry, TKind::PropertyName,
        [player = std::move(player)](std::string_view arguments) { return TKind::Create(player, arguments); });
}

} // namespace

void SegmentPropertyCollectionExtensions::Add(SegmentPropertyExpressionFactory& registry, std::string name,
                                              std::function<SegmentPropertyPtr(std::string_view)> create) {
    // The name is copied into the closure, not moved: it is also the first argument of this call,
    // and the order in which arguments are evaluated is unspecified. The closure needs its own
    // copy for the error message.
    registry.Add(name, [name, create = std::move(create)](std::string_view arguments) -> SegmentPropertyPtr {
        // Guards the later call, not the registration. An empty create function is covered too:
        // calling it throws std::bad_function_call, which is reported like any other failure.
        try {
            return create(arguments);
        } catch (...) {
            // Always throws, so no path leaves the closure without a value.
            ReportError(name, arguments, std::current_exception());
        }
    });
}

// Copies both views into the message, so the exception does not depend on the expression text
// staying alive. For the name "x" and the arguments "1-a" it reads: Failed to parse segment
// property x from expression '1-a'. The original error travels along as the cause.
void SegmentPropertyCollectionExtensions::ReportError(std::string_view name, std::string_view arguments,
                                                      std::exception_ptr error) {
    throw InvalidDataException("Failed to parse segment property " + std::string(name) + " from expression '" +
                                   std::string(arguments) + "'",
                               std::move(error));
}

void SegmentPropertyCollectionExtensions::AddCommonAppProperties(SegmentPropertyExpressionFactory& registry,
                                                                 SegmentPlayerPtr player, BiPropertiesPtr biProperties,
                                                                 std::string platformName,
                                                                 std::optional<std::string> systemVersion,
                                                                 std::optional<std::string> deviceModel) {
    // Both pointers are checked before the first registration, so a null argument leaves the
    // registry untouched. The single Add methods check again because they can also be called on
    // their own.
    RequirePlayer(player);
    if (biProperties == nullptr) {
        throw ArgumentNullException("biProperties");
    }
    // player is copied into each call because it is needed down to the last one. Moving it earlier
    // would hand the later calls an emptied pointer, and RequirePlayer would throw halfway through
    // the list.
    AddPayer(registry, player);
    AddDiffGroup(registry, player);
    AddDaysActive(registry, player);
    AddLevelRange(registry, player);
    AddLifetimeValue(registry, player);
    AddMedianPurchase(registry, player);
    AddDepositCount(registry, player);
    AddInstallTime(registry, player);
    AddCountryCode(registry, player);
    AddLanguageList(registry, player);
    AddUserList(registry, player);
    // The strings and, further down, biProperties each have a single user, so they can be moved.
    AddPlatform(registry, std::move(platformName));
    AddSystemVersion(registry, std::move(systemVersion));
    AddSessionCountRange(registry, player);
    AddJoinedMailingList(registry, player);
    AddTimeSinceInstall(registry, player);
    AddTimeSinceLogin(registry, player);
    AddInstallCampaign(registry, std::move(biProperties));
    AddDeviceList(registry, std::move(deviceModel));
    AddTimeSincePurchase(registry, player);
}

// This and the following player-based methods share one form: each binds a property type to
// AddPlayerKind and so registers one kind by itself. A new kind of this sort needs such a method
// and a line in AddCommonAppProperties to become part of the common group.
void SegmentPropertyCollectionExtensions::AddPayer(SegmentPropertyExpressionFactory& registry,
                                                   SegmentPlayerPtr player) {
    AddPlayerKind<PayerSegmentProperty>(registry, std::move(player));
}
void SegmentPropertyCollectionExtensions::AddDiffGroup(SegmentPropertyExpressionFactory& registry,
                                                       SegmentPlayerPtr player) {
    AddPlayerKind<DiffGroupSegmentProperty>(registry, std::move(player));
}
void SegmentPropertyCollectionExtensions::AddDaysActive(SegmentPropertyExpressionFactory& registry,
                                                        SegmentPlayerPtr player) {
    AddPlayerKind<DaysActiveSegmentProperty>(registry, std::move(player));
}
void SegmentPropertyCollectionExtensions::AddLevelRange(SegmentPropertyExpressionFactory& registry,
                                                        SegmentPlayerPtr player) {
    AddPlayerKind<LevelRangeSegmentProperty>(registry, std::move(player));
}
void SegmentPropertyCollectionExtensions::AddLifetimeValue(SegmentPropertyExpressionFactory& registry,
                                                           SegmentPlayerPtr player) {
    AddPlayerKind<LifetimeValueSegmentProperty>(registry, std::move(player));
}
void SegmentPropertyCollectionExtensions::AddMedianPurchase(SegmentPropertyExpressionFactory& registry,
                                                            SegmentPlayerPtr player) {
    AddPlayerKind<MedianPurchaseSegmentProperty>(registry, std::move(player));
}
void SegmentPropertyCollectionExtensions::AddDepositCount(SegmentPropertyExpressionFactory& registry,
                                                          SegmentPlayerPtr player) {
    AddPlayerKind<DepositCountSegmentProperty>(registry, std::move(player));
}
void SegmentPropertyCollectionExtensions::AddInstallTime(SegmentPropertyExpressionFactory& registry,
                                                         SegmentPlayerPtr player) {
    AddPlayerKind<InstallTimeSegmentProperty>(registry, std::move(player));
}
void SegmentPropertyCollectionExtensions::AddCountryCode(SegmentPropertyExpressionFactory& registry,
                                                         SegmentPlayerPtr player) {
    AddPlayerKind<CountryCodeSegmentProperty>(registry, std::move(player));
}
void SegmentPropertyCollectionExtensions::AddLanguageList(SegmentPropertyExpressionFactory& registry,
                                                          SegmentPlayerPtr player) {
    AddPlayerKind<LanguageListSegmentProperty>(registry, std::move(player));
}
void SegmentPropertyCollectionExtensions::AddUserList(SegmentPropertyExpressionFactory& registry,
                                                      SegmentPlayerPtr player) {
    AddPlayerKind<UserListSegmentProperty>(registry, std::move(player));
}
// The word used in expressions comes from the property type's PropertyName, not from the method's
// name, so renaming a method here does not change which expressions are understood.
void SegmentPropertyCollectionExtensions::AddSessionCountRange(SegmentPropertyExpressionFactory& registry,
                                                               SegmentPlayerPtr player) {
    AddPlayerKind<SessionCountSegmentProperty>(registry, std::move(player));
}
void SegmentPropertyCollectionExtensions::AddJoinedMailingList(SegmentPropertyExpressionFactory& registry,
                                                               SegmentPlayerPtr player) {
    AddPlayerKind<JoinedMailingListSegmentProperty>(registry, std::move(player));
}
void SegmentPropertyCollectionExtensions::AddTimeSinceInstall(SegmentPropertyExpressionFactory& registry,
                                                              SegmentPlayerPtr player) {
    AddPlayerKind<TimeSinceInstallSegmentProperty>(registry, std::move(player));
}
void SegmentPropertyCollectionExtensions::AddTimeSinceLogin(SegmentPropertyExpressionFactory& registry,
                                                            SegmentPlayerPtr player) {
    AddPlayerKind<TimeSinceLoginSegmentProperty>(registry, std::move(player));
}
void SegmentPropertyCollectionExtensions::AddTimeSincePurchase(SegmentPropertyExpressionFactory& registry,
                                                               SegmentPlayerPtr player) {
    AddPlayerKind<TimeSincePurchaseSegmentProperty>(registry, std::move(player));
}

// The name is stored in the closure at registration and is the same for every expression parsed
// afterwards. It is a plain string, so there is no null case; an empty name goes to Create as it
// is.
void SegmentPropertyCollectionExtensions::AddPlatform(SegmentPropertyExpressionFactory& registry,
                                                      std::string platformName) {
    Add(registry, PlatformListSegmentProperty::PropertyName,
        [platformName = std::move(platformName)](std::string_view arguments) {
            return PlatformListSegmentProperty::Create(platformName, arguments);
        });
}

// An absent version is not an error here: the empty optional is stored and handed to Create, which
// decides what it means.
void SegmentPropertyCollectionExtensions::AddSystemVersion(SegmentPropertyExpressionFactory& registry,
                                                           std::optional<std::string> systemVersion) {
    Add(registry, SystemVersionSegmentProperty::PropertyName,
        [systemVersion = std::move(systemVersion)](std::string_view arguments) {
            return SystemVersionSegmentProperty::Create(systemVersion, arguments);
        });
}

// The closure holds the pointer to the BI properties and gives it to Create at each parse; nothing
// is looked up in the collection at registration. The null check stands here because this kind
// does not go through AddPlayerKind.
void SegmentPropertyCollectionExtensions::AddInstallCampaign(SegmentPropertyExpressionFactory& registry,
                                                             BiPropertiesPtr biProperties) {
    if (biProperties == nullptr) {
        throw ArgumentNullException("biProperties");
    }
    Add(registry, InstallCampaignSegmentProperty::PropertyName,
        [biProperties = std::move(biProperties)](std::string_view arguments) {
            return InstallCampaignSegmentProperty::Create(biProperties, arguments);
        });
}

// As with the system version, an absent model is accepted and passed through to Create.
void SegmentPropertyCollectionExtensions::AddDeviceList(SegmentPropertyExpressionFactory& registry,
                                                        std::optional<std::string> deviceModel) {
    Add(registry, DeviceListSegmentProperty::PropertyName,
        [deviceModel = std::move(deviceModel)](std::string_view arguments) {
            return DeviceListSegmentProperty::Create(deviceModel, arguments);
        });
}

// Reads the operating system and the device model once, at the time of this call, so the
// registered properties keep these values. The platform name is the constant "Android", which
// platform lists in expressions are given to work with. Null pointers are not checked here but by
// the function it calls.
void SegmentPropertyCollectionEngineExtensions::AddCommonAppProperties(
    SegmentPropertyExpressionFactory& registry, SegmentPlayerPtr player,
    SegmentPropertyCollectionExtensions::BiPropertiesPtr biProperties) {
    SegmentPropertyCollectionExtensions::AddCommonAppProperties(registry, std::move(player), std::move(biProperties),
                                                                "Android", Engine::SystemInfo::OperatingSystem(),
                                                                Engine::SystemInfo::DeviceModel());
}

} // namespace Corvella::Segments
