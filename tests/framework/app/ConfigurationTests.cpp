/*
 * Builds configuration roots from in-memory providers and checks how they look up values, dispose
 * and fail. A source is a factory returning a task; the providers are layered in the order their
 * sources were added, later ones overriding earlier ones. The tests keep shared pointers to their
 * providers, so that a dispose counter can still be read after the root has let go. Where
 * completion order matters, completion sources are settled by hand, which makes the interleaving
 * deterministic.
 */
#include "framework/app/ConfigurationBuilder.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/core/TaskUtilities.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Corvella {
namespace {

// An immutable map lookup that also counts its disposals. It keeps answering after Dispose, so a
// lookup that fails on a disposed root shows that the root itself stopped answering, not that the
// data went away.
class MapProvider final : public IConfigurationProvider, public IDisposable {
public:
    explicit MapProvider(std::map<std::string, std::string> values) : values_(std::move(values)) {}
    bool TryGetValue(std::string_view key, std::string& value) const override {
        const auto it = values_.find(std::string(key));
        if (it == values_.end()) {
            return false;
        }
        value = it->second;
        return true;
    }
    void Dispose() override {
        // Counted before the throw, so an attempt that fails still shows as one disposal and a
        // repeated attempt would show as two.
        ++disposed;
        if (failDispose) {
            throw IOException("provider " + std::to_string(disposed) + " failed");
        }
    }
    int disposed = 0;
    bool failDispose = false;

private:
    std::map<std::string, std::string> values_;
};

std::shared_ptr<ConfigurationRoot> Build(ConfigurationBuilder& builder) {
    return GetResult(builder.BuildAsync());
}

void AddValues(ConfigurationBuilder& builder, std::shared_ptr<MapProvider> provider) {
    // The lambda owns a copy of the pointer, so the provider lives as long as the source does. The
    // task is already complete, so such a source does not hold up a build.
    ConfigurationExtensions::Add(builder, [provider](IConfigurationBuilder&, CancellationToken) {
        return Task<std::shared_ptr<IConfigurationProvider>>::FromResult(provider);
    });
}

TEST(ConfigurationTest, LaterSourcesWin_EarlierValuesStayVisible_DisposeHidesEverything) {
    ConfigurationBuilder builder;
    auto first = std::make_shared<MapProvider>(std::map<std::string, std::string>{{"k", "one"}, {"only1", "x"}});
    auto second = std::make_shared<MapProvider>(std::map<std::string, std::string>{{"k", "two"}});
    AddValues(builder, first);
    AddValues(builder, second);
    auto root = Build(builder);

    std::string value;
    EXPECT_TRUE(root->TryGetValue("k", value));
    EXPECT_EQ(value, "two");
    EXPECT_TRUE(root->TryGetValue("only1", value));
    EXPECT_EQ(value, "x");
    EXPECT_FALSE(root->TryGetValue("missing", value));
    // An empty key is an invalid argument and throws, while an unknown key just returns false.
    EXPECT_THROW(root->TryGetValue("", value), ArgumentException);

    root->Dispose();
    EXPECT_FALSE(root->TryGetValue("k", value));
    EXPECT_EQ(first->disposed, 1);
    EXPECT_EQ(second->disposed, 1);
}

TEST(ConfigurationTest, AProviderFailingToDispose_LetsTheOthersBeDisposedAndTheRootCountsAsDisposed) {
    ConfigurationBuilder builder;
    std::vector<std::shared_ptr<MapProvider>> providers;
    for (int i = 0; i < 3; ++i) {
        providers.push_back(std::make_shared<MapProvider>(std::map<std::string, std::string>{{"k", "v"}}));
        AddValues(builder, providers.back());
    }
    // With failures in 0 and 1, at least one provider is disposed after a failure in either
    // direction: 1 and 2 going forward, 0 going backward.
    providers[0]->failDispose = true;
    providers[1]->failDispose = true;
    auto root = Build(builder);

    try {
        root->Dispose();
        FAIL() << "the failures were swallowed";
    } catch (const AggregateException& e) {
        EXPECT_EQ(e.InnerExceptions().size(), 2u);
    }
    for (const auto& provider : providers) {
        EXPECT_EQ(provider->disposed, 1);
    }
    std::string value;
    EXPECT_FALSE(root->TryGetValue("k", value));
    EXPECT_NO_THROW(root->Dispose()); // already disposed: the providers are not disposed again
    EXPECT_EQ(providers[2]->disposed, 1);
}

TEST(ConfigurationTest, NoSources_BuildsARootThatFindsNothing) {
    ConfigurationBuilder builder;
    auto root = Build(builder);
    std::string value;
    EXPECT_FALSE(root->TryGetValue("k", value));
}

TEST(ConfigurationTest, SourcesBuildConcurrently_AndKeepSourceOrderWhateverFinishesFirst) {
    ConfigurationBuilder builder;
    TaskCompletionSource<std::shared_ptr<IConfigurationProvider>> slow, fast;
    std::vector<std::string> asked;
    ConfigurationExtensions::Add(builder, [&](IConfigurationBuilder&, CancellationToken) {
        asked.push_back("slow");
        return slow.Task();
    });
    ConfigurationExtensions::Add(builder, [&](IConfigurationBuilder&, CancellationToken) {
        asked.push_back("fast");
        return fast.Task();
    });
    auto build = builder.BuildAsync();
    EXPECT_EQ(asked, (std::vector<std::string>{"slow", "fast"})); // the second is asked while the first waits

    // Completing the later source first leaves the build pending on the earlier one. Both
    // providers hold "k", and "fast" wins because its source was added second; if finishing order
    // decided, "slow" would win as the last to finish.
    fast.SetResult(std::make_shared<MapProvider>(std::map<std::string, std::string>{{"k", "fast"}}));
    EXPECT_FALSE(build.IsCompleted());
    slow.SetResult(std::make_shared<MapProvider>(std::map<std::string, std::string>{{"k", "slow"}}));
    std::string value;
    EXPECT_TRUE(GetResult(build)->TryGetValue("k", value));
    EXPECT_EQ(value, "fast");
}

TEST(ConfigurationTest, FailingSources_FailTheBuildWithTheEarliestSourcesError) {
    ConfigurationBuilder builder;
    TaskCompletionSource<std::shared_ptr<IConfigurationProvider>> first;
    ConfigurationExtensions::Add(builder, [&](IConfigurationBuilder&, CancellationToken) { return first.Task(); });
    ConfigurationExtensions::Add(
        builder, [](IConfigurationBuilder&, CancellationToken) -> Task<std::shared_ptr<IConfigurationProvider>> {
            // This source fails at once, while the first is still pending. Its error is held back
            // all the same, and the build reports the IOException of the source added earlier.
            throw FormatException("second");
        });
    auto build = builder.BuildAsync();
    first.SetException(std::make_exception_ptr(IOException("first")));
    try {
        GetResult(build);
        FAIL();
    } catch (const IOException& e) {
        EXPECT_EQ(e.Message(), "first");
    }
}

TEST(ConfigurationTest, FailedBuild_ReleasesTheProvidersOtherSourcesBuilt) {
    ConfigurationBuilder builder;
    auto built = std::make_shared<MapProvider>(std::map<std::string, std::string>{{"a", "1"}});
    AddValues(builder, built);
    ConfigurationExtensions::Add(
        builder, [](IConfigurationBuilder&, CancellationToken) -> Task<std::shared_ptr<IConfigurationProvider>> {
            throw FormatException("broken");
        });
    EXPECT_THROW(Build(builder), FormatException);
    // No root came out of the build to own this provider, so the failed build has to dispose it,
    // exactly once.
    EXPECT_EQ(built->disposed, 1);
}

TEST(ConfigurationTest, AddWithoutFactory_FailsNamingIt) {
    ConfigurationBuilder builder;
    try {
        ConfigurationExtensions::Add(builder, nullptr);
        FAIL();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "providerFactory");
    }
}

} // namespace
} // namespace Corvella
