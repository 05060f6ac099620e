/*
 * Checks the sound device by the samples it mixes. A test starts a source on an AudioSystem, calls
 * Update to move time on, then calls Render for the device's output and compares it with the ramp.
 * Update decides how far a voice may play and Render uses that up, so Render without a new Update
 * brings silence. Most tests drive the device by hand; the last one lets SDL open an output and
 * also covers the case where it can't.
 */
#include "WindowTestSupport.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/window/SdlAudioDevice.h"

namespace Corvella::Engine::Window::Testing {
namespace {

constexpr int Rate = SdlAudioDevice::SampleRate;
constexpr int ClipFrames = 4800; // 0.1 s

// The samples are a ramp from 0 to 0.9, so that a sample tells where in the clip it came from.
float Ramp(int frame) {
    return 0.9f * static_cast<float>(frame) / ClipFrames;
}

// The order of the members matters: the log is made before the scope that installs it, the folder
// before the clip library that reads from it, and the device before the system that plays on it.
class SdlAudioDeviceTest : public ::testing::Test {
protected:
    SdlAudioDeviceTest() : logScope_(log), clips_(folder_.Path()) {
        std::vector<float> ramp;
        for (int i = 0; i < ClipFrames; ++i) {
            ramp.push_back(Ramp(i));
        }
        // The file has to exist before the first Play, which is where the clip is loaded.
        WriteWav(folder_.Path() / "sfx" / "ramp.wav", Rate, ramp);
    }

    // A source playing the ramp into the music group of a system on a device that `Render` drives.
    std::shared_ptr<AudioSource> Play(const std::string& clip = "sfx/ramp") {
        auto source = system_.CreateSource();
        source->SetClip(clips_.Load(clip));
        source->SetOutputGroup(&system_.MusicGroup());
        source->Play();
        return source;
    }
    std::vector<float> Render(int frames) {
        // Two samples for each frame, left and right next to each other, so frame 479 is at 958
        // and 959.
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        device_->Render(out.data(), frames);
        return out;
    }
    // The left channel of frame `i` (the mono clip is on both).
    static float Left(const std::vector<float>& out, int i) { return out[static_cast<std::size_t>(i) * 2]; }

    Engine::Testing::TempFolder folder_;
    std::shared_ptr<Engine::Testing::CapturingLogHandler> log =
        std::make_shared<Engine::Testing::CapturingLogHandler>();
    LogHandlerScope logScope_;
    std::shared_ptr<SdlAudioDevice> device_ = std::make_shared<SdlAudioDevice>(false, 0.0f);
    AudioSystem system_{device_};
    AudioClipLibrary clips_;
};

TEST_F(SdlAudioDeviceTest, AVoicePlaysOnlyAsFarAsTheSystemHasAdvancedItsSource) {
    auto source = Play();
    system_.Update(0.01f); // 480 frames
    // More frames are asked for than the 480 that 0.01 s allows; the other 520 have to be silent.
    const auto first = Render(1000);
    EXPECT_NEAR(Left(first, 0), Ramp(0), 1e-3);
    EXPECT_NEAR(Left(first, 479), Ramp(479), 1e-3);
    EXPECT_NEAR(first[479 * 2 + 1], Ramp(479), 1e-3);
    EXPECT_EQ(Left(first, 480), 0.0f);
    EXPECT_EQ(Left(first, 999), 0.0f);

    system_.Update(0.01f);
    // Goes on at clip frame 480, although 1000 frames were rendered before: the silent ones did
    // not use up the clip.
    const auto next = Render(480);
    EXPECT_NEAR(Left(next, 0), Ramp(480), 1e-3);
    EXPECT_NEAR(Left(next, 479), Ramp(959), 1e-3);
    EXPECT_EQ(device_->Plays(), 1);
}

TEST_F(SdlAudioDeviceTest, ItPlaysAtTheGainOfTheSourceAndItsGroupAndNotAtAllWhenMuted) {
    auto source = Play();
    source->SetVolume(0.5f);
    // The mixer's volume is in decibels, so the factor is converted. Source and group multiply,
    // 0.5 x 0.5 = 0.25, and frame 400 comes out at 0.075 x 0.25, about 0.019. Frame 0 would prove
    // nothing, as the ramp is zero there at any volume.
    system_.MusicMixer().SetFloat(AudioMixer::VolumeParameter, AudioDecibels::LinearToDb(0.5f));
    system_.Update(0.01f);
    EXPECT_NEAR(Left(Render(480), 400), Ramp(400) * 0.25f, 1e-3);

    source->SetMute(true);
    system_.Update(0.01f);
    const auto muted = Render(480);
    // The ramp has no negative samples, so a largest sample of zero means silence.
    EXPECT_EQ(*std::max_element(muted.begin(), muted.end()), 0.0f);
    // Time goes on while muted.
    EXPECT_NEAR(source->Time(), 0.02f, 1e-4);
}

TEST_F(SdlAudioDeviceTest, PausesHoldThePlaceAndAStopSilencesAtOnce) {
    auto source = Play();
    system_.Update(0.01f);
    // Uses up the frames allowed so far, so that the silence below is due to the pause.
    Render(480);

    system_.SetPaused(true);
    system_.Update(0.01f);
    const auto paused = Render(480);
    EXPECT_EQ(*std::max_element(paused.begin(), paused.end()), 0.0f);
    // A pause long enough for the voice to be let go still resumes where the source is.
    Render(static_cast<int>(SdlAudioDevice::IdleSeconds * Rate) + Rate / 10);
    EXPECT_EQ(device_->Voices(), 0u);
    system_.SetPaused(false);
    system_.Update(0.01f);
    // The update made while paused added no time, so the clip goes on at frame 480 with a voice
    // made anew.
    EXPECT_NEAR(Left(Render(480), 0), Ramp(480), 1e-3);

    source->Pause();
    system_.Update(0.01f);
    const auto held = Render(480);
    EXPECT_EQ(*std::max_element(held.begin(), held.end()), 0.0f);
    source->UnPause();
    system_.Update(0.01f);
    EXPECT_NEAR(Left(Render(480), 0), Ramp(960), 1e-3);

    // Gives the voice 480 more frames before the stop; they must not be heard, and the voice is
    // gone before the next Render.
    system_.Update(0.01f);
    source->Stop();
    EXPECT_EQ(device_->Voices(), 0u);
    const auto stopped = Render(480);
    EXPECT_EQ(*std::max_element(stopped.begin(), stopped.end()), 0.0f);
}

TEST_F(SdlAudioDeviceTest, LoopsWrapAroundAndPitchSetsTheSpeed) {
    auto looping = Play();
    looping->SetLoop(true);
    // 0.15 s is 7200 frames, the 4800 of the clip and 2400 of its second round; output frame 4810
    // is clip frame 10.
    system_.Update(0.15f);
    const auto wrapped = Render(7200);
    EXPECT_NEAR(Left(wrapped, ClipFrames - 1), Ramp(ClipFrames - 1), 1e-3);
    EXPECT_NEAR(Left(wrapped, ClipFrames + 10), Ramp(10), 1e-3);
    // Stopped so that it is not mixed into the output of the next source.
    looping->Stop();

    auto fast = Play();
    fast->SetPitch(2.0f);
    system_.Update(0.01f); // 960 frames of the clip in 480 frames of output
    const auto doubled = Render(600);
    // At double speed output frame 100 is clip frame 200, and 479 is 958. The limit is still
    // counted in output frames, so 480 is silent.
    EXPECT_NEAR(Left(doubled, 100), Ramp(200), 1e-3);
    EXPECT_NEAR(Left(doubled, 479), Ramp(958), 1e-3);
    EXPECT_EQ(Left(doubled, 480), 0.0f);
}

TEST_F(SdlAudioDeviceTest, ClipsWithoutWavSamplesPlaySilentlyButKeepTheirTime) {
    std::ofstream(folder_.Path() / "theme.ogg") << "not decoded here";
    std::ofstream(folder_.Path() / "theme.ogg.meta.json") << R"({"length": 3})";
    // There is no short.wav next to this description; the length given here is what keeps the
    // clip's time.
    std::ofstream(folder_.Path() / "short.wav.meta.json") << R"({"length": 2})";
    for (const char* name : {"theme", "short.wav"}) {
        SCOPED_TRACE(name);
        auto source = Play(name);
        // Two halves make one second, less than either clip's length, so both sources must still
        // be playing.
        system_.Update(0.5f);
        system_.Update(0.5f);
        EXPECT_TRUE(source->IsPlaying());
        EXPECT_NEAR(source->Time(), 1.0f, 1e-4);
        EXPECT_EQ(device_->Voices(), 0u);
        const auto out = Render(480);
        EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);
        source->Stop();
    }
    // The undecodable file is reported once.
    EXPECT_EQ(log->Count(LogType::Warning), 1u);
}

// SDL's allocations pass through here while it lives, keeping the largest request (the functions it had are
// called for the memory itself, so that nothing changes hands between allocators).
class LargestSdlAllocation {
public:
    // The functions in use are saved before the hooks go in, since each hook calls the saved one.
    // Freeing is passed on unchanged.
    LargestSdlAllocation() {
        SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
        Largest() = 0;
        SDL_SetMemoryFunctions(&Malloc, &Calloc, &Realloc, free_);
    }
    ~LargestSdlAllocation() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
    // Static, so that the figure can be read without the object; each new object sets it back to
    // zero.
    static std::size_t& Largest() {
        static std::size_t largest = 0;
        return largest;
    }

private:
    static void* Malloc(std::size_t size) {
        Largest() = std::max(Largest(), size);
        return malloc_(size);
    }
    static void* Calloc(std::size_t count, std::size_t size) {
        Largest() = std::max(Largest(), count * size);
        return calloc_(count, size);
    }
    static void* Realloc(void* memory, std::size_t size) {
        Largest() = std::max(Largest(), size);
        return realloc_(memory, size);
    }
    // SDL's memory functions get no user pointer, so the saved ones have to be static. Only one
    // object may live at a time: a second would save the hooks themselves and they would call each
    // other without end.
    static inline SDL_malloc_func malloc_ = nullptr;
    static inline SDL_calloc_func calloc_ = nullptr;
    static inline SDL_realloc_func realloc_ = nullptr;
    static inline SDL_free_func free_ = nullptr;
};

TEST_F(SdlAudioDeviceTest, AClipWhoseHeaderClaimsMoreThanTheFileHoldsPlaysWhatIsThereWithoutAskingForMore) {
    // The data chunk (length at byte 40) and the RIFF chunk (at byte 4) claim about three gigabytes.
    const auto file = folder_.Path() / "sfx" / "ramp.wav";
    // Opened for reading and writing, which keeps the contents; opened for writing alone, the file
    // would be emptied.
    std::fstream wav(file, std::ios::binary | std::ios::in | std::ios::out);
    for (const std::streamoff at : {4, 40}) {
        wav.seekp(at);
        // The number is little-endian, 0xC0000000 or 3221225472. The length is passed because the
        // text starts with zero bytes.
        wav.write("\x00\x00\x00\xC0", 4);
    }
    wav.close();

    // In place before Play, because the clip is loaded there and that is the work being measured.
    const LargestSdlAllocation allocations;
    auto source = Play();
    system_.Update(0.01f);
    const auto out = Render(480);
    EXPECT_NEAR(Left(out, 0), Ramp(0), 1e-3);
    EXPECT_NEAR(Left(out, 479), Ramp(479), 1e-3);
    EXPECT_EQ(log->Count(LogType::Warning), 0u);
    // The limit of one megabyte leaves room for SDL's own buffers but is far below the three
    // gigabytes claimed.
    EXPECT_LT(LargestSdlAllocation::Largest(), std::size_t{1} << 20); // the clip is 9600 bytes
}

TEST_F(SdlAudioDeviceTest, ClipsWithNoOrHalfAFrameOfSamplesPlaySilently) {
    // A data chunk of no bytes, and one of a single byte of a 16-bit sample.
    WriteWav(folder_.Path() / "sfx" / "empty.wav", Rate, {});
    {
        // The inner block closes the stream, so the file is complete before it is loaded. The size
        // is given to write because the literal contains zero bytes: 44 of header and 1 of
        // samples.
        std::ofstream half(folder_.Path() / "sfx" / "half.wav", std::ios::binary);
        half.write("RIFF\x25\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x80\xBB\x00\x00"
                   "\x00\x77\x01\x00\x02\x00\x10\x00"
                   "data\x01\x00\x00\x00\x7F",
                   45);
    }
    for (const char* clip : {"sfx/empty", "sfx/half"}) {
        SCOPED_TRACE(clip);
        auto source = Play(clip);
        system_.Update(0.01f);
        const auto out = Render(480);
        EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);
        EXPECT_EQ(device_->Voices(), 0u);
        source->Stop();
    }
}

TEST_F(SdlAudioDeviceTest, SdlsOutputOpensWhenADeviceExistsAndStaysSilentButTimedWhenNone) {
    // SDL reads the variable when audio is opened, so it is set before the device is made.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        auto output = std::make_shared<SdlAudioDevice>();
        EXPECT_TRUE(output->IsOutputOpen());
        AudioSystem system(output);
        auto source = system.CreateSource();
        source->SetClip(clips_.Load("sfx/ramp"));
        source->Play();
        // The voice exists from Play on, without an Update. Samples are not compared here, as SDL
        // itself asks this device for them.
        EXPECT_EQ(output->Voices(), 1u);
        source->Stop();
        EXPECT_EQ(output->Voices(), 0u);
    }
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto none = std::make_shared<SdlAudioDevice>();
    // Removed as soon as the device is made, so that no later test inherits a driver that does not
    // exist.
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(none->IsOutputOpen());
    EXPECT_TRUE(log->Contains(LogType::Warning, "No sound"));
    AudioSystem system(none);
    auto source = system.CreateSource();
    source->SetClip(clips_.Load("sfx/ramp"));
    source->Play();
    system.Update(0.05f);
    // Without an output no voice is kept, but the play is counted and both the device's and the
    // source's time move on by the 0.05 s.
    EXPECT_EQ(none->Voices(), 0u);
    EXPECT_EQ(none->Plays(), 1);
    EXPECT_NEAR(none->AudibleSeconds(), 0.05, 1e-6);
    EXPECT_NEAR(source->Time(), 0.05f, 1e-6);
}

} // namespace
} // namespace Corvella::Engine::Window::Testing
