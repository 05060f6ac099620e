#include "app/root/AMFeatureContexts.h"
#include "player/state/PlayerTestSupport.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Exceptions.h"
#include "framework/logging/NullLogger.h"

#include <gtest/gtest.h>

#include <vector>

namespace Corvella::App {
namespace {

class LoggersOnly final : public IServiceProvider {
public:
    std::shared_ptr<void> GetService(std::type_index type) override {
        return type == std::type_index(typeid(Logging::ILoggerFactory)) ? loggers : nullptr;
    }
    ServiceObject GetServiceObject(std::type_index type) override {
        return type == std::type_index(typeid(Logging::ILoggerFactory)) ? ServiceObject::Of(loggers) : ServiceObject();
    }
    std::shared_ptr<Logging::ILoggerFactory> loggers = Logging::NullLoggerFactory::Instance();
};

// Keeps what it is given; runs nothing.
class RecordingQueue final : public IAsyncActionQueue {
public:
    std::shared_ptr<IAsyncActionBase> Find(const AsyncActionPredicate&) override { return nullptr; }
    std::string ToString() const override { return "RecordingQueue"; }
    std::vector<std::shared_ptr<IActionQueueItem>> items;

protected:
    std::shared_ptr<Logging::ILogger> ItemLogger() const override { return Logging::NullLogger::Instance(); }
    void AddItem(const std::shared_ptr<IActionQueueItem>& item, const CancellationToken& token) override {
        item->Reset(token, {});
        items.push_back(item);
    }
};

TEST(FeatureContextsTest, TheProductContextDownloadsContentOnTheRootsQueueWithTheCallersToken) {
    auto provider = std::make_shared<LoggersOnly>();
    auto queue = std::make_shared<RecordingQueue>();
    auto appInfo = std::make_shared<Tillora::Testing::FakeAppInfo>();
    TilloraFeatureContext context(provider, provider->loggers, appInfo, queue);
    CancellationTokenSource source;
    Task<> download = context.LoadContentAsync("farm_2", source.Token());
    ASSERT_EQ(queue->items.size(), 1u);
    EXPECT_EQ(queue->items[0]->Action()->ToString(), "AddressableDownloadDependenciesAction(farm_2)");
    source.Cancel();
    EXPECT_FALSE(queue->items[0]->CanInvoke()) << "the item is bound to the caller's token";
    EXPECT_TRUE(download.IsCanceled());

    EXPECT_THROW(TilloraFeatureContext(provider, nullptr, appInfo, queue), ArgumentNullException);
    EXPECT_THROW(TilloraFeatureContext(provider, provider->loggers, nullptr, queue), ArgumentNullException);
    EXPECT_THROW(TilloraFeatureContext(provider, provider->loggers, appInfo, nullptr), ArgumentNullException);
}

} // namespace
} // namespace Corvella::App
