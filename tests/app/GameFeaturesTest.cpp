// The level's view of the connection: reachable unless the root's connection-status handler has found the
// backend unreachable or the device offline.

#include "app/GameFeatures.h"

#include <gtest/gtest.h>

namespace Corvella::App::Testing {
namespace {

// Feeds GameConnectionReachability a stub provider through a callable and checks the answer it
// derives from the provider's status. One test walks a table of statuses and the two forms of a
// missing provider; the other changes the stub's status between two calls on the same object.
class FixedStatus final : public Http::IHttpConnectionStatusProvider {
public:
    explicit FixedStatus(Http::HttpConnectionStatus status) : status(status) {}
    Http::HttpConnectionStatus ConnectionStatus() const override { return status; }
    // Public and not const, so that a test can change the answer after the provider has been
    // handed over.
    Http::HttpConnectionStatus status;
};

TEST(GameConnectionReachability, FollowsTheHandlersStatusAndCountsAnUnknownOneOrNoHandlerAsReachable) {
    using Status = Http::HttpConnectionStatus;
    const struct {
        Status status;
        bool reachable;
    } table[] = {
        {Status::Unknown, true}, {Status::Available, true}, {Status::NotAvailable, false}, {Status::NoNetwork, false}};
    for (const auto& c : table) {
        // Names the failing row by the status's numeric value, since the expectation alone shows
        // only two booleans.
        SCOPED_TRACE(static_cast<int>(c.status));
        auto status = std::make_shared<FixedStatus>(c.status);
        const GameConnectionReachability reachability([status] { return status; });
        EXPECT_EQ(reachability.IsInternetReachable(), c.reachable);
    }
    // No callable at all here, then a callable that returns a null provider: an absent handler can
    // take either form, and both must give true.
    EXPECT_TRUE(GameConnectionReachability(nullptr).IsInternetReachable());
    EXPECT_TRUE(GameConnectionReachability([] {
                    return std::shared_ptr<Http::IHttpConnectionStatusProvider>();
                }).IsInternetReachable());
}

TEST(GameConnectionReachability, AsksTheHandlerEachTime) {
    auto status = std::make_shared<FixedStatus>(Http::HttpConnectionStatus::Available);
    const GameConnectionReachability reachability([status] { return status; });
    EXPECT_TRUE(reachability.IsInternetReachable());
    // The lambda's captured pointer shares this object, so the same reachability must turn from
    // true to false; an answer kept from the first call would fail here.
    status->status = Http::HttpConnectionStatus::NoNetwork;
    EXPECT_FALSE(reachability.IsInternetReachable());
}

} // namespace
} // namespace Corvella::App::Testing
