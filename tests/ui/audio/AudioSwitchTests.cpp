/*
 * Checks the sound and music switches of AudioController along their whole path: the stored
 * preference, the enabled flag, the mixer level and the channels that are playing. A value of zero
 * or more, or none at all, means on, and a negative one means off; the controller itself writes 0
 * or -1. Switching off puts the mixer at -80 and stops what is playing, while switching on only
 * raises the mixer again. The last tests cover muting and the mapping from a volume to a mixer
 * level.
 */
#include "AudioTestSupport.h"

#include "platform/engine/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <optional>

namespace Corvella::Audio {
namespace {

using Engine::PlayerPrefs;
using Testing::AudioTest;
using Testing::Clip;

class AudioSwitchTest : public AudioTest {};

TEST_F(AudioSwitchTest, StoredSwitchValuesReadAsOnFromZeroUpAndWhenAbsent) {
    struct Case {
        std::optional<std::int32_t> stored;
        bool on;
    };
    const Case cases[] = {{5, true}, {0, true}, {-1, false}, {-2, false}, {std::nullopt, true}};
    AudioController* controller = MakeController();
    for (const Case& c : cases) {
        for (const char* key :
             {AudioController::IS_SOUND_ENABLED_SAVE_PROP, AudioController::IS_MUSIC_ENABLED_SAVE_PROP}) {
            // Clears what the previous round stored, so only the key under test can have a value.
            PlayerPrefs::DeleteAll();
            if (c.stored) {
                PlayerPrefs::SetInt(key, *c.stored);
            }
            // Load is enough to read the switches; this controller is never initialised.
            controller->Load();
            const bool isSound = std::string(key) == AudioController::IS_SOUND_ENABLED_SAVE_PROP;
            const bool read = isSound ? controller->IsSoundEnabled() : controller->IsMusicEnabled();
            const bool other = isSound ? controller->IsMusicEnabled() : controller->IsSoundEnabled();
            EXPECT_EQ(read, c.on) << key << " stored " << (c.stored ? std::to_string(*c.stored) : "none");
            EXPECT_TRUE(other) << key; // the other key is absent
        }
    }
}

// Only the sign of a stored value counts: -7 is read as off and written back as -1, 3 is read as
// on and written back as 0.
TEST_F(AudioSwitchTest, InitAppliesTheStoredSwitchesToTheMixersAndWritesThemBackNormalised) {
    PlayerPrefs::SetInt(AudioController::IS_MUSIC_ENABLED_SAVE_PROP, -7);
    PlayerPrefs::SetInt(AudioController::IS_SOUND_ENABLED_SAVE_PROP, 3);
    // Init runs in here, so the preferences have to be stored before this line.
    AudioController* controller = ReadyController({});
    EXPECT_FALSE(controller->IsMusicEnabled());
    EXPECT_TRUE(controller->IsSoundEnabled());
    EXPECT_FLOAT_EQ(MixerLevel(system.MusicMixer()), -80);
    EXPECT_FLOAT_EQ(MixerLevel(system.SoundMixer()), 0);
    // The default of 99 is never written, so it would reveal a key that is missing.
    EXPECT_EQ(PlayerPrefs::GetInt(AudioController::IS_MUSIC_ENABLED_SAVE_PROP, 99), -1);
    EXPECT_EQ(PlayerPrefs::GetInt(AudioController::IS_SOUND_ENABLED_SAVE_PROP, 99), 0);
}

TEST_F(AudioSwitchTest, TurningSoundOffStopsALoopingSoundAndEachChangeIsStored) {
    AudioController* controller = ReadyController({{Clip("rain"), AudioIndex::reward, 1}});
    controller->PlaySound(AudioIndex::reward, true);
    ASSERT_EQ(controller->GetSoundStats("rain").first, 1);

    // The first entry is what Init wrote, before any switch was touched.
    std::vector<std::int32_t> written{PlayerPrefs::GetInt(AudioController::IS_SOUND_ENABLED_SAVE_PROP, 99)};
    controller->DisableSound();
    written.push_back(PlayerPrefs::GetInt(AudioController::IS_SOUND_ENABLED_SAVE_PROP, 99));
    // The second number counts all playing channels, so 0 means complete silence and not just that
    // "rain" has stopped.
    EXPECT_EQ(controller->GetSoundStats("rain").second, 0);
    EXPECT_FLOAT_EQ(MixerLevel(system.SoundMixer()), -80);
    Frame(5);
    EXPECT_EQ(controller->GetSoundStats("rain").second, 0); // the loop does not come back

    controller->PlaySound(AudioIndex::reward); // switched off: dropped without a word
    EXPECT_EQ(controller->GetSoundStats("rain").second, 0);
    EXPECT_EQ(log->Count(Engine::LogType::Warning), 0u);

    controller->EnableSound();
    written.push_back(PlayerPrefs::GetInt(AudioController::IS_SOUND_ENABLED_SAVE_PROP, 99));
    EXPECT_EQ(written, (std::vector<std::int32_t>{0, -1, 0}));
    EXPECT_FLOAT_EQ(MixerLevel(system.SoundMixer()), 0);
    EXPECT_EQ(controller->GetSoundStats("rain").second, 0); // sounds do not restart by themselves
}

// Switching off also clears the clip of the music channel, so switching on has nothing to resume
// and only the mixer level returns.
TEST_F(AudioSwitchTest, TurningMusicOffStopsItAndTurningItOnDoesNotRestartIt) {
    AudioController* controller = ReadyController({}, {{Clip("farm"), AudioIndex::music_background, 1}});
    controller->PlayMusic(AudioIndex::music_background, true, false, 1, false);
    ASSERT_TRUE(controller->MusicSource()->IsPlaying());
    controller->DisableMusic();
    EXPECT_FALSE(controller->MusicSource()->IsPlaying());
    EXPECT_EQ(controller->MusicSource()->Clip(), nullptr);
    EXPECT_FLOAT_EQ(MixerLevel(system.MusicMixer()), -80);
    EXPECT_EQ(PlayerPrefs::GetInt(AudioController::IS_MUSIC_ENABLED_SAVE_PROP, 99), -1);
    controller->EnableMusic();
    EXPECT_FALSE(controller->MusicSource()->IsPlaying());
    EXPECT_FLOAT_EQ(MixerLevel(system.MusicMixer()), 0);
}

TEST_F(AudioSwitchTest, MuteSilencesBothMixersAndUnmuteRestoresThemButKeepsASwitchedOffChannelSilent) {
    AudioController* controller = ReadyController({});
    // Half way between -80 and the switched-on level of 0. This level is not kept: after Mute and
    // Unmute the mixer is at 0.
    controller->SetVolume(0.5f, AudioController::AudioMixerType::sound);
    EXPECT_FLOAT_EQ(MixerLevel(system.SoundMixer()), -40);
    // Music is off before Mute, so its mixer has to stay at -80 when Unmute applies the switches.
    controller->DisableMusic();
    controller->Mute();
    EXPECT_FLOAT_EQ(MixerLevel(system.MusicMixer()), -80);
    EXPECT_FLOAT_EQ(MixerLevel(system.SoundMixer()), -80);
    controller->Unmute();
    EXPECT_FLOAT_EQ(MixerLevel(system.MusicMixer()), -80);
    // Unmute applies the switches again: the sound mixer goes to its switched-on level.
    EXPECT_FLOAT_EQ(MixerLevel(system.SoundMixer()), 0);
}

// The level is -80 + volume * (maxVolume + 80), with the volume clamped to 0..1 first. With
// maxVolume at 10, 0.25 gives -80 + 22.5 = -57.5 and 0.5 gives -35, while 1.5 counts as 1 and
// gives 10, and -1 counts as 0 and gives -80.
TEST_F(AudioSwitchTest, SetVolumeIsAStraightLineBetweenTheLevelsAndClampsItsInput) {
    struct Case {
        float volume;
        AudioController::AudioMixerType mixer;
        // Expected level of each mixer; one that the call does not address must keep the 10 set by
        // ResetVolume.
        float music;
        float sound;
    };
    const Case cases[] = {
        {0.25f, AudioController::AudioMixerType::music, -57.5f, 10},
        {1.5f, AudioController::AudioMixerType::sound, 10, 10},
        {-1, AudioController::AudioMixerType::all, -80, -80},
        {0.5f, AudioController::AudioMixerType::all, -35, -35},
    };
    AudioController* controller = ReadyController({});
    // Init has already run with the old maximum, so the new one reaches the mixers through
    // ResetVolume in the loop.
    controller->maxVolume = 10;
    for (const Case& c : cases) {
        controller->ResetVolume(); // both at the switched-on level, 10
        controller->SetVolume(c.volume, c.mixer);
        EXPECT_FLOAT_EQ(MixerLevel(system.MusicMixer()), c.music) << c.volume;
        EXPECT_FLOAT_EQ(MixerLevel(system.SoundMixer()), c.sound) << c.volume;
    }
}

} // namespace
} // namespace Corvella::Audio
