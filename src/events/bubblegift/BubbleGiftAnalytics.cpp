/*
 * Passes the choice of gift lengths to the analytics provider, and does nothing without one.
 */
#include "events/bubblegift/BubbleGiftAnalytics.h"

namespace Corvella::Tillora {

void BubbleGiftAnalytics::SendUseDefaultSettings(bool isDefault) {
    if (provider_) {
        provider_->LogEvent("bubble_gift_settings", {{"is_default", isDefault}});
    }
}

} // namespace Corvella::Tillora
