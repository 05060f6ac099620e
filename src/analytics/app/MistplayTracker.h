#pragma once

// The play-time tracker of one partner's install campaigns: an engine component that, for a player who came
// through such a campaign, sends the attribution SDK's "Playtime" event every 300 seconds of active play
// ({"TimeStamp": local time in the round-trip form, "Session": this run's id, "EventVersion": "2"}). Play
// counts only while the application is not paused and a touch was on the screen within the last 30 seconds.
// The opt-in is the stored preference "MISTPLAY_ATTRIBUTION" = 1, set once the SDK resolves a deep link that
// holds "mistplay_install". iOS only: on every other platform it disables itself at its start.

#include "platform/attribution/AttributionSdk.h"
#include "platform/engine/Behaviour.h"

#include <string>

namespace Corvella::Tillora::Infrastructure {

class MistplayTracker final : public Engine::Behaviour, public Attribution::IAttributionLinkHandler {
public:
    static constexpr const char* EventKey = "Playtime";
    static constexpr const char* PlayerPrefsKey = "MISTPLAY_ATTRIBUTION";
    static constexpr float EventDelay = 300.0f;
    static constexpr float InactivityDelay = 30.0f;
    static constexpr const char* EventVersion = "2";

    MistplayTracker() = default;
    // The SDK the tracker registers with and sends to; SingularInitializer's when none.
    explicit MistplayTracker(Attribution::IAttributionSdk* sdk) : sdk_(sdk) {}
    MistplayTracker(const MistplayTracker&) = default;

    void OnLinkResolved(const std::string& link) override;

    bool ShouldTrack() const noexcept { return shouldTrack_; }
    bool IsActive() const noexcept { return active_; }
    float PlayTime() const noexcept { return timer_; }
    const std::string& SessionId() const noexcept { return sessionId_; }

protected:
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    Attribution::IAttributionSdk* Sdk() const;
    void SendPlaytimeEvent();

    Attribution::IAttributionSdk* sdk_ = nullptr;
    std::string sessionId_;
    float nextEvent_ = 0;
    float timer_ = 0;
    float lastActive_ = 0;
    bool active_ = false;
    bool shouldTrack_ = false;
    bool registered_ = false;
};

} // namespace Corvella::Tillora::Infrastructure
