// Backups, adopted blobs, damaged files, deletion and version copies.

#include "save/SaveTestSupport.h"

#include "framework/common/Base64.h"
#include "framework/device/KeychainUtility.h"
#include "save/SaveFileWriter.h"

#include <algorithm>
#include <functional>

namespace Corvella::Tillora::Save::Testing {
namespace {

using Engine::LogType;

// Spoils, deletes, replaces or refuses the files of a SaveManager, then checks what the next load
// yields and which bytes stay on disk. A load falls back from save.json to save.json.bak and then
// to the backup in the preferences. A write turns a good save.json into save.json.bak but moves an
// unreadable one to save.json.corrupt, so damaged bytes never push out a good previous file. Many
// tests save small numbers as the player's value, so that the number read back tells which file it
// came from. After a reopen, the saveable is registered again before a test relies on its value
// being saved.
TEST_F(SaveManagerTest, BackupSave_StoresTheSaveInThePreferencesAndRestoreSaveAdoptsIt) {
    playerSaveable->value = 31;
    manager->BackupSave();
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_TRUE(log->Contains(LogType::Log, "[SaveManager] BackupSave"));

    // The value moves on to 32, so the 31 found after the restore can only come from the stored
    // backup.
    playerSaveable->value = 32;
    manager->SaveLocal();
    manager->RestoreSave();

    EXPECT_EQ(ReadSaveFile(SavePath())["player"]["value"], 31);
    EXPECT_EQ(manager->LoadSave("player").value()["value"], 31);
    EXPECT_EQ(player->loads, 1);
    // The whole list is compared, so the order of the three reload steps counts, and the backup
    // and the save before them must have made no shell call.
    EXPECT_EQ(shell->calls, (std::vector<std::string>{"ReloadAudioSwitches", "ReinitObjects", "ReloadVistara"}));
}

// A restore that adopts a save leaves three reload calls in the shell; an empty list shows that
// this one stopped before any of them.
TEST_F(SaveManagerTest, RestoreSave_WithoutBackupLogsAndChangesNothing) {
    manager->RestoreSave();
    EXPECT_TRUE(log->Contains(LogType::Error, "[SaveManager] No save exists"));
    EXPECT_TRUE(shell->calls.empty());
}

TEST_F(SaveManagerTest, SaveDataBlob_AdoptsASaveAsPlainJsonUntilTheNextSave) {
    const std::string json = R"({"player":{"value":64}})";
    ASSERT_TRUE(manager->SaveDataBlob(Base64::Encode(Gzip(json))));
    // Base64 and gzip are both taken off, and the JSON text is written byte for byte.
    EXPECT_EQ(ReadBytes(SavePath()), json);
    EXPECT_EQ(manager->LoadSave("player").value()["value"], 64);

    // The manager's own saves are gzip data, so loading has to cope with both forms of save.json.
    manager->SaveLocal();
    EXPECT_TRUE(GzipCodec::HasGzipHeader(ReadBytes(SavePath())));
}

TEST_F(SaveManagerTest, SaveDataBlob_ThatIsNoSaveNeverReplacesTheLocalSave) {
    manager->SaveLocal();
    const std::string good = ReadBytes(SavePath());
    ASSERT_TRUE(manager->LoadSave().has_value());

    // The blobs fail at different steps: the Base64, the gzip data, the JSON, the type of its top
    // value, the legacy "data" wrapper and last the player member. The damaged gzip blob is cut to
    // 15 bytes, which leaves the 10-byte gzip header whole, so it still looks like gzip and fails
    // only when it is unpacked.
    const struct {
        const char* name;
        std::string blob;
    } cases[] = {
        {"empty", ""},
        {"not Base64", "this is not base64!"},
        {"an array", Base64::Encode(Gzip("[1,2]"))},
        {"broken JSON", Base64::Encode(Gzip(R"({"player":)"))},
        {"damaged gzip", Base64::Encode(Gzip(R"({"player":{"value":1}})").substr(0, 15))},
        {"legacy data holding a number", Base64::Encode(R"({"data":3})")},
        {"legacy data holding no object", Base64::Encode(R"({"data":")" + Base64::Encode("[]") + "\"}")},
        // An object without the player's member would start a first run, which deletes the local save.
        {"an object without a player", Base64::Encode(R"({"ts":1})")},
        {"a player that is no object", Base64::Encode(Gzip(R"({"player":3,"ts":1})"))},
        {"legacy data without a player", Base64::Encode(R"({"data":{"ts":1}})")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(manager->SaveDataBlob(c.blob));
        // The file and the answer of LoadSave are both checked after every blob, because a refusal
        // must leave both alone; 7 is the value saved before the loop.
        EXPECT_EQ(ReadBytes(SavePath()), good);
        ASSERT_TRUE(manager->LoadSave().has_value());
        EXPECT_EQ((*manager->LoadSave())["player"]["value"], 7);
    }
}

TEST_F(SaveManagerTest, DamagedFile_LoadsThePreviousFileAndIsKeptAsideAtTheNextSave) {
    // It takes two saves to get a previous file: the first has nothing to rotate, the second turns
    // value 1 into save.json.bak.
    playerSaveable->value = 1;
    manager->SaveLocal();
    playerSaveable->value = 2;
    manager->SaveLocal(); // save.json.bak now holds value 1
    WriteBytes(SavePath(), "{\"player\":{\"val");

    // Value 2 is lost with the damaged file, so the load goes back by exactly one save.
    EXPECT_EQ(ReopenedPlayerValue(), 1);
    EXPECT_TRUE(log->Contains(LogType::Warning, "is loaded instead"));

    manager->Register(playerSaveable);
    // The damaged bytes are moved aside by this write, which then puts value 3 in their place.
    playerSaveable->value = 3;
    manager->SaveLocal();
    EXPECT_EQ(ReadBytes(WithSuffix(SavePath(), ".corrupt")), "{\"player\":{\"val");
    EXPECT_EQ(ReopenedPlayerValue(), 3);
}

TEST_F(SaveManagerTest, DamagedFile_StaysUntilANewFileReplacesItAndNeverBecomesThePreviousFile) {
    const std::string damaged = "{\"player\":{\"val";
    // Three different ways lead to a write of save.json, and all must treat a damaged file alike.
    // Each function runs twice per round, first with a write that fails and then with one that
    // succeeds.
    const struct {
        const char* name;
        std::function<void()> write; // writes a save of value 3 over the damaged file
    } writers[] = {
        {"a save",
         [&] {
             playerSaveable->value = 3;
             manager->SaveLocal();
         }},
        {"an adopted blob", [&] { manager->SaveDataBlob(Base64::Encode(R"({"player":{"value":3}})")); }},
        {"the built-in save without tutorials",
         [&] {
             shell->skipTutorialSave = R"({"player":{"value":3}})";
             SaveManager::DeleteSaveDataAndPlayWithoutTutorials(manager.get(), false);
         }},
    };
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.name);
        // The folder is emptied because the round before left its own .bak and .corrupt files,
        // which could satisfy the checks below.
        std::filesystem::remove_all(shell->privateDataPath);
        std::filesystem::create_directories(shell->privateDataPath);
        playerSaveable->value = 1;
        manager->SaveLocal();
        playerSaveable->value = 2;
        manager->SaveLocal(); // save.json.bak now holds value 1
        WriteBytes(SavePath(), damaged);
        // The reopen makes the manager meet the damaged file and load value 1 from the previous
        // one, as after a restart.
        ASSERT_EQ(ReopenedPlayerValue(), 1);
        manager->Register(playerSaveable);

        // A write that fails (or a kill before its rename) leaves both files as they were.
        FailNextWrite(SavePath(), false);
        writer.write();
        // Frees the path that FailNextWrite works through; what is left there would make the
        // second write fail too.
        std::filesystem::remove(WithSuffix(SavePath(), ".tmp"));
        // The failed write must not have moved the damaged file yet: the move aside and the new
        // file belong together, or a failure would leave no save.json at all.
        EXPECT_EQ(ReadBytes(SavePath()), damaged);
        EXPECT_EQ(ReopenedPlayerValue(), 1);
        manager->Register(playerSaveable);

        writer.write();
        EXPECT_EQ(ReadBytes(WithSuffix(SavePath(), ".corrupt")), damaged);
        // Value 1 is still the previous file: the damaged bytes went to .corrupt and skipped the
        // rotation.
        EXPECT_EQ(ReadSaveFile(WithSuffix(SavePath(), ".bak"))["player"]["value"], 1);
        EXPECT_EQ(ReopenedPlayerValue(), 3);
        manager->Register(playerSaveable);
        playerSaveable->value = 4;
        manager->SaveLocal();
        // With a good save.json in place the rotation works as usual again, so saving 4 makes 3
        // the previous file.
        EXPECT_EQ(ReadSaveFile(WithSuffix(SavePath(), ".bak"))["player"]["value"], 3);
    }
}

TEST_F(SaveManagerTest, FailedWrite_KeepsThePlayersChangesForTheNextSaveAndTellsOfAFullDisk) {
    const struct {
        const char* name;
        bool diskFull;
    } failures[] = {{"a full disk", true}, {"another error", false}};
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        // The full-disk round leaves its call in the list, which would spoil the check of the next
        // round.
        shell->calls.clear();
        manager->SaveLocal();
        const std::string before = ReadBytes(SavePath());
        const std::int32_t accepted = player->acceptedChanges;

        // The new value makes the state differ from the file, so unchanged bytes below prove that
        // the failed save wrote nothing over it.
        playerSaveable->value += 10;
        FailNextWrite(SavePath(), failure.diskFull);
        EXPECT_NO_THROW(manager->SaveLocal());
        std::filesystem::remove(WithSuffix(SavePath(), ".tmp"));
        EXPECT_EQ(player->acceptedChanges, accepted) << "changes that are on no disk were accepted";
        EXPECT_EQ(ReadBytes(SavePath()), before);
        // Only a full disk is shown to the player; another error leaves the shell alone.
        EXPECT_EQ(shell->calls,
                  failure.diskFull ? std::vector<std::string>{"placement:OutOfDiskSpace"} : std::vector<std::string>{});

        // Nothing is changed in between: this save writes the value that the failed one could not,
        // and only now is the change accepted.
        manager->SaveLocal();
        EXPECT_EQ(player->acceptedChanges, accepted + 1);
        EXPECT_EQ(ReadSaveFile(SavePath())["player"]["value"], playerSaveable->value);
    }
}

TEST_F(SaveManagerTest, DurableWrite_WhereLinksFailKeepsTheOldPreviousFile) {
    playerSaveable->value = 1;
    manager->SaveLocal();
    playerSaveable->value = 2;
    manager->SaveLocal();
    {
        // Links fail until the closing brace. The save of 3 then cannot make value 2 the previous
        // file, but it must still go through and leave the older backup, value 1, whole.
        const SaveFileWriter::ScopedLinkFailure noLinks;
        playerSaveable->value = 3;
        manager->SaveLocal();
    }
    EXPECT_EQ(ReadSaveFile(WithSuffix(SavePath(), ".bak"))["player"]["value"], 1);
    EXPECT_EQ(ReadSaveFile(SavePath())["player"]["value"], 3);
    // The rotation must not leave its temporary name behind when it fails halfway.
    EXPECT_FALSE(std::filesystem::exists(WithSuffix(SavePath(), ".bak.tmp")));
}

TEST_F(SaveManagerTest, DamagedFile_WithoutPreviousFileLoadsTheStoredBackupAndOtherwiseIsAFirstRun) {
    // The gzip data is cut after 20 bytes, and there is neither a previous file nor a stored
    // backup yet.
    WriteBytes(SavePath(), Gzip(R"({"player":{"value":5}})").substr(0, 20));
    EXPECT_FALSE(Reopen().has_value());
    EXPECT_EQ(manager->LastLoadError(), "The gzip data is damaged or incomplete.");

    KeychainUtility::SetString(SaveManager::BackupSaveKey, AppTools::ZipToStr(R"({"player":{"value":9}})"));
    EXPECT_EQ(ReopenedPlayerValue(), 9);
    // save.json is still damaged, but the error is empty because a fallback was loaded: a text
    // here means that the load ended with nothing.
    EXPECT_EQ(manager->LastLoadError(), "");
}

// A save that parses but that its reader cannot read (a member of the wrong type) is treated like a damaged
// file: the previous file and then the stored backup take its place, each once, and the file itself stays
// untouched until the next write moves it aside.
TEST_F(SaveManagerTest, RefusedSave_GivesWayToThePreviousFileThenTheStoredBackupAndIsKeptAside) {
    playerSaveable->value = 1;
    manager->SaveLocal();
    playerSaveable->value = 2;
    manager->SaveLocal(); // save.json.bak now holds value 1
    const std::string refused = ReadBytes(SavePath());
    KeychainUtility::SetString(SaveManager::BackupSaveKey, AppTools::ZipToStr(R"({"player":{"value":9}})"));
    // Three sources now stand in line, told apart by value: save.json with 2, save.json.bak with 1
    // and the stored backup with 9.
    ASSERT_EQ(ReopenedPlayerValue(), 2);

    const struct {
        const char* reason;
        std::optional<std::int64_t> next;
    } refusals[] = {{"runs is not an integer", 1}, {"runs is not an integer either", 9}, {"da is no number", {}}};
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.reason);
        // Each refusal is about the save handed out last: refusing 2 yields 1, refusing 1 yields
        // 9, and refusing 9 yields nothing, as no source is offered twice.
        const std::optional<Json::JsonValue> next = manager->RefuseLoadedSave(r.reason);
        ASSERT_EQ(next.has_value(), r.next.has_value());
        if (r.next) {
            EXPECT_EQ((*next)["player"]["value"], *r.next);
            EXPECT_EQ(manager->LoadSave("player").value()["value"], *r.next);
            EXPECT_EQ(manager->LastLoadError(), "");
        } else {
            // With no source left, the reason of the last refusal becomes the load error.
            EXPECT_EQ(manager->LastLoadError(), r.reason);
        }
        EXPECT_TRUE(log->Contains(LogType::Error, std::string("The loaded save cannot be read: ") + r.reason));
        // However many refusals come, save.json keeps its bytes; only the save after the loop
        // moves them.
        EXPECT_EQ(ReadBytes(SavePath()), refused);
    }

    manager->Register(playerSaveable);
    playerSaveable->value = 3;
    manager->SaveLocal();
    EXPECT_EQ(ReadBytes(WithSuffix(SavePath(), ".corrupt")), refused);
    EXPECT_EQ(ReopenedPlayerValue(), 3);
}

// A save file that is gone or is no file (a power cut's folder, a link left by a restore) is no reason to start
// afresh: the previous file or the stored backup is loaded, as for a damaged file, and what stands at the save
// file's place is kept aside by a rename before the first save, never deleted.
TEST_F(SaveManagerTest, MissingOrNoFile_LoadsThePreviousFileOrTheStoredBackupAndSetsWhatStandsThereAside) {
    namespace fs = std::filesystem;
    const struct {
        const char* name;
        std::function<void(const fs::path&)> replace; // what becomes of save.json
        // Told by the type of the entry itself, so a kept link counts as a link whatever it points
        // to.
        fs::file_type keptAside;                      // what save.json.corrupt is then (not_found: nothing)
    } kinds[] = {
        {"deleted", [](const fs::path& save) { fs::remove(save); }, fs::file_type::not_found},
        {"a folder",
         [](const fs::path& save) {
             fs::remove(save);
             // A file inside makes the folder one that a plain remove cannot delete, and gives it
             // content that could be lost.
             WriteBytes(save / "left.txt", "left");
         },
         fs::file_type::directory},
        {"a link in a loop",
         [](const fs::path& save) {
             fs::remove(save);
             // The link's target is its own name, so following it never ends and the system
             // reports an error instead of a missing file.
             fs::create_symlink(save.filename(), save);
         },
         fs::file_type::symlink},
        {"a link to nothing",
         [](const fs::path& save) {
             fs::remove(save);
             // The target is never created: the link is there, but a check that follows it finds
             // nothing.
             fs::create_symlink(save.parent_path() / "gone.json", save);
         },
         fs::file_type::symlink},
    };
    for (const auto& kind : kinds) {
        // The stored backup holds 9 in both rounds, so the round with the previous file also shows
        // that save.json.bak comes before it.
        for (const bool previousFile : {true, false}) {
            SCOPED_TRACE(std::string(kind.name) +
                         (previousFile ? ", with the previous file" : ", with the stored backup"));
            fs::remove_all(shell->privateDataPath);
            fs::create_directories(shell->privateDataPath);
            // The round before ended with a reopen, so the saveable has to be registered again
            // before the first save.
            manager->Register(playerSaveable);
            KeychainUtility::SetString(SaveManager::BackupSaveKey, AppTools::ZipToStr(R"({"player":{"value":9}})"));
            playerSaveable->value = 1;
            manager->SaveLocal();
            playerSaveable->value = 2;
            manager->SaveLocal(); // save.json.bak now holds value 1
            if (!previousFile) {
                fs::remove(WithSuffix(SavePath(), ".bak"));
            }
            kind.replace(SavePath());

            EXPECT_EQ(ReopenedPlayerValue(), previousFile ? 1 : 9);
            EXPECT_EQ(manager->LastLoadError(), "");
            EXPECT_TRUE(log->Contains(LogType::Warning, "is loaded instead"));

            manager->Register(playerSaveable);
            playerSaveable->value = 3;
            manager->SaveLocal();
            // Two saves are needed: the first sets aside what stands at save.json and has no good
            // file to rotate, the second makes value 3 the previous file.
            playerSaveable->value = 4;
            manager->SaveLocal();
            // symlink_status does not follow links; status would look for the target of the kept
            // link and not find the link itself.
            EXPECT_EQ(fs::symlink_status(WithSuffix(SavePath(), ".corrupt")).type(), kind.keptAside);
            EXPECT_EQ(ReopenedPlayerValue(), 4);
            EXPECT_EQ(ReadSaveFile(WithSuffix(SavePath(), ".bak"))["player"]["value"], 3);
        }
    }
}

// A player who starts afresh because nothing could be read never loses the previous file to the rotation of
// their new saves: it is kept aside as "save.json.bak.corrupt" first.
TEST_F(SaveManagerTest, AFreshStart_NeverRotatesItsSavesOverAPreviousFileItCouldNotRead) {
    const std::string damaged = "{\"player\":{\"val";
    const std::string refusedSave = R"({"player":{"value":5}})";
    // In each case nothing usable is left to load, but the old save.json.bak still holds bytes
    // that a normal rotation would overwrite.
    const struct {
        const char* name;
        std::optional<std::string> save; // save.json; none: deleted
        std::string previous;            // save.json.bak
        bool refused;                    // the player refuses what the previous file holds
    } cases[] = {
        {"save.json deleted, its previous version damaged", std::nullopt, damaged, false},
        {"both damaged", damaged, damaged, false},
        {"save.json deleted, its previous version refused", std::nullopt, refusedSave, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(shell->privateDataPath);
        // The folder was removed just above, so WriteBytes has to make it again before it can
        // write here.
        WriteBytes(WithSuffix(SavePath(), ".bak"), c.previous);
        if (c.save) {
            WriteBytes(SavePath(), *c.save);
        }
        const std::optional<Json::JsonValue> loaded = Reopen();
        if (c.refused) {
            // The previous file itself reads well and is loaded; it is the refusal that leaves the
            // player with nothing, as there is no stored backup to follow.
            ASSERT_TRUE(loaded.has_value());
            ASSERT_FALSE(manager->RefuseLoadedSave("runs is not an integer").has_value());
        } else {
            ASSERT_FALSE(loaded.has_value());
        }

        manager->Register(playerSaveable);
        // Three saves carry the rotation past the old file: saving 2 puts 1 into save.json.bak,
        // and saving 3 puts 2 there. The old bytes survive only if they were moved away before
        // that.
        for (const std::int64_t value : {1, 2, 3}) {
            playerSaveable->value = value;
            manager->SaveLocal();
        }
        EXPECT_EQ(ReadBytes(WithSuffix(SavePath(), ".bak.corrupt")), c.previous);
        ASSERT_FALSE(ReadBytes(WithSuffix(SavePath(), ".bak")).empty());
        EXPECT_EQ(ReadSaveFile(WithSuffix(SavePath(), ".bak"))["player"]["value"], 2);
        EXPECT_EQ(ReopenedPlayerValue(), 3);
    }
}

// A save file's place that nothing can free (a folder that cannot be moved): the saves fail, the player is told
// once that progress is not being saved, and play goes on; the folder is never removed, and once it can be
// moved the next save is written.
TEST_F(SaveManagerTest, SavesThatKeepFailing_TellThePlayerOnceAndThePlayGoesOn) {
    namespace fs = std::filesystem;
    manager->SaveLocal();
    fs::remove(SavePath());
    WriteBytes(SavePath() / "left.txt", "left");
    // Only one save was made, so there is no save.json.bak to fall back on, and the folder leaves
    // the reopen with nothing.
    ASSERT_FALSE(Reopen().has_value());
    manager->Register(playerSaveable);
    {
        // Moving things aside fails until the closing brace, so every save in the loop finds the
        // folder still in its way.
        const SaveFileWriter::ScopedSetAsideFailure cannotMove;
        for (int save = 0; save < 5; ++save) {
            EXPECT_NO_THROW(manager->SaveLocal());
        }
    }
    // Five saves fail but the report comes once, or the player would be told again at each save.
    EXPECT_EQ(std::count(shell->calls.begin(), shell->calls.end(), "ReportSavesFailing"), 1);
    EXPECT_EQ(ReadBytes(SavePath() / "left.txt"), "left");

    playerSaveable->value = 12;
    manager->SaveLocal();
    EXPECT_EQ(ReadSaveFile(SavePath())["player"]["value"], 12);
    // Once the folder can be moved, it goes to .corrupt with its content, and the same save writes
    // the file.
    EXPECT_EQ(ReadBytes(WithSuffix(SavePath(), ".corrupt") / "left.txt"), "left");
    EXPECT_EQ(std::count(shell->calls.begin(), shell->calls.end(), "ReportSavesFailing"), 1);
}

TEST_F(SaveManagerTest, DeleteSave_RemovesAGoodSaveAndMovesADamagedOneAside) {
    manager->SaveLocal();
    // The second save creates save.json.bak, so the delete has both files to remove.
    manager->SaveLocal();
    manager->DeleteSave();
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_FALSE(std::filesystem::exists(WithSuffix(SavePath(), ".bak")));
    EXPECT_FALSE(std::filesystem::exists(WithSuffix(SavePath(), ".corrupt")));

    WriteBytes(SavePath(), "[not a save]");
    EXPECT_FALSE(Reopen().has_value()); // a first run, which deletes the save
    manager->DeleteSave();
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    // Bytes that could not be read are kept under .corrupt, while the good save above was removed
    // without a copy.
    EXPECT_EQ(ReadBytes(WithSuffix(SavePath(), ".corrupt")), "[not a save]");

    // A save that parses but that the player's reader refused makes a first run too: it is kept aside as well.
    std::filesystem::remove(WithSuffix(SavePath(), ".corrupt"));
    // The .corrupt file was cleared just before, so the one checked at the end can only come from
    // the delete below.
    playerSaveable->value = 4;
    manager->SaveLocal();
    const std::string refused = ReadBytes(SavePath());
    ASSERT_TRUE(Reopen().has_value());
    // The file loads without fault, so only this refusal can make DeleteSave keep it instead of
    // removing it.
    ASSERT_FALSE(manager->RefuseLoadedSave("runs is not an integer").has_value());
    manager->DeleteSave();
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_EQ(ReadBytes(WithSuffix(SavePath(), ".corrupt")), refused);
}

TEST_F(SaveManagerTest, DurableWrite_KeepsThePreviousFileAndLeavesNoTemporaryFile) {
    manager->SaveLocal();
    const std::string first = ReadBytes(SavePath());
    playerSaveable->value = 8;
    manager->SaveLocal();
    // The previous file must match the first save byte for byte: it is the old file itself, not a
    // new save of the same state.
    EXPECT_EQ(ReadBytes(WithSuffix(SavePath(), ".bak")), first);
    EXPECT_FALSE(std::filesystem::exists(WithSuffix(SavePath(), ".tmp")));
}

TEST_F(SaveManagerTest, SaveVersion_WritesAStampedCopyToThePersistentFolder) {
    // The manual clock starts at 2023-11-14 22:13:20 UTC.
    manager->SaveVersion(" before boss 3 ");
    // The spaces are dropped from the name, so " before boss 3 " becomes "beforeboss3", and the
    // time is written without colons, which some file systems do not allow in names.
    const std::filesystem::path copy = folder.Path() / "data" / "save_beforeboss3_2023-11-14T221320.json";
    ASSERT_TRUE(std::filesystem::exists(copy));
    EXPECT_EQ(ReadSaveFile(copy)["player"]["value"], 7);
    // A version copy leaves the running save alone: save.json is not even created.
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST_F(SaveManagerTest, SaveVersion_RefusesNamesBeyondLettersDigitsUnderscoreAndDash) {
    // Spaces are dropped before the check, so "   " counts as empty. Dots and slashes are refused,
    // which keeps the copy inside its folder, and so is the two-byte UTF-8 letter, as only ASCII
    // letters pass.
    for (const char* name : {"", "   ", "../../evil", "a/b", "a.b", "x\\y", "caf\xc3\xa9", "a\nb"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(manager->SaveVersion(name), ArgumentException);
    }
    // Checked before the valid name is used, since that one does write a file into this folder.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path() / "data"));
    EXPECT_NO_THROW(manager->SaveVersion("Ok_name-2"));
}

TEST_F(SaveManagerTest, SkipTutorials_WritesTheBuiltInSaveAndRestarts) {
    // The calls walk through the conditions one by one: a manager, then an existing save.json,
    // then a built-in save. Each one that is missing logs its own error, and the next step
    // supplies it.
    SaveManager::DeleteSaveDataAndPlayWithoutTutorials(nullptr, true);
    EXPECT_TRUE(log->Contains(LogType::Error, "CleanSaveData failed - SaveManager was not initialized"));

    SaveManager::DeleteSaveDataAndPlayWithoutTutorials(manager.get(), true);
    EXPECT_TRUE(log->Contains(LogType::Error, "There is no save file"));

    manager->SaveLocal();
    SaveManager::DeleteSaveDataAndPlayWithoutTutorials(manager.get(), true);
    EXPECT_TRUE(log->Contains(LogType::Error, "There is no resource save file"));

    shell->skipTutorialSave = R"({"player":{"value":100}})";
    SaveManager::DeleteSaveDataAndPlayWithoutTutorials(manager.get(), true);
    // The built-in save is written as its plain text, not compressed as the manager's own saves
    // are.
    EXPECT_EQ(ReadBytes(SavePath()), *shell->skipTutorialSave);
    EXPECT_EQ(shell->calls.back(), "LoadInitScene");
}

} // namespace
} // namespace Corvella::Tillora::Save::Testing
