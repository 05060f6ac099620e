#pragma once

// What the running application knows about itself: its funnels, game mode and session, the platform and
// the build, the device's advertising id, and its state (initialized, degraded, inside a level). The
// application root answers it together with the deployment settings of IAppConfig; the player record,
// analytics, the segments and the backend clients read it through this interface only.

#include "backend/config/IAppConfig.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Corvella {

class IAppInfo : public IAppConfig {
public:
    // The funnel id of the loading of this run.
    virtual std::string LoadingFunnelId() const = 0;
    // The funnel id of the level being played.
    virtual std::string GameFunnelId() const = 0;
    // The text of the current game mode ("in_level", "lobby", "seasonal"); none when there is no game mode.
    virtual std::optional<std::string> GameModeId() const = 0;
    virtual std::string SessionId() const = 0;
    virtual std::string PlatformName() const = 0;
    // The device's advertising id; none when the device gives none.
    virtual std::optional<std::string> Idfa() const = 0;
    // The application version text the build reports ("1.40.2").
    virtual std::string VersionStr() const = 0;
    // The integer version code of the build (major, minor and patch in decimal places, patch last).
    virtual std::int32_t VersionCode() const = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsRelease() const = 0;
    virtual bool IsDegradedMode() const = 0;
    virtual bool IsAdvertisingTrackingEnabled() const = 0;
    // A level (word, bonus or versus mode) is being played.
    virtual bool IsInLevel() const = 0;
};

} // namespace Corvella
