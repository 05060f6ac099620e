/*
 * Drives the audio system through a running engine, first for how playback time follows the
 * frames, then for how an addressable audio entry becomes a clip. The fixture installs the system
 * on the base fixture's runtime before each test and takes it out afterwards. The first test moves
 * time by running frames by hand; the second writes the asset to disk, registers the loader, adds
 * a catalog and finishes the load with one update.
 */
#include "platform/audio/engine/AudioClipAsset.h"
#include "platform/audio/engine/AudioSourceComponent.h"
#include "platform/audio/engine/EngineAudio.h"

#include "platform/engine/GameObject.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/tween/engine/EngineRuntimeFixture.h"

namespace Corvella::Engine {
namespace {

class EngineAudioTest : public Testing::EngineRuntimeFixture {
protected:
    AudioSystem* audio = nullptr;

    void SetUp() override { audio = &EngineAudio::Install(*runtime); }
    // The runtime is destroyed while the audio system is still installed; only then is the system
    // uninstalled.
    void TearDown() override {
        runtime.reset();
        EngineAudio::Uninstall();
    }
};

TEST_F(EngineAudioTest, SourcesPlayOnUnscaledTimeAndHoldWhileTheApplicationIsPaused) {
    GameObject* music = GameObject::Create("music");
    AudioSource& source = music->AddComponent<AudioSourceComponent>()->Source();
    source.SetClip(std::make_shared<AudioClip>(AudioClip{"theme", 10}));
    source.SetOutputGroup(&audio->MusicGroup());
    source.Play();
    // At scale 0 scaled time stands still, so the 0.5 the source gains can only be unscaled time.
    runtime->SetTimeScale(0);
    runtime->RunFrame(0.5f);
    EXPECT_FLOAT_EQ(source.Time(), 0.5f);
    runtime->SetPause(true);
    runtime->RunFrame(0.5f);
    EXPECT_FLOAT_EQ(source.Time(), 0.5f);
    EXPECT_EQ(source.EffectiveVolume(), 0);
    runtime->SetPause(false);
    // The paused half second is not caught up: 0.5 before the pause plus 0.5 now makes 1.
    runtime->RunFrame(0.5f);
    EXPECT_FLOAT_EQ(source.Time(), 1);
    EXPECT_FLOAT_EQ(source.EffectiveVolume(), 1);
}

} // namespace
} // namespace Corvella::Engine

namespace Corvella::Engine {
namespace {

TEST_F(EngineAudioTest, AddressableAudioEntriesLoadAsClips) {
    const auto shipped = runtime->Options().streamingAssetsPath;
    std::filesystem::create_directories(shipped / "Music");
    std::ofstream(shipped / "Music/lobby.ogg") << "not decoded";
    // The .ogg holds plain text, so the length of 120 has to come from this file beside it.
    std::ofstream(shipped / "Music/lobby.ogg.meta.json") << R"({"length": 120})";
    AddressableAssets assets(AddressablesOptions{shipped, folder / "dl", folder / "remote", 1000});
    AudioClipAsset::RegisterLoader(assets);
    assets.AddCatalog(R"({"entries": [{"key": "music/lobby", "path": "Music/lobby.ogg", "type": "audio"}]})");
    auto clip = assets.LoadAssetAsync<AudioClipAsset>("music/lobby");
    assets.Update();
    ASSERT_EQ(clip.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(clip.Result()->Clip()->name, "lobby");
    EXPECT_FLOAT_EQ(clip.Result()->Clip()->length, 120);
}

} // namespace
} // namespace Corvella::Engine
