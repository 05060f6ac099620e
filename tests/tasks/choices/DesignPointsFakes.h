#pragma once

// A reward presentation that closes at once or when the test says so; the design points feature's fake is
// tests/rewards' FakeDesignPointsFeature.

#include "rewards/FakeDesignPointsFeature.h"

#include "store/actions/SkuBundleRewardAction.h"

#include <functional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

// Writes "shown <sku id>=<amount>" and closes at once, or keeps the close for the test.
class FakeRewardPresentation final : public IRewardPresentation {
public:
    explicit FakeRewardPresentation(std::vector<std::string>& journal) : journal_(journal) {}
    bool closeAtOnce = true;
    std::function<void()> pendingClose;

    void ShowReward(const SkuBundle& reward, const std::string&, const std::string&, bool, float,
                    std::function<void()> closed) override {
        std::string line = "shown";
        for (const SkuItem item : reward) {
            line += " " + std::to_string(item.Sku) + "=" + std::to_string(item.Amount);
        }
        journal_.push_back(line);
        if (closeAtOnce) {
            closed();
        } else {
            pendingClose = std::move(closed);
        }
    }

private:
    std::vector<std::string>& journal_;
};

} // namespace Corvella::Tillora::Testing
