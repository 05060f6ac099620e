#include "app/infrastructure/DeeplinkProcessor.h"
#include "app/infrastructure/InfrastructurePublicApi.h"

#include "framework/core/Exceptions.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

class DeeplinkProcessorTest : public ::testing::Test {
protected:
    DeeplinkProcessorTest() {
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
        loggers = factory;
        log = recorder;
    }

    std::shared_ptr<Logging::ILoggerFactory> loggers;
    std::shared_ptr<Logging::RecordingLoggerTarget> log;
    Engine::DeeplinkReceiver receiver;
};

TEST_F(DeeplinkProcessorTest, ALinkBeforeAnyHandlerIsKeptAndOfTwoLinksOnlyTheSecondIsKeptWhileBothAreRaised) {
    DeeplinkProcessor processor(loggers->CreateLogger("Deeplinks"), &receiver);
    receiver.Activate("tillora://gift?data=first");
    ASSERT_NE(processor.GetLastDeeplink(), nullptr);
    EXPECT_EQ(processor.GetLastDeeplink()->Url(), "tillora://gift?data=first");
    EXPECT_EQ(processor.GetLastDeeplink()->UrlQuery().at("data"), "first");

    std::vector<std::string> raised;
    auto subscription = processor.DeeplinkReceived().Subscribe(
        [&](IDeeplinkApi& sender, const std::shared_ptr<const DeeplinkReceivedEventArgs>& link) {
            EXPECT_EQ(&sender, &processor);
            raised.push_back(link->Url());
        });
    receiver.Activate("tillora://a");
    receiver.Activate("tillora://b?_p=x");
    EXPECT_EQ(raised, (std::vector<std::string>{"tillora://a", "tillora://b?_p=x"}));
    EXPECT_EQ(processor.GetLastDeeplink()->Url(), "tillora://b?_p=x");

    processor.Reset();
    EXPECT_EQ(processor.GetLastDeeplink(), nullptr);
}

TEST_F(DeeplinkProcessorTest, AThrowingHandlerIsLoggedAndTheLinkStaysTheLastOne) {
    DeeplinkProcessor processor(loggers->CreateLogger("Deeplinks"), &receiver);
    auto subscription = processor.DeeplinkReceived().Subscribe(
        [](IDeeplinkApi&, const std::shared_ptr<const DeeplinkReceivedEventArgs>&) {
            throw InvalidOperationException("handler failed");
        });
    receiver.Activate("tillora://x");
    ASSERT_NE(processor.GetLastDeeplink(), nullptr);
    EXPECT_EQ(processor.GetLastDeeplink()->Url(), "tillora://x");
    bool logged = false;
    for (const auto& entry : log->Entries()) {
        logged = logged || (entry.Level == Logging::LogLevel::Error && entry.Exception);
    }
    EXPECT_TRUE(logged);
}

TEST_F(DeeplinkProcessorTest, TheLogLineMasksTheGiftTokensOnly) {
    DeeplinkProcessor processor(loggers->CreateLogger("Deeplinks"), &receiver);
    receiver.Activate("tillora://gift?data=SECRET.token&src=mail&_p=OTHER#top");
    const std::vector<std::string> messages = log->Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "[Deeplinks] Deepling received: tillora://gift?data=***&src=mail&_p=***#top");
    // The handlers still get the whole link.
    EXPECT_EQ(processor.GetLastDeeplink()->UrlQuery().at("data"), "SECRET.token");
}

TEST(DeeplinkMaskTest, MasksTheValuesOfDataAndPayloadWhereverTheyStand) {
    struct Case {
        const char* url;
        const char* masked;
    };
    const Case cases[] = {
        {"tillora://open", "tillora://open"},
        {"tillora://open?", "tillora://open?"},
        {"tillora://g?data=abc", "tillora://g?data=***"},
        {"tillora://g?a=1&_p=abc&b=2", "tillora://g?a=1&_p=***&b=2"},
        {"tillora://g?data=1&data=2", "tillora://g?data=***&data=***"},
        {"tillora://g?d%61ta=abc", "tillora://g?d%61ta=***"},
        {"tillora://g?data", "tillora://g?data"},
        {"tillora://g?dataX=abc&&", "tillora://g?dataX=abc&&"},
        {"tillora://g#data=abc", "tillora://g#data=abc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeeplinkProcessor::MaskGiftTokens(c.url), c.masked) << c.url;
    }
}

TEST(DeeplinkQueryTest, ParsesTheQueryAsThePlatformReportsIt) {
    struct Case {
        const char* url;
        Engine::DeeplinkQuery query;
    };
    const Case cases[] = {
        {"tillora://open", {}},
        {"tillora://open?", {}},
        {"tillora://g?data=a%2Bb+c&x", {{"data", "a+b+c"}, {"x", ""}}},
        {"tillora://g?k=1&k=2", {{"k", "2"}}},
        {"tillora://g?k=%zz%4&&=v", {{"k", "%zz%4"}, {"", "v"}}},
        {"tillora://g?k=v#frag=1", {{"k", "v"}}},
        {"tillora://g?a=b=c", {{"a", "b=c"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::DeeplinkReceiver::ParseQuery(c.url), c.query) << c.url;
    }
}

TEST_F(DeeplinkProcessorTest, TwoProcessorsOfTheFactoryAreIndependentAndADisposedOneHearsNothing) {
    auto first = InfrastructurePublicApi::CreateDeeplinkApi(nullptr, loggers, &receiver);
    auto second = InfrastructurePublicApi::CreateDeeplinkApi(nullptr, loggers, &receiver);
    ASSERT_NE(first, second);
    receiver.Activate("tillora://one");
    first->Reset();
    EXPECT_EQ(first->GetLastDeeplink(), nullptr);
    ASSERT_NE(second->GetLastDeeplink(), nullptr);
    EXPECT_EQ(second->GetLastDeeplink()->Url(), "tillora://one");

    std::dynamic_pointer_cast<DeeplinkProcessor>(second)->Dispose();
    receiver.Activate("tillora://two");
    EXPECT_EQ(first->GetLastDeeplink()->Url(), "tillora://two");
    EXPECT_EQ(second->GetLastDeeplink()->Url(), "tillora://one");
}

} // namespace
} // namespace Corvella::Tillora
