/*
 * Checks how the level background and the saga picture are chosen, loaded and held, using a fake
 * host and a fake image loader that log calls as text. The fakes return tasks that are already
 * finished, so a whole change runs inside the call and needs no frames or waiting. The host's
 * entries, the set of cached ids and the failure switch decide the path, and the recorded lines
 * show which steps ran and in what order. What SetNewBackground receives becomes the host's
 * previous entry, so successive changes in one test build on each other.
 */
#include "app/modes/WordGameBackgrounds.h"

#include "framework/logging/RecordingLoggerTarget.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace Corvella::App::Modes {
namespace {

using Assets::ImageId;
using Assets::ISpriteReference;
using Tillora::WordGameBackgroundDto;

// Carries an image id but no picture. Dispose only sets a flag, so a test can still read the
// object afterwards.
class FakeSprite final : public ISpriteReference {
public:
    explicit FakeSprite(Assets::ImageId id) : id_(std::move(id)) {}
    const Assets::ImageId& ImageId() const noexcept override { return id_; }
    const std::shared_ptr<Engine::Sprite>& Sprite() const override {
        // The method returns a reference, so the null pointer needs static storage to outlive the
        // call.
        static const std::shared_ptr<Engine::Sprite> none;
        return none;
    }
    void Dispose() override { disposed = true; }
    bool disposed = false;

private:
    Assets::ImageId id_;
};

class FakeImages final : public Assets::IImageLoader {
public:
    bool IsInCache(const ImageId& imageId) override { return cached.count(imageId.Id()) > 0; }
    Task<std::shared_ptr<ISpriteReference>> GetFromCache(ImageId imageId, CancellationToken) override {
        // Recorded before the failure check, so a faulted read leaves its line too. The failure
        // arrives through the task, not as a throw from the call.
        calls.push_back("cache " + imageId.Id());
        if (failCache) {
            return Task<std::shared_ptr<ISpriteReference>>::FromException(
                std::make_exception_ptr(IOException("cache file unreadable")));
        }
        return Task<std::shared_ptr<ISpriteReference>>::FromResult(
            std::static_pointer_cast<ISpriteReference>(std::make_shared<FakeSprite>(imageId)));
    }
    Task<std::shared_ptr<ISpriteReference>> Get(ImageId imageId, AsyncActionPriority, std::chrono::nanoseconds,
                                                CancellationToken) override {
        calls.push_back("download " + imageId.Id() + " " + imageId.GetUrl());
        // Finishes successfully with a null reference, so a download alone gives the caller no
        // picture to hold.
        return Task<std::shared_ptr<ISpriteReference>>::FromResult(std::shared_ptr<ISpriteReference>());
    }

    std::set<std::string> cached;
    bool failCache = false;
    std::vector<std::string> calls;
};

class FakeHost final : public IWordGameBackgroundHost {
public:
    bool TryGetCurrentBackground(std::shared_ptr<const Tillora::WordGameBackgrounds>& background) const override {
        background = current;
        return current != nullptr;
    }
    std::shared_ptr<const Tillora::WordGameBackgrounds> PreviousBackground() const override { return previous; }
    void SetNewBackground(std::shared_ptr<const Tillora::WordGameBackgrounds> background) override {
        calls.push_back("shown " + (background ? std::to_string(background->Id()) : std::string("none")));
        previous = std::move(background);
    }
    Task<std::shared_ptr<ISpriteReference>> LoadDefaultBackgroundAsync(CancellationToken) override {
        calls.push_back("default");
        return Task<std::shared_ptr<ISpriteReference>>::FromResult(std::static_pointer_cast<ISpriteReference>(
            std::make_shared<FakeSprite>(ImageId("location_default_bg", {}))));
    }
    void QueueBackgroundTransition(std::shared_ptr<ISpriteReference> oldBackground,
                                   std::shared_ptr<ISpriteReference> newBackground, Engine::Color color) override {
        // Of the colour, just the red part is kept: red gives 1.000000 and blue 0.000000, the six
        // decimals coming from std::to_string.
        calls.push_back("fade " + oldBackground->ImageId().Id() + " -> " + newBackground->ImageId().Id() + " " +
                        std::to_string(color.r));
    }
    Task<> DelayAsync(std::chrono::milliseconds delay, CancellationToken) override {
        calls.push_back("wait " + std::to_string(delay.count()) + "ms");
        return Task<>::CompletedTask();
    }
    std::optional<std::string> SagaBackgroundUrl() const override { return sagaUrl; }

    std::shared_ptr<const Tillora::WordGameBackgrounds> current;
    std::shared_ptr<const Tillora::WordGameBackgrounds> previous;
    std::optional<std::string> sagaUrl;
    mutable std::vector<std::string> calls;
};

// Builds an entry whose fields follow from the id: Entry(2) has minl 20, maxl 29 and burl
// bg/2.png, so entries with different ids also differ in range and URL.
std::shared_ptr<const Tillora::WordGameBackgrounds> Entry(std::int32_t id, const char* colour = "red") {
    WordGameBackgroundDto dto;
    dto.minl = id * 10;
    dto.maxl = id * 10 + 9;
    dto.burl = "bg/" + std::to_string(id) + ".png";
    dto.tc = colour;
    return std::make_shared<Tillora::WordGameBackgrounds>(dto, id, nullptr);
}

class WordGameBackgroundsTest : public ::testing::Test {
protected:
    WordGameBackgroundsTest() {
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
        logs = recorder;
        backgrounds = std::make_shared<WordGameBackgrounds>(host, images, factory->CreateLogger("UIController"),
                                                            factory->CreateLogger("Saga"));
    }

    // Runs one change to its end. A failing ASSERT leaves only this helper, so the test body goes
    // on after the call. A load failure that the change handles must still end as a successful
    // task here.
    void Change() {
        auto change = backgrounds->ChangeBackgroundsAsync({});
        ASSERT_TRUE(change.IsCompleted());
        ASSERT_TRUE(change.IsCompletedSuccessfully());
    }
    std::string Held() const {
        const auto& held = backgrounds->WordGameBackgroundReference();
        return held ? held->ImageId().Id() : "none";
    }

    std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>();
    std::shared_ptr<FakeImages> images = std::make_shared<FakeImages>();
    std::shared_ptr<Logging::RecordingLoggerTarget> logs;
    std::shared_ptr<WordGameBackgrounds> backgrounds;
};

TEST_F(WordGameBackgroundsTest, FirstLevelEverFadesFromTheFarmDefault) {
    // The host has no previous entry and nothing is held yet, so the default picture is loaded as
    // the one to fade from.
    host->current = Entry(1);
    images->cached = {"level_bg_1"};
    Change();
    EXPECT_EQ(host->calls,
              (std::vector<std::string>{"default", "shown 1", "fade location_default_bg -> level_bg_1 1.000000",
                                        "wait 2700ms"}));
    EXPECT_EQ(Held(), "level_bg_1");
    EXPECT_EQ(backgrounds->WordGameBackgroundReference()->ImageId().GetUrl(), "bg/1.png");
}

TEST_F(WordGameBackgroundsTest, TheSameEntryTwiceKeepsTheHeldPicture) {
    host->current = Entry(1);
    images->cached = {"level_bg_1"};
    Change();
    // This copy of the pointer keeps the first picture alive, so the later comparison cannot match
    // a new object placed at the same address.
    const auto held = backgrounds->WordGameBackgroundReference();
    host->calls.clear();
    images->calls.clear();
    Change();
    EXPECT_TRUE(host->calls.empty());
    EXPECT_TRUE(images->calls.empty());
    EXPECT_EQ(backgrounds->WordGameBackgroundReference(), held);
    EXPECT_FALSE(std::static_pointer_cast<FakeSprite>(held)->disposed);
}

TEST_F(WordGameBackgroundsTest, ANewEntryReplacesAndDisposesTheHeldPicture) {
    host->current = Entry(1);
    images->cached = {"level_bg_1", "level_bg_2"};
    Change();
    // Taken before the second change: this extra owner keeps the sprite alive once it is replaced,
    // so its flag can still be read.
    auto first = std::static_pointer_cast<FakeSprite>(backgrounds->WordGameBackgroundReference());
    host->current = Entry(2, "blue");
    host->calls.clear();
    Change();
    // The fade takes the new entry's colour (blue: no red).
    EXPECT_EQ(host->calls,
              (std::vector<std::string>{"shown 2", "fade level_bg_1 -> level_bg_2 0.000000", "wait 2700ms"}));
    EXPECT_TRUE(first->disposed);
    EXPECT_EQ(Held(), "level_bg_2");
}

TEST_F(WordGameBackgroundsTest, APictureNotCachedKeepsThePreviousOneWithoutRecordingTheEntry) {
    // Entry 2 has no cached picture, so the one for previous entry 1 is loaded instead. No shown
    // line appears, which leaves entry 1 as the previous entry, and no download is started for
    // level_bg_2.
    host->previous = Entry(1);
    host->current = Entry(2);
    images->cached = {"level_bg_1"};
    Change();
    EXPECT_EQ(host->calls, std::vector<std::string>{});
    EXPECT_EQ(images->calls, std::vector<std::string>{"cache level_bg_1"});
    EXPECT_EQ(Held(), "level_bg_1");
}

TEST_F(WordGameBackgroundsTest, NoEntryRecordsNoneAndFailuresKeepTheHeldPicture) {
    // A missing current entry still reaches SetNewBackground, as a null that is recorded as none.
    Change();
    EXPECT_EQ(host->calls, std::vector<std::string>{"shown none"});

    host->previous = Entry(1);
    host->current = Entry(2);
    images->cached = {"level_bg_1", "level_bg_2"};
    // IsInCache still answers yes, so the change takes the cached path and meets the faulted task
    // there.
    images->failCache = true;
    Change();
    EXPECT_EQ(Held(), "none");
    bool logged = false;
    for (const auto& entry : logs->Entries()) {
        logged = logged || entry.Message == std::string(WordGameBackgrounds::FailureMessage) + "cache file unreadable";
    }
    EXPECT_TRUE(logged);
}

TEST_F(WordGameBackgroundsTest, TheSagaPictureIsHeldOnceCachedAndDownloadedOtherwise) {
    // The stages follow one another on one object: no URL makes no call, a URL without a cached
    // picture downloads, a cached picture is read once, and the last preload makes no call because
    // the picture is already held.
    auto preload = [this] {
        auto task = backgrounds->PreloadSagaBackgroundAsync({});
        ASSERT_TRUE(task.IsCompleted());
    };
    preload();
    EXPECT_TRUE(images->calls.empty());

    host->sagaUrl = "https://cdn.test/saga.png";
    preload();
    EXPECT_EQ(images->calls, std::vector<std::string>{"download saga_background https://cdn.test/saga.png"});
    EXPECT_EQ(backgrounds->SagaBackground(), nullptr);

    images->cached = {"saga_background"};
    images->calls.clear();
    preload();
    EXPECT_EQ(images->calls, std::vector<std::string>{"cache saga_background"});
    images->calls.clear();
    preload();
    EXPECT_TRUE(images->calls.empty());
}

} // namespace
} // namespace Corvella::App::Modes
