/*
 * Runs an install offer's action with a presenter that answers at once and a callback that records
 * the followed ids, then reads back what the system browser was last asked to open. Every answer
 * is an already finished task, so the action completes inside RunAsync and no queue has to be
 * pumped.
 */
#include "account/InstallOfferMessages.h"

#include "platform/engine/SystemBrowser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

TEST(InstallOfferMessages, GettingTheAppFollowsTheLinkAndOpensTheStorePageClosingDoesNeither) {
    // The presenter's answer is an index into its choices: 0 is "Get the app", 1 is "Close", and
    // -1 matches neither and has to act like a close.
    const struct {
        std::int32_t chosen;
        bool followed;
    } cases[] = {{0, true}, {1, false}, {-1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        std::vector<std::string> shown;
        std::vector<std::int32_t> followed;
        auto messages = std::make_shared<InstallOfferMessages>(
            std::vector<InstallOffer>{{9, "Try Garden", "com.corvella.garden"}, {10, "Try Mahjong", "com.x.mahjong"}},
            [&](const std::string& title, std::vector<std::string> choices) {
                shown.push_back(title + ": " + choices.at(0) + " / " + choices.at(1));
                return Task<std::int32_t>::FromResult(c.chosen);
            },
            [&](std::int32_t id) { followed.push_back(id); });
        // The last opened address is shared by the whole process. Without this reset, the rows
        // that open nothing would still read the store page left by row 0.
        Engine::SystemBrowser::OpenURL("about:blank");
        ASSERT_TRUE(messages->HasInAppMessage(9));
        const auto message = messages->CreateInAppMessageAction(9, nullptr);
        ASSERT_NE(message, nullptr);
        const Task<> run = message->RunAsync({});
        ASSERT_TRUE(run.IsCompleted());
        EXPECT_EQ(shown, std::vector<std::string>{"Try Garden: Get the app / Close"});
        EXPECT_EQ(followed, c.followed ? std::vector<std::int32_t>{9} : std::vector<std::int32_t>{});
        EXPECT_EQ(Engine::SystemBrowser::LastOpenedUrl(),
                  c.followed ? "market://details?id=com.corvella.garden" : "about:blank");
    }
}

TEST(InstallOfferMessages, OtherIdsAndAMissingPresenterShowNothing) {
    InstallOffer offer{9, "Try Garden", "com.corvella.garden"};
    auto messages = std::make_shared<InstallOfferMessages>(
        std::vector<InstallOffer>{offer},
        [](const std::string&, std::vector<std::string>) { return Task<std::int32_t>::FromResult(0); }, nullptr);
    EXPECT_FALSE(messages->HasInAppMessage(11));
    EXPECT_EQ(messages->CreateInAppMessageAction(11, nullptr), nullptr);
    // The id is a known one here, so only the null presenter can account for the missing action.
    auto silent = std::make_shared<InstallOfferMessages>(std::vector<InstallOffer>{offer}, nullptr, nullptr);
    EXPECT_EQ(silent->CreateInAppMessageAction(9, nullptr), nullptr);
}

} // namespace
} // namespace Corvella::Tillora
