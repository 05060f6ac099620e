#pragma once

// The engine component through which the engine drives the whole client. Placed in the first scene, it
// survives scene loads and owns what everything else is built on: the session funnel ("App"), the update
// dispatcher, the logger factory and the "App" logger, the process-wide messenger (a LoggerMessenger at
// Debug, also made Messenger::Default), the HTTP client factory and the session. It then asks the subclass
// for the application object, forwards the engine lifecycle to it, runs its asynchronous initialization
// under a time-out that counts only focused time, turns focus, pause, low-memory and quit notices into
// messages and reports slow lifecycle steps as ANR warnings.
//
// Every call into the application is guarded: an error is logged ("Unexpected exception") and the root goes
// on. Main thread only; the engine runtime must outlive the root.

#include "framework/app/BuildInfo.h"
#include "framework/app/EngineApplicationSession.h"
#include "framework/app/IApplication.h"
#include "framework/app/IHttpClientFactory.h"
#include "framework/app/IMessenger.h"
#include "framework/app/IServiceProvider.h"
#include "framework/app/IUpdateProvider.h"
#include "framework/app/UpdateDispatcher.h"
#include "framework/common/Funnel.h"
#include "framework/core/Clock.h"
#include "framework/core/Event.h"
#include "framework/core/Task.h"
#include "framework/logging/ILogger.h"
#include "framework/logging/ILoggerFactory.h"
#include "platform/engine/Behaviour.h"

#include <chrono>
#include <exception>
#include <memory>
#include <string_view>

namespace Corvella {

class EngineApplicationRoot : public Engine::Behaviour, public IServiceProvider {
public:
    // Start-ups and focus or pause handlers at or above this many seconds are reported.
    static constexpr std::int32_t AnrTimeoutSeconds = 4;
    static constexpr std::chrono::seconds DefaultInitializeTimeout{20};

    // The last root created (null once it is destroyed).
    static EngineApplicationRoot* Instance() noexcept;

    ~EngineApplicationRoot() override;

    // The application's service, or none while there is no application.
    ServiceObject GetServiceObject(std::type_index type) override;
    std::shared_ptr<void> GetService(std::type_index type) override { return GetServiceObject(type).Pointer(); }

    const std::shared_ptr<Logging::ILogger>& Logger() const noexcept { return logger_; }
    const std::shared_ptr<Logging::ILoggerFactory>& LoggerFactory() const noexcept { return loggerFactory_; }
    const std::shared_ptr<IMessenger>& Messenger() const noexcept { return messenger_; }
    std::shared_ptr<IApplicationBuildInfo> BuildInfo() const noexcept { return buildInfo_; }
    std::shared_ptr<IApplicationSession> Session() const noexcept { return session_; }
    const std::shared_ptr<IHttpClientFactory>& HttpClientFactory() const noexcept { return httpClientFactory_; }
    std::shared_ptr<IUpdateProvider> UpdateProvider() const noexcept { return updateDispatcher_; }
    bool IsInitialized() const noexcept { return initialized_; }
    const std::shared_ptr<const Funnel>& SessionFunnel() const noexcept { return sessionFunnel_; }
    const std::shared_ptr<IApplication>& Application() const noexcept { return application_; }
    // The running (or finished) asynchronous initialization; invalid before the first frame.
    const Task<>& Initialization() const noexcept { return initialization_; }

    // The build-information asset, as the scene assigns it; only read when the root wakes up.
    void SetBuildInfo(std::shared_ptr<Corvella::BuildInfo> buildInfo) { buildInfo_ = std::move(buildInfo); }

protected:
    explicit EngineApplicationRoot(std::shared_ptr<Corvella::BuildInfo> buildInfo = nullptr);

    virtual std::shared_ptr<IApplication> CreateApplication(std::shared_ptr<IApplicationBuildInfo> buildInfo,
                                                            std::shared_ptr<IApplicationSession> session,
                                                            std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                                                            std::shared_ptr<Logging::ILogger> logger,
                                                            std::shared_ptr<IMessenger> messenger) = 0;
    // Default: minimum level Information, the engine console as the target, installed as the console's
    // handler.
    virtual std::shared_ptr<Logging::ILoggerFactory> CreateLoggerFactory();
    // Default: none, since the framework knows no HTTP. The HTTP stack offers the default (a factory over the
    // logger factory and the engine transport, Http::EngineWebRequestUtility::CreateHttpClientFactory), which
    // the game's root returns from its override.
    virtual std::shared_ptr<IHttpClientFactory>
    CreateHttpClientFactory(std::shared_ptr<Logging::ILoggerFactory> loggerFactory);
    virtual std::chrono::nanoseconds GetInitializeTimeout() { return DefaultInitializeTimeout; }
    // Warning "{member}: Timer exceeds ANR timeout ({timer:N}s/4s)".
    virtual void OnAnrTimeout(float timer, std::string_view memberName);
    // Warning "LowMemory", then LowMemoryMessage.
    virtual void OnLowMemory();
    virtual void OnInitializeStarted();
    virtual void OnInitializeCompleted(std::exception_ptr error);

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationPause(bool pause) override;
    void OnDestroy() override;

    const std::shared_ptr<IClock>& Clock() const noexcept { return clock_; }
    const std::shared_ptr<EngineApplicationSession>& EngineSession() const noexcept { return session_; }
    void LogException(const std::exception_ptr& error) const;

private:
    static Task<> InitializeAsync(EngineApplicationRoot* root, std::chrono::nanoseconds timeout);
    std::shared_ptr<Logging::ILoggerFactory> CreateDefaultLoggerFactory();
    void SendMessageGuarded(const MessageEnvelope& message);

    std::shared_ptr<Corvella::BuildInfo> buildInfo_;
    std::shared_ptr<IClock> clock_;
    std::shared_ptr<const Funnel> sessionFunnel_;
    std::shared_ptr<UpdateDispatcher> updateDispatcher_;
    std::shared_ptr<Logging::ILoggerFactory> loggerFactory_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<IMessenger> messenger_;
    std::shared_ptr<IHttpClientFactory> httpClientFactory_;
    std::shared_ptr<EngineApplicationSession> session_;
    std::shared_ptr<IApplication> application_;
    std::shared_ptr<IEngineApplicationEvents> applicationEvents_;
    EventSubscription lowMemorySubscription_;
    Task<> initialization_;
    bool initialized_ = false;
};

} // namespace Corvella
