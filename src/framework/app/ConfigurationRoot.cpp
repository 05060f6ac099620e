/*
 * Looks a key up in a stack of providers and shuts that stack down once. Both paths share the
 * atomic disposed flag: disposal sets it before touching a provider, so later lookups miss without
 * asking any.
 */
#include "framework/app/ConfigurationRoot.h"

#include "framework/core/Exceptions.h"
#include "framework/core/IDisposable.h"

namespace Corvella {

ConfigurationRoot::ConfigurationRoot(std::vector<std::shared_ptr<IConfigurationProvider>> providers)
    : providers_(std::move(providers)) {}

bool ConfigurationRoot::TryGetValue(std::string_view key, std::string& value) const {
    // Checked before the disposed flag, so an empty key throws even after disposal.
    if (key.empty()) {
        throw ArgumentException("The key must not be empty.", "key");
    }
    if (disposed_.load(std::memory_order_acquire)) {
        value.clear();
        return false;
    }
    // With providers {A, B} both holding "port", B answers and A is not asked.
    for (auto it = providers_.rbegin(); it != providers_.rend(); ++it) {
        if ((*it)->TryGetValue(key, value)) {
            return true;
        }
    }
    // A provider that missed may have written to the output.
    value.clear();
    return false;
}

void ConfigurationRoot::Dispose(bool disposing) {
    // The exchange lets one caller through to the providers; later callers reach only the base
    // class.
    if (disposed_.exchange(true, std::memory_order_acq_rel)) {
        Disposable::Dispose(disposing);
        return;
    }
    // Every provider is disposed and the root counts as disposed whatever one of them throws; the failures
    // are reported together afterwards.
    std::vector<std::exception_ptr> errors;
    if (disposing) {
        for (const auto& provider : providers_) {
            // Providers need not be disposable; the others are skipped.
            if (auto* disposable = dynamic_cast<IDisposable*>(provider.get())) {
                try {
                    disposable->Dispose();
                } catch (...) {
                    errors.push_back(std::current_exception());
                }
            }
        }
    }
    Disposable::Dispose(disposing);
    if (!errors.empty()) {
        throw AggregateException(std::move(errors));
    }
}

} // namespace Corvella
