#pragma once

// The view contract of a live-ops feature's lobby button: the feature's button controller subscribes to
// `Pressed` (raised with the view as sender) and switches the view on and off. The feature framework adopts
// this contract.

#include "framework/core/Event.h"

namespace Corvella::Widgets {

class IFeatureButtonView {
public:
    virtual ~IFeatureButtonView() = default;
    virtual Event<IFeatureButtonView*>& Pressed() = 0;
    virtual void SetEnabled(bool enabled) = 0;
};

} // namespace Corvella::Widgets
