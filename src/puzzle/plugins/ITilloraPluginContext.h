#pragma once

#include "player/record/IPlayerInventory.h"
#include "puzzle/plugins/IWordGameFeature.h"
#include "puzzle/plugins/LiveOpsServices.h"
#include "puzzle/plugins/WordGameServices.h"

#include "framework/logging/ILogger.h"
#include "framework/states/ServiceProvider.h"

#include <memory>

namespace Corvella::Tillora {

// What the plugins of a level take from the application when they are made, new or restored. Every getter is
// asked at that moment, so a restored level gets the services of that moment. The service provider answers
// the features and services the plugins look up by type (among them the logger factory, the messenger, the
// analytics provider and the live-ops features).
class ITilloraPluginContext {
public:
    virtual ~ITilloraPluginContext() = default;
    // The application as service provider.
    virtual States::IServiceProvider& ServiceProvider() = 0;
    virtual std::shared_ptr<IPlayerInventory> PlayerInventory() = 0;
    virtual std::shared_ptr<IWordGameFeature> WordGameFeature() = 0;
    // May be null.
    virtual std::shared_ptr<IPreGameBoosterController> PreGameBoosterController() = 0;
    // May be null.
    virtual std::shared_ptr<IVistaraSwitchController> SwitchController() = 0;
    // The level screen's logger; may be null.
    virtual std::shared_ptr<Logging::ILogger> WordGameLogger() = 0;
    // The level screen; null while there is none (headless play).
    virtual std::shared_ptr<IWordGame> WordGame() = 0;
};

} // namespace Corvella::Tillora
