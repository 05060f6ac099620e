/*
 * Checks how AudioController hands sounds to its pool of channels: which requests play and which
 * are dropped, when a channel is added, how an id leads to a clip and how the volume is worked
 * out. Each test sets up a controller, calls PlaySound or StopSound and then reads the result back
 * from SoundSources, GetSoundStats or the log. ReadyController puts the collections in place
 * before Init, so sounds can play at once. A test that uses MakeController has to call Init itself
 * and decides when, or whether, the collection arrives.
 */
#include "AudioTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace Corvella::Audio {
namespace {

using Engine::LogType;
using Testing::AudioTest;
using Testing::Clip;

// Ids 0 to 11 (4 does not exist) with a clip each, named "s<id>", and two ids that share the clip "chime".
std::vector<AudioItem> Sounds() {
    std::vector<AudioItem> items;
    for (int id = 0; id <= 11; ++id) {
        if (id != 4) {
            items.push_back({Clip("s" + std::to_string(id)), static_cast<AudioIndex>(id), 1});
        }
    }
    // One pointer goes into both items, so the two ids hold the very same clip object and not
    // merely two clips with equal names.
    const auto chime = Clip("chime");
    items.push_back({chime, AudioIndex::word_correct, 1});
    items.push_back({chime, AudioIndex::word_extra, 1});
    return items;
}

class AudioSoundTest : public AudioTest {
protected:
    // Playing channels per clip name.
    std::map<std::string, int> Playing(const AudioController& controller) const {
        // A clip that is not playing gets no entry, so comparing the whole map with an expected
        // one also proves that nothing else is playing.
        std::map<std::string, int> playing;
        for (Engine::AudioSource* source : controller.SoundSources()) {
            if (source->IsPlaying()) {
                ++playing[source->Clip()->name];
            }
        }
        return playing;
    }
};

// Two limits act together: the total over all channels, and the copies of one clip. The second
// comes from the request when it carries an override, otherwise from the controller.
TEST_F(AudioSoundTest, RequestsAtTheTotalOrTheSameClipLimitAreDroppedWhileTheOthersPlay) {
    struct Request {
        AudioIndex id;
        // Limit on copies of the requested clip for this request; -1 falls back to
        // generalMaxSameSounds.
        std::int32_t maxSoundsOverride;
    };
    struct Case {
        const char* name;
        std::int32_t maxSounds;
        std::int32_t maxSame;
        std::vector<Request> requests;
        // Expected number of playing channels per clip name once all requests have been made.
        std::map<std::string, int> playing;
    };
    std::vector<Request> eleven;
    // Id 4 is left out because the collection lacks it: asking for it would log a warning and
    // break the check for zero warnings at the end.
    for (int id : {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11}) {
        eleven.push_back({static_cast<AudioIndex>(id), -1});
    }
    // With a total of 10 the first ten requests get a channel and the last, id 11, is refused, so
    // "s11" is absent here.
    std::map<std::string, int> firstTen;
    for (int id : {0, 1, 2, 3, 5, 6, 7, 8, 9, 10}) {
        firstTen["s" + std::to_string(id)] = 1;
    }
    // booster_hammer is id 3 and so shows up as "s3". In the fourth case two requests with -1 play
    // under the limit of 10; the third brings a limit of 2, finds two copies already playing and
    // is dropped, which leaves 2. In the last case the clips differ, so only the total of 2 can
    // refuse the third request.
    const Case cases[] = {
        {"eleven different sounds with the default limits", 10, 10, eleven, firstTen},
        {"an override of 1 refuses a second copy",
         10,
         10,
         {{AudioIndex::booster_hammer, 1}, {AudioIndex::booster_hammer, 1}},
         {{"s3", 1}}},
        {"-1 uses the general same-clip limit",
         10,
         3,
         {{AudioIndex::booster_hammer, -1},
          {AudioIndex::booster_hammer, -1},
          {AudioIndex::booster_hammer, -1},
          {AudioIndex::booster_hammer, -1}},
         {{"s3", 3}}},
        {"an override applies to its own request only",
         10,
         10,
         {{AudioIndex::booster_hammer, -1}, {AudioIndex::booster_hammer, -1}, {AudioIndex::booster_hammer, 2}},
         {{"s3", 2}}},
        {"two ids that share a clip count together",
         10,
         10,
         {{AudioIndex::word_correct, 1}, {AudioIndex::word_extra, 1}},
         {{"chime", 1}}},
        {"the total limit counts every clip",
         2,
         10,
         {{AudioIndex::appearing_egg, -1}, {AudioIndex::booster_dynamite, -1}, {AudioIndex::booster_fireworks, -1}},
         {{"s0", 1}, {"s1", 1}}},
    };
    for (const Case& c : cases) {
        assets->ready["Sound"] = Testing::Collection("Sound", Sounds());
        assets->ready["Music"] = Testing::Collection("Music", {});
        // Every case gets its own controller with two channels, so sounds of an earlier case do
        // not count towards its limits.
        AudioController* controller = MakeController(2);
        controller->generalMaxSounds = c.maxSounds;
        controller->generalMaxSameSounds = c.maxSame;
        controller->Init();
        for (const Request& r : c.requests) {
            controller->PlaySound(r.id, false, 1, r.maxSoundsOverride);
        }
        EXPECT_EQ(Playing(*controller), c.playing) << c.name;
        // The pool grows only as far as the total limit allows.
        EXPECT_LE(controller->SoundSources().size(), static_cast<std::size_t>(std::max(2, c.maxSounds))) << c.name;
    }
    EXPECT_EQ(log->Count(LogType::Warning), 0u); // a refused request says nothing
}

// The two starting channels are made different on purpose: one is usable and has an unusual pitch,
// the other is muted.
TEST_F(AudioSoundTest, ANewChannelIsMadeOnlyWhenEveryUnmutedChannelIsBusyAndItCanBeHeard) {
    AudioController* controller = ReadyController(Sounds(), {}, 2);
    // A copy of the list, so these two pointers can still be compared after the pool has grown.
    std::vector<Engine::AudioSource*> initial = controller->SoundSources();
    initial[0]->SetPitch(1.5f);
    initial[1]->SetMute(true);

    controller->PlaySound(AudioIndex::appearing_egg);
    EXPECT_TRUE(initial[0]->IsPlaying());
    // Channel 0 is busy with "s0" and channel 1 is muted, so this request needs a third channel.
    controller->PlaySound(AudioIndex::booster_dynamite);
    EXPECT_FALSE(initial[1]->IsPlaying()); // the muted channel is passed over
    // Fatal if it fails, because index 2 is read next.
    ASSERT_EQ(controller->SoundSources().size(), 3u);
    Engine::AudioSource* added = controller->SoundSources()[2];
    EXPECT_TRUE(added->IsPlaying());
    EXPECT_EQ(added->Clip()->name, "s1");
    EXPECT_FLOAT_EQ(added->Pitch(), 1.5f); // the settings of the first channel
    EXPECT_FALSE(added->Mute());
    EXPECT_GT(added->EffectiveVolume(), 0);

    // A channel that has finished is used again before the pool grows.
    controller->StopSound(AudioIndex::appearing_egg);
    // Stopping "s0" freed channel 0 while the added channel still plays "s1", so "s2" must land on
    // channel 0 and the size stays 3.
    controller->PlaySound(AudioIndex::booster_fireworks);
    EXPECT_EQ(controller->SoundSources().size(), 3u);
    EXPECT_EQ(initial[0]->Clip()->name, "s2");
}

// PlaySound turns the failure into a log entry, whereas a direct call of CreatNewSoundSource
// throws the same text to its caller.
TEST_F(AudioSoundTest, WithoutAChannelToCopyTheSoundIsLoggedAndDroppedAndTheCallerGoesOn) {
    AudioController* controller = ReadyController(Sounds(), {}, 0);
    EXPECT_NO_THROW(controller->PlaySound(AudioIndex::appearing_egg));
    EXPECT_TRUE(log->Contains(LogType::Error, "The sound sources list is empty. Cannot create a copy of the first."));
    EXPECT_TRUE(controller->SoundSources().empty());
    try {
        controller->CreatNewSoundSource();
        ADD_FAILURE() << "no error";
    } catch (const InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "The sound sources list is empty. Cannot create a copy of the first.");
    }

    // Init is not called here, so the error is about initialisation even though the scene has a
    // channel to copy.
    AudioController* uninitialised = MakeController(1);
    try {
        uninitialised->CreatNewSoundSource();
        ADD_FAILURE() << "no error";
    } catch (const InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "The audio controller is not initialized");
    }
}

// An item with a null clip is treated like an id that is not in the collection: same warning,
// nothing played.
TEST_F(AudioSoundTest, AMissingIdOrClipIsReportedByItsName) {
    std::vector<AudioItem> items = Sounds();
    items.push_back({nullptr, AudioIndex::reward, 1});
    AudioController* controller = ReadyController(items);
    controller->PlaySound(AudioIndex::reward);
    controller->PlaySound(AudioIndex::polaroid);
    EXPECT_TRUE(log->Contains(LogType::Warning, "Sound clip with ID == [reward] not found; Sound wasn't started"));
    EXPECT_TRUE(log->Contains(LogType::Warning, "Sound clip with ID == [polaroid] not found; Sound wasn't started"));
    EXPECT_TRUE(Playing(*controller).empty());
    AudioItem item;
    // The lookup also fails for the item that exists without a clip, and the output item is left
    // with a null clip.
    EXPECT_FALSE(controller->TryGetSound(AudioIndex::reward, item));
    EXPECT_EQ(item.clip, nullptr);
}

TEST_F(AudioSoundTest, TheFirstItemOfARepeatedIdIsTheOnePlayed) {
    AudioController* controller =
        ReadyController({{Clip("first"), AudioIndex::reward, 1}, {Clip("second"), AudioIndex::reward, 1}});
    controller->PlaySound(AudioIndex::reward);
    EXPECT_EQ(Playing(*controller), (std::map<std::string, int>{{"first", 1}}));
}

// The request is clamped to 0..1 first and then multiplied by the item's 0.5: 1.5 becomes 1 and
// gives 0.5, -0.2 becomes 0, and 0.5 gives 0.25.
TEST_F(AudioSoundTest, TheRequestedVolumeIsClampedAndScaledByTheItemsOwnVolume) {
    struct Case {
        float requested;
        float heard;
    };
    const Case cases[] = {{1.5f, 0.5f}, {-0.2f, 0}, {0.5f, 0.25f}};
    AudioController* controller = ReadyController({{Clip("coin"), AudioIndex::single_coin, 0.5f}});
    for (const Case& c : cases) {
        // Frees channel 0, so the sound of each case lands there and can be read at index 0.
        controller->StopAllSounds();
        controller->PlaySound(AudioIndex::single_coin, false, c.requested);
        // A sound at volume 0 still takes a channel and counts as playing.
        ASSERT_EQ(controller->GetSoundStats("coin").first, 1);
        EXPECT_FLOAT_EQ(controller->SoundSources()[0]->Volume(), c.heard) << c.requested;
        EXPECT_EQ(controller->SoundSources()[0]->OutputGroup(), &system.SoundGroup());
    }
}

// Channels 0 and 1 both loop "chime", so stopping by id has two candidates and must take just one.
TEST_F(AudioSoundTest, StopSoundStopsOnlyTheFirstChannelOfThatClip) {
    AudioController* controller = ReadyController(Sounds(), {}, 3);
    controller->PlaySound(AudioIndex::word_correct, true);
    controller->PlaySound(AudioIndex::word_extra, true); // the same clip under another id
    controller->PlaySound(AudioIndex::appearing_egg, true);
    controller->StopSound(AudioIndex::word_correct);
    const auto sources = controller->SoundSources();
    EXPECT_FALSE(sources[0]->IsPlaying());
    // Stopping also clears the clip and the loop flag, so the channel carries nothing over to its
    // next sound.
    EXPECT_EQ(sources[0]->Clip(), nullptr);
    EXPECT_FALSE(sources[0]->Loop());
    EXPECT_TRUE(sources[1]->IsPlaying());
    EXPECT_TRUE(sources[2]->IsPlaying());
    controller->StopSound(AudioIndex::polaroid); // not in the collection: nothing happens
    // The pair holds the playing channels with this clip and the playing channels in total: one
    // "chime" is left, plus "s0".
    EXPECT_EQ(controller->GetSoundStats("chime"), std::make_pair(1, 2));
}

TEST_F(AudioSoundTest, SoundsAreDroppedSilentlyUntilTheCollectionArrivesAndAFailedLoadKeepsThemSilent) {
    AudioController* controller = MakeController();
    controller->Init();
    // This request is dropped and not queued: after the load, "s0" plays once, from the later
    // request alone.
    controller->PlaySound(AudioIndex::appearing_egg);
    EXPECT_TRUE(Playing(*controller).empty());
    assets->Complete("Sound", Testing::Collection("Sound", Sounds()));
    Frame(); // the load's continuation runs on the main thread
    EXPECT_TRUE(controller->IsSoundCollectionLoaded());
    controller->PlaySound(AudioIndex::appearing_egg);
    EXPECT_EQ(Playing(*controller), (std::map<std::string, int>{{"s0", 1}}));
    EXPECT_EQ(log->Count(LogType::Warning), 0u);

    AudioController* failing = MakeController();
    failing->Init();
    // The first controller's load has already been completed, so the oldest pending "Sound" load
    // is the one of this second controller.
    assets->FailCollection("Sound", "disk gone");
    Frame();
    EXPECT_TRUE(log->Contains(LogType::Error, "disk gone"));
    failing->PlaySound(AudioIndex::appearing_egg);
    EXPECT_TRUE(Playing(*failing).empty());
}

// An action runs once, in the next frame and not inside the call; a null action is accepted and
// does nothing.
TEST_F(AudioSoundTest, DelayOneFrameRunsTheActionInTheNextFrame) {
    AudioController* controller = ReadyController({});
    int runs = 0;
    controller->DelayOneFrame([&] { ++runs; });
    controller->DelayOneFrame(nullptr);
    EXPECT_EQ(runs, 0);
    Frame();
    EXPECT_EQ(runs, 1);
    Frame();
    EXPECT_EQ(runs, 1);
}

} // namespace
} // namespace Corvella::Audio
