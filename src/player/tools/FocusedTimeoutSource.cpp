/*
 * Cancels a token once the application has been in focus for a given number of seconds. The update
 * subscription drives Tick, which measures the current focused stretch, while focus messages reach
 * Focus, which closes or opens a stretch. Both work on one shared State, which the constructor
 * sets up and Dispose detaches from messages and updates.
 */
#include "player/tools/FocusedTimeoutSource.h"

#include "framework/app/ApplicationMessages.h"
#include "framework/app/Messenger.h"
#include "framework/app/UpdateExtensions.h"

#include <sstream>

namespace Corvella::Tillora::Focused {

namespace {

// Default number form of a 32-bit float.
std::string FloatText(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace

// Only a missing object text becomes "App", as in "[App] Load"; an empty one stays empty and gives
// "[] Load".
std::string TagText(std::optional<std::string> objectText, std::string_view memberName) {
    return "[" + objectText.value_or("App") + "] " + std::string(memberName);
}

std::string TaggedText(std::string_view tag, std::string_view memberName) {
    return "[" + std::string(tag) + "] " + std::string(memberName);
}

struct EngineCancellationTokenSource::State {
    std::string tag;
    float timeout = 0;
    std::shared_ptr<IClock> clock;
    std::shared_ptr<Logging::ILogger> logger;
    CancellationTokenSource source;
    std::shared_ptr<IDisposable> countdown;
    MonotonicTime start{};
    // Now() at the start of the current focused stretch; 0 fits the first one, as the state begins
    // focused.
    float time0 = 0;
    float timer = 0;
    // Sum of the closed focused stretches; adding timer, the open stretch as of the last tick,
    // gives the focused time.
    float totalTime = 0;
    bool focused = true;
    bool disposed = false;

    // Seconds since construction, including time out of focus.
    float Now() const { return std::chrono::duration<float>(clock->Monotonic() - start).count(); }

    void Tick() {
        if (countdown == nullptr)
            return;
        // With a timeout of 10, focus lost at 4 s and regained at 9 s, totalTime is 4 and the
        // timeout comes at about 15 s. A timeout of zero or less ends on the first tick.
        if (timeout > totalTime + timer) {
            if (focused)
                timer = Now() - time0;
            if (timeout > totalTime + timer)
                return;
        }
        if (logger) {
            logger->LogWarning("{Tag} timed out: {Seconds}s (focused time is {Focused}s)", tag, FloatText(Now()),
                               FloatText(totalTime + timer));
        }
        // Cleared before cancelling, so a callback that re-enters Tick or Dispose finds no
        // countdown. The local keeps the subscription until the callbacks have run, and the catch
        // below lets it be disposed even if one throws.
        auto routine = std::move(countdown);
        countdown = nullptr;
        try {
            source.Cancel();
        } catch (...) {
            if (logger)
                logger->LogError(std::current_exception(), "{Tag} cancellation callback failed", tag);
        }
        routine->Dispose();
    }

    void Focus(bool focus) {
        if (focus) {
            time0 = Now();
        } else {
            // Adds the stretch as last measured by Tick; a second loss in a row adds 0, because
            // timer is reset below.
            totalTime += timer;
        }
        timer = 0;
        focused = focus;
    }
};

EngineCancellationTokenSource::EngineCancellationTokenSource(std::string tagText, float timeoutSeconds,
                                                             std::shared_ptr<IClock> clock, IUpdateProvider& host,
                                                             std::shared_ptr<Logging::ILogger> logger)
    : state_(std::make_shared<State>()) {
    if (!clock)
        throw ArgumentNullException("clock");
    state_->tag = std::move(tagText);
    state_->timeout = timeoutSeconds;
    state_->clock = std::move(clock);
    state_->logger = std::move(logger);
    state_->start = state_->clock->Monotonic();
    // The state owns the subscription, so the callback holds it weakly to avoid an ownership
    // cycle. Locking keeps the state alive for the whole tick.
    std::weak_ptr<State> weak = state_;
    state_->countdown = UpdateExtensions::Subscribe(host, [weak] {
        if (auto state = weak.lock())
            state->Tick();
    });
    Messenger::Register<OnApplicationFocusMessage, State>(
        *state_, [](State& state, OnApplicationFocusMessage& message) { state.Focus(message.Focus()); });
    if (state_->logger)
        state_->logger->LogInformation("{Tag}", state_->tag);
}

EngineCancellationTokenSource::~EngineCancellationTokenSource() {
    // An exception leaving a destructor would end the program.
    try {
        Dispose();
    } catch (...) {
    }
}

CancellationToken EngineCancellationTokenSource::Token() const {
    return state_->source.Token();
}
bool EngineCancellationTokenSource::IsCancellationRequested() const noexcept {
    return state_->source.IsCancellationRequested();
}
void EngineCancellationTokenSource::Cancel() {
    state_->source.Cancel();
}
const std::string& EngineCancellationTokenSource::Tag() const noexcept {
    return state_->tag;
}
void EngineCancellationTokenSource::OnFocusChanged(bool focus) {
    state_->Focus(focus);
}

void EngineCancellationTokenSource::Dispose() {
    if (state_->disposed)
        return;
    // Set first, so repeated or nested calls return at once.
    state_->disposed = true;
    Messenger::Unregister<OnApplicationFocusMessage>(*state_);
    if (auto routine = std::move(state_->countdown)) {
        state_->countdown = nullptr;
        routine->Dispose();
    }
    if (state_->logger) {
        state_->logger->LogInformation("{Tag} completed in {Seconds}s", state_->tag, FloatText(state_->Now()));
    }
    state_->source.Dispose();
}

} // namespace Corvella::Tillora::Focused
