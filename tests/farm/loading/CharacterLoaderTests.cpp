// The character loader over an asset system whose operations end when the test steps a frame.

#include "farm/loading/CharacterLoader.h"

#include "player/profile/ProfileTestSupport.h"

#include "framework/core/Exceptions.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Records each call and leaves its operation open until Step, so a test decides in which frame
// downloads and loads end. CharacterLoader can then be checked without files or a catalogue.
class SteppedAssets final : public ICharacterAssets {
public:
    Engine::AsyncOperationHandle<> DownloadDependenciesAsync(const Engine::AssetReference& asset) override {
        auto state = std::make_shared<Engine::TypedOperationState<std::monostate>>();
        // Keeps the frame in which the download was asked for, not the one in which it ends.
        downloads.push_back({asset.RuntimeKey(), frame});
        pendingDownloads.push_back(state);
        return Engine::AsyncOperationHandle<>(state);
    }
    CharacterHandle LoadCharacterAsync(const Engine::AssetReference& asset) override {
        auto state = std::make_shared<Engine::TypedOperationState<std::shared_ptr<Story::CharacterData_SO>>>();
        pendingLoads.push_back({asset.RuntimeKey(), state});
        return CharacterHandle(state);
    }
    // Stores the result as it is at the moment of release. A handle released before its load had
    // ended would leave a null here, which the cancellation test relies on.
    void Release(const CharacterHandle& handle) override { released.push_back(handle.Result()); }
    // Answers false every time, as for data that is not held, so the loader's handling of that
    // answer is what gets tested.
    bool ReleaseCharacter(const std::shared_ptr<Story::CharacterData_SO>& data) override {
        releasedCharacters.push_back(data);
        return false;
    }
    // Ends every operation started before this frame.
    void Step(bool fail = false) {
        // Counted up before anything is finished, so a download started from here on carries the
        // new number.
        ++frame;
        for (auto& state : pendingDownloads)
            state->Finish(Engine::AsyncOperationStatus::Succeeded);
        pendingDownloads.clear();
        // Finishing a load can run code that starts another one, which adds to pendingLoads. The
        // list is moved out first so that the loop does not walk a changing vector, and such a new
        // load waits for the next step.
        auto loads = std::move(pendingLoads);
        pendingLoads.clear();
        for (auto& [key, state] : loads) {
            // The flag concerns loads only; the downloads above succeed in either case.
            if (fail) {
                state->Finish(Engine::AsyncOperationStatus::Failed,
                              std::make_exception_ptr(InvalidOperationException("no bundle " + key)));
            } else {
                Story::CharacterInfo info;
                // The key serves as the name, so the data loaded for "otto" is called
                // "characters/otto".
                info.name = key;
                // The result is set before Finish, as whoever waits for the operation may read it
                // as soon as it ends.
                state->result = std::make_shared<Story::CharacterData_SO>(info);
                state->Finish(Engine::AsyncOperationStatus::Succeeded);
            }
        }
    }

    int frame = 0;
    std::vector<std::pair<std::string, int>> downloads;
    std::vector<std::shared_ptr<Engine::TypedOperationState<std::monostate>>> pendingDownloads;
    std::vector<
        std::pair<std::string, std::shared_ptr<Engine::TypedOperationState<std::shared_ptr<Story::CharacterData_SO>>>>>
        pendingLoads;
    std::vector<std::shared_ptr<Story::CharacterData_SO>> released;
    std::vector<std::shared_ptr<Story::CharacterData_SO>> releasedCharacters;
};

// Connects a loader to SteppedAssets and writes its events down as short texts such as "start 1
// otto" and "end 2 mila error". The loader holds a pointer to the characters map, so the map is
// declared before it and outlives it; the two subscriptions are kept as members for the life of
// the fixture.
struct LoaderFixture {
    LoaderFixture(std::vector<std::string> names = {"mila", "otto"}) {
        profile.profile->Initialize(profile.record);
        for (const auto& name : names)
            characters.emplace(name, Engine::AssetReference("characters/" + name));
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
        loggerFactory = factory;
        logs = recorder;
        loader = std::make_shared<CharacterLoader>(profile.profile.get(), assets, &characters, profile.clock,
                                                   loggerFactory->CreateLogger("Characters"));
        initiated = loader->LoadCharacterInitiated.Subscribe([this](const LoadContentInitiatedEventArgs& e) {
            events.push_back("start " + std::to_string(e.OperationId) + " " + e.Tag);
        });
        completed = loader->LoadCharacterCompleted.Subscribe([this](const LoadContentCompletedEventArgs& e) {
            events.push_back("end " + std::to_string(e.OperationId) + " " + e.Tag +
                             (e.Cancelled() ? " cancelled" : "") + (e.Error() ? " error" : ""));
        });
    }
    // Operations end first and the loader looks afterwards, so a load started before this call can
    // complete within it.
    void Frame(bool fail = false) {
        assets->Step(fail);
        loader->Update();
    }

    ProfileFixture profile;
    OrderedMap<std::string, Engine::AssetReference> characters;
    std::shared_ptr<SteppedAssets> assets = std::make_shared<SteppedAssets>();
    std::shared_ptr<Logging::LoggerFactory> loggerFactory;
    std::shared_ptr<Logging::RecordingLoggerTarget> logs;
    std::shared_ptr<CharacterLoader> loader;
    std::vector<std::string> events;
    EventSubscription initiated;
    EventSubscription completed;
};

TEST(CharacterLoader, StartUpStartsOneDownloadPerFrame) {
    LoaderFixture f({"a", "b", "c", "d", "e"});
    auto all = f.loader->InitializeAsync(CancellationToken());
    // The first download starts inside InitializeAsync, at frame 0, and each frame adds the next,
    // so "e" starts in the fourth. It is still open after the loop, which is why start-up is not
    // complete yet; the further frames finish it.
    for (int i = 0; i < 4; ++i)
        f.Frame();
    EXPECT_FALSE(all.IsCompleted());
    f.Frame();
    f.Frame();
    std::vector<int> frames;
    for (const auto& [key, frame] : f.assets->downloads)
        frames.push_back(frame);
    EXPECT_THAT(frames, ElementsAre(0, 1, 2, 3, 4));
    EXPECT_EQ(f.assets->downloads.back().first, "characters/e");
    EXPECT_TRUE(all.IsCompletedSuccessfully());
}

TEST(CharacterLoader, LoadsByNameAndReportsTheLoad) {
    LoaderFixture f;
    auto load = f.loader->LoadCharacterAsync("otto", CancellationToken());
    EXPECT_FALSE(load.IsCompleted());
    f.Frame();
    ASSERT_TRUE(load.IsCompletedSuccessfully());
    EXPECT_EQ(load.Result()->CharacterData().name, "characters/otto");
    // Operation ids begin at 1 and grow with each load. A failed load still gets its closing
    // event, so after "mila" fails the list has two starts and two ends.
    EXPECT_THAT(f.events, ElementsAre("start 1 otto", "end 1 otto"));

    auto failed = f.loader->LoadCharacterAsync("mila", CancellationToken());
    f.Frame(true);
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_THAT(f.events, ElementsAre("start 1 otto", "end 1 otto", "start 2 mila", "end 2 mila error"));
    EXPECT_THAT(f.logs->Messages(), Contains(HasSubstr("Failed to load character 'mila'")));
}

TEST(CharacterLoader, AnUnknownNameOrACancelledTokenGivesNoData) {
    LoaderFixture f;
    auto unknown = f.loader->LoadCharacterAsync("zed", CancellationToken());
    ASSERT_TRUE(unknown.IsCompletedSuccessfully());
    EXPECT_EQ(unknown.Result(), nullptr);
    // ElementsAre demands exactly this one message, so an unknown name is logged once and nothing
    // else is.
    EXPECT_THAT(f.logs->Messages(), ElementsAre("[CharacterLoader] Character with name 'zed' not found"));

    CancellationTokenSource cancelled;
    // The token is cancelled before the call, so no asset load may start and no events may be
    // raised, unlike a cancellation during the load, which reports both a start and an end.
    cancelled.Cancel();
    auto none = f.loader->LoadCharacterAsync("otto", cancelled.Token());
    ASSERT_TRUE(none.IsCompletedSuccessfully());
    EXPECT_EQ(none.Result(), nullptr);
    EXPECT_TRUE(f.events.empty());
    EXPECT_TRUE(f.assets->pendingLoads.empty());
}

TEST(CharacterLoader, CancellingDuringTheLoadAnswersAtOnceAndReleasesTheAssetLater) {
    LoaderFixture f;
    CancellationTokenSource source;
    auto load = f.loader->LoadCharacterAsync("mila", source.Token());
    source.Cancel();
    ASSERT_TRUE(load.IsCompletedSuccessfully());
    EXPECT_EQ(load.Result(), nullptr);
    // The answer is already there, but the asset operation is still open and there is nothing to
    // give back yet. The release has to wait for the frame in which it ends, and the non-null
    // entry below shows that it did.
    EXPECT_TRUE(f.assets->released.empty());
    f.Frame();
    ASSERT_EQ(f.assets->released.size(), 1u);
    EXPECT_NE(f.assets->released.front(), nullptr);
    EXPECT_THAT(f.events, ElementsAre("start 1 mila", "end 1 mila cancelled"));
    EXPECT_THAT(f.logs->Messages(), Contains(HasSubstr("Loading of character 'mila' cancelled after")));
}

TEST(CharacterLoader, ReleaseOfAGoneOrMissingAssetDoesNothing) {
    LoaderFixture f;
    EXPECT_NO_THROW(f.loader->ReleaseCharacter(nullptr));
    // Null is stopped in the loader and never reaches the assets. Data the loader did not load is
    // passed on, and the false that comes back must not turn into an exception.
    EXPECT_TRUE(f.assets->releasedCharacters.empty());
    EXPECT_NO_THROW(f.loader->ReleaseCharacter(std::make_shared<Story::CharacterData_SO>()));
    EXPECT_EQ(f.assets->releasedCharacters.size(), 1u);
}

TEST(CharacterLoader, MissingServicesAreNamed) {
    ProfileFixture profile;
    OrderedMap<std::string, Engine::AssetReference> none;
    auto assets = std::make_shared<SteppedAssets>();
    // Builds a loader with the given arguments and returns the text of the ArgumentNullException,
    // or an empty string if none is thrown, which then fails the HasSubstr check. With all three
    // missing the player is named, so it is checked first; the later calls each leave out one
    // argument and supply the others.
    auto name = [&](Player* player, std::shared_ptr<ICharacterAssets> host,
                    const OrderedMap<std::string, Engine::AssetReference>* map) {
        try {
            CharacterLoader loader(player, std::move(host), map, nullptr, nullptr);
        } catch (const ArgumentNullException& error) {
            return std::string(error.what());
        }
        return std::string();
    };
    EXPECT_THAT(name(nullptr, nullptr, nullptr), HasSubstr("player"));
    EXPECT_THAT(name(profile.profile.get(), nullptr, &none), HasSubstr("routineHost"));
    EXPECT_THAT(name(profile.profile.get(), assets, nullptr), HasSubstr("characterAssets"));
}

} // namespace
} // namespace Corvella::Tillora::Testing
