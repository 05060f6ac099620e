#include "framework/app/EngineApplicationSession.h"

#include "platform/engine/EngineRuntime.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"

#include <limits>

namespace Corvella {

EngineApplicationSession::EngineApplicationSession(std::shared_ptr<const Funnel> funnel)
    : funnel_(std::move(funnel)), sessionTimer_(Engine::EngineRuntime::Require().Options().clock) {
    try {
        sessionIndex_ = Engine::PlayerPrefs::GetInt(SessionIndexKey, 0);
        // A damaged preference at the largest value stays there rather than overflowing.
        const std::int32_t next =
            sessionIndex_ < std::numeric_limits<std::int32_t>::max() ? sessionIndex_ + 1 : sessionIndex_;
        Engine::PlayerPrefs::SetInt(SessionIndexKey, next);
        // Kept at once, so that a run that ends abnormally still counts.
        Engine::PlayerPrefs::Save();
    } catch (...) {
        // The counter is best effort.
    }
}

void EngineApplicationSession::InitializeStarted() {
    startupTime_ = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::duration<double>(Engine::Time::RealtimeSinceStartup()));
    sessionTimerActive_ = true;
    sessionTimer_.Start();
}

void EngineApplicationSession::FocusChanged(bool focus) {
    if (!sessionTimerActive_) {
        return;
    }
    if (focus) {
        sessionTimer_.Start();
    } else {
        sessionTimer_.Stop();
    }
}

void EngineApplicationSession::End() {
    sessionTimerActive_ = false;
    sessionTimer_.Stop();
}

} // namespace Corvella
