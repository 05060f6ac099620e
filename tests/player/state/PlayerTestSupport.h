#pragma once

// A player record over a manual clock, a seeded random source, a fixed device user id and a recording log,
// with the application's SKU catalog as the shared catalog; and a stand-in of the application information.
// The bodies are in PlayerTestSupport.cpp (test_player_state_support), compiled once.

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
    ~FakeAppInfo() override;

    std::string UserTag() const override;
    std::string VersionTag() const override;
    std::string PlatformTag() const override;
    std::string WordDefinitionsUrl() const override;
    std::string AssetsUrl() const override;
    std::string CredentialsUrl() const override;
    std::string ServicesUrl() const override;
    std::string FirebaseUsersDatabaseUrl() const override;
    std::string FirebaseUsersShardDatabaseUrl() const override;
    std::string FirebaseGiftsDatabaseUrl() const override;
    std::string FirebaseInternalDatabaseUrl() const override;

    std::string LoadingFunnelId() const override;
    std::string GameFunnelId() const override;
    std::optional<std::string> GameModeId() const override;
    std::string SessionId() const override;
    std::string PlatformName() const override;
    std::optional<std::string> Idfa() const override;
    std::string VersionStr() const override;
    std::int32_t VersionCode() const override;
    bool IsInitialized() const override;
    bool IsRelease() const override;
    bool IsDegradedMode() const override;
    bool IsAdvertisingTrackingEnabled() const override;
    bool IsInLevel() const override;

    std::string versionTag;
    std::string platformTag;
    std::string versionStr = "1.40.2";
    std::int32_t versionCode = 14002;
    bool release = false;
    bool degraded = false;
};

inline constexpr const char* DeviceUserId = "device-user";

// 2024-03-10 12:00:00 UTC.
UtcTime TestNow();

// An initialized record of a fresh install over the clock, for tests of code that reads the player.
std::shared_ptr<Player2> MakeTestPlayer(std::shared_ptr<IClock> clock,
                                        std::shared_ptr<Logging::ILogger> logger = nullptr);

// Sets the stored amount of a SKU through the inventory's own operations (timers: minutes from now).
void SetBalance(Player2& player, SkuId sku, std::int64_t amount);

// The variable read as an integer; none when absent or not a number.
std::optional<std::int32_t> IntVar(const Player2& player, std::string_view name);

struct PlayerFixture {
    PlayerFixture();
    ~PlayerFixture();

    Player2Dependencies Dependencies();

    template <typename TPlayer> std::shared_ptr<TPlayer> MakePlayer() {
        return std::make_shared<TPlayer>(appInfo, Dependencies());
    }

    // Unix seconds and milliseconds of an instant.
    static std::int64_t Seconds(UtcTime time);
    static std::int64_t Milliseconds(UtcTime time);

    std::shared_ptr<ManualClock> clock;
    std::shared_ptr<FakeAppInfo> appInfo;
    std::shared_ptr<Logging::ILoggerFactory> loggerFactory;
    std::shared_ptr<Logging::RecordingLoggerTarget> logs;
    std::shared_ptr<Player2> player;
};

} // namespace Corvella::Tillora::Testing
