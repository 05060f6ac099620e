/*
 * Delivers a store's change to its own listeners first and then to the owning record; without a
 * logger, a handler's exception is dropped without a trace.
 */
#include "player/state/PlayerSubStore.h"

#include "player/state/Player2.h"

#include "framework/logging/LoggerExtensions.h"

namespace Corvella::Tillora {

void PlayerSubStore::RaiseChanged() {
    try {
        changed_.Raise();
    } catch (...) {
        if (const auto& logger = owner_->Logger()) {
            LoggerExtensions::LogException(*logger, std::current_exception(), tag_ + ".Changed");
        }
    }
}

void PlayerSubStore::ReportChanged() {
    RaiseChanged();
    owner_->SetChanged(tag_);
}

} // namespace Corvella::Tillora
