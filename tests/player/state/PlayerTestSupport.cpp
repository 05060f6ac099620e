/*
 * Builds the surroundings of the player tests: application information that answers from constants
 * or public fields, and players over a fixed time, seed and user id. PlayerFixture keeps the
 * clock, application information and log reachable and leaves its player uninitialized, while
 * MakeTestPlayer initializes the player and returns it alone. Both call AppCatalog before
 * constructing a player. SetBalance and IntVar then work on either player through its inventory
 * and variables.
 */
#include "player/state/PlayerTestSupport.h"

#include <utility>

namespace Corvella::Tillora::Testing {

FakeAppInfo::~FakeAppInfo() = default;

std::string FakeAppInfo::UserTag() const {
    return {};
}
// Reads the public field at each call, so a test can change the value after the player is built.
// The other getters backed by fields work the same way.
std::string FakeAppInfo::VersionTag() const {
    return versionTag;
}
std::string FakeAppInfo::PlatformTag() const {
    return platformTag;
}
std::string FakeAppInfo::WordDefinitionsUrl() const {
    return {};
}
std::string FakeAppInfo::AssetsUrl() const {
    return {};
}
std::string FakeAppInfo::CredentialsUrl() const {
    return {};
}
std::string FakeAppInfo::ServicesUrl() const {
    return {};
}
std::string FakeAppInfo::FirebaseUsersDatabaseUrl() const {
    return {};
}
std::string FakeAppInfo::FirebaseUsersShardDatabaseUrl() const {
    return {};
}
std::string FakeAppInfo::FirebaseGiftsDatabaseUrl() const {
    return {};
}
std::string FakeAppInfo::FirebaseInternalDatabaseUrl() const {
    return {};
}

std::string FakeAppInfo::LoadingFunnelId() const {
    return "loading";
}
std::string FakeAppInfo::GameFunnelId() const {
    return "game";
}
std::optional<std::string> FakeAppInfo::GameModeId() const {
    return std::nullopt;
}
std::string FakeAppInfo::SessionId() const {
    return "session";
}
std::string FakeAppInfo::PlatformName() const {
    return "android";
}
std::optional<std::string> FakeAppInfo::Idfa() const {
    return std::nullopt;
}
std::string FakeAppInfo::VersionStr() const {
    return versionStr;
}
std::int32_t FakeAppInfo::VersionCode() const {
    return versionCode;
}
bool FakeAppInfo::IsInitialized() const {
    return true;
}
bool FakeAppInfo::IsRelease() const {
    return release;
}
bool FakeAppInfo::IsDegradedMode() const {
    return degraded;
}
bool FakeAppInfo::IsAdvertisingTrackingEnabled() const {
    return true;
}
bool FakeAppInfo::IsInLevel() const {
    return false;
}

UtcTime TestNow() {
    using namespace std::chrono;
    // sys_days is midnight UTC, so the result does not depend on the machine's time zone.
    return sys_days{year{2024} / March / 10} + hours{12};
}

std::shared_ptr<Player2> MakeTestPlayer(std::shared_ptr<IClock> clock, std::shared_ptr<Logging::ILogger> logger) {
    AppCatalog();
    // Every player gets its own generator with the same seed, so runs repeat. The clock stays
    // shared with the caller, who can still move it.
    auto player =
        std::make_shared<Player2>(std::make_shared<FakeAppInfo>(),
                                  Player2Dependencies{std::move(clock), std::make_shared<SeededRandom>(7),
                                                      [] { return std::string(DeviceUserId); }, std::move(logger)});
    player->Initialize();
    return player;
}

void SetBalance(Player2& player, SkuId sku, std::int64_t amount) {
    auto& inventory = player.Inventory();
    // Resetting first makes the amount absolute: a balance of 5 set to 3 ends at 3, not 8. For
    // zero the reset is enough and nothing is added.
    inventory.Reset(sku, "Test", "Tests", nullptr, SkuTransactionFlags::None);
    if (amount != 0) {
        inventory.Add(SkuBundle{Item(sku, amount)}, "Test", "Tests", nullptr, SkuTransactionFlags::None, 0);
    }
}

std::optional<std::int32_t> IntVar(const Player2& player, std::string_view name) {
    std::int32_t value = 0;
    // Success is reported apart from the value, so a stored 0 differs from an absent variable.
    return KeyValueStorageExtensions::TryGetInt(player.Vars(), name, value) ? std::optional(value) : std::nullopt;
}

PlayerFixture::PlayerFixture()
    : clock(std::make_shared<ManualClock>(TestNow())), appInfo(std::make_shared<FakeAppInfo>()) {
    AppCatalog();
    auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Trace, clock);
    loggerFactory = factory;
    logs = recorder;
    // Must come last: MakePlayer calls Dependencies, which dereferences loggerFactory.
    player = MakePlayer<Player2>();
}

PlayerFixture::~PlayerFixture() = default;

// Each call makes a new generator and logger but hands out the same clock, so players made from
// one fixture share their time.
Player2Dependencies PlayerFixture::Dependencies() {
    return Player2Dependencies{clock, std::make_shared<SeededRandom>(7), [] { return std::string(DeviceUserId); },
                               loggerFactory->CreateLogger("Player")};
}

std::int64_t PlayerFixture::Seconds(UtcTime time) {
    // The cast drops the fraction toward zero: 1999 ms gives 1. TestNow() gives 1710072000.
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

std::int64_t PlayerFixture::Milliseconds(UtcTime time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

} // namespace Corvella::Tillora::Testing
