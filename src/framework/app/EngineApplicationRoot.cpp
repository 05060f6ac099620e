/*
 * Builds the client's services when the component wakes and then relays engine callbacks to the
 * application object. Awake creates things in dependency order, Start launches the asynchronous
 * initialization, and Update drives the dispatcher that the initialization time-out is built on.
 * Application and session may be missing after a failed creation, so later steps test for them,
 * while the logger, clock and messenger are used unchecked and must come from Awake. OnDestroy
 * ends the parts in a fixed order, with the quit message first.
 */
#include "framework/app/EngineApplicationRoot.h"

#include "framework/app/ApplicationMessages.h"
#include "framework/app/EngineCancellationTokenSource.h"
#include "framework/app/Messenger.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/app/ScopedMethodTimer.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/TaskUtilities.h"
#include "framework/logging/EngineLoggerTarget.h"
#include "framework/logging/InvariantFormat.h"
#include "framework/logging/LoggerExtensions.h"
#include "framework/logging/LoggerFactoryBuilder.h"
#include "framework/logging/NullLogger.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/Time.h"

#include <atomic>

namespace Corvella {

using Logging::LogLevel;

namespace {

// Set in Awake, not in the constructor, and cleared by OnDestroy or the destructor, whichever
// comes first.
std::atomic<EngineApplicationRoot*> rootInstance{nullptr};

// The text as a message template that renders as itself.
std::string LiteralTemplate(std::string_view text) {
    // Doubles each brace: "a{b}" becomes "a{{b}}", which the formatter prints as "a{b}" instead of
    // looking for an argument.
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        out.push_back(c);
        if (c == '{' || c == '}') {
            out.push_back(c);
        }
    }
    return out;
}

std::string FormatN(double value) {
    std::string out;
    Logging::InvariantFormat::AppendDouble(out, value, "N");
    return out;
}

} // namespace

EngineApplicationRoot* EngineApplicationRoot::Instance() noexcept {
    return rootInstance.load();
}

EngineApplicationRoot::EngineApplicationRoot(std::shared_ptr<Corvella::BuildInfo> buildInfo)
    : buildInfo_(std::move(buildInfo)) {}

EngineApplicationRoot::~EngineApplicationRoot() {
    EngineApplicationRoot* self = this;
    // Clears the pointer only if it still names this root; a root that woke later stays
    // registered.
    rootInstance.compare_exchange_strong(self, nullptr);
}

ServiceObject EngineApplicationRoot::GetServiceObject(std::type_index type) {
    // True before Awake has created the application, after a failed creation and once OnDestroy
    // has released it.
    if (!application_) {
        return {};
    }
    IServiceProvider* provider = application_->ServiceProvider();
    return provider ? provider->GetServiceObject(type) : ServiceObject{};
}

void EngineApplicationRoot::LogException(const std::exception_ptr& error) const {
    try {
        // Needs logger_ to be set. Awake therefore reports failures that happen earlier straight
        // to the engine console, which is also the fallback here when logging itself throws.
        LoggerExtensions::LogException(*logger_, error);
    } catch (...) {
        Engine::Debug::LogException(error);
    }
}

std::shared_ptr<Logging::ILoggerFactory> EngineApplicationRoot::CreateDefaultLoggerFactory() {
    Logging::LoggerFactoryBuilder builder;
    // Reads clock_, so Awake must fetch the clock before any logger factory is made.
    builder.SetMinLogLevel(LogLevel::Information).SetClock(clock_);
    Logging::EngineLoggerExtensions::AddEngineLoggerTarget(builder, 0, false);
    return Logging::EngineLoggerExtensions::AsEngineLogHandler(builder.Build());
}

std::shared_ptr<Logging::ILoggerFactory> EngineApplicationRoot::CreateLoggerFactory() {
    return CreateDefaultLoggerFactory();
}

std::shared_ptr<IHttpClientFactory>
EngineApplicationRoot::CreateHttpClientFactory(std::shared_ptr<Logging::ILoggerFactory>) {
    return nullptr;
}

void EngineApplicationRoot::OnAnrTimeout(float timer, std::string_view memberName) {
    const std::string text = std::string(memberName) + ": Timer exceeds ANR timeout (" +
                             FormatN(static_cast<double>(timer)) + "s/" + std::to_string(AnrTimeoutSeconds) + "s)";
    // The finished text is passed as a template, so braces in a member name would otherwise be
    // taken for placeholders.
    logger_->LogWarning(LiteralTemplate(text));
}

void EngineApplicationRoot::OnLowMemory() {
    logger_->LogWarning("LowMemory");
    LowMemoryMessage message(sessionFunnel_);
    // The envelope is built from a local message, which stays alive for the duration of the Send
    // call.
    SendMessageGuarded(detail::MakeEnvelope(message));
}

void EngineApplicationRoot::OnInitializeStarted() {
    if (session_) {
        session_->InitializeStarted();
    }
}

void EngineApplicationRoot::OnInitializeCompleted(std::exception_ptr) {
    // The session keeps no record of the completion yet; subclasses add their steps.
}

void EngineApplicationRoot::SendMessageGuarded(const MessageEnvelope& message) {
    // A throwing Send is logged here, so the lifecycle step that sent the message carries on with
    // its remaining work.
    try {
        messenger_->Send(message, {});
    } catch (...) {
        LogException(std::current_exception());
    }
}

void EngineApplicationRoot::Awake() {
    Engine::Object::DontDestroyOnLoad(GetGameObject());
    // A second root replaces the first as the instance; the earlier one keeps running but is no
    // longer found through Instance.
    rootInstance.store(this);
    // Must precede the dispatcher, the logger factory and the method timers, which all take this
    // clock.
    clock_ = Engine::EngineRuntime::Require().Options().clock;

    sessionFunnel_ = Funnel::Create(std::nullopt, std::nullopt, std::string("App"));
    updateDispatcher_ = std::make_shared<UpdateDispatcher>(clock_);

    // Without a logger nothing below could report anything: a failing factory falls back to the console.
    try {
        loggerFactory_ = CreateLoggerFactory();
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
    }
    // Also covers an override that returned null without throwing. The chain is the custom
    // factory, the default one, then the null factory, so the CreateLogger call below has a
    // factory to work with.
    if (!loggerFactory_) {
        try {
            loggerFactory_ = CreateDefaultLoggerFactory();
        } catch (...) {
            Engine::Debug::LogException(std::current_exception());
            loggerFactory_ = Logging::NullLoggerFactory::Instance();
        }
    }
    logger_ = loggerFactory_->CreateLogger("App");
    messenger_ = Corvella::Messenger::Create(logger_, LogLevel::Debug);
    // Comes after logger_ so that a failure can be logged. The factory then stays null and
    // start-up continues without it.
    try {
        httpClientFactory_ = CreateHttpClientFactory(loggerFactory_);
    } catch (...) {
        LogException(std::current_exception());
    }
    // Done before CreateApplication, so code run while the application is being built already
    // finds the default messenger.
    Corvella::Messenger::SetDefault(messenger_);

    Engine::Debug::SetStackTraceLogType(Engine::LogType::Error, Engine::StackTraceLogType::None);
    Engine::Debug::SetStackTraceLogType(Engine::LogType::Assert, Engine::StackTraceLogType::ScriptOnly);
    Engine::Debug::SetStackTraceLogType(Engine::LogType::Warning, Engine::StackTraceLogType::None);
    Engine::Debug::SetStackTraceLogType(Engine::LogType::Log, Engine::StackTraceLogType::None);
    Engine::Debug::SetStackTraceLogType(Engine::LogType::Exception, Engine::StackTraceLogType::Full);

    ScopedMethodTimer timer(logger_.get(), "OnCreated", *clock_);
    if (buildInfo_) {
        logger_->LogInformation("BUILD INFO:\n{BuildInfo}", *buildInfo_);
    }
    // The handler captures this, which is why OnDestroy drops the subscription first. The guard
    // sits here so that overrides of OnLowMemory are covered too.
    lowMemorySubscription_ = Engine::Application::LowMemory().Subscribe([this] {
        try {
            OnLowMemory();
        } catch (...) {
            LogException(std::current_exception());
        }
    });
    // If creation throws, application_ and applicationEvents_ stay null and later callbacks skip
    // the application. If only OnCreated throws, both are already set and the application still
    // receives its later events.
    try {
        session_ = std::make_shared<EngineApplicationSession>(sessionFunnel_);
        application_ = CreateApplication(buildInfo_, session_, loggerFactory_, logger_, messenger_);
        // The lifecycle interface is optional. An application without it is still initialized and
        // disposed, but gets no frame, focus or pause calls.
        applicationEvents_ = std::dynamic_pointer_cast<IEngineApplicationEvents>(application_);
        if (applicationEvents_) {
            applicationEvents_->OnCreated();
        }
    } catch (...) {
        LogException(std::current_exception());
    }
}

void EngineApplicationRoot::Start() {
    {
        ScopedMethodTimer timer(logger_.get(), "OnStarted", *clock_);
        if (applicationEvents_) {
            try {
                applicationEvents_->OnStarted();
            } catch (...) {
                LogException(std::current_exception());
            }
        }
        // Started after OnStarted has returned, so the application sees that event before its
        // initialization begins.
        initialization_ = InitializeAsync(this, GetInitializeTimeout());
        // The error handler holds its own copy of the logger instead of this, since the task can
        // finish after the root is gone.
        Forget(initialization_,
               [logger = logger_](std::exception_ptr error) { LoggerExtensions::LogException(*logger, error); });
    }
    // Measured from engine start-up, not from Awake, and taken after the synchronous part of
    // Start, so loading before the first scene counts as well.
    const float t = static_cast<float>(Engine::Time::RealtimeSinceStartup());
    logger_->LogTrace(LiteralTemplate("Startup time is " + FormatN(static_cast<double>(t)) + "s"));
    if (t >= static_cast<float>(AnrTimeoutSeconds)) {
        OnAnrTimeout(t, "Startup");
    }
}

Task<> EngineApplicationRoot::InitializeAsync(EngineApplicationRoot* root, std::chrono::nanoseconds timeout) {
    // Everything the operation uses after its first wait is held here: the root may be destroyed meanwhile.
    const Engine::ObjectPtr<EngineApplicationRoot> self(root);
    const auto logger = root->logger_;
    const auto clock = root->clock_;
    const auto dispatcher = root->updateDispatcher_;
    const auto application = root->application_;
    ScopedMethodTimer timer(logger.get(), "InitializeAsync", *clock);
    // Leaves initialized_ false and runs neither initialization hook.
    if (!application) {
        co_return;
    }
    // Lives in the coroutine until it ends. The time-out only signals the token: the await below
    // still waits for the application's task, so an initialization that ignores the token keeps
    // running past the limit.
    EngineCancellationTokenSource timeoutSource(timeout, *dispatcher);
    try {
        root->OnInitializeStarted();
    } catch (...) {
        root->LogException(std::current_exception());
    }

    std::exception_ptr error;
    try {
        const Task<> initialization = application->InitializeAsync(timeoutSource.Token());
        // An application with nothing to wait for may return an invalid task, which must not be
        // awaited.
        if (initialization.IsValid()) {
            co_await initialization;
        }
    } catch (const OperationCanceledException&) {
        // Cancellation is kept for the completion hook but not logged as an error; other
        // exceptions are both kept and logged.
        error = std::current_exception();
    } catch (...) {
        error = std::current_exception();
        LoggerExtensions::LogException(*logger, error);
    }
    // The root may have been destroyed during the await. Nothing may be reached through the raw
    // pointer before this test.
    if (!self) {
        co_return;
    }
    // Tested apart from the error, so an initialization that succeeded after the limit also gets
    // the warning.
    if (timeoutSource.IsCancellationRequested()) {
        logger->LogWarning("{0} timed out after {1:N}s", "InitializeAsync", timeoutSource.ElapsedSeconds());
    }
    // Means finished, not succeeded: it is set after a failure or time-out too. It is set before
    // the hook, so overrides already see it as true.
    root->initialized_ = true;
    try {
        root->OnInitializeCompleted(error);
    } catch (...) {
        root->LogException(std::current_exception());
    }
}

void EngineApplicationRoot::Update() {
    try {
        // Dispatcher work runs before the application's frame. If it throws, OnFrame is skipped
        // for this frame and the next Update tries again.
        updateDispatcher_->Update();
        if (applicationEvents_) {
            applicationEvents_->OnFrame();
        }
    } catch (...) {
        LogException(std::current_exception());
    }
}

void EngineApplicationRoot::LateUpdate() {
    if (!applicationEvents_) {
        return;
    }
    try {
        applicationEvents_->OnLateFrame();
    } catch (...) {
        LogException(std::current_exception());
    }
}

void EngineApplicationRoot::OnApplicationFocus(bool focus) {
    ScopedMethodTimer timer(logger_.get(), std::string("OnFocusChanged") + (focus ? "(focus=True)" : "(focus=False)"),
                            *clock_);
    if (applicationEvents_) {
        try {
            applicationEvents_->OnFocusChanged(focus);
        } catch (...) {
            LogException(std::current_exception());
        }
    }
    // The session timer is switched after the application's handler but before the message, so
    // message subscribers see the new timer state.
    if (session_) {
        session_->FocusChanged(focus);
    }
    OnApplicationFocusMessage message(focus, sessionFunnel_);
    SendMessageGuarded(detail::MakeEnvelope(message));
    // Read while the timer is still running and then closed explicitly, which keeps the warning
    // below out of the measured time.
    const float elapsed = timer.ElapsedTimeSeconds();
    timer.Dispose();
    if (elapsed > static_cast<float>(AnrTimeoutSeconds)) {
        OnAnrTimeout(elapsed, "OnFocusChanged");
    }
}

void EngineApplicationRoot::OnApplicationPause(bool pause) {
    ScopedMethodTimer timer(logger_.get(), std::string("OnPauseChanged") + (pause ? "(paused=True)" : "(paused=False)"),
                            *clock_);
    if (applicationEvents_) {
        try {
            applicationEvents_->OnPauseChanged(pause);
        } catch (...) {
            LogException(std::current_exception());
        }
    }
    // Unlike a focus change, a pause does not touch the session timer; here only the application
    // and the message subscribers are told.
    OnApplicationPauseMessage message(pause, sessionFunnel_);
    SendMessageGuarded(detail::MakeEnvelope(message));
    const float elapsed = timer.ElapsedTimeSeconds();
    timer.Dispose();
    if (elapsed > static_cast<float>(AnrTimeoutSeconds)) {
        OnAnrTimeout(elapsed, "OnPauseChanged");
    }
}

void EngineApplicationRoot::OnDestroy() {
    ScopedMethodTimer timer(logger_.get(), "OnDestroyed", *clock_);
    // First, so that no low-memory notice reaches a root that is being taken apart.
    lowMemorySubscription_.Dispose();
    OnApplicationQuitMessage quit(sessionFunnel_);
    // Has to go out before the messenger is reset, while its subscribers can still be reached.
    SendMessageGuarded(detail::MakeEnvelope(quit));
    try {
        messenger_->Reset();
    } catch (...) {
        LogException(std::current_exception());
    }
    // Stops the session timer for good: later focus changes are ignored once the session has
    // ended.
    if (session_) {
        session_->End();
    }
    if (applicationEvents_) {
        try {
            // Runs before Dispose, so the application handles the event while still intact. A
            // throw here is logged and does not prevent the disposal below.
            applicationEvents_->OnDestroyed();
            applicationEvents_.reset();
        } catch (...) {
            LogException(std::current_exception());
        }
    }
    if (application_) {
        try {
            application_->Dispose();
            application_.reset();
        } catch (...) {
            LogException(std::current_exception());
        }
    }
    timer.Dispose();
    EngineApplicationRoot* self = this;
    // Done here as well as in the destructor, because shared owners or the engine may keep the
    // object alive after this call.
    rootInstance.compare_exchange_strong(self, nullptr);
}

} // namespace Corvella
