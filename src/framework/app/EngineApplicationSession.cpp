#include "framework/app/EngineApplicationSession.h"

#include "platform/engine/EngineRuntime.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"

namespace Corvella {

EngineApplicationSession::EngineApplicationSession(std::shared_ptr<const Funnel> funnel)
    : funnel_(std::move(funnel)), sessionTimer_(Engine::EngineRuntime::Require().Options().clock) {
    try {
        sessionIndex_ = Engine::PlayerPrefs::GetInt(SessionIndexKey, 0);
        Engine::PlayerPrefs::SetInt(SessionIndexKey, sessionIndex_ + 1);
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
