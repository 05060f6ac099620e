#pragma once

// Where the server-side segments come from: the player's server segments, BI properties and acquisition
// source (SegmentService asks the backend; tests use fakes).

#include "features/segments/BiSegmentInfoDto.h"

#include "framework/app/IAsyncAction.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <memory>

namespace Corvella::Segments {

class ISegmentApi {
public:
    virtual ~ISegmentApi() = default;
    // The answer, or null when there is none.
    virtual Task<std::shared_ptr<BiSegmentInfoDto>> GetPlayerSegmentsAsync(AsyncActionPriority priority,
                                                                           CancellationToken cancellationToken) = 0;
};

} // namespace Corvella::Segments
