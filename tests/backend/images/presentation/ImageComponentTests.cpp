// The image component: loads, replacements, cache-only pictures, failures and destruction.

#include "backend/images/ImageTestSupport.h"
#include "backend/images/presentation/ImageLoader.h"

#include "backend/http/HttpRequestException.h"
#include "backend/images/ContentImageLoader.h"
#include "platform/ui/SpriteCatalog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace Corvella::Tillora::Presentation {
namespace {

using Testing::MakePng;

// Puts the component on a game object with an image and a spinner, and records its two events as
// words in the order they are raised, so a test can compare whole sequences.
class ImageComponentTest : public Testing::ImageTest {
protected:
    ImageComponentTest() {
        // The services are static, so they are set before the component is added and cleared again
        // in the destructor.
        ImageLoader::SetApplicationServices(loader, recording.logger);
        Engine::GameObject* go = Engine::GameObject::Create("banner");
        image = go->AddComponent<Engine::UI::Image>();
        spinner = Engine::GameObject::Create("spinner", go);
        // Starts inactive, so a spinner found active later was switched on by the component.
        spinner->SetActive(false);
        component = go->AddComponent<ImageLoader>();
        component->SetSpinner(spinner);
        loaded = component->ImageLoaded().Subscribe([this](ImageLoader&) { events.push_back("loaded"); });
        failed = component->ImageLoadFailed().Subscribe([this](ImageLoader&) { events.push_back("failed"); });
    }
    // This body runs before the base destructor, so the static services let go of the loader
    // before the base disposes it. The sprite catalog is static as well, and its entries would
    // otherwise carry over into the next test.
    ~ImageComponentTest() override {
        ImageLoader::SetApplicationServices(nullptr, nullptr);
        Engine::UI::SpriteCatalog::Clear();
    }
    // Runs the main thread's queue until the condition holds (bounded).
    bool Until(const std::function<bool()>& condition) {
        // The condition is tested before the first pump, and after 1000 pumps the method answers
        // false, so a load that never ends fails the test and does not hang it.
        for (int i = 0; i < 1000 && !condition(); ++i) {
            runtime->MainThreadContext().Pump();
        }
        return condition();
    }
    // The image holds only a sprite's name; its size and texture name are looked up in the
    // catalog.
    const Engine::UI::SpriteInfo* Shown() const { return Engine::UI::SpriteCatalog::Find(image->Sprite()); }

    Engine::UI::Image* image = nullptr;
    Engine::GameObject* spinner = nullptr;
    // Plain pointers to engine objects, which they do not keep alive. Once a test has destroyed
    // the game object it must not use them again.
    ImageLoader* component = nullptr;
    std::vector<std::string> events;
    EventSubscription loaded;
    EventSubscription failed;
};

TEST_F(ImageComponentTest, AUrlIsLoadedOnceAndShownWithTheSpinnerAroundTheLoad) {
    server.Set("offer.png", 200, MakePng(20, 10));
    server.Hold("offer.png");
    component->SetImageUrl(server.Url("offer.png"));
    // The same URL again while its load runs neither restarts nor cancels it: one request and one
    // event follow.
    component->SetImageUrl(server.Url("offer.png"));
    EXPECT_TRUE(component->IsBusy());
    EXPECT_TRUE(spinner->ActiveSelf());
    server.Release("offer.png");
    // The component gives the test no task to wait for, so the end of a load is seen by pumping
    // until it is no longer busy.
    ASSERT_TRUE(Until([&] { return !component->IsBusy(); }));
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
    EXPECT_FALSE(spinner->ActiveSelf());
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->rect.width, 20);
    EXPECT_EQ(Shown()->texture, "il_offer.png");
    EXPECT_EQ(component->LoadedUrl(), server.Url("offer.png"));
    EXPECT_EQ(server.Count("offer.png"), 1u);

    // Forcing loads again; the first reference is given back.
    component->SetImageUrl(server.Url("offer.png"), true);
    ASSERT_TRUE(Until([&] { return !component->IsBusy(); }));
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "loaded"}));
    // Two loads succeeded but one claim is left, so the component does not pile up references to
    // the same picture.
    EXPECT_EQ(References("offer.png"), 1);
}

TEST_F(ImageComponentTest, ACacheOnlyComponentFailsAtOnceForAPictureItNeverHadAndSendsNoRequest) {
    // A time-out of -1 makes the component read from the cache only.
    component->SetLoadTimeout(-1);
    component->Initialize(server.Url("absent.png"), false);
    // Nothing has been pumped since Initialize, so the failure was raised inside that call.
    EXPECT_EQ(events, std::vector<std::string>{"failed"});
    EXPECT_FALSE(component->IsBusy());
    EXPECT_FALSE(component->Persist());
    EXPECT_EQ(server.Count("absent.png"), 0u);

    // Once on disk, the same component shows it from there.
    server.Set("absent.png", 200, MakePng(2, 2));
    // Writes the file through the cache directly, past the component and the loader. The name and
    // URL must be the ones the component derives itself, il_ plus the last path segment, or it
    // would not find the file.
    Run(Assets::ImageLoaderCacheExtensions::Download(cache, factory->CreateClient("x"),
                                                     {"il_absent.png", server.Url("absent.png")},
                                                     AsyncActionPriority::Foreground, {}, {}));
    // The URL is the one that has just failed, so the load is forced.
    component->SetImageUrl(server.Url("absent.png"), true);
    ASSERT_TRUE(Until([&] { return !component->IsBusy(); }));
    EXPECT_EQ(events, (std::vector<std::string>{"failed", "loaded"}));
    // The one request is the download made by the test; the component added none.
    EXPECT_EQ(server.Count("absent.png"), 1u);
}

TEST_F(ImageComponentTest, ChangingTheUrlWhileLoadingShowsOnlyTheSecondPicture) {
    server.Set("first.png", 200, MakePng(3, 3));
    server.Set("second.png", 200, MakePng(5, 5));
    server.Hold("first.png");
    component->SetImageUrl(server.Url("first.png"));
    component->SetImageUrl(server.Url("second.png"));
    // Waits for both events, not for the end of the busy state, because the order in which the
    // cancelled load and the second one end is left open.
    ASSERT_TRUE(Until([&] { return events.size() == 2; }));
    EXPECT_THAT(events, ::testing::UnorderedElementsAre("failed", "loaded")) << "the first load ends cancelled";
    EXPECT_FALSE(component->IsBusy());
    EXPECT_FALSE(spinner->ActiveSelf());
    EXPECT_EQ(Shown()->rect.width, 5);
    server.Release("first.png");
    updates->Frame();
    // The frame before this swept the record away. A value of 0 would mean that it was still there
    // without claims.
    EXPECT_EQ(References("first.png"), -1) << "nothing of the first picture is held";
    EXPECT_EQ(References("second.png"), 1);
}

TEST_F(ImageComponentTest, TheSecondLoadKeepsItsSpinnerWhenTheFirstEndsLate) {
    server.Set("first.png", 200, MakePng(3, 3));
    server.Set("second.png", 200, MakePng(5, 5));
    server.Hold("first.png");
    // With both paths held only the cancelled load can end, so the single event awaited below must
    // come from the first picture, and the second is certain to be still running.
    server.Hold("second.png");
    component->SetImageUrl(server.Url("first.png"));
    component->SetImageUrl(server.Url("second.png"));
    ASSERT_TRUE(Until([&] { return events.size() == 1; }));
    EXPECT_TRUE(component->IsBusy()) << "the cancelled load does not end the running one";
    EXPECT_TRUE(spinner->ActiveSelf());
    server.Release("second.png");
    ASSERT_TRUE(Until([&] { return !component->IsBusy(); }));
    EXPECT_EQ(Shown()->rect.width, 5);
}

TEST_F(ImageComponentTest, DestroyingTheComponentWhileLoadingLeavesNoReferenceAndRaisesNothing) {
    server.Set("late.png", 200, MakePng(2, 2));
    server.Hold("late.png");
    component->SetImageUrl(server.Url("late.png"));
    Engine::Object::Destroy(component->GetGameObject());
    // This is the engine's frame, which completes the destruction. The loader's sweep has its own
    // clock, updates->Frame(), and is run further down.
    Frame();
    server.Release("late.png");
    // Nothing is expected to happen, so there is no condition to wait for. A fixed number of pumps
    // gives a late result the chance to show itself.
    for (int i = 0; i < 50; ++i) {
        runtime->MainThreadContext().Pump();
    }
    EXPECT_TRUE(events.empty());
    updates->Frame();
    EXPECT_EQ(loader->RecordCount(), 0u);
}

TEST_F(ImageComponentTest, ADownloadWithoutConnectionIsLoggedAsInformationAndFails) {
    // The connection failure is the inner exception. It is what sets this case apart from the
    // plain status 500 below, where a server did answer.
    const Http::HttpRequestException refused(
        "Couldn't connect", std::make_exception_ptr(Http::WebException("x", Http::WebExceptionStatus::ConnectFailure)));
    server.Set("offline.png", Testing::FakeHandler::Throw(refused));
    server.Set("broken.png", 500);
    component->SetImageUrl(server.Url("offline.png"));
    ASSERT_TRUE(Until([&] { return !component->IsBusy(); }));
    component->SetImageUrl(server.Url("broken.png"));
    ASSERT_TRUE(Until([&] { return !component->IsBusy(); }));
    EXPECT_EQ(events, (std::vector<std::string>{"failed", "failed"}));
    const auto entries = recording.recorder->Entries();
    // Stops the test before the index below is computed: with one entry, size() - 2 would wrap
    // around to a huge unsigned number.
    ASSERT_GE(entries.size(), 2u);
    // Counts from the end, because other entries may have been logged earlier. With five entries,
    // the offline failure is at index 3 and the server's at index 4.
    const auto& offline = entries[entries.size() - 2];
    EXPECT_EQ(offline.Level, Logging::LogLevel::Information);
    EXPECT_EQ(offline.Message, "[ImageLoader] Unable to download il_offline.png. WeakInternet. Request. For "
                               "il_offline.png: Couldn't connect.");
    // The expected failure is logged as text alone, while the status 500 below keeps its exception
    // in the entry.
    EXPECT_FALSE(offline.Exception);
    EXPECT_EQ(entries.back().Level, Logging::LogLevel::Error);
    EXPECT_TRUE(entries.back().Exception);
}

TEST_F(ImageComponentTest, AGivenSpriteReplacesTheRemoteOneAndALateResultIsDropped) {
    server.Set("remote.png", 200, MakePng(2, 2));
    server.Hold("remote.png");
    component->SetImageUrl(server.Url("remote.png"));
    // Clears the URL but does not report the running load as failed: when that load ends, it
    // raises neither event.
    component->SetSprite("coin");
    EXPECT_EQ(image->Sprite(), "coin");
    EXPECT_TRUE(component->ImageUrl().empty());
    server.Release("remote.png");
    ASSERT_TRUE(Until([&] { return !component->IsBusy(); }));
    EXPECT_EQ(image->Sprite(), "coin");
    // The late picture did arrive and was claimed, then released. No frame has run, so its record
    // still exists and reads 0, not -1.
    EXPECT_EQ(References("remote.png"), 0) << "the late picture was given back";
    EXPECT_TRUE(events.empty());
}

TEST_F(ImageComponentTest, PictureNamesComeFromTheUrlsLastPathSegment) {
    struct Case {
        const char* url;
        const char* name;
    };
    // The cases in turn: the query is dropped and %20 is decoded; a path ending in a slash has an
    // empty last segment; text that is no absolute URL comes back whole; an address without a path
    // gives an empty name.
    for (const Case c :
         {Case{"https://cdn.test/offers/big%20sale.png?v=3", "big sale.png"}, Case{"https://cdn.test/a/b/", ""},
          Case{"relative/name.png", "relative/name.png"}, Case{"https://cdn.test", ""}}) {
        EXPECT_EQ(ImageLoader::GetFileNameFromUrl(c.url), c.name) << c.url;
    }
}

// The offline content copy answers a picture it does not have (or cannot decode) with no reference: the component
// fails the load, whether it downloads or reads the cache only, and the image keeps its own look.
TEST_F(ImageComponentTest, ALoaderAnsweringNoPictureFailsTheLoadAndKeepsTheImage) {
    // The process id keeps test processes that run side by side out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("image_component_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        // The inner scope closes the stream, so the bytes are on disk before the loader reads the
        // file.
        std::ofstream broken(folder / "broken.png", std::ios::binary);
        broken << "not a picture";
    }
    // Given to this one component, in place of the application-wide loader set by the fixture.
    component->SetImageLoader(std::make_shared<Assets::ContentImageLoader>(
        [] { return std::string("https://content.example/"); }, folder, recording.logger));
    // Two time-outs by two files make four rounds: 0 takes the normal path and -1 the cache-only
    // one, each with a missing file and with one that cannot be decoded.
    for (const std::int32_t timeout : {0, -1}) {
        for (const char* file : {"absent.png", "broken.png"}) {
            SCOPED_TRACE(std::string(file) + " with the time-out " + std::to_string(timeout));
            events.clear();
            // Set anew in each round, so the check at its end shows that this very load left the
            // image alone.
            image->SetSprite("layout_look");
            component->SetLoadTimeout(timeout);
            component->SetImageUrl(std::string("https://content.example/") + file, true);
            ASSERT_TRUE(Until([&] { return !component->IsBusy(); }));
            EXPECT_EQ(events, std::vector<std::string>{"failed"});
            EXPECT_EQ(image->Sprite(), "layout_look");
            EXPECT_EQ(component->ShownSprite(), nullptr);
        }
    }
    std::filesystem::remove_all(folder);
}

TEST_F(ImageComponentTest, WithoutAnImageLoaderNothingStarts) {
    ImageLoader::SetApplicationServices(nullptr, nullptr);
    // The image goes on first and the chain returns to its game object, so the component is added
    // beside it. It is created after the services were cleared and so has no loader.
    auto* bare = Engine::GameObject::Create("bare")
                     ->AddComponent<Engine::UI::Image>()
                     ->GetGameObject()
                     ->AddComponent<ImageLoader>();
    bare->SetImageUrl(server.Url("x.png"));
    // Without a loader the call returns with no load started, and it does not throw.
    EXPECT_FALSE(bare->IsBusy());
    EXPECT_EQ(server.Count("x.png"), 0u);
}

} // namespace
} // namespace Corvella::Tillora::Presentation
