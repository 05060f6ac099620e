#pragma once

// A token provider that answers one fixed token, or whatever the test puts in Override.

#include "backend/http/ITokenProvider.h"

#include <functional>
#include <string>

namespace Corvella::Testing {

class FixedTokenProvider final : public ITokenProvider {
public:
    explicit FixedTokenProvider(std::string token) : token_(std::move(token)) {}
    std::function<Task<std::string>(bool, CancellationToken)> Override;
    Task<std::string> GetTokenAsync(bool forceRefresh, CancellationToken token) override {
        if (Override) {
            return Override(forceRefresh, token);
        }
        return Task<std::string>::FromResult(token_);
    }

private:
    std::string token_;
};

} // namespace Corvella::Testing
