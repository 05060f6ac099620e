#pragma once

// The token of the application's own services ("serverToken" of the credentials endpoint), completed once
// per process: the first result, cancellation or error wins, later ones are ignored. GetTokenAsync waits for
// it (forceRefresh plays no part) and ends with a cancellation when its token fires first. Thread-safe.

#include "backend/http/ITokenProvider.h"

#include "framework/core/TaskCompletionSource.h"

#include <exception>
#include <string>

namespace Corvella::Cloud {

class CorvellaTokenProvider final : public ITokenProvider {
public:
    Task<std::string> GetTokenAsync(bool forceRefresh, CancellationToken cancellationToken) override;

    bool TrySetResult(std::string token) const { return source_.TrySetResult(std::move(token)); }
    bool TrySetCanceled() const { return source_.TrySetCanceled(); }
    bool TrySetException(std::exception_ptr error) const { return source_.TrySetException(std::move(error)); }
    bool IsCompleted() const { return source_.Task().IsCompleted(); }

private:
    TaskCompletionSource<std::string> source_;
};

} // namespace Corvella::Cloud
