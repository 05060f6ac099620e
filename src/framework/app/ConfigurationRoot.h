#pragma once

// The built configuration: its providers in source order; a lookup asks them from the last to the first,
// so later sources win. After Dispose every lookup answers "not found". TryGetValue may be called from any
// thread as far as the providers allow.

#include "framework/app/IConfiguration.h"
#include "framework/app/INotifyChanged.h"
#include "framework/common/Disposable.h"
#include "framework/core/Event.h"

#include <atomic>
#include <memory>
#include <vector>

namespace Corvella {

class ConfigurationRoot final : public Disposable, public IConfiguration, public INotifyChanged {
public:
    explicit ConfigurationRoot(std::vector<std::shared_ptr<IConfigurationProvider>> providers);

    // ArgumentException "key" for an empty key.
    bool TryGetValue(std::string_view key, std::string& value) const override;

    // Never raised by the root itself.
    Event<>& Changed() override { return changed_; }

    const std::vector<std::shared_ptr<IConfigurationProvider>>& Providers() const noexcept { return providers_; }

    void Dispose() override { Disposable::Dispose(); }

protected:
    // Disposes the providers that are disposable, in order, each once; the root is disposed even when some
    // fail, and their failures then pass on as one AggregateException.
    void Dispose(bool disposing) override;

private:
    std::vector<std::shared_ptr<IConfigurationProvider>> providers_;
    std::atomic<bool> disposed_{false};
    Event<> changed_;
};

} // namespace Corvella
