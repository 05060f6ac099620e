/*
 * Connects the abstract queue to its concrete implementation and to the application's shared
 * action queues, so callers of Create need not know the class they get.
 */
#include "ads/runtime/AdRequestQueue.h"

#include "ads/runtime/DefaultRequestQueue.h"
#include "framework/app/AsyncActionQueue.h"

namespace Corvella::Ads {

// Serves as the default argument of Create, so the shared queues are looked up anew at each call
// that passes none.
AdRequestQueue::Queues AdRequestQueue::Queues::Shared() {
    return Queues{.Request = AsyncActionQueue::BackgroundQueue(), .HighRequest = AsyncActionQueue::LargeContentQueue()};
}

std::shared_ptr<AdRequestQueue> AdRequestQueue::Create(std::chrono::milliseconds globalCooldown,
                                                       std::chrono::milliseconds typeCooldown, const AdRuntime& runtime,
                                                       Queues queues) {
    return std::make_shared<DefaultRequestQueue>(globalCooldown, typeCooldown, runtime, std::move(queues));
}

} // namespace Corvella::Ads
