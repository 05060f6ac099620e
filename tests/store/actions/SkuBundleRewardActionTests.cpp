#include "store/actions/SkuBundleRewardAction.h"

#include "player/skus/SkuTestCatalog.h"
#include "player/skus/SkusExtensions.h"

#include <gtest/gtest.h>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

class Presentation final : public IRewardPresentation {
public:
    void ShowReward(const SkuBundle& reward, const std::string& header, const std::string&, bool, float,
                    std::function<void()> closedCallback) override {
        shown.push_back(header + " " + std::to_string(SkusExtensions::GetSkuAmount(reward, SkuId::Coins)));
        closed = std::move(closedCallback);
    }
    std::vector<std::string> shown;
    std::function<void()> closed;
};

TEST(SkuBundleRewardAction, CompletesWhenThePresentationClosesOrAtOnceWithNothingToShow) {
    Testing::AppCatalog();
    auto presentation = std::make_shared<Presentation>();
    SkuBundle reward;
    SkusExtensions::Add(reward, SkuId::Coins, 20);
    SkuBundleRewardAction action(reward, nullptr, Funnel::CreateDefault(), "Gift", "", true, 1.0f, 0.0f, presentation);
    Task<> running = action.InvokeAsync(CancellationToken());
    EXPECT_EQ(presentation->shown, std::vector<std::string>{"Gift 20"});
    EXPECT_FALSE(running.IsCompleted());
    presentation->closed();
    EXPECT_TRUE(running.IsCompleted());

    SkuBundleRewardAction empty(SkuBundle(), nullptr, nullptr, "Gift", "", true, 1.0f, 0.0f, presentation);
    EXPECT_TRUE(empty.InvokeAsync(CancellationToken()).IsCompleted());
    SkuBundleRewardAction unseen(reward, nullptr, nullptr, "Gift", "", true, 1.0f, 0.0f, nullptr);
    EXPECT_TRUE(unseen.InvokeAsync(CancellationToken()).IsCompleted());
    EXPECT_EQ(presentation->shown.size(), 1u);
}

} // namespace
