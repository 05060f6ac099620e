/*
 * Gives the shared popups a coin balance and two log calls that work even without an inventory or
 * a logger.
 */
#include "ui/popups/shared/SharedPopupServices.h"

#include "platform/engine/Debug.h"

namespace Corvella::Tillora {

std::int64_t SharedPopupServices::Coins() const {
    return inventory ? inventory->GetAmount(SkuId::Coins) : 0;
}

void SharedPopupServices::LogWarning(const std::string& message) const {
    if (logger) {
        // The message goes in as an argument, so braces inside it are not taken for placeholders.
        logger->LogWarning("{0}", message);
    } else {
        Engine::Debug::LogWarning(message);
    }
}

void SharedPopupServices::LogInformation(const std::string& message) const {
    if (logger) {
        logger->LogInformation("{0}", message);
    } else {
        Engine::Debug::Log(message);
    }
}

} // namespace Corvella::Tillora
