/*
 * Holds one provider for the whole process behind a mutex, with setting allowed only while the
 * slot is empty.
 */
#include "backend/localization/LocalizationProvider.h"

#include "framework/core/Exceptions.h"

#include <mutex>

namespace Corvella::Localization {

namespace {

struct SharedSlot {
    std::mutex mutex;
    std::shared_ptr<ILocalizationProvider> provider;
};

// A function-local static is built on first use, so the slot is ready even for callers running
// during static initialization.
SharedSlot& Slot() {
    static SharedSlot slot;
    return slot;
}

} // namespace

std::shared_ptr<ILocalizationProvider> LocalizationProvider::Shared() {
    std::lock_guard lock(Slot().mutex);
    return Slot().provider;
}

void LocalizationProvider::SetShared(std::shared_ptr<ILocalizationProvider> provider) {
    if (!provider) {
        throw ArgumentNullException("Shared");
    }
    // Check and store share one lock, so of two racing callers exactly one succeeds.
    std::lock_guard lock(Slot().mutex);
    if (Slot().provider) {
        throw InvalidOperationException("Localization provider is already set.");
    }
    Slot().provider = std::move(provider);
}

void LocalizationProvider::ResetShared() {
    std::lock_guard lock(Slot().mutex);
    Slot().provider.reset();
}

} // namespace Corvella::Localization
