#pragma once

// A player record over a manual clock, a seeded random source, a fixed device user id and a recording log,
// with the application's SKU catalog as the shared catalog; and a stand-in of the application information.

#include "player/skus/SkuTestCatalog.h"

#include "player/state/Player2.h"

#include "backend/config/IAppInfo.h"
#include "backend/settings/KeyValueStorageExtensions.h"
#include "framework/core/Clock.h"
#include "framework/core/Random.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Corvella::Tillora::Testing {

// The application information with plain values; every deployment setting is empty.
class FakeAppInfo final : public IAppInfo {
public:
    std::string UserTag() const override { return {}; }
    std::string VersionTag() const override { return versionTag; }
    std::string PlatformTag() const override { return platformTag; }
    std::string WordDefinitionsUrl() const override { return {}; }
    std::string AssetsUrl() const override { return {}; }
    std::string CredentialsUrl() const override { return {}; }
    std::string ServicesUrl() const override { return {}; }
    std::string FirebaseUsersDatabaseUrl() const override { return {}; }
    std::string FirebaseUsersShardDatabaseUrl() const override { return {}; }
    std::string FirebaseGiftsDatabaseUrl() const override { return {}; }
    std::string FirebaseInternalDatabaseUrl() const override { return {}; }

    std::string LoadingFunnelId() const override { return "loading"; }
    std::string GameFunnelId() const override { return "game"; }
    std::optional<std::string> GameModeId() const override { return std::nullopt; }
    std::string SessionId() const override { return "session"; }
    std::string PlatformName() const override { return "android"; }
    std::optional<std::string> Idfa() const override { return std::nullopt; }
    std::string VersionStr() const override { return versionStr; }
    std::int32_t VersionCode() const override { return versionCode; }
    bool IsInitialized() const override { return true; }
    bool IsRelease() const override { return false; }
    bool IsDegradedMode() const override { return false; }
    bool IsAdvertisingTrackingEnabled() const override { return true; }
    bool IsInLevel() const override { return false; }

    std::string versionTag;
    std::string platformTag;
    std::string versionStr = "1.40.2";
    std::int32_t versionCode = 14002;
};

inline constexpr const char* DeviceUserId = "device-user";

// 2024-03-10 12:00:00 UTC.
inline UtcTime TestNow() {
    using namespace std::chrono;
    return sys_days{year{2024} / March / 10} + hours{12};
}

// An initialized record of a fresh install over the clock, for tests of code that reads the player.
inline std::shared_ptr<Player2> MakeTestPlayer(std::shared_ptr<IClock> clock,
                                               std::shared_ptr<Logging::ILogger> logger = nullptr) {
    AppCatalog();
    auto player =
        std::make_shared<Player2>(std::make_shared<FakeAppInfo>(),
                                  Player2Dependencies{std::move(clock), std::make_shared<SeededRandom>(7),
                                                      [] { return std::string(DeviceUserId); }, std::move(logger)});
    player->Initialize();
    return player;
}

// Sets the stored amount of a SKU through the inventory's own operations (timers: minutes from now).
inline void SetBalance(Player2& player, SkuId sku, std::int64_t amount) {
    auto& inventory = player.Inventory();
    inventory.Reset(sku, "Test", "Tests", nullptr, SkuTransactionFlags::None);
    if (amount != 0) {
        inventory.Add(SkuBundle{Item(sku, amount)}, "Test", "Tests", nullptr, SkuTransactionFlags::None, 0);
    }
}

// The variable read as an integer; none when absent or not a number.
inline std::optional<std::int32_t> IntVar(const Player2& player, std::string_view name) {
    std::int32_t value = 0;
    return KeyValueStorageExtensions::TryGetInt(player.Vars(), name, value) ? std::optional(value) : std::nullopt;
}

struct PlayerFixture {
    PlayerFixture() {
        AppCatalog();
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Trace, clock);
        loggerFactory = factory;
        logs = recorder;
        player = MakePlayer<Player2>();
    }

    Player2Dependencies Dependencies() {
        return Player2Dependencies{clock, std::make_shared<SeededRandom>(7), [] { return std::string(DeviceUserId); },
                                   loggerFactory->CreateLogger("Player")};
    }

    template <typename TPlayer> std::shared_ptr<TPlayer> MakePlayer() {
        return std::make_shared<TPlayer>(appInfo, Dependencies());
    }

    // Unix seconds and milliseconds of an instant.
    static std::int64_t Seconds(UtcTime time) {
        return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
    }
    static std::int64_t Milliseconds(UtcTime time) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(TestNow());
    std::shared_ptr<FakeAppInfo> appInfo = std::make_shared<FakeAppInfo>();
    std::shared_ptr<Logging::ILoggerFactory> loggerFactory;
    std::shared_ptr<Logging::RecordingLoggerTarget> logs;
    std::shared_ptr<Player2> player;
};

} // namespace Corvella::Tillora::Testing
