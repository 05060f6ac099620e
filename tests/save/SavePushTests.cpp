// Start-up deferral, the cloud push with its spacing, and the retry of a failed push.

#include "save/SaveTestSupport.h"

#include "framework/common/Base64.h"
#include "framework/device/KeychainUtility.h"

namespace Corvella::Tillora::Save::Testing {
namespace {

using namespace std::chrono_literals;
using Engine::LogType;

// Drives a SaveManager by hand through a manual clock, a fake cloud, a fake player and a fake
// shell, and checks which requests write save.json and which also reach cloud->pushes. A test
// answers a push by its index with SucceedPush or FailPush, and Frame() then brings the outcome to
// the manager. A failed push stays pending until the spacing, the sign-in and the other conditions
// let a later call repeat it. The start-up flag and the dirty mark are static, so they belong to
// no single manager.
TEST_F(SaveManagerTest, DuringStartUp_SavesOnlyMarkDirtyAndTheEndWritesOneLocalSaveWithTicks) {
    SaveManager::SetInitFlag();
    manager->SaveAndPushToFirebase();
    manager->SaveLocal({}, false);
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_TRUE(SaveManager::DIRTY);
    EXPECT_EQ(player->acceptedChanges, 0);

    // Two requests were made, yet acceptedChanges goes from 0 to 1 only: the dirty mark holds no
    // count and no kind, so one local save covers both.
    SaveManager::UnsetInitFlag(manager.get());
    EXPECT_FALSE(SaveManager::INITIALIZING);
    EXPECT_FALSE(SaveManager::DIRTY);
    EXPECT_TRUE(ReadSaveFile(SavePath()).contains("ts"));
    EXPECT_TRUE(cloud->pushes.empty()); // the push request is not remembered
    EXPECT_EQ(player->acceptedChanges, 1);
    EXPECT_TRUE(log->Contains(LogType::Log, "[SaveManager] Save(local=True)"));

    // Nothing requested: the end of a reload writes nothing.
    std::filesystem::remove(SavePath());
    // save.json was removed first, since only then does its absence after this pair show that no
    // save ran.
    SaveManager::SetInitFlag();
    SaveManager::UnsetInitFlag(manager.get());
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

// Each call logs one error and stops there: no backup is stored, and the shell gets none of the
// reload calls that a completed restore makes.
TEST_F(SaveManagerTest, BackupAndRestoreDuringStartUp_OnlyLogTheWait) {
    SaveManager::SetInitFlag();
    manager->BackupSave();
    manager->RestoreSave();
    EXPECT_EQ(log->Count(LogType::Error), 2u);
    EXPECT_TRUE(log->Contains(LogType::Error, "[SaveManager] Wait until the app is initialized"));
    EXPECT_FALSE(KeychainUtility::GetString(SaveManager::BackupSaveKey, std::nullopt).has_value());
    EXPECT_TRUE(shell->calls.empty());
}

TEST_F(SaveManagerTest, Push_CarriesTheBytesOfTheFileAndThePlayerFacts) {
    manager->SaveAndPushToFirebase();
    ASSERT_EQ(cloud->pushes.size(), 1u);
    const Cloud::DatabaseUserDataDto& record = *cloud->pushes[0];
    // Compared with the file's own bytes, not with parsed JSON, so the upload must be exactly what
    // was written to disk.
    EXPECT_EQ(record.data, Base64::Encode(ReadBytes(SavePath())));
    EXPECT_EQ(record.ts, PlayerTime::ToTicks(clock->UtcNow()));
    EXPECT_EQ(record.v, "1.40.2");
    EXPECT_EQ(record.vf, 140);
    EXPECT_EQ(record.level, 57);
    EXPECT_EQ(record.original_uid, "first-uid");
    EXPECT_TRUE(record.is_user_migrated);
    EXPECT_EQ(record.avatar, 4);
    EXPECT_TRUE(log->Contains(LogType::Log, "[SaveManager] Save(local=False)"));
}

// A first run is still pushed; only its ts differs from the clock's ticks that the test above
// expects.
TEST_F(SaveManagerTest, Push_OfAFirstRunCarriesZeroTicks) {
    player->firstRun = true;
    manager->SaveAndPushToFirebase();
    ASSERT_EQ(cloud->pushes.size(), 1u);
    EXPECT_EQ(cloud->pushes[0]->ts, 0);
}

TEST_F(SaveManagerTest, Push_IsSpacedByMoreThanSixtySeconds) {
    manager->SaveAndPushToFirebase();
    cloud->SucceedPush(0);
    // Time counts from the last push made, not from the last attempt: 30 s and exactly 60 s are
    // refused, 60.001 s passes. From that push on, 59 s is refused and 60.001 s passes again.
    const struct {
        std::chrono::milliseconds after; // since the last push
        bool pushes;
    } steps[] = {{30s, false}, {30s, false}, {1ms, true}, {59s, false}, {1001ms, true}};
    std::size_t expected = 1;
    for (const auto& step : steps) {
        clock->Advance(step.after);
        playerSaveable->value += 1;
        manager->SaveAndPushToFirebase();
        expected += step.pushes ? 1 : 0;
        ASSERT_EQ(cloud->pushes.size(), expected);
        if (step.pushes) {
            cloud->SucceedPush(expected - 1);
        }
        // The file is written either way.
        EXPECT_EQ(ReadSaveFile(SavePath())["player"]["value"], playerSaveable->value);
    }
}

TEST_F(SaveManagerTest, Push_IsLeftOutWithoutBackendSignedOutOrDisabledAndTheFileIsStillWritten) {
    struct Case {
        const char* name;
        bool backend;
        bool signedIn;
        bool canPush;
    };
    const Case cases[] = {
        {"no backend", false, true, true}, {"signed out", true, false, true}, {"pushes disabled", true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cloud = std::make_shared<FakeCloud>();
        cloud->signedIn = c.signedIn;
        // Without a backend the manager gets a null cloud, so that case also shows that a save
        // runs through with none.
        manager = std::make_shared<SaveManager>(shell, player, c.backend ? cloud : nullptr,
                                                std::make_shared<Tillora::Testing::FakeAppInfo>(), clock);
        manager->Init();
        manager->Register(playerSaveable);
        manager->SetCanPushToFirebase(c.canPush);
        // Removed so that the file found below can only come from this case's save.
        std::filesystem::remove(SavePath());
        manager->SaveAndPushToFirebase();
        EXPECT_TRUE(cloud->pushes.empty());
        EXPECT_TRUE(std::filesystem::exists(SavePath()));
    }
}

TEST_F(SaveManagerTest, FailedPush_IsRetriedAtTheNextAllowedTimeOnly) {
    manager->SaveAndPushToFirebase();
    cloud->FailPush(0);
    Frame(); // the outcome arrives on the main thread
    EXPECT_TRUE(manager->HasPendingPush());
    EXPECT_TRUE(log->Contains(LogType::Warning, "The cloud push failed"));

    // Within the spacing the failure still counts: no retry yet.
    clock->Advance(30s);
    // Both ways to a retry are tried 30 s after the failed push, and neither may send it.
    manager->SaveLocal();
    manager->RetryPendingPush();
    EXPECT_EQ(cloud->pushes.size(), 1u);

    // Past it, the next local save carries the push, with the newest state.
    clock->Advance(31s);
    playerSaveable->value = 40;
    manager->SaveLocal();
    ASSERT_EQ(cloud->pushes.size(), 2u);
    EXPECT_EQ(cloud->pushes[1]->data, Base64::Encode(ReadBytes(SavePath())));
    // The pending mark is cleared as soon as the retry starts, before its outcome is known.
    EXPECT_FALSE(manager->HasPendingPush());
    cloud->SucceedPush(1);
    Frame();
    EXPECT_FALSE(manager->HasPendingPush());

    // Once through, local saves stay local.
    clock->Advance(61s);
    // 61 s have passed again, so the spacing would allow a push; none goes out because none is
    // pending.
    manager->SaveLocal();
    EXPECT_EQ(cloud->pushes.size(), 2u);
}

TEST_F(SaveManagerTest, FailedPush_WaitsForPushingToBeAllowedAndTheSignInConflictToBeSettled) {
    manager->SaveAndPushToFirebase();
    cloud->FailPush(0);
    Frame();
    clock->Advance(61s);

    // The spacing is already over, so from here on only the conditions hold the retry back. The
    // next obstacle is put up before the last one is taken away, so no call in between finds the
    // way open.
    cloud->signedIn = false;
    manager->RetryPendingPush();
    manager->SaveLocal();
    shell->conflictSettled = false;
    cloud->signedIn = true;
    manager->RetryPendingPush();
    manager->SaveLocal();
    SaveManager::SetInitFlag();
    shell->conflictSettled = true;
    manager->RetryPendingPush();
    // With no manager passed, the end of start-up has nothing to save through and cannot send the
    // push itself.
    SaveManager::UnsetInitFlag(nullptr);
    manager->SetCanPushToFirebase(false);
    manager->RetryPendingPush();
    EXPECT_EQ(cloud->pushes.size(), 1u);

    manager->SetCanPushToFirebase(true);
    // The refused attempts did not use up the pending push: one call is enough once all conditions
    // hold.
    manager->RetryPendingPush();
    EXPECT_EQ(cloud->pushes.size(), 2u);
}

// The cloud throws inside the call, so the failure is pending without a Frame(). The spacing
// counts from this failed attempt as well: nothing at 30 s, a push at 61 s.
TEST_F(SaveManagerTest, FailedPush_ThatFailsBeforeStartingIsRetriedLikeAnyOther) {
    cloud->throwAtOnce = true;
    EXPECT_NO_THROW(manager->SaveAndPushToFirebase());
    EXPECT_TRUE(manager->HasPendingPush());
    EXPECT_TRUE(std::filesystem::exists(SavePath()));

    cloud->throwAtOnce = false;
    clock->Advance(30s);
    manager->RetryPendingPush();
    EXPECT_TRUE(cloud->pushes.empty());
    clock->Advance(31s);
    manager->RetryPendingPush();
    EXPECT_EQ(cloud->pushes.size(), 1u);
}

// The newer push has already carried a later state, so the late failure of push 0 must not mark
// anything as pending.
TEST_F(SaveManagerTest, FailedPush_ThatAnotherPushFollowedIsNotRetried) {
    manager->SaveAndPushToFirebase();
    clock->Advance(61s);
    manager->SaveAndPushToFirebase();
    cloud->SucceedPush(1);
    cloud->FailPush(0); // the older upload fails late
    Frame();
    EXPECT_FALSE(manager->HasPendingPush());
}

TEST_F(SaveManagerTest, SaveLocal_LetsNoErrorOutWhileSaveAndPushPassesItOn) {
    // The folder "missing" does not exist, so the write fails for a reason other than a full disk.
    const std::filesystem::path unwritable = shell->privateDataPath / "missing" / "save.json";
    EXPECT_NO_THROW(manager->SaveLocal(unwritable));
    EXPECT_TRUE(log->Contains(LogType::Error, "[SaveManager] Saving failed"));
    EXPECT_TRUE(shell->calls.empty()); // not a full disk
    EXPECT_THROW(manager->SaveAndPushToFirebase(unwritable), IOException);
}

} // namespace
} // namespace Corvella::Tillora::Save::Testing
