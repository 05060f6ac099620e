#pragma once

// The provider a localized text component reads, and its change notices while the component follows it.

#include "backend/localization/ILocalizationProvider.h"
#include "framework/app/INotifyChanged.h"
#include "framework/core/Event.h"

#include <functional>
#include <memory>

namespace Corvella::Localization {

class LocalizationBinding {
public:
    const std::shared_ptr<ILocalizationProvider>& Provider() const noexcept { return provider_; }

    // Follows `provider` from now on: `onChanged` runs at each change it announces (when it announces any).
    void Bind(std::shared_ptr<ILocalizationProvider> provider, std::function<void()> onChanged) {
        changes_.Dispose();
        provider_ = std::move(provider);
        if (auto* notifying = dynamic_cast<INotifyChanged*>(provider_.get())) {
            changes_ = notifying->Changed().Subscribe(std::move(onChanged));
        }
    }
    // Stops following; the provider stays known.
    void Unbind() { changes_.Dispose(); }

private:
    std::shared_ptr<ILocalizationProvider> provider_;
    EventSubscription changes_;
};

} // namespace Corvella::Localization
