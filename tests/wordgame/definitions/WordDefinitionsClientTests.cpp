// The service's one client: made once under its name with the 10-s time-out, asking in the foreground.

#include "backend/http/FakeHandler.h"

#include "wordgame/definitions/WordDefinitionsService.h"

#include "backend/config/FixedAppConfig.h"
#include "backend/http/HttpClientFactory.h"
#include "backend/http/HttpContent.h"
#include "framework/core/MainThreadQueue.h"
#include "framework/logging/NullLogger.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora {
namespace {

using ::Corvella::Testing::FakeHandler;

// Counts the clients made and keeps them.
class CountingFactory final : public Http::IHttpClientFactory {
public:
    // Wraps a real factory, so the recorded clients are the ones the service works with, including
    // the settings it gave them.
    explicit CountingFactory(std::shared_ptr<Http::HttpClientFactory> inner) : inner_(std::move(inner)) {}
    std::shared_ptr<Http::HttpClient> CreateClient(const std::string& name) override {
        names.push_back(name);
        // Keeping the client lets the test read its time-out after the fetches are done.
        clients.push_back(inner_->CreateClient(name));
        return clients.back();
    }
    std::vector<std::string> names;
    std::vector<std::shared_ptr<Http::HttpClient>> clients;

private:
    std::shared_ptr<Http::HttpClientFactory> inner_;
};

TEST(WordDefinitionsClientTest, OneNamedClientWithATenSecondTimeOutAsksInTheForeground) {
    MainThreadQueue main;
    // Work that returns to the main thread is queued here and runs only when the test pumps, so no
    // callback can run between two pumps.
    SynchronizationContextScope scope(&main);
    // Answers at once with a completed task, so neither a network nor a server thread is involved.
    auto handler = std::make_shared<FakeHandler>([](Http::HttpRequestPtr request, CancellationToken) {
        auto response = std::make_shared<Http::HttpResponseMessage>(Http::HttpStatusCode(200));
        response->SetContent(std::make_shared<Http::StringContent>(R"([{"w":"a","def":"b"}])", "application/json"));
        response->SetRequestMessage(std::move(request));
        return Task<Http::HttpResponsePtr>::FromResult(response);
    });
    auto factory = std::make_shared<CountingFactory>(
        std::make_shared<Http::HttpClientFactory>(Logging::NullLoggerFactory::Instance(), handler));
    auto appConfig = std::make_shared<FixedAppConfig>();
    appConfig->Values.WordDefinitionsUrl = "https://words.example/define";
    WordDefinitionsService::Services services;
    services.HttpClients = factory;
    services.AppConfig = appConfig;
    services.Logger = Logging::NullLoggerFactory::Instance()->CreateLogger("WordDefinitions");
    auto service = std::make_shared<WordDefinitionsService>(std::move(services));

    int succeeded = 0;
    // The fetches run one after another, since each must succeed before the next starts. That
    // gives the service three chances to make a second client.
    for (int i = 0; i < 3; ++i) {
        service->GetWordDefinitions({"a"}, [&succeeded] { ++succeeded; });
        // Stops as soon as this round's success is counted: round 0 ends at 1, round 1 at 2. A
        // success that never comes costs about 20 waits of 20 ms, and the count below then fails.
        for (int pump = 0; pump < 20 && succeeded <= i; ++pump) {
            main.WaitForPending(std::chrono::milliseconds(20));
            main.Pump();
        }
    }
    EXPECT_EQ(succeeded, 3);
    // One name for three fetches means the client was made once and reused. It is asserted because
    // the next line reads the first client.
    ASSERT_EQ(factory->names, std::vector<std::string>{"WordDefinitions"});
    EXPECT_EQ(factory->clients[0]->Timeout(), std::chrono::seconds(10));
    // Three requests for the same word also show that a fetch does not answer from an earlier
    // result.
    ASSERT_EQ(handler->Count(), 3u);
    for (const auto& request : handler->Requests()) {
        // The priority is carried by the derived request type, so a plain request would already
        // fail here.
        const auto* withMetadata = dynamic_cast<const Http::HttpRequestMessageWithMetadata*>(request.get());
        ASSERT_NE(withMetadata, nullptr);
        EXPECT_EQ(withMetadata->Priority(), Http::HttpRequestPriority::Foreground);
        EXPECT_EQ(request->RequestUri()->ToString(), "https://words.example/define?w=a");
        EXPECT_EQ(request->Method(), "GET");
    }
    // Ends the service while the queue and its scope still exist.
    service->Dispose();
}

} // namespace
} // namespace Corvella::Tillora
