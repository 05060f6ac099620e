/*
 * Reads audio collection files from disk and plays them through the controller, using the engine's
 * addressable system instead of a fake. The first tests call the collection reader directly, for
 * defaults and for error messages. The later ones install the engine's assets, register loaders,
 * add a catalogue and only then start the controller, which fetches its sound and music
 * collections by key. Loads finish over several frames, so these tests step frames before they
 * look at the result.
 */
#include "AudioTestSupport.h"

#include "framework/app/AsyncActionQueue.h"
#include "framework/logging/NullLogger.h"
#include "platform/assets/engine/EngineAssets.h"
#include "ui/audio/AddressableAudioAssets.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace Corvella::Audio {
namespace {

using Engine::LogType;

// Shared helpers that write asset files below the runtime's streaming assets folder, where both
// the reader and the catalogue find them.
class AudioCollectionTest : public Testing::AudioTest {
protected:
    // The installed assets are global and were set up with this fixture's runtime. A derived
    // destructor runs before the base members are destroyed, so they are taken down while the
    // runtime still exists. This also runs after tests that installed nothing.
    ~AudioCollectionTest() override { Engine::EngineAssets::Uninstall(); }

    std::filesystem::path Shipped() const { return runtime->Options().streamingAssetsPath; }
    void Write(const std::filesystem::path& relative, const std::string& text) const {
        const auto file = Shipped() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // A clip file whose length comes from the metadata beside it.
    void WriteClip(const std::string& relative, float length) const {
        // The content is not audio at all, so a test that gets the right length proves that it
        // came from the metadata.
        Write(relative, "not decoded");
        Write(relative + ".meta.json", "{\"length\": " + std::to_string(length) + "}");
    }
    AudioItemCollectionSO Read(const std::string& json) const {
        // Clip paths are resolved against the Audio folder, and "Sound" is the name that error
        // messages quote.
        return AudioItemCollectionSO::Read(json, Shipped() / "Audio", "Sound");
    }
};

TEST_F(AudioCollectionTest, ACollectionFileReadsItsItemsInOrderWithTheirDefaults) {
    WriteClip("Audio/sounds/click.ogg", 0.25f);
    WriteClip("Audio/sounds/coin.ogg", 1.5f);
    // The items leave out one more member each time. A missing volume becomes 1, a missing clip
    // stays null, and an empty object still counts as an item, with appearing_egg as its index.
    const AudioItemCollectionSO collection = Read(R"({"audioItems": [
        {"clip": "sounds/click.ogg", "audioIndex": 5, "volume": 0.8},
        {"clip": "sounds/coin.ogg", "audioIndex": 74},
        {"audioIndex": 32},
        {}
    ]})");
    ASSERT_EQ(collection.audioItems.size(), 4u);
    EXPECT_EQ(collection.audioItems[0].audioIndex, AudioIndex::common_button);
    EXPECT_FLOAT_EQ(collection.audioItems[0].volume, 0.8f);
    ASSERT_NE(collection.audioItems[0].clip, nullptr);
    EXPECT_EQ(collection.audioItems[0].clip->name, "click"); // clips are named after their file
    EXPECT_FLOAT_EQ(collection.audioItems[0].clip->length, 0.25f);
    EXPECT_EQ(collection.audioItems[1].audioIndex, AudioIndex::single_coin);
    EXPECT_FLOAT_EQ(collection.audioItems[1].volume, 1);
    EXPECT_EQ(collection.audioItems[2].clip, nullptr);
    EXPECT_EQ(collection.audioItems[3].audioIndex, AudioIndex::appearing_egg);
    // A file without the list is an empty collection and not an error.
    EXPECT_TRUE(Read(R"({})").audioItems.empty());
}

TEST_F(AudioCollectionTest, ADamagedCollectionFileIsRefusedWithTheItemNamed) {
    WriteClip("Audio/click.ogg", 1);
    // This file really exists one level above the Audio folder, so its refusal below is due to the
    // path leaving the folder and not to an absent file.
    Write("outside.ogg", "x");
    // Items are counted from 0 in the messages. 4294967301 is 2^32 + 5 and would turn into the
    // valid index 5 if it were cut to 32 bits; -2147483649 is one below the smallest 32-bit value.
    // 1e300 is a valid double but too large for a float.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"audioItems": [)", "is not JSON"},
        {R"([1, 2])", "the top must be an object"},
        {R"({"audioItems": {"clip": "click.ogg"}})", "\"audioItems\" must be an array"},
        {R"({"audioItems": [{"clip": "click.ogg"}, 7]})", "item 1 must be an object"},
        {R"({"audioItems": [{"audioIndex": "5"}]})", "item 0 \"audioIndex\" must be a whole number of 32 bits"},
        {R"({"audioItems": [{"audioIndex": 2.5}]})", "item 0 \"audioIndex\" must be a whole number of 32 bits"},
        {R"({"audioItems": [{"audioIndex": 4294967301}]})", "item 0 \"audioIndex\" must be a whole number"},
        {R"({"audioItems": [{"audioIndex": -2147483649}]})", "item 0 \"audioIndex\" must be a whole number"},
        {R"({"audioItems": [{"volume": 1e300}]})", "item 0 \"volume\" must be a number"},
        {R"({"audioItems": [{"volume": true}]})", "item 0 \"volume\" must be a number"},
        {R"({"audioItems": [{"clip": 3}]})", "item 0 \"clip\" must be a text"},
        {R"({"audioItems": [{"clip": "../outside.ogg"}]})", "item 0 has a clip that cannot be read"},
        {R"({"audioItems": [{"clip": "/etc/hostname"}]})", "item 0 has a clip that cannot be read"},
        {R"({"audioItems": [{"clip": "click.ogg"}, {"clip": "missing.ogg"}]})",
         "item 1 has a clip that cannot be read"},
    };
    for (const auto& [json, message] : cases) {
        // Caught by hand because the message is checked as well as the type. An exception of
        // another type escapes and fails the test.
        try {
            Read(json);
            ADD_FAILURE() << "accepted: " << json;
        } catch (const InvalidDataException& e) {
            EXPECT_NE(e.Message().find(message), std::string::npos) << json << " -> " << e.Message();
            EXPECT_NE(e.Message().find("'Sound'"), std::string::npos) << e.Message();
        }
    }
}

// The controller over the engine's own addressable system, with the collections loaded through a
// large-content queue that starts its actions on the thread pool, as the application's does.
TEST_F(AudioCollectionTest, TheControllerLoadsItsCollectionsThroughTheQueueFromTheAddressableSystem) {
    WriteClip("Audio/sounds/click.ogg", 30);
    WriteClip("Audio/music/farm.ogg", 120);
    WriteClip("Audio/rooms/winter.ogg", 90);
    // Index 5 is the button sound and 22 the background music that the Vistara mode plays. The
    // second music item has an index but no clip, which a collection may contain.
    Write("Audio/sounds.json", R"({"audioItems": [{"clip": "sounds/click.ogg", "audioIndex": 5}]})");
    Write("Audio/music.json", R"({"audioItems": [{"clip": "music/farm.ogg", "audioIndex": 22},
                                                 {"audioIndex": 49}]})");
    Engine::AddressableAssets& addressables = Engine::EngineAssets::Install(*runtime, folder.Path() / "remote");
    // Both kinds of catalogue entry are needed here: collections for the two JSON files and a
    // plain clip for the lobby music.
    AudioItemCollectionSO::RegisterLoader(addressables);
    Engine::AudioClipAsset::RegisterLoader(addressables);
    addressables.AddCatalog(R"({"entries": [
        {"key": "sounds", "path": "Audio/sounds.json", "type": "audio_items"},
        {"key": "music", "path": "Audio/music.json", "type": "audio_items"},
        {"key": "rooms/winter/lobby", "path": "Audio/rooms/winter.ogg", "type": "audio"}]})");
    auto queue = AsyncActionQueue::Create(Logging::NullLoggerFactory::Instance()->CreateLogger("LargeContentQueue"),
                                          "LargeContentQueue", 1, 100, nullptr);
    queue->Start();
    // The queue is global state. It is set before Init so that the collection loads go through it.
    AsyncActionQueue::SetLargeContentQueue(queue);
    auto manager = std::make_shared<Testing::FakeGameManager>();
    // Set before Init, because the music of the current mode starts as soon as the music
    // collection arrives.
    manager->current = GameMode::Vistara;

    AudioController* controller = MakeController();
    controller->SetAssets(nullptr); // the engine's addressable system
    controller->SetGameManager(manager);
    controller->Init();
    // The queue runs on worker threads and hands each load back to the main thread: wait a bounded while.
    for (int i = 0; i < 5000 && !(controller->IsSoundCollectionLoaded() && controller->IsMusicCollectionLoaded());
         ++i) {
        Frame(0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Cleared before the first fatal assertion, so an early return cannot leave this queue in
    // place for other tests. The lobby clip below is then loaded without it.
    AsyncActionQueue::SetLargeContentQueue(nullptr);
    ASSERT_TRUE(controller->IsSoundCollectionLoaded());
    ASSERT_TRUE(controller->IsMusicCollectionLoaded());
    EXPECT_EQ(controller->MusicSource()->Clip()->name, "farm"); // the current mode's music started
    controller->PlaySound(AudioIndex::common_button);
    EXPECT_EQ(controller->GetSoundStats("click"), std::make_pair(1, 1));

    const Engine::AssetReference lobby("rooms/winter/lobby");
    auto loaded = controller->LoadMusicFromAssetAsync(&lobby, AudioIndex::seasonal_lobby_music, {});
    // No worker threads are involved now, so a few frames are enough and no sleep is needed.
    for (int i = 0; i < 10 && !loaded.IsCompleted(); ++i) {
        Frame(0.0f);
    }
    ASSERT_TRUE(loaded.IsCompletedSuccessfully());
    EXPECT_TRUE(addressables.IsLoaded("rooms/winter/lobby"));
    // The loaded clip now stands under the seasonal lobby index, so switching to the season room
    // plays it.
    controller->SwitchMusic(GameMode::SeasonRoom);
    EXPECT_EQ(controller->MusicSource()->Clip()->name, "winter");
    controller->ReleaseSeasonalMusic();
    // Releasing has to reach the addressable system itself: clearing the controller's list alone
    // would keep the clip loaded.
    EXPECT_FALSE(addressables.IsLoaded("rooms/winter/lobby"));
    EXPECT_EQ(log->Count(LogType::Error), 0u);
    queue->Dispose();
}

TEST_F(AudioCollectionTest, AnUnknownOrDamagedCollectionIsLoggedAndLeavesThatKindSilent) {
    // Valid JSON with a clip of the wrong type, so the load fails in the collection reader and not
    // in the parser.
    Write("Audio/sounds.json", R"({"audioItems": [{"clip": 1}]})");
    Engine::AddressableAssets& addressables = Engine::EngineAssets::Install(*runtime, folder.Path() / "remote");
    AudioItemCollectionSO::RegisterLoader(addressables);
    addressables.AddCatalog(R"({"entries": [{"key": "sounds", "path": "Audio/sounds.json", "type": "audio_items"}]})");
    AudioController* controller = MakeController();
    controller->SetAssets(nullptr);
    controller->Init(); // "music" is not in the catalogue
    // Init does not throw for either failure. Both show up only after some frames, in the log.
    Frames(10);
    EXPECT_FALSE(controller->IsSoundCollectionLoaded());
    EXPECT_FALSE(controller->IsMusicCollectionLoaded());
    EXPECT_TRUE(log->Contains(LogType::Error, "The sound collection could not be loaded"));
    // The reader's own reason has to reach the log along with the general message, or nobody could
    // tell which item to correct.
    EXPECT_TRUE(log->Contains(LogType::Error, "\"clip\" must be a text"));
    EXPECT_TRUE(log->Contains(LogType::Error, "The music collection could not be loaded"));
    // Playing a sound without a collection must neither throw nor start a source.
    controller->PlaySound(AudioIndex::common_button);
    EXPECT_TRUE(controller->SoundSources().size() == 2 && !controller->SoundSources()[0]->IsPlaying());
}

} // namespace
} // namespace Corvella::Audio
