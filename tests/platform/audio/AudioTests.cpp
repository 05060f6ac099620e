/*
 * Plays clips on a silent device and checks volume, time and playing state after hand-given steps
 * of audio.Update. A source's effective volume is its own volume times its mixer's level, and mute
 * or a global pause brings it to zero. The device counts plays, stops and audible seconds, which
 * shows what reached it apart from what the source reports. The last tests find a clip's length in
 * a WAV header, a metadata file or a default.
 */
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace Corvella::Engine {
namespace {

TEST(AudioDecibelsConversion, LinearAndDecibelsBothWays) {
    struct Case {
        float linear;
        float db;
    };
    // The level is 20 * log10(linear): 0.5 gives -6.0206 dB and 0.1 gives -20 dB. Zero has no
    // logarithm, so it takes the floor of -80 dB, and negative input below does the same.
    for (const Case c : {Case{1, 0}, Case{0.5f, -6.0206f}, Case{0.1f, -20}, Case{0, -80}, Case{10, 20}}) {
        EXPECT_NEAR(AudioDecibels::LinearToDb(c.linear), c.db, 1e-3) << c.linear;
        EXPECT_NEAR(AudioDecibels::DbToLinear(c.db), c.linear, 1e-4) << c.db;
    }
    EXPECT_EQ(AudioDecibels::DbToLinear(-120), 0);
    EXPECT_EQ(AudioDecibels::LinearToDb(-1), -80);
}

class AudioSystemTest : public testing::Test {
protected:
    // Declared before the audio system because members are initialized in this order and the
    // system is built from it. The test keeps its own pointer to read the counters.
    std::shared_ptr<SilentAudioDevice> device = std::make_shared<SilentAudioDevice>();
    AudioSystem audio{device};
    std::shared_ptr<const AudioClip> twoSeconds = std::make_shared<AudioClip>(AudioClip{"theme", 2});
};

TEST_F(AudioSystemTest, VolumeInDecibelsAcrossEachMixer) {
    auto music = audio.CreateSource();
    auto sound = audio.CreateSource();
    music->SetOutputGroup(&audio.MusicGroup());
    sound->SetOutputGroup(&audio.SoundGroup());
    for (auto* s : {music.get(), sound.get()}) {
        s->SetClip(twoSeconds);
        s->SetVolume(0.5f);
        s->Play();
    }
    EXPECT_FLOAT_EQ(music->EffectiveVolume(), 0.5f);
    ASSERT_TRUE(audio.MusicMixer().SetFloat("Volume", -6.0206f));
    // -6.0206 dB is a factor of 0.5, so the result is 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(music->EffectiveVolume(), 0.25f, 1e-4);
    EXPECT_FLOAT_EQ(sound->EffectiveVolume(), 0.5f); // the other mixer is untouched
    audio.SoundMixer().SetFloat("Volume", -80);
    // Exactly 0, although the formula gives 0.0001 at -80 dB: the floor counts as full silence.
    EXPECT_EQ(sound->EffectiveVolume(), 0);
    audio.SoundMixer().SetFloat("Volume", -500); // clamped to silence
    float db = 0;
    ASSERT_TRUE(audio.SoundMixer().GetFloat("Volume", db));
    EXPECT_EQ(db, -80);
    EXPECT_FALSE(audio.SoundMixer().SetFloat("Pitch", 1)); // not exposed
    music->SetMute(true);
    EXPECT_EQ(music->EffectiveVolume(), 0);
    // A volume above 1 is cut to 1 when it is set.
    music->SetVolume(3);
    EXPECT_EQ(music->Volume(), 1);
}

TEST_F(AudioSystemTest, GlobalAndOwnPauseHoldTheTimeAndResumeInPlace) {
    auto source = audio.CreateSource();
    source->SetClip(twoSeconds);
    source->Play();
    audio.Update(0.5f);
    EXPECT_FLOAT_EQ(source->Time(), 0.5f);
    // A global pause holds the time and silences the source but leaves IsPlaying true. The
    // source's own Pause further down turns IsPlaying false.
    audio.SetPaused(true);
    audio.Update(1);
    EXPECT_FLOAT_EQ(source->Time(), 0.5f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->EffectiveVolume(), 0);
    audio.SetPaused(false);
    audio.Update(0.5f);
    EXPECT_FLOAT_EQ(source->Time(), 1);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    audio.Update(0.5f);
    EXPECT_FLOAT_EQ(source->Time(), 1);
    source->UnPause();
    // The source stood at 1 s of a 2 s clip, so 1.25 s overshoots the end by 0.25 s. Stopping also
    // sets the time back to 0.
    audio.Update(1.25f); // runs past its end: a one-shot stops
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0);
    // Neither kind of pause restarts the sound on the device: the whole run is one play and one
    // stop.
    EXPECT_EQ(device->Plays(), 1);
    EXPECT_EQ(device->Stops(), 1);
    // 0.5 + 0.5 + 1 s, with the paused updates and the 0.25 s beyond the end left out.
    EXPECT_NEAR(device->AudibleSeconds(), 2.0, 1e-6); // up to the clip's end, not the whole last frame
}

TEST_F(AudioSystemTest, LoopWrapsPitchSpeedsUpAndCopiesKeepSettingsOnly) {
    auto source = audio.CreateSource();
    source->SetClip(twoSeconds);
    source->SetLoop(true);
    source->SetPitch(2);
    source->SetOutputGroup(&audio.SoundGroup());
    source->Play();
    audio.Update(1.5f);
    EXPECT_TRUE(source->IsPlaying());
    // 1.5 s at pitch 2 is 3 s of clip, which wraps at 2 s and leaves 1 s.
    EXPECT_FLOAT_EQ(source->Time(), 1);
    auto copy = audio.CreateSource();
    // The clip, loop flag and output group are taken over, but not the playing state: the source
    // is playing while its copy stays silent.
    copy->CopySettingsFrom(*source);
    EXPECT_EQ(copy->Clip(), twoSeconds);
    EXPECT_TRUE(copy->Loop());
    EXPECT_EQ(copy->OutputGroup(), &audio.SoundGroup());
    EXPECT_FALSE(copy->IsPlaying());
    source->SetClip(nullptr); // a new clip stops the old one
    EXPECT_FALSE(source->IsPlaying());
    // Without a clip Play has nothing to start, so the source stays stopped and no exception is
    // thrown.
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

class AudioClipFiles : public testing::Test {
protected:
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("tillora-audio-" + std::to_string(::getpid()) + "-" +
                                                  testing::UnitTest::GetInstance()->current_test_info()->name());
    // The Write helper below makes no folders itself, so Sounds has to exist before a test writes
    // into it.
    void SetUp() override { std::filesystem::create_directories(root / "Sounds"); }
    void TearDown() override { std::filesystem::remove_all(root); }
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(root / name, std::ios::binary) << bytes;
    }
    // A PCM WAV header for `seconds` of 8 kHz mono 16-bit sound (the samples themselves are left out).
    static std::string Wav(std::uint32_t dataBytes, std::uint32_t byteRate = 16000) {
        std::string b = "RIFF";
        // WAV numbers are stored with the lowest byte first: 8000, or 0x1F40, becomes 40 1F 00 00.
        auto u32 = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) {
                b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
            }
        };
        auto u16 = [&](std::uint16_t v) {
            b.push_back(static_cast<char>(v & 0xFF));
            b.push_back(static_cast<char>(v >> 8));
        };
        // The RIFF size leaves out its own first 8 bytes. The 36 is 4 for "WAVE", 24 for the
        // format chunk with its header and 8 for the data chunk's header.
        u32(36 + dataBytes);
        b += "WAVEfmt ";
        // The format chunk has 16 bytes: PCM format 1, one channel, 8000 samples a second, the
        // byte rate, 2 bytes per sample frame and 16 bits per sample. The usual byte rate of 16000
        // is 8000 * 2.
        u32(16);
        u16(1);
        u16(1);
        u32(8000);
        u32(byteRate);
        u16(2);
        u16(16);
        b += "data";
        u32(dataBytes);
        b.append(dataBytes, '\0');
        return b;
    }
};

TEST_F(AudioClipFiles, LengthFromTheWavHeaderTheMetadataOrTheDefault) {
    Write("Sounds/click.wav", Wav(8000)); // 0.5 s
    Write("Sounds/theme.ogg", "not decoded");
    // The metadata file is named after the whole sound file, extension included. It gives the
    // length for sound data that is not decoded; pop.mp3 has no such file and gets the default.
    Write("Sounds/theme.ogg.meta.json", R"({"length": 93.5})");
    Write("Sounds/pop.mp3", "x");
    AudioClipLibrary library(root);
    const auto click = library.Load("Sounds/click");
    EXPECT_EQ(click->name, "click");
    // 8000 data bytes at 16000 bytes a second are 0.5 s.
    EXPECT_FLOAT_EQ(click->length, 0.5f);
    EXPECT_EQ(click->frequency, 8000);
    EXPECT_EQ(click->channels, 1);
    EXPECT_EQ(library.Load("Sounds/click"), click); // read once
    EXPECT_FLOAT_EQ(library.Load("Sounds/theme.ogg")->length, 93.5f);
    EXPECT_FLOAT_EQ(library.Load("Sounds/pop")->length, AudioClipLibrary::DefaultLength);
}

TEST_F(AudioClipFiles, BadNamesAndDamagedFilesFailClearly) {
    Write("Sounds/broken.wav", "RIFF\x04\0\0\0WAVEdata");
    // With a byte rate of zero no length can be worked out from the 100 data bytes, so the file
    // must be refused.
    Write("Sounds/zero.wav", Wav(100, 0));
    Write("Sounds/bad.ogg", "x");
    // A metadata file that is there but holds a wrong length is an error; it does not fall back to
    // the default length.
    Write("Sounds/bad.ogg.meta.json", R"({"length": "long"})");
    AudioClipLibrary library(root);
    EXPECT_THROW(library.Load("Sounds/broken"), InvalidDataException);
    EXPECT_THROW(library.Load("Sounds/zero"), InvalidDataException);
    EXPECT_THROW(library.Load("Sounds/bad.ogg"), InvalidDataException);
    EXPECT_THROW(library.Load("Sounds/missing"), IOException);
    // A name that is empty, absolute or climbs out of the folder is refused as a bad argument,
    // while a proper name without a file gives IOException above.
    for (const char* unsafe : {"", "../secret.wav", "/etc/passwd", "Sounds/../../x"}) {
        EXPECT_THROW(library.Load(unsafe), ArgumentException) << unsafe;
    }
}

} // namespace
} // namespace Corvella::Engine
