#pragma once

// The session of one process: its index (how many sessions were started before, kept in the stored
// preferences under "_cv_session_index") and its timers. The session timer counts focused time from the
// start of the initialization until the session ends. Main thread of a running engine.

#include "framework/app/ClockStopwatch.h"
#include "framework/app/IApplicationSession.h"
#include "framework/common/Funnel.h"

#include <chrono>
#include <cstdint>
#include <memory>

namespace Corvella {

class EngineApplicationSession final : public IApplicationSession {
public:
    static constexpr const char* SessionIndexKey = "_cv_session_index";

    // Reads the stored counter (0 when absent) as this session's index and stores the index + 1; a failing
    // store is ignored.
    explicit EngineApplicationSession(std::shared_ptr<const Funnel> funnel);

    std::chrono::nanoseconds StartupTime() const override { return startupTime_; }
    std::chrono::nanoseconds SessionTime() const override { return sessionTimer_.Elapsed(); }
    std::int32_t SessionIndex() const override { return sessionIndex_; }
    bool IsSessionTimerActive() const noexcept { return sessionTimerActive_; }
    const std::shared_ptr<const Funnel>& SessionFunnel() const noexcept { return funnel_; }

    // The initialization started: records the startup time and starts the session timer.
    void InitializeStarted();
    // While the session timer is active, focus starts it and loss of focus stops it.
    void FocusChanged(bool focus);
    void End();

private:
    std::shared_ptr<const Funnel> funnel_;
    ClockStopwatch sessionTimer_;
    std::int32_t sessionIndex_ = 0;
    std::chrono::nanoseconds startupTime_{0};
    bool sessionTimerActive_ = false;
};

} // namespace Corvella
