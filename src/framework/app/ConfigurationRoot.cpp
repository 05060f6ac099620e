#include "framework/app/ConfigurationRoot.h"

#include "framework/core/Exceptions.h"
#include "framework/core/IDisposable.h"

namespace Corvella {

ConfigurationRoot::ConfigurationRoot(std::vector<std::shared_ptr<IConfigurationProvider>> providers)
    : providers_(std::move(providers)) {}

bool ConfigurationRoot::TryGetValue(std::string_view key, std::string& value) const {
    if (key.empty()) {
        throw ArgumentException("The key must not be empty.", "key");
    }
    if (disposed_.load(std::memory_order_acquire)) {
        value.clear();
        return false;
    }
    for (auto it = providers_.rbegin(); it != providers_.rend(); ++it) {
        if ((*it)->TryGetValue(key, value)) {
            return true;
        }
    }
    value.clear();
    return false;
}

void ConfigurationRoot::Dispose(bool disposing) {
    if (disposing && !disposed_.load()) {
        for (const auto& provider : providers_) {
            if (auto* disposable = dynamic_cast<IDisposable*>(provider.get())) {
                disposable->Dispose();
            }
        }
    }
    disposed_.store(true, std::memory_order_release);
    Disposable::Dispose(disposing);
}

} // namespace Corvella
