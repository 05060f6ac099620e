#pragma once

// The task objects' animation list (ITaskAnimationList) over the list the farm scene's VistaraAnimationLoader
// publishes: a request loads its kind's animation from the published list and, once it is there, switches it
// on at the request's spot, fits it (duration, path points, uniform scale) and plays it, flipped or not.
// While no list is published a request plays nothing. Main thread only.

#include "farm/scene/containers/TaskContainerSeams.h"

namespace Corvella::Tillora {

class PublishedTaskAnimations final : public ITaskAnimationList {
public:
    void LoadAndPlay(const GenericAnimationRequest& request,
                     std::function<void(std::shared_ptr<IGenericTaskAnimation>)> ready) override;
};

} // namespace Corvella::Tillora
