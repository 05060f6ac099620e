#pragma once

// The application services the effects reach: the popup manager, the degraded-mode flag, the task
// containers' notices, the registry of operations that content may name, the audio controller, the analytics
// provider and what the farm's location effects read and change (ui/effects/location). The application installs them
// once it has built them; before that (and in a bare scene) `Current()` is null and the effects skip what
// needs them. Main thread only.

#include "analytics/IAnalyticsProvider.h"
#include "platform/engine/Object.h"
#include "ui/audio/AudioController.h"
#include "ui/effects/IDefaultTaskContainerEvents.h"
#include "ui/effects/IDegradedMode.h"
#include "ui/effects/SceneOperationRegistry.h"
#include "ui/popups/IPopupManager.h"

#include <memory>

namespace Corvella::Effects {

// Defined by ui/effects/location.
class ILocationEffectServices;

struct EffectServices {
    std::shared_ptr<Popups::IPopupManager> popupManager;
    std::shared_ptr<IDegradedMode> degradedMode;
    std::shared_ptr<IDefaultTaskContainerEvents> taskContainerEvents;
    std::shared_ptr<const SceneOperationRegistry> operations;
    // The sound effects' controller (none: nothing is played).
    Engine::ObjectPtr<Audio::AudioController> audioController;
    // Where analytics events go (none: they are dropped).
    std::shared_ptr<Analytics::IAnalyticsProvider> analytics;
    // The player and the current farm, as the location-bound effects reach them.
    std::shared_ptr<ILocationEffectServices> farm;

    bool IsDegradedMode() const { return degradedMode && degradedMode->IsDegradedMode(); }
};

class EffectEnvironment {
public:
    // Replaces the installed services (null uninstalls them).
    static void Install(std::shared_ptr<const EffectServices> services);
    static const EffectServices* Current() noexcept;
};

// Installs services for the lifetime of the scope and restores the previous ones afterwards.
class EffectEnvironmentScope {
public:
    explicit EffectEnvironmentScope(std::shared_ptr<const EffectServices> services);
    ~EffectEnvironmentScope();
    EffectEnvironmentScope(const EffectEnvironmentScope&) = delete;
    EffectEnvironmentScope& operator=(const EffectEnvironmentScope&) = delete;

private:
    std::shared_ptr<const EffectServices> previous_;
};

} // namespace Corvella::Effects
