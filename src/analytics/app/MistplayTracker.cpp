/*
 * Counts active play time frame by frame and reports it through the attribution SDK at intervals.
 * Start loads the stored opt-in and registers the tracker as the SDK's link handler;
 * OnLinkResolved can switch the opt-in on later, and Update does nothing while it is off. Touches,
 * idle time and pauses decide active_, which in turn decides whether a frame's time is added to
 * timer_. OnDestroy takes the handler away again if Start had set it.
 */
#include "analytics/app/MistplayTracker.h"

#include "analytics/SingularInitializer.h"

#include "framework/common/Guid.h"
#include "platform/engine/Application.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"
#include "platform/ui/TouchInput.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace Corvella::Tillora::Infrastructure {

namespace {

// The local time of a UTC moment in the round-trip form: "2026-03-01T14:05:09.1234567+01:00".
std::string RoundTripLocalTime(UtcTime utc) {
    const auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
                           utc.time_since_epoch())
                           .count();
    // Rounds down rather than toward zero, so the fraction stays within 0 to 9,999,999 for moments
    // before 1970 too: -1 tick gives second -1 and fraction 9,999,999.
    const std::time_t seconds =
        static_cast<std::time_t>(ticks >= 0 ? ticks / 10'000'000 : (ticks - 9'999'999) / 10'000'000);
    const std::int64_t fraction = ticks - static_cast<std::int64_t>(seconds) * 10'000'000;
    std::tm local{};
    localtime_r(&seconds, &local);
    const long offset = local.tm_gmtoff;
    const int offsetMinutes = static_cast<int>(((offset < 0 ? -offset : offset) / 60) % (24 * 60));
    std::array<char, 96> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02d-%02dT%02d:%02d:%02d.%07lld%c%02d:%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<long long>(fraction), offset < 0 ? '-' : '+', offsetMinutes / 60, offsetMinutes % 60);
    return text.data();
}

} // namespace

Attribution::IAttributionSdk* MistplayTracker::Sdk() const {
    return sdk_ ? sdk_ : Analytics::SingularInitializer::Sdk();
}

void MistplayTracker::Start() {
    sessionId_ = Guid::NewGuid().ToString();
    active_ = true;
    nextEvent_ = EventDelay;
    shouldTrack_ = Engine::PlayerPrefs::GetInt(PlayerPrefsKey, 0) == 1;
    if (Engine::Application::Platform() != Engine::RuntimePlatform::IPhonePlayer) {
        SetEnabled(false);
        return;
    }
    // The preference is already loaded here, so a link resolved from now on can only add to it.
    if (Attribution::IAttributionSdk* sdk = Sdk()) {
        sdk->SetLinkHandler(this);
        registered_ = true;
    }
}

void MistplayTracker::Update() {
    if (!shouldTrack_) {
        return;
    }
    const float now = static_cast<float>(Engine::Time::UnscaledTime());
    // The frame that finds the player idle adds no time, and neither does the frame whose touch
    // resumes play, since touches are read below.
    if (active_ && now - lastActive_ > InactivityDelay) {
        active_ = false;
    } else if (active_) {
        timer_ += Engine::Time::UnscaledDeltaTime();
    }
    if (Engine::UI::TouchInput::TouchCount() > 0) {
        lastActive_ = now;
        active_ = true;
    }
    if (timer_ > nextEvent_) {
        // Moved on before sending and counted from the current timer: an event at 300.02 puts the
        // next one past 600.02. Without an SDK the event is dropped, not retried each frame.
        nextEvent_ = timer_ + EventDelay;
        SendPlaytimeEvent();
    }
}

void MistplayTracker::SendPlaytimeEvent() {
    Attribution::IAttributionSdk* sdk = Sdk();
    if (!sdk) {
        return;
    }
    Attribution::AttributionMap values;
    values["TimeStamp"] = RoundTripLocalTime(Engine::EngineRuntime::Require().Options().clock->UtcNow());
    values["Session"] = sessionId_;
    values["EventVersion"] = std::string(EventVersion);
    sdk->Event(EventKey, values);
}

void MistplayTracker::OnApplicationPause(bool paused) {
    // Resuming does not set active_ again; the next touch seen by Update does.
    if (paused) {
        active_ = false;
    }
}

void MistplayTracker::OnLinkResolved(const std::string& link) {
    // Once on, the opt-in stays on: a later link without the marker changes nothing.
    shouldTrack_ = shouldTrack_ || link.find("mistplay_install") != std::string::npos;
    if (shouldTrack_) {
        Engine::PlayerPrefs::SetInt(PlayerPrefsKey, 1);
    }
}

void MistplayTracker::OnDestroy() {
    if (registered_) {
        if (Attribution::IAttributionSdk* sdk = Sdk()) {
            sdk->SetLinkHandler(nullptr);
        }
        registered_ = false;
    }
}

} // namespace Corvella::Tillora::Infrastructure
