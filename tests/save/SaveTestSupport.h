/*
 * Supplies the fakes and the fixture on which tests of the save manager run. The fixture's
 * constructor makes the folders, clears the manager's two static flags, then builds and
 * initialises a manager and registers one saveable with it. A test sets the public fields of the
 * shell, player, saveable and cloud, and reads back the calls they recorded. A cloud push stays
 * open until the test ends it by its index. Reopening replaces the manager but keeps the same
 * shell, player, cloud, clock and folders, so that only the file carries state across.
 */
#pragma once

// A save manager over a fresh engine runtime (manual clock, temporary folders, recorded console), with a
// shell, a player, saveables and a cloud backend that the test drives.

#include "platform/engine/EngineTestSupport.h"
#include "player/state/PlayerTestSupport.h"
#include "support/ScratchFolder.h"

#include "framework/core/Exceptions.h"
#include "framework/core/TaskCompletionSource.h"
#include "player/record/PlayerTime.h"
#include "player/tools/AppTools.h"
#include "player/tools/GzipCodec.h"
#include "save/SaveManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Save::Testing {

using Corvella::Testing::ReadBytes;
using Corvella::Testing::WriteBytes;

// Answers come from the public fields, which a test may change at any moment. The calls that ask
// the shell to do something go into one list, so a test can check their order as well as their
// presence; the plain getters leave no trace.
class FakeShell final : public IApplicationShell {
public:
    std::filesystem::path privateDataPath;
    std::int32_t versionCodeNoPatch = 140;
    bool conflictSettled = true;
    std::optional<std::string> skipTutorialSave;
    std::vector<std::string> calls;

    std::filesystem::path PrivateDataPath() const override { return privateDataPath; }
    std::int32_t VersionCodeNoPatch() const override { return versionCodeNoPatch; }
    void ReinitObjects() override { calls.push_back("ReinitObjects"); }
    void ReloadVistara() override { calls.push_back("ReloadVistara"); }
    void ReloadAudioSwitches() override { calls.push_back("ReloadAudioSwitches"); }
    void InvokePlacement(std::string_view placement) override {
        calls.push_back("placement:" + std::string(placement));
    }
    void ReportSavesFailing() override { calls.push_back("ReportSavesFailing"); }
    bool IsSignInConflictSettled() const override { return conflictSettled; }
    // The same text is returned whatever name is asked for. The name ends up only in the call
    // list, as "resource:" and the name, and an unset field stands for a missing resource.
    std::optional<std::string> LoadTextResource(std::string_view name) override {
        calls.push_back("resource:" + std::string(name));
        return skipTutorialSave;
    }
    void LoadInitScene() override { calls.push_back("LoadInitScene"); }
};

// The counters grow by one for each call, while the level, uid, migration and avatar answers are
// constants that a test can expect in what is saved.
class FakePlayer final : public ISavePlayer {
public:
    bool firstRun = false;
    std::int32_t acceptedChanges = 0;
    std::int32_t loads = 0;
    // Empty until the manager sets a time, then the latest one, which tells "never set" from any
    // real time.
    std::optional<UtcTime> saveTs;

    void AcceptChanges() override { ++acceptedChanges; }
    bool FirstRun() const override { return firstRun; }
    void SetSaveTs(UtcTime time) override { saveTs = time; }
    void LoadSave() override { ++loads; }
    std::int32_t LastWonLevel() const override { return 57; }
    std::string OriginalUid() const override { return "first-uid"; }
    bool IsUserMigrated() const override { return true; }
    std::int32_t Avatar() const override { return 4; }
};

// A saveable whose state is a map with one "value" member (none while `hasState` is false).
class FakeSaveable final : public ISaveable {
public:
    // In value(value) the outer name is the member and the inner one the parameter.
    explicit FakeSaveable(std::string id, std::int64_t value = 0) : value(value), id_(std::move(id)) {}
    std::string SaveId() const override { return id_; }
    // The pointer argument is ignored. The count rises before the state is looked at, so a call
    // that yields nothing is counted too. Without state the result is an std::any holding no
    // value, which differs from one holding an empty map.
    std::any Save(std::any*) override {
        ++saves;
        if (!hasState) {
            return {};
        }
        JsonTreeMap map;
        map["value"] = value;
        return map;
    }

    std::int64_t value;
    bool hasState = true;
    std::int32_t saves = 0;

private:
    std::string id_;
};

// The cloud backend: signed in or not; every push is recorded and stays pending until the test ends it.
class FakeCloud final : public Cloud::IFirebaseApi {
public:
    bool signedIn = true;
    // The exception leaves the call itself and nothing is recorded, so the indices of the other
    // pushes don't shift. FailPush covers the other way to fail, through a task already handed
    // out.
    bool throwAtOnce = false; // the push fails before it returns a task
    std::vector<std::shared_ptr<const Cloud::DatabaseUserDataDto>> pushes;

    // The index counts the recorded pushes from 0, and at() throws for a push that was never made.
    void SucceedPush(std::size_t index) { pending_.at(index).TrySetResult(); }
    void FailPush(std::size_t index) {
        pending_.at(index).TrySetException(std::make_exception_ptr(IOException("network down")));
    }
    // Cancels every push still pending, so that no push is left waiting when the test ends.
    void EndPending() {
        // The loop meets pushes that a test has already ended as well, hence the Try form, which
        // doesn't insist on being the first to end them.
        for (const TaskCompletionSource<>& push : pending_) {
            push.TrySetCanceled();
        }
    }

    Task<> PushUserDataAsync(std::shared_ptr<const Cloud::DatabaseUserDataDto> record, CancellationToken) override {
        if (throwAtOnce) {
            throw IOException("no connection");
        }
        // The record and its completion source are added together, so pushes[i] is the record of
        // the push that SucceedPush(i) or FailPush(i) ends.
        pushes.push_back(std::move(record));
        pending_.emplace_back();
        return pending_.back().Task();
    }
    bool IsSignedIn() const override { return signedIn; }

    Event<Cloud::ISignInApi&, const Cloud::SignInCompletedEventArgs&>& SignInCompleted() override { return signIn_; }
    bool IsAppleUser() const override { return false; }
    bool IsGoogleUser() const override { return false; }
    Task<Cloud::SignInResultPtr> AuthenticateAsync(CancellationToken) override {
        return Unsupported<Cloud::SignInResultPtr>();
    }
    Task<Cloud::SignInResultPtr> SignInAppleAsync(CancellationToken) override {
        return Unsupported<Cloud::SignInResultPtr>();
    }
    Task<Cloud::SignInResultPtr> SignInGoogleAsync(CancellationToken) override {
        return Unsupported<Cloud::SignInResultPtr>();
    }
    Task<std::vector<Cloud::InboxMessageDto>> GetUserInboxMessagesAsync(CancellationToken) override {
        return Unsupported<std::vector<Cloud::InboxMessageDto>>();
    }
    Task<> RemoveInboxMessageAsync(std::string, CancellationToken) override { return Task<>::CompletedTask(); }
    Task<std::vector<Cloud::GiftDto>> GetGiftsAsync(CancellationToken) override {
        return Unsupported<std::vector<Cloud::GiftDto>>();
    }
    Task<> RemoveGiftAsync(std::string, CancellationToken) override { return Task<>::CompletedTask(); }
    Task<std::optional<Cloud::UserProfileDto>> GetUserProfileAsync(std::string, CancellationToken) override {
        return Unsupported<std::optional<Cloud::UserProfileDto>>();
    }
    Task<std::string> GetTokenAsync(bool, CancellationToken) override { return Unsupported<std::string>(); }
    Event<Cloud::IFirebaseApi&, const Cloud::FirebaseMessageReceivedEventArgs&>& MessageReceived() override {
        return message_;
    }
    std::shared_ptr<ITokenProvider> CvTokenProvider() const override { return nullptr; }
    Task<> InitializeAsync(CancellationToken) override { return Task<>::CompletedTask(); }

private:
    // The failure travels in the returned task and isn't thrown by the call, so the caller meets
    // it where it looks at the task's result.
    template <typename T> static Task<T> Unsupported() {
        return Task<T>::FromException(std::make_exception_ptr(NotSupportedException("not in this fake")));
    }
    std::vector<TaskCompletionSource<>> pending_;
    Event<Cloud::ISignInApi&, const Cloud::SignInCompletedEventArgs&> signIn_;
    Event<Cloud::IFirebaseApi&, const Cloud::FirebaseMessageReceivedEventArgs&> message_;
};

// The += of a path appends text without a separator: "save.json" with ".tmp" gives
// "save.json.tmp", where / would give a child of "save.json".
inline std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

// The next write of the file fails: its temporary file is a link to /dev/full (the disk is full, the write
// removes the link on its way out) or, with `diskFull` false, a folder (any other error; the test removes it).
inline void FailNextWrite(const std::filesystem::path& path, bool diskFull) {
    const std::filesystem::path temporary = WithSuffix(path, ".tmp");
    std::error_code ignored;
    // A leftover from an earlier call would make create_symlink throw because the name is taken.
    // Removing a link leaves its target alone, and a name that doesn't exist is no error here.
    std::filesystem::remove(temporary, ignored);
    if (diskFull) {
        std::filesystem::create_symlink("/dev/full", temporary);
    } else {
        std::filesystem::create_directory(temporary);
    }
}

inline std::string Gzip(std::string_view text) {
    std::string bytes;
    GzipCodec::Compress(text, bytes);
    return bytes;
}

// The JSON a save file holds, whatever its form.
inline Json::JsonValue ReadSaveFile(const std::filesystem::path& path) {
    const std::optional<std::string> text = AppTools::UnzipFileSmart(path);
    if (!text) {
        // A file without text ends in an exception, so a test can't mistake it for a save with
        // empty JSON.
        throw InvalidDataException("empty save file");
    }
    return Json::JsonText::Parse(*text);
}

class SaveManagerTest : public Engine::Testing::EngineTest {
protected:
    // The private path has to be set before the manager is made and initialised, as the manager
    // gets its path from the shell. Nothing is loaded here; a test that wants a load asks for it.
    SaveManagerTest() {
        shell->privateDataPath = folder.Path() / "private";
        std::filesystem::create_directories(shell->privateDataPath);
        std::filesystem::create_directories(folder.Path() / "data");
        // Both flags are static and outlive a manager, so a value left by another test would
        // otherwise leak into this one.
        SaveManager::INITIALIZING = false;
        SaveManager::DIRTY = false;
        manager = MakeManager();
        manager->Init();
        manager->Register(playerSaveable);
    }
    // The order matters: the pushes are cancelled first, then a frame lets the work waiting on
    // them run while the fixture's members still exist. The flags are cleared last, so that
    // whatever this frame left in them is gone too.
    ~SaveManagerTest() override {
        cloud->EndPending();
        Frame();
        SaveManager::INITIALIZING = false;
        SaveManager::DIRTY = false;
    }

    std::shared_ptr<SaveManager> MakeManager() {
        return std::make_shared<SaveManager>(shell, player, cloud, std::make_shared<Tillora::Testing::FakeAppInfo>(),
                                             clock);
    }
    // Follows the shell's current private path, so a test that changes that path also changes the
    // file meant here.
    std::filesystem::path SavePath() const { return shell->privateDataPath / "save.json"; }
    std::filesystem::path FallbackPath() const { return folder.Path() / "data" / "save.json"; }

    // A new manager (as at the next start) that loads the file.
    std::optional<Json::JsonValue> Reopen() {
        // The fixture lets go of the previous manager here. The new one is only initialised:
        // playerSaveable isn't registered with it, and a test that goes on to save must register
        // it again.
        manager = MakeManager();
        manager->Init();
        return manager->LoadSave();
    }

    // Reading the file as the player does: its member "player".
    std::optional<std::int64_t> ReopenedPlayerValue() {
        // This reopens the save and so replaces the manager as well. No save, no "player" member
        // and a "player" that isn't an object all give an empty result. A file with
        // {"player":{"value":7}} gives 7.
        const std::optional<Json::JsonValue> save = Reopen();
        if (!save || !save->contains("player") || !(*save)["player"].is_object()) {
            return std::nullopt;
        }
        return (*save)["player"]["value"].get<std::int64_t>();
    }

    std::shared_ptr<FakeShell> shell = std::make_shared<FakeShell>();
    std::shared_ptr<FakePlayer> player = std::make_shared<FakePlayer>();
    std::shared_ptr<FakeCloud> cloud = std::make_shared<FakeCloud>();
    std::shared_ptr<FakeSaveable> playerSaveable = std::make_shared<FakeSaveable>("player", 7);
    std::shared_ptr<SaveManager> manager;
};

} // namespace Corvella::Tillora::Save::Testing
