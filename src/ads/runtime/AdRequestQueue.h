#pragma once

// The one queue every load of a mediation platform passes through: it decides which unit loads next and how
// fast loads follow each other (DefaultRequestQueue). Its task ends with the request's result once the request
// has run; only disposal stops the queue.

#include "ads/core/AdRuntime.h"
#include "ads/runtime/AdRequest.h"
#include "framework/common/Disposable.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <chrono>
#include <memory>

namespace Corvella {
class IAsyncActionQueue;
}

namespace Corvella::Ads {

class AdRequestQueue : public Disposable {
public:
    // The shared action queues the loads run in: "BackgroundQueue" for default units, "LargeContentQueue" for
    // segmented units (the application's ones when not given; a request runs directly where there is none).
    struct Queues {
        std::shared_ptr<IAsyncActionQueue> Request;
        std::shared_ptr<IAsyncActionQueue> HighRequest;
        static Queues Shared();
    };

    // The token is not observed.
    virtual Task<AdRequestResult> ExecuteAsync(std::shared_ptr<AdRequest> request,
                                               CancellationToken cancellationToken) = 0;
    void Dispose() override { Disposable::Dispose(); }

    // A DefaultRequestQueue whose loads start at most once per globalCooldown, and a format's (or any segmented
    // unit's) at most once per typeCooldown after the previous load of that format (or of any format).
    static std::shared_ptr<AdRequestQueue> Create(std::chrono::milliseconds globalCooldown,
                                                  std::chrono::milliseconds typeCooldown,
                                                  const AdRuntime& runtime = AdRuntime::Default(),
                                                  Queues queues = Queues::Shared());
};

} // namespace Corvella::Ads
