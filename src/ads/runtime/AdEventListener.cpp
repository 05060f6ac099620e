/*
 * Forwards pause changes through a weak reference, so calls after the provider's end do nothing.
 */
#include "ads/runtime/AdEventListener.h"

#include "ads/runtime/AdProvider.h"

namespace Corvella::Ads {

void AdEventListener::OnApplicationPause(bool paused) {
    if (const auto provider = provider_.lock()) {
        provider->OnApplicationPause(paused);
    }
}

} // namespace Corvella::Ads
