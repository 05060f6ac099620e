#pragma once

// The application object the root creates and drives (the game's composition of services and features).

#include "framework/app/IAsyncInitializable.h"
#include "framework/app/IHttpClientFactory.h"
#include "framework/app/IMessenger.h"
#include "framework/app/IServiceProvider.h"
#include "framework/core/IDisposable.h"
#include "framework/logging/ILogger.h"
#include "framework/logging/ILoggerFactory.h"

#include <memory>

namespace Corvella {

// Initialized once by the root (InitializeAsync) and disposed when the root is destroyed.
class IApplication : public IAsyncInitializable, public IDisposable {
public:
    // Where the root's GetService looks; may be null.
    virtual IServiceProvider* ServiceProvider() = 0;
    virtual std::shared_ptr<Logging::ILogger> Logger() const = 0;
    virtual std::shared_ptr<Logging::ILoggerFactory> LoggerFactory() const = 0;
    virtual std::shared_ptr<IMessenger> Messenger() const = 0;
    virtual std::shared_ptr<IHttpClientFactory> HttpClientFactory() const = 0;
};

// The engine lifecycle as the root forwards it, when the application implements this as well.
class IEngineApplicationEvents {
public:
    virtual ~IEngineApplicationEvents() = default;
    virtual void OnCreated() = 0;
    virtual void OnStarted() = 0;
    virtual void OnDestroyed() = 0;
    virtual void OnFocusChanged(bool focus) = 0;
    virtual void OnPauseChanged(bool pause) = 0;
    virtual void OnFrame() = 0;
    virtual void OnLateFrame() = 0;
};

} // namespace Corvella
