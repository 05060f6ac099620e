#pragma once

// SaveManager keeps the game's local save "save.json": one compact JSON object with a member per registered
// saveable (in registration order) and, for saves that carry one, "ts" (UTC ticks), written as gzip. It reads
// the file once at start-up and hands each saveable its member, writes it whenever the game asks, mirrors it
// to the player's cloud record when signed in (at most once per 60 seconds), keeps a backup copy in the stored
// preference "backup_save", and adopts save blobs coming from the cloud or that backup.
//
// Writes are durable: a new file replaces the old one only once its bytes are on the disk, and the replaced
// file stays as "save.json.bak". A file that cannot be read is never destroyed: it stays in place until a
// new file replaces it and is kept as "save.json.corrupt" too (never as the backup), and loading falls back to
// "save.json.bak" and then to the stored backup before the player starts afresh. A blob that is not a save object never
// replaces the local save.
//
// While INITIALIZING is set (during start-up and a farm reload) a save request only sets DIRTY;
// UnsetInitFlag then writes the file once. A push whose upload fails is retried at the next allowed push time
// (by the next save, or by RetryPendingPush), once pushes are allowed and any sign-in conflict is settled.
//
// Main thread only: the packing shares one buffer.

#include "save/IApplicationShell.h"
#include "save/ISavePlayer.h"
#include "save/ISaveable.h"

#include "backend/cloud/DatabaseUserDataDto.h"
#include "backend/cloud/IFirebaseApi.h"
#include "backend/config/IAppInfo.h"
#include "framework/core/Clock.h"
#include "framework/core/Task.h"
#include "framework/json/DefaultSettingsJson.h"
#include "framework/json/JsonText.h"
#include "player/tools/AppTools.h"

#include <any>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Corvella::Tillora::Save {

class SaveManager : public std::enable_shared_from_this<SaveManager> {
public:
    static constexpr const char* SaveFileName = "save.json";
    // The player facade's member: a save without it as an object is no save to adopt.
    static constexpr const char* PlayerSaveId = "player";
    static constexpr const char* BackupSaveKey = "backup_save";
    static constexpr const char* CleanedOfTutorialsSaveFilePath = "skip_tutorial_save";
    static constexpr const char* NoSaveFileError = "NoSaveFile";
    static constexpr const char* ParseErrorText = "ParseError";
    static constexpr double fireBaseCoolDownSecs = 60;

    // While set, a save request only sets DIRTY. Set when the program starts.
    static bool INITIALIZING;
    // A save was requested while INITIALIZING was set.
    static bool DIRTY;

    // The cloud backend may be null (there is none).
    SaveManager(std::shared_ptr<IApplicationShell> shell, std::shared_ptr<ISavePlayer> player,
                std::shared_ptr<Cloud::IFirebaseApi> cloud, std::shared_ptr<IAppInfo> appInfo,
                std::shared_ptr<IClock> clock);

    // Once (skipped while IsInited): forgets the loaded save, the last push and every registration.
    void Init();
    void Reinit();
    bool IsInited() const noexcept { return isInited_; }

    // Puts the saveable under its id (replacing an earlier one) with an empty state, and appends the id.
    void Register(std::shared_ptr<ISaveable> saveable);

    // The whole save object, or none ("NoSaveFile", "ParseError" or an error's message in LastLoadError).
    std::optional<Json::JsonValue> LoadSave();
    // The member of that id; none when there is no save or no such member.
    std::optional<Json::JsonValue> LoadSave(std::string_view saveId);
    // A saveable could not read its member of the loaded save: that save is taken as one that cannot be read,
    // like a file that does not parse (logged with the reason; the file is kept and moved aside at the next
    // write, never deleted), and the next one is loaded in its place: the previous file, then the stored
    // backup, each at most once. The save now loaded; none when no save is left (the player starts afresh).
    std::optional<Json::JsonValue> RefuseLoadedSave(std::string_view reason);
    std::optional<Json::JsonValue> LoadSave(const ISaveable& saveable) { return LoadSave(saveable.SaveId()); }
    // The whole file (the default path only) read as one record of type T, or T's default.
    template <typename T> T LoadSave() {
        const std::optional<std::string> text = ReadWholeFileForRecord();
        if (!text) {
            return T{};
        }
        try {
            return Json::DefaultSettings::FromJson<T>(*text);
        } catch (const std::exception& error) {
            RecordLoadError(error);
            return T{};
        }
    }

    // The one writer. An empty path means SaveFilePath.
    void Save(bool pushToFireBase, const std::filesystem::path& path, bool saveTS);
    // Save without a push; no error leaves it (a full disk also raises "OutOfDiskSpace").
    void SaveLocal(const std::filesystem::path& path = {}, bool saveTS = true);
    // Save with a push and a timestamp; errors reach the caller.
    void SaveAndPushToFirebase(const std::filesystem::path& path = {});
    // Pushes the current save now when an earlier push failed and pushing is allowed again.
    void RetryPendingPush();
    bool HasPendingPush() const noexcept { return pushPending_; }

    const JsonTreeMap& GetSavables(bool saveTS);
    // Base64 of the gzip form of GetSavables(true).
    std::string GetSaveData();
    // Writes a copy with a timestamp to the persistent data folder as "save_<name>_<yyyy-MM-ddTHHmmss>.json".
    // The name, once its spaces are removed, may hold only A-Z, a-z, 0-9, "_" and "-" (ArgumentException).
    void SaveVersion(std::string_view name);

    void BackupSave();
    void RestoreSave();
    // Adopts a save blob (Base64 text of gzip bytes or of JSON text). False, with nothing changed, for a blob
    // that is not a save object holding a "player" object (legacy forms unwrapped) or when writing fails.
    bool SaveDataBlob(std::string_view data);
    // The player loads its member again, then the audio switches are read again.
    void LoadAll();
    // Deletes the save file; a file that does not hold a save object is moved aside as "save.json.corrupt".
    void DeleteSave();
    void ResetTicks() noexcept { lastSaveTicks_ = 0; }

    // Writes the built-in save without tutorials over the save file and starts the game afresh.
    static void DeleteSaveDataAndPlayWithoutTutorials(SaveManager* manager, bool play);
    static void SetInitFlag() noexcept;
    // Clears INITIALIZING; with a save manager and DIRTY set, clears DIRTY and saves locally with a timestamp.
    static void UnsetInitFlag(SaveManager* manager);

    std::filesystem::path DefaultSaveFilePath() const;
    static std::filesystem::path FallbackSaveFilePath();
    std::filesystem::path SaveFilePath() const { return DefaultSaveFilePath(); }

    bool IsSavePresentOnStart() const noexcept { return saveFileExists_; }
    const std::string& LastLoadError() const noexcept { return saveFileLoadError_; }
    bool CanPushToFirebase() const noexcept { return canPushToFirebase_; }
    void SetCanPushToFirebase(bool value) noexcept { canPushToFirebase_ = value; }
    UtcTime LastSaveTs() const noexcept;

    // Reads a save object from decoded text: the legacy "data" forms are unwrapped; none for anything that is
    // not an object. Keeps the result as the loaded save (a non-object leaves the kept save as it was).
    std::optional<Json::JsonValue> LoadSaveJson(std::string_view data);

private:
    bool SaveFileSafe(const std::filesystem::path& fileName, std::string_view data);
    bool TryGetExistingSaveFilePath(std::filesystem::path& path);
    bool FireBaseCoolDownPassed() const;
    bool PushAllowed() const;
    void WriteSave(const std::filesystem::path& path, bool push);
    void StartPush(std::string data);
    static Task<> WatchPush(std::weak_ptr<SaveManager> self, Task<> upload, std::uint64_t sequence);
    JsonTreeMap& SaveJson();
    void EnsureLoaded();
    // Where the loaded save came from, so that a refused one gives way to the next.
    enum class SaveSource : std::uint8_t { None, File, PreviousFile, StoredBackup };

    std::optional<Json::JsonValue> TryLoadFile(const std::filesystem::path& path);
    // The first readable save after `after`: the previous file, then the stored backup; `why` says what became
    // of the save file ("is missing"). A previous file that is there and does not read is never rotated over.
    std::optional<Json::JsonValue> TryLoadBackups(SaveSource after, std::string_view why);
    // A save failed for another reason than a full disk: the second one in a row tells the player, once.
    void NoteFailedSave();
    void RecordLoadError(const std::exception& error);
    std::optional<std::string> ReadWholeFileForRecord();
    void SetTicksFrom(const Json::JsonValue& save);
    // Writes durably; the default file, when it could not be read, stays until the new one replaces it.
    void WriteSaveFile(const std::filesystem::path& path, std::string_view bytes);

    std::shared_ptr<IApplicationShell> shell_;
    std::shared_ptr<ISavePlayer> player_;
    std::shared_ptr<Cloud::IFirebaseApi> cloud_;
    std::shared_ptr<IAppInfo> appInfo_;
    std::shared_ptr<IClock> clock_;

    std::optional<UtcTime> lastPushToFireBase_;
    std::vector<std::string> saveableIds_;
    std::unordered_map<std::string, std::shared_ptr<ISaveable>> saveables_;
    std::unordered_map<std::string, std::any> saveableData_;
    // The object that is written: a JsonTreeMap held in the value tree form the packer takes, so that writing
    // it copies nothing. Cleared and refilled on every save.
    std::any saveJsonTree_ = JsonTreeMap();
    std::int64_t lastSaveTicks_ = 0;
    bool canPushToFirebase_ = true;
    bool saveFileExists_ = false;
    std::string saveFileLoadError_;
    std::optional<Json::JsonValue> loadedSave_;
    SaveSource loadedFrom_ = SaveSource::None;
    bool isInited_ = false;
    bool hasRegistry_ = false;

    // The save file was found and could not be read: the next write moves it aside first.
    bool defaultFileUnreadable_ = false;
    // What stands at the save file's place is no file (a folder, a broken link): the next write sets it aside.
    bool defaultPathNotAFile_ = false;
    // The previous file "save.json.bak" is there and was not read (damaged, no file, or refused): the next write
    // sets it aside, and no save is rotated over it until then.
    bool previousFileUnread_ = false;
    std::int32_t failedSavesInARow_ = 0;
    bool toldSavesFailing_ = false;
    // A save of the player's first run has carried the zero date.
    bool firstRunSaved_ = false;
    bool pushPending_ = false;
    std::uint64_t pushSequence_ = 0;
    std::string jsonBuffer_;
    std::string gzipBuffer_;
};

} // namespace Corvella::Tillora::Save
