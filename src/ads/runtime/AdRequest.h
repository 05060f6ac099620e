#pragma once

// One queued load: the load request (unit, funnel, attempt) and the work that runs it when the queue lets it,
// with its result: exactly one of a loaded ad or an error.

#include "framework/app/IAsyncAction.h"

#include <exception>
#include <memory>
#include <string>

namespace Corvella::Ads {

class AdError;
class AdLoadRequest;
class AdLoadResult;
class IAdUnitInfo;

class AdRequestResult {
public:
    // ArgumentNullException "result".
    explicit AdRequestResult(std::shared_ptr<AdLoadResult> result);
    // ArgumentNullException "error".
    explicit AdRequestResult(std::shared_ptr<AdError> error);
    // The exception as an error (code -1, UnhandledException).
    static AdRequestResult FromException(std::exception_ptr exception);

    // True with the loaded ad; false with the error.
    bool TryGetResult(std::shared_ptr<AdLoadResult>& result, std::shared_ptr<AdError>& error) const;
    const std::shared_ptr<AdLoadResult>& LoadResult() const noexcept { return result_; }
    const std::shared_ptr<AdError>& Error() const noexcept { return error_; }

private:
    std::shared_ptr<AdLoadResult> result_;
    std::shared_ptr<AdError> error_;
};

class AdRequest : public IAsyncAction<AdRequestResult> {
public:
    // ArgumentNullException "loadRequest".
    explicit AdRequest(std::shared_ptr<AdLoadRequest> loadRequest);

    const std::shared_ptr<AdLoadRequest>& LoadRequest() const noexcept { return loadRequest_; }
    const std::shared_ptr<IAdUnitInfo>& AdUnit() const;
    // The load request's text.
    std::string ToString() const override;

private:
    std::shared_ptr<AdLoadRequest> loadRequest_;
};

} // namespace Corvella::Ads
