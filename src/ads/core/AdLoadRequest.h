#pragma once

// One load attempt of a unit, or one series of retried attempts: the unit, the attempt (0 for the first) and
// the load funnel (a new 32-hexadecimal-digit id when none is given).

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Ads {

class IAdUnitInfo;

class AdLoadRequest {
public:
    // ArgumentNullException "adUnit" without a unit.
    explicit AdLoadRequest(std::shared_ptr<IAdUnitInfo> adUnit, std::optional<std::string> loadFunnel = std::nullopt);
    AdLoadRequest(const AdLoadRequest&) = delete;
    AdLoadRequest& operator=(const AdLoadRequest&) = delete;

    const std::shared_ptr<IAdUnitInfo>& AdUnit() const noexcept { return adUnit_; }
    const std::string& LoadFunnel() const noexcept { return loadFunnel_; }
    std::int32_t RetryAttempt() const noexcept { return retryAttempt_.load(std::memory_order_relaxed); }
    void SetRetryAttempt(std::int32_t attempt) noexcept { retryAttempt_.store(attempt, std::memory_order_relaxed); }

    // "{unit name} {tag}", then " ({attempt counted from 1})" from the second attempt on.
    std::string ToString() const;

private:
    std::shared_ptr<IAdUnitInfo> adUnit_;
    std::string loadFunnel_;
    std::atomic<std::int32_t> retryAttempt_{0};
};

} // namespace Corvella::Ads
