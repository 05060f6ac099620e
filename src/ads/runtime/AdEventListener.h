#pragma once

// The provider's hidden engine object: it tells the provider of the application's pause and resume (the
// watchdog of a full-screen presentation counts them).

#include "platform/engine/Behaviour.h"

#include <memory>

namespace Corvella::Ads {

class AdProvider;

class AdEventListener final : public Engine::Behaviour {
public:
    void Bind(std::weak_ptr<AdProvider> provider) { provider_ = std::move(provider); }
    void OnApplicationPause(bool paused) override;

private:
    std::weak_ptr<AdProvider> provider_;
};

} // namespace Corvella::Ads
