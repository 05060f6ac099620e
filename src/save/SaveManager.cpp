#include "save/SaveManager.h"

#include "save/SaveFileWriter.h"

#include "framework/common/Base64.h"
#include "framework/common/FileSystemExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "framework/device/KeychainUtility.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "player/record/PlayerTime.h"
#include "player/tools/GzipCodec.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <system_error>

namespace Corvella::Tillora::Save {

bool SaveManager::INITIALIZING = true;
bool SaveManager::DIRTY = false;

namespace {

constexpr const char* WaitForInitialization = "[SaveManager] Wait until the app is initialized";

bool IsOutOfDiskSpace(const std::exception& error) {
    if (ExceptionExtensions::IsOutOfDiskSpace(error)) {
        return true;
    }
    if (const auto* own = dynamic_cast<const Exception*>(&error); own != nullptr && own->InnerException()) {
        try {
            std::rethrow_exception(own->InnerException());
        } catch (const std::exception& inner) {
            return IsOutOfDiskSpace(inner);
        } catch (...) {
        }
    }
    return false;
}

bool IsSaveNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// "yyyy-MM-ddTHHmmss" of the UTC time: the sortable pattern without its colons.
std::string SortableStampWithoutColons(UtcTime time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm parts{};
    ::gmtime_r(&seconds, &parts);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H%M%S", &parts);
    return std::string(text, length);
}

// The parsed text when it is an object; none for malformed text and any other value.
std::optional<Json::JsonValue> ParseObject(std::string_view data) {
    if (data.empty()) {
        return std::nullopt;
    }
    try {
        Json::JsonValue parsed = Json::JsonText::Parse(data);
        if (parsed.is_object()) {
            return parsed;
        }
    } catch (const FormatException&) {
    }
    return std::nullopt;
}

// The save an object stands for: the object itself, or the content of a legacy "data" member (none when a
// legacy text does not hold an object).
std::optional<Json::JsonValue> UnwrapLegacy(Json::JsonValue parsed) {
    const auto legacy = parsed.find("data");
    if (legacy == parsed.end()) {
        return parsed;
    }
    Engine::Debug::LogWarning("[SaveManager] Legacy save format");
    if (legacy->is_string()) {
        const std::optional<std::string> decoded = AppTools::UnzipSmart(legacy->get_ref<const std::string&>());
        return decoded ? ParseObject(*decoded) : std::nullopt;
    }
    if (legacy->is_object()) {
        return Json::JsonValue(std::move(*legacy));
    }
    throw InvalidDataException("Invalid save format");
}

// The save object of decoded text, the legacy forms unwrapped; none for text that is not an object.
std::optional<Json::JsonValue> ParseSave(std::string_view data) {
    std::optional<Json::JsonValue> parsed = ParseObject(data);
    return parsed ? UnwrapLegacy(std::move(*parsed)) : std::nullopt;
}

bool FileExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// What stands at a path: nothing, a file (also through a link), or something that is no file (a folder, a
// link that leads nowhere or in a loop, a device).
enum class PathKind : std::uint8_t { Missing, File, NotAFile };

PathKind KindOf(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_status own = std::filesystem::symlink_status(path, error);
    if (own.type() == std::filesystem::file_type::not_found || own.type() == std::filesystem::file_type::none) {
        return PathKind::Missing;
    }
    return FileExists(path) ? PathKind::File : PathKind::NotAFile;
}

} // namespace

SaveManager::SaveManager(std::shared_ptr<IApplicationShell> shell, std::shared_ptr<ISavePlayer> player,
                         std::shared_ptr<Cloud::IFirebaseApi> cloud, std::shared_ptr<IAppInfo> appInfo,
                         std::shared_ptr<IClock> clock)
    : shell_(std::move(shell)), player_(std::move(player)), cloud_(std::move(cloud)), appInfo_(std::move(appInfo)),
      clock_(std::move(clock)) {
    if (!shell_) {
        throw ArgumentNullException("shell");
    }
    if (!player_) {
        throw ArgumentNullException("player");
    }
    if (!clock_) {
        throw ArgumentNullException("clock");
    }
    SaveJson().reserve(32);
}

void SaveManager::Init() {
    if (isInited_) {
        return;
    }
    isInited_ = true;
    loadedSave_.reset();
    loadedFrom_ = SaveSource::None;
    lastPushToFireBase_.reset();
    pushPending_ = false;
    saveableIds_.clear();
    saveables_.clear();
    saveableData_.clear();
    hasRegistry_ = true;
    lastSaveTicks_ = 0;
}

void SaveManager::Reinit() {
    isInited_ = false;
    Init();
}

void SaveManager::Register(std::shared_ptr<ISaveable> saveable) {
    if (!saveable) {
        throw ArgumentNullException("saveable");
    }
    std::string id = saveable->SaveId();
    if (!isInited_) {
        Engine::Debug::LogError("You are registering an object before initialization " + id);
    }
    hasRegistry_ = true;
    saveables_[id] = std::move(saveable);
    saveableData_[id] = std::any();
    saveableIds_.push_back(std::move(id));
}

std::filesystem::path SaveManager::DefaultSaveFilePath() const {
    return shell_->PrivateDataPath() / SaveFileName;
}

std::filesystem::path SaveManager::FallbackSaveFilePath() {
    return std::filesystem::path(Engine::Application::PersistentDataPath()) / SaveFileName;
}

UtcTime SaveManager::LastSaveTs() const noexcept {
    return PlayerTime::FromTicks(lastSaveTicks_);
}

bool SaveManager::TryGetExistingSaveFilePath(std::filesystem::path& path) {
    try {
        const std::filesystem::path defaultPath = DefaultSaveFilePath();
        if (FileExists(defaultPath)) {
            path = defaultPath;
            return true;
        }
        const std::filesystem::path fallback = FallbackSaveFilePath();
        if (fallback != defaultPath && FileExists(fallback)) {
            path = fallback;
            return true;
        }
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[SaveManager] Looking for the save file failed: ") + error.what());
    }
    return false;
}

void SaveManager::RecordLoadError(const std::exception& error) {
    saveFileLoadError_ = error.what();
    Engine::Debug::LogError(std::string("[SaveManager] Loading the save failed: ") + error.what());
}

void SaveManager::SetTicksFrom(const Json::JsonValue& save) {
    const auto ts = save.find("ts");
    if (ts != save.end() && ts->is_number_integer() && !player_->FirstRun()) {
        lastSaveTicks_ = ts->get<std::int64_t>();
    } else {
        lastSaveTicks_ = 0;
    }
}

std::optional<Json::JsonValue> SaveManager::LoadSaveJson(std::string_view data) {
    // A text that is not an object at all leaves the kept save as it was; a legacy wrapper whose content is
    // not a save clears it.
    std::optional<Json::JsonValue> parsed = ParseObject(data);
    if (!parsed) {
        return std::nullopt;
    }
    loadedSave_ = UnwrapLegacy(std::move(*parsed));
    return loadedSave_;
}

std::optional<Json::JsonValue> SaveManager::TryLoadFile(const std::filesystem::path& path) {
    try {
        const std::optional<std::string> text = AppTools::UnzipFileSmart(path);
        std::optional<Json::JsonValue> save = LoadSaveJson(text ? std::string_view(*text) : std::string_view());
        if (!save) {
            saveFileLoadError_ = ParseErrorText;
            Engine::Debug::LogError("[SaveManager] The save file '" + path.string() + "' is not a save");
        }
        return save;
    } catch (const std::exception& error) {
        RecordLoadError(error);
        return std::nullopt;
    }
}

std::optional<Json::JsonValue> SaveManager::TryLoadBackups(SaveSource after, std::string_view why) {
    const std::filesystem::path backupFile = SaveFileWriter::BackupPathOf(DefaultSaveFilePath());
    if (after < SaveSource::PreviousFile) {
        const PathKind kind = KindOf(backupFile);
        if (kind == PathKind::File) {
            try {
                const std::optional<std::string> text = AppTools::UnzipFileSmart(backupFile);
                if (text) {
                    if (std::optional<Json::JsonValue> save = ParseSave(*text)) {
                        Engine::Debug::LogWarning("[SaveManager] The save file " + std::string(why) +
                                                  "; its previous version '" + backupFile.string() +
                                                  "' is loaded instead");
                        loadedFrom_ = SaveSource::PreviousFile;
                        return save;
                    }
                }
                Engine::Debug::LogError("[SaveManager] The previous save file '" + backupFile.string() +
                                        "' is not a save either");
            } catch (const std::exception& error) {
                Engine::Debug::LogError(std::string("[SaveManager] The previous save file is damaged too: ") +
                                        error.what());
            }
        }
        // Whatever is there stays until the next write sets it aside: no save is ever rotated over it.
        previousFileUnread_ = previousFileUnread_ || kind != PathKind::Missing;
    }
    if (after >= SaveSource::StoredBackup) {
        return std::nullopt;
    }
    try {
        const std::optional<std::string> stored = KeychainUtility::GetString(BackupSaveKey, std::nullopt);
        if (stored && !stored->empty()) {
            const std::optional<std::string> text = AppTools::UnzipSmart(*stored);
            if (text) {
                if (std::optional<Json::JsonValue> save = ParseSave(*text)) {
                    Engine::Debug::LogWarning("[SaveManager] The save file " + std::string(why) +
                                              "; the stored backup is loaded instead");
                    loadedFrom_ = SaveSource::StoredBackup;
                    return save;
                }
            }
        }
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[SaveManager] The stored backup is damaged too: ") + error.what());
    }
    return std::nullopt;
}

std::optional<Json::JsonValue> SaveManager::LoadSave() {
    EnsureLoaded();
    return loadedSave_;
}

void SaveManager::EnsureLoaded() {
    if (loadedSave_) {
        return;
    }
    // Something at the save file's place that is no file (a folder, a broken link) is moved aside before the
    // first write, never deleted.
    defaultPathNotAFile_ = KindOf(DefaultSaveFilePath()) == PathKind::NotAFile;
    if (defaultPathNotAFile_) {
        Engine::Debug::LogWarning("[SaveManager] The save file '" + DefaultSaveFilePath().string() +
                                  "' is not a file; it is set aside at the next save");
    }
    std::filesystem::path path;
    if (!TryGetExistingSaveFilePath(path)) {
        saveFileExists_ = false;
        saveFileLoadError_ = NoSaveFileError;
        // A save file that is gone leaves its previous version and the stored backup, as a damaged one does: a
        // first run would soon rotate its own saves over them.
        std::optional<Json::JsonValue> save =
            TryLoadBackups(SaveSource::File, defaultPathNotAFile_ ? "is not a file" : "is missing");
        if (!save) {
            loadedSave_.reset();
            return;
        }
        saveFileLoadError_.clear();
        loadedSave_ = std::move(save);
        SetTicksFrom(*loadedSave_);
        return;
    }
    saveFileLoadError_.clear();
    saveFileExists_ = true;
    const bool isDefault = path == DefaultSaveFilePath();
    std::optional<Json::JsonValue> save = TryLoadFile(path);
    if (!save) {
        // Never overwritten while unread: the next write moves it aside.
        defaultFileUnreadable_ = isDefault;
        save = TryLoadBackups(SaveSource::File, "could not be read");
        if (!save) {
            loadedSave_.reset();
            return;
        }
        saveFileLoadError_.clear();
        loadedSave_ = std::move(save);
    } else {
        loadedFrom_ = SaveSource::File;
        if (isDefault) {
            defaultFileUnreadable_ = false;
        }
    }
    SetTicksFrom(*loadedSave_);
}

std::optional<Json::JsonValue> SaveManager::RefuseLoadedSave(std::string_view reason) {
    saveFileLoadError_ = std::string(reason);
    Engine::Debug::LogError("[SaveManager] The loaded save cannot be read: " + saveFileLoadError_);
    if (loadedFrom_ == SaveSource::File) {
        // Kept as it is until the next write moves it aside, like a file that does not parse.
        std::filesystem::path path;
        defaultFileUnreadable_ = TryGetExistingSaveFilePath(path) && path == DefaultSaveFilePath();
    } else if (loadedFrom_ == SaveSource::PreviousFile) {
        // Never rotated over either.
        previousFileUnread_ = true;
    }
    std::optional<Json::JsonValue> next =
        TryLoadBackups(loadedFrom_ == SaveSource::None ? SaveSource::File : loadedFrom_, "cannot be read");
    if (!next) {
        loadedSave_.reset();
        loadedFrom_ = SaveSource::None;
        lastSaveTicks_ = 0;
        return std::nullopt;
    }
    saveFileLoadError_.clear();
    loadedSave_ = std::move(next);
    SetTicksFrom(*loadedSave_);
    return loadedSave_;
}

std::optional<Json::JsonValue> SaveManager::LoadSave(std::string_view saveId) {
    EnsureLoaded();
    if (!loadedSave_) {
        return std::nullopt;
    }
    const auto member = loadedSave_->find(std::string(saveId));
    if (member == loadedSave_->end()) {
        return std::nullopt;
    }
    return *member;
}

std::optional<std::string> SaveManager::ReadWholeFileForRecord() {
    const std::filesystem::path path = SaveFilePath();
    if (!FileExists(path)) {
        saveFileExists_ = false;
        saveFileLoadError_ = NoSaveFileError;
        return std::nullopt;
    }
    saveFileLoadError_.clear();
    saveFileExists_ = true;
    try {
        return AppTools::UnzipFileSmart(path);
    } catch (const std::exception& error) {
        RecordLoadError(error);
        return std::nullopt;
    }
}

JsonTreeMap& SaveManager::SaveJson() {
    return *std::any_cast<JsonTreeMap>(&saveJsonTree_);
}

const JsonTreeMap& SaveManager::GetSavables(bool saveTS) {
    JsonTreeMap& saveJson_ = SaveJson();
    saveJson_.clear();
    for (const std::string& id : saveableIds_) {
        if (saveJson_.contains(id)) {
            continue; // registered twice: one member
        }
        std::any state;
        if (const auto found = saveables_.find(id); found != saveables_.end() && found->second) {
            // saveableData is only read for ids without a registered object (registrations are replaced,
            // never removed), so the fresh state moves straight into the object to write.
            state = found->second->Save(nullptr);
        } else if (const auto data = saveableData_.find(id); data != saveableData_.end()) {
            state = data->second;
        }
        saveJson_[id] = std::move(state);
    }
    // The members of the loaded save that no registered object writes (a newer version's) go back as they were
    // read, so that going back to an older version loses nothing.
    if (loadedSave_) {
        for (const auto& [key, value] : loadedSave_->items()) {
            if (key != "ts" && !saveJson_.contains(key)) {
                saveJson_[key] = Json::JsonValue(value);
            }
        }
    }
    const UtcTime now = clock_->UtcNow();
    if (saveTS) {
        const std::int64_t ticks = PlayerTime::ToTicks(now);
        saveJson_["ts"] = ticks;
        // A first run keeps the zero date for its first save only: the run lasts the whole session, and its
        // later saves carry their real time.
        const bool firstSaveOfFirstRun = player_->FirstRun() && !firstRunSaved_;
        firstRunSaved_ = firstRunSaved_ || player_->FirstRun();
        lastSaveTicks_ = firstSaveOfFirstRun ? 0 : ticks;
    } else {
        lastSaveTicks_ = 0;
    }
    player_->SetSaveTs(now);
    return saveJson_;
}

std::string SaveManager::GetSaveData() {
    GetSavables(true);
    return AppTools::ZipToStr(saveJsonTree_);
}

bool SaveManager::FireBaseCoolDownPassed() const {
    if (!lastPushToFireBase_) {
        return true;
    }
    const std::chrono::duration<double> since = clock_->UtcNow() - *lastPushToFireBase_;
    return since.count() > fireBaseCoolDownSecs;
}

bool SaveManager::PushAllowed() const {
    return cloud_ != nullptr && canPushToFirebase_ && cloud_->IsSignedIn();
}

void SaveManager::WriteSaveFile(const std::filesystem::path& path, std::string_view bytes) {
    const bool isDefault = path == DefaultSaveFilePath();
    if (isDefault && defaultPathNotAFile_) {
        // Moved aside by a rename; where it cannot be moved, the write below fails on it.
        if (const std::optional<std::filesystem::path> aside = SaveFileWriter::SetAside(path)) {
            defaultPathNotAFile_ = false;
            Engine::Debug::LogWarning("[SaveManager] What stood at the save file's place is kept as '" +
                                      aside->string() + "'");
        }
    }
    if (isDefault && previousFileUnread_) {
        // The previous file that could not be read is kept aside before any save takes its name; where it
        // cannot be moved, no save is rotated over it.
        const std::filesystem::path backup = SaveFileWriter::BackupPathOf(path);
        if (KindOf(backup) == PathKind::Missing) {
            previousFileUnread_ = false;
        } else if (const std::optional<std::filesystem::path> aside = SaveFileWriter::SetAside(backup)) {
            previousFileUnread_ = false;
            Engine::Debug::LogWarning("[SaveManager] The unreadable previous save file is kept as '" + aside->string() +
                                      "'");
        }
    }
    // A file that could not be read stays in place until the new one is renamed over it, so that a kill or a
    // failed write leaves it and the previous file to load from; its bytes get the name ".corrupt" too, and
    // never become the previous file.
    const bool damaged = isDefault && defaultFileUnreadable_;
    if (damaged && SaveFileWriter::KeepCopyAsCorrupt(path)) {
        Engine::Debug::LogWarning("[SaveManager] The unreadable save file is kept as '" +
                                  SaveFileWriter::CorruptPathOf(path).string() + "'");
    }
    SaveFileWriter::WriteDurably(path, bytes, isDefault && !damaged && !previousFileUnread_);
    if (damaged) {
        defaultFileUnreadable_ = false;
    }
}

void SaveManager::Save(bool pushToFireBase, const std::filesystem::path& path, bool saveTS) {
    if (INITIALIZING) {
        DIRTY = true;
        return;
    }
    Engine::Debug::Log(std::string("[SaveManager] Save(local=") + (pushToFireBase ? "False" : "True") + ")");
    const std::filesystem::path target = path.empty() ? SaveFilePath() : path;
    if (!hasRegistry_) {
        player_->AcceptChanges();
        return;
    }
    GetSavables(saveTS);
    // A failed earlier push is made up by the next save of the real file, once a sign-in conflict is settled.
    const bool retry = pushPending_ && target == SaveFilePath() && shell_->IsSignInConflictSettled();
    const bool push = PushAllowed() && (pushToFireBase || retry) && FireBaseCoolDownPassed();
    WriteSave(target, push);
}

void SaveManager::WriteSave(const std::filesystem::path& path, bool push) {
    jsonBuffer_.clear();
    AppTools::ToJsonStringBuilder(saveJsonTree_, jsonBuffer_);
    gzipBuffer_.clear();
    GzipCodec::Compress(jsonBuffer_, gzipBuffer_);
    WriteSaveFile(path, gzipBuffer_);
    failedSavesInARow_ = 0;
    // The player's changes are accepted once they are on the disk: after a failed write (a full disk) the
    // changed player is saved again at the next frame.
    player_->AcceptChanges();
    if (!push) {
        return;
    }
    std::string data = Base64::Encode(std::string_view(gzipBuffer_));
    if (data.empty()) {
        return;
    }
    lastPushToFireBase_ = clock_->UtcNow();
    StartPush(std::move(data));
}

void SaveManager::StartPush(std::string data) {
    auto record = std::make_shared<Cloud::DatabaseUserDataDto>();
    record->ts = lastSaveTicks_;
    record->v = appInfo_ ? appInfo_->VersionStr() : std::string();
    record->vf = shell_->VersionCodeNoPatch();
    record->level = player_->LastWonLevel();
    record->data = std::move(data);
    record->original_uid = player_->OriginalUid();
    record->is_user_migrated = player_->IsUserMigrated();
    record->avatar = player_->Avatar();
    pushPending_ = false;
    const std::uint64_t sequence = ++pushSequence_;
    Task<> upload;
    try {
        upload = cloud_->PushUserDataAsync(std::move(record), CancellationToken::None());
    } catch (const std::exception& error) {
        pushPending_ = true;
        Engine::Debug::LogWarning(
            std::string("[SaveManager] The cloud push failed; it is retried at the next allowed time. ") +
            error.what());
        return;
    }
    Task<> watch = WatchPush(weak_from_this(), std::move(upload), sequence);
    Forget(watch);
}

Task<> SaveManager::WatchPush(std::weak_ptr<SaveManager> self, Task<> upload, std::uint64_t sequence) {
    bool failed = false;
    std::string reason;
    try {
        co_await upload;
    } catch (const std::exception& error) {
        failed = true;
        reason = error.what();
    } catch (...) {
        failed = true;
    }
    if (!failed) {
        co_return;
    }
    Engine::Debug::LogWarning("[SaveManager] The cloud push failed; it is retried at the next allowed time. " + reason);
    // Only the latest push counts: a later one that went through already carries newer data.
    if (const std::shared_ptr<SaveManager> manager = self.lock(); manager && manager->pushSequence_ == sequence) {
        manager->pushPending_ = true;
    }
}

void SaveManager::SaveLocal(const std::filesystem::path& path, bool saveTS) {
    try {
        Save(false, path, saveTS);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[SaveManager] Saving failed: ") + error.what());
        if (IsOutOfDiskSpace(error)) {
            shell_->InvokePlacement("OutOfDiskSpace");
        } else {
            NoteFailedSave();
        }
    } catch (...) {
        Engine::Debug::LogError("[SaveManager] Saving failed");
        NoteFailedSave();
    }
}

void SaveManager::NoteFailedSave() {
    // One failure is made up by the next save; a second one in a row means that no save is being written.
    if (++failedSavesInARow_ >= 2 && !toldSavesFailing_) {
        toldSavesFailing_ = true;
        Engine::Debug::LogError("[SaveManager] No save can be written: the player is told that progress is not saved");
        shell_->ReportSavesFailing();
    }
}

void SaveManager::SaveAndPushToFirebase(const std::filesystem::path& path) {
    Save(true, path, true);
}

void SaveManager::RetryPendingPush() {
    if (!pushPending_ || INITIALIZING || !PushAllowed() || !FireBaseCoolDownPassed() ||
        !shell_->IsSignInConflictSettled()) {
        return;
    }
    try {
        Save(true, {}, true);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[SaveManager] Saving failed: ") + error.what());
    }
}

void SaveManager::SaveVersion(std::string_view name) {
    std::string stripped;
    for (const char c : name) {
        if (c != ' ') {
            stripped += c;
        }
    }
    if (stripped.empty() || !std::all_of(stripped.begin(), stripped.end(), IsSaveNameCharacter)) {
        throw ArgumentException("A save version name may hold only letters, digits, '_' and '-'", "name");
    }
    const std::string fileName = "save_" + stripped + "_" + SortableStampWithoutColons(clock_->UtcNow()) + ".json";
    Save(false, std::filesystem::path(Engine::Application::PersistentDataPath()) / fileName, true);
}

void SaveManager::BackupSave() {
    if (INITIALIZING) {
        Engine::Debug::LogError(WaitForInitialization);
        return;
    }
    GetSavables(true);
    const std::string text = AppTools::ZipToStr(saveJsonTree_);
    Engine::Debug::Log("[SaveManager] BackupSave");
    KeychainUtility::SetString(BackupSaveKey, text);
}

void SaveManager::RestoreSave() {
    if (INITIALIZING) {
        Engine::Debug::LogError(WaitForInitialization);
        return;
    }
    Engine::Debug::Log("[SaveManager] RestoreSave");
    const std::optional<std::string> text = KeychainUtility::GetString(BackupSaveKey, std::nullopt);
    if (!text || text->empty()) {
        Engine::Debug::LogError("[SaveManager] No save exists");
        return;
    }
    SaveDataBlob(*text);
    LoadAll();
    shell_->ReinitObjects();
    shell_->ReloadVistara();
}

bool SaveManager::SaveDataBlob(std::string_view data) {
    if (data.empty()) {
        return false;
    }
    std::optional<Json::JsonValue> previous = loadedSave_;
    try {
        const std::optional<std::string> decoded = AppTools::UnzipSmart(data);
        std::optional<Json::JsonValue> save = decoded ? ParseSave(*decoded) : std::nullopt;
        // A save without the player's member would start a first run, which deletes the local save.
        bool holdsPlayer = false;
        if (save) {
            const auto member = save->find(PlayerSaveId);
            holdsPlayer = member != save->end() && member->is_object();
        }
        if (!holdsPlayer) {
            Engine::Debug::LogError("[SaveManager] The save blob is not a save; the local save is kept");
            return false;
        }
        if (!SaveFileSafe(SaveFilePath(), *decoded)) {
            return false;
        }
        loadedSave_ = std::move(save);
        loadedFrom_ = SaveSource::File;
        return true;
    } catch (const std::exception& error) {
        loadedSave_ = std::move(previous);
        Engine::Debug::LogError(std::string("[SaveManager] The save blob could not be adopted: ") + error.what());
        return false;
    }
}

bool SaveManager::SaveFileSafe(const std::filesystem::path& fileName, std::string_view data) {
    try {
        WriteSaveFile(fileName, data);
        return true;
    } catch (const std::exception& error) {
        Engine::Debug::LogError("Error saving file " + fileName.string() + ": " + error.what());
        return false;
    }
}

void SaveManager::LoadAll() {
    player_->LoadSave();
    shell_->ReloadAudioSwitches();
}

void SaveManager::DeleteSave() {
    const std::filesystem::path path = SaveFilePath();
    if (!FileExists(path)) {
        return;
    }
    // A file that parses but that its reader refused (RefuseLoadedSave) is as unreadable as one that does not
    // parse: it is kept aside, not deleted.
    bool readable = !(defaultFileUnreadable_ && path == DefaultSaveFilePath());
    try {
        const std::optional<std::string> text = readable ? AppTools::UnzipFileSmart(path) : std::nullopt;
        readable = text && ParseSave(*text).has_value();
    } catch (const std::exception&) {
        readable = false;
    }
    defaultFileUnreadable_ = false;
    if (!readable) {
        SaveFileWriter::MoveAsideAsCorrupt(path);
        Engine::Debug::LogWarning("[SaveManager] The unreadable save file is kept as '" +
                                  SaveFileWriter::CorruptPathOf(path).string() + "'");
        return;
    }
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    std::filesystem::remove(SaveFileWriter::BackupPathOf(path), ignored);
}

void SaveManager::DeleteSaveDataAndPlayWithoutTutorials(SaveManager* manager, bool play) {
    if (manager == nullptr) {
        Engine::Debug::LogError("CleanSaveData failed - SaveManager was not initialized");
        return;
    }
    const std::filesystem::path path = manager->SaveFilePath();
    if (!FileExists(path)) {
        Engine::Debug::LogError("There is no save file");
        return;
    }
    const std::optional<std::string> resource = manager->shell_->LoadTextResource(CleanedOfTutorialsSaveFilePath);
    if (!resource) {
        Engine::Debug::LogError("There is no resource save file");
        return;
    }
    if (manager->SaveFileSafe(path, *resource) && play) {
        manager->shell_->LoadInitScene();
    }
}

void SaveManager::SetInitFlag() noexcept {
    INITIALIZING = true;
}

void SaveManager::UnsetInitFlag(SaveManager* manager) {
    INITIALIZING = false;
    if (manager != nullptr && DIRTY) {
        DIRTY = false;
        manager->SaveLocal({}, true);
    }
}

} // namespace Corvella::Tillora::Save
