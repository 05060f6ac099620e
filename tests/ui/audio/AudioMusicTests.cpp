/*
 * Checks which music the controller plays, at what volume and from which position, with fake
 * assets and a fake game manager. Most tests take a ready controller with the four clips from
 * Music; those about loading start from Init or a clip request and decide themselves when the fake
 * assets answer. An answer takes effect only after the next frame, so the order is request,
 * complete, Frame, then check. Playback time also moves with Frame, which is how the tests tell
 * music that went on from music that started again.
 */
#include "AudioTestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Audio {
namespace {

using Engine::LogType;
using Testing::AudioTest;
using Testing::Clip;

// One clip for each music index the modes use. Only "level" has an item volume other than 1, which
// shows that the item's volume is multiplied by the requested one.
std::vector<AudioItem> Music() {
    return {{Clip("farm"), AudioIndex::music_background, 1},
            {Clip("level"), AudioIndex::music_background_level, 0.5f},
            {Clip("seasonLobby"), AudioIndex::seasonal_lobby_music, 1},
            {Clip("seasonLevel"), AudioIndex::seasonal_wordgame_music, 1}};
}

class AudioMusicTest : public AudioTest {
protected:
    // Returns the clip's name only while the source is really playing, so one comparison covers
    // both a stopped source and a wrong clip.
    std::string Playing(const AudioController& controller) const {
        Engine::AudioSource* music = controller.MusicSource();
        return music->IsPlaying() && music->Clip() ? music->Clip()->name : std::string("(silence)");
    }
    // Shared with the controller, so a test can change the current and previous mode through this
    // pointer.
    std::shared_ptr<Testing::FakeGameManager> manager = std::make_shared<Testing::FakeGameManager>();
};

TEST_F(AudioMusicTest, TheSameMusicWithoutRestartOnlyChangesItsVolumeAndWithRestartStartsAgain) {
    AudioController* controller = ReadyController({}, Music());
    // The arguments after the index that matter here are loop, restart and volume.
    controller->PlayMusic(AudioIndex::music_background_level, true, false, 1, false);
    Engine::AudioSource* music = controller->MusicSource();
    EXPECT_EQ(music->OutputGroup(), &system.MusicGroup());
    EXPECT_TRUE(music->Loop());
    EXPECT_FLOAT_EQ(music->Volume(), 0.5f);
    Frame(2);
    controller->PlayMusic(AudioIndex::music_background_level, true, false, 0.4f, false);
    // The item's 0.5 times the requested 0.4 gives 0.2, while the position stays at the 2 seconds
    // already played.
    EXPECT_FLOAT_EQ(music->Volume(), 0.2f);
    EXPECT_FLOAT_EQ(music->Time(), 2);
    EXPECT_TRUE(music->IsPlaying());
    controller->PlayMusic(AudioIndex::music_background_level, false, true, 3, false);
    // With restart the same clip goes back to 0, and the loop flag is taken over from the new
    // call.
    EXPECT_FLOAT_EQ(music->Time(), 0);
    EXPECT_FLOAT_EQ(music->Volume(), 0.5f); // the requested volume is clamped to 1
    EXPECT_FALSE(music->Loop());
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(AudioMusicTest, EachGameModeHasItsMusicAndOnlyTheSeasonalOnesStartFromTheBeginning) {
    struct Case {
        GameMode current;
        GameMode previous;
        bool hasManager;
        const char* before; // music playing for 5 seconds before the switch, or null
        const char* after;
        float time;
    };
    // Word after SeasonRoom plays the seasonal level music, but the previous mode is known only
    // through the manager: without one, the same pair gives the ordinary level music. Bonus keeps
    // the level music running at 5 seconds, and Pvp replaces the farm music. The seasonal rows
    // return to 0 even though their clip was already playing.
    const Case cases[] = {
        {GameMode::Vistara, GameMode::Word, true, nullptr, "farm", 0},
        {GameMode::Word, GameMode::Vistara, true, nullptr, "level", 0},
        {GameMode::Word, GameMode::Vistara, true, "level", "level", 5},
        {GameMode::Word, GameMode::SeasonRoom, true, "seasonLevel", "seasonLevel", 0},
        {GameMode::Word, GameMode::SeasonRoom, false, nullptr, "level", 0},
        {GameMode::SeasonRoom, GameMode::Vistara, true, "seasonLobby", "seasonLobby", 0},
        {GameMode::Bonus, GameMode::Word, true, "level", "level", 5},
        {GameMode::Pvp, GameMode::Vistara, true, "farm", "level", 0},
        {GameMode::None, GameMode::None, true, nullptr, "level", 0},
    };
    const std::map<std::string, AudioIndex> ids = {{"farm", AudioIndex::music_background},
                                                   {"level", AudioIndex::music_background_level},
                                                   {"seasonLobby", AudioIndex::seasonal_lobby_music},
                                                   {"seasonLevel", AudioIndex::seasonal_wordgame_music}};
    for (const Case& c : cases) {
        AudioController* controller = ReadyController({}, Music());
        manager->current = c.current;
        manager->previous = c.previous;
        controller->SetGameManager(c.hasManager ? manager : nullptr);
        if (c.before != nullptr) {
            controller->PlayMusic(ids.at(c.before), true, false, 1, false);
            // Moves playback to 5 seconds, so a time of 5 after the switch means the music went on
            // and 0 means it started anew.
            Frame(5);
        }
        controller->SwitchMusic(c.current);
        const std::string label = std::to_string(static_cast<int>(c.current)) + " from " +
                                  std::to_string(static_cast<int>(c.previous)) + (c.hasManager ? "" : " (no manager)");
        EXPECT_EQ(Playing(*controller), c.after) << label;
        EXPECT_FLOAT_EQ(controller->MusicSource()->Time(), c.time) << label;
        EXPECT_TRUE(controller->MusicSource()->Loop()) << label;
        // Every case makes its own controller, so the finished one is switched off before the next
        // is created.
        controller->GetGameObject()->SetActive(false);
    }
}

TEST_F(AudioMusicTest, MusicThatCannotStartIsReportedAndTheCurrentMusicGoesOn) {
    AudioController* controller = ReadyController(
        {}, {{Clip("farm"), AudioIndex::music_background, 1}, {nullptr, AudioIndex::seasonal_wordgame_music, 1}});
    controller->PlayMusic(AudioIndex::music_background, true, false, 1, false);
    controller->PlayMusic(AudioIndex::seasonal_lobby_music, true, true, 1, false);
    controller->PlayMusic(AudioIndex::seasonal_wordgame_music, true, true, 1, false);
    EXPECT_TRUE(log->Contains(LogType::Warning,
                              "Music clip witd ID == [seasonal_lobby_music] not found; Music wasn't started"));
    EXPECT_TRUE(log->Contains(LogType::Warning,
                              "Music clip witd ID == [seasonal_wordgame_music] not found; Music wasn't started"));
    EXPECT_EQ(Playing(*controller), "farm");

    // Disabling silences the music that is playing and also blocks later requests, which only log
    // a warning.
    controller->DisableMusic();
    controller->PlayMusic(AudioIndex::music_background, true, false, 1, false);
    EXPECT_TRUE(log->Contains(LogType::Warning, "Music is Diasbled"));
    EXPECT_EQ(Playing(*controller), "(silence)");
}

TEST_F(AudioMusicTest, TheMusicOfTheCurrentModeStartsWhenTheMusicCollectionArrives) {
    manager->current = GameMode::Vistara;
    AudioController* controller = MakeController();
    controller->SetGameManager(manager);
    controller->Init();
    // Before the collection arrives the controller behaves as if music were disabled. This request
    // is dropped; what starts later comes from the manager's current mode.
    controller->PlayMusic(AudioIndex::music_background, true, false, 1, false);
    EXPECT_TRUE(log->Contains(LogType::Warning, "Music is Diasbled")); // not loaded yet
    EXPECT_EQ(Playing(*controller), "(silence)");
    assets->Complete("Music", Testing::Collection("Music", Music()));
    // Completing the request does not start anything by itself: the controller picks up the result
    // in the next frame.
    Frame();
    EXPECT_EQ(Playing(*controller), "farm");
    // Sounds are requested before music. Checked here, before the second controller makes requests
    // of its own.
    EXPECT_EQ(assets->collectionRequests, (std::vector<std::string>{"Sound", "Music"}));

    // Without a manager there is no current mode to choose music for, so the collection loads and
    // nothing starts.
    AudioController* withoutManager = MakeController();
    withoutManager->Init();
    assets->Complete("Music", Testing::Collection("Music", Music()));
    Frame();
    EXPECT_TRUE(withoutManager->IsMusicCollectionLoaded());
    EXPECT_EQ(Playing(*withoutManager), "(silence)");
}

TEST_F(AudioMusicTest, SeasonalClipsAreInstalledUnderTheirIdAndReleasedInOrder) {
    AudioController* controller = ReadyController({}, Music());
    const Engine::AssetReference lobby("rooms/winter/lobby");
    const Engine::AssetReference level("rooms/winter/level");
    auto lobbyTask = controller->LoadMusicFromAssetAsync(&lobby, AudioIndex::seasonal_lobby_music, {});
    // The task stays open until the fake assets deliver the clip and a frame has passed.
    EXPECT_FALSE(lobbyTask.IsCompleted());
    assets->CompleteClip("rooms/winter/lobby", Clip("winterLobby"));
    Frame();
    ASSERT_TRUE(lobbyTask.IsCompletedSuccessfully());
    EXPECT_EQ(lobbyTask.Result()->name, "winterLobby");
    auto levelTask = controller->LoadMusicFromAssetAsync(&level, AudioIndex::seasonal_wordgame_music, {});
    assets->CompleteClip("rooms/winter/level", Clip("winterLevel"));
    Frame();
    ASSERT_TRUE(levelTask.IsCompletedSuccessfully());

    controller->SwitchMusic(GameMode::SeasonRoom);
    // The loaded clip has replaced "seasonLobby" under the same index, so the switch needs no
    // special case for it.
    EXPECT_EQ(Playing(*controller), "winterLobby");
    ASSERT_EQ(controller->SeasonalMusic().size(), 2u);
    // A copy, because the release empties the controller's own list and the handles are compared
    // afterwards.
    const auto loaded = controller->SeasonalMusic();
    controller->ReleaseSeasonalMusic();
    EXPECT_TRUE(controller->SeasonalMusic().empty());
    ASSERT_EQ(assets->released.size(), 2u);
    // Clips are released in the order in which they were loaded, the lobby first.
    EXPECT_EQ(assets->released[0], loaded[0]);
    EXPECT_EQ(assets->released[1], loaded[1]);
    // The items keep their clips after the release.
    controller->PlayMusic(AudioIndex::seasonal_wordgame_music, true, true, 1, false);
    EXPECT_EQ(Playing(*controller), "winterLevel");
}

TEST_F(AudioMusicTest, ACancelledSeasonalLoadIsReleasedAndAFailedOneFaults) {
    AudioController* controller = ReadyController({}, Music());
    const Engine::AssetReference lobby("rooms/winter/lobby");
    CancellationTokenSource cancel;
    auto cancelled = controller->LoadMusicFromAssetAsync(&lobby, AudioIndex::seasonal_lobby_music, cancel.Token());
    // Cancelled while the request is still open, so the clip arrives after nobody wants it any
    // more.
    cancel.Cancel();
    assets->CompleteClip("rooms/winter/lobby", Clip("winterLobby"));
    Frame();
    // Cancelling is not an error for the caller: the task completes normally with a null clip. The
    // clip that arrived late is released at once and never enters the seasonal list, so it cannot
    // be released twice.
    ASSERT_TRUE(cancelled.IsCompletedSuccessfully());
    EXPECT_EQ(cancelled.Result(), nullptr);
    EXPECT_EQ(assets->released.size(), 1u);
    EXPECT_TRUE(controller->SeasonalMusic().empty());
    controller->SwitchMusic(GameMode::SeasonRoom);
    EXPECT_EQ(Playing(*controller), "seasonLobby"); // the item was not changed

    // A failed load does fault the task, and the message of the assets' own error is kept.
    auto failed = controller->LoadMusicFromAssetAsync(&lobby, AudioIndex::seasonal_lobby_music, {});
    assets->FailClip("rooms/winter/lobby", "bundle missing");
    Frame();
    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_EQ(ExceptionMessage(failed.Exception()), "bundle missing");

    // An empty key and a null reference both mean that there is no music to load. The tasks are
    // complete on return, without a frame in between.
    const Engine::AssetReference empty("");
    auto none = controller->LoadMusicFromAssetAsync(&empty, AudioIndex::seasonal_lobby_music, {});
    auto absent = controller->LoadMusicFromAssetAsync(nullptr, AudioIndex::seasonal_lobby_music, {});
    ASSERT_TRUE(none.IsCompletedSuccessfully());
    ASSERT_TRUE(absent.IsCompletedSuccessfully());
    EXPECT_EQ(none.Result(), nullptr);
    EXPECT_EQ(absent.Result(), nullptr);
    // Only the cancelled and the failed load reached the assets; the last two calls made no
    // request.
    EXPECT_EQ(assets->clipRequests.size(), 2u);
}

} // namespace
} // namespace Corvella::Audio
