/*
 * Keeps one current file per key in a directory and an in-memory index of them. The file names
 * carry hash, language, version, revision and name, so the constructor rebuilds the index from the
 * names alone and removes whatever does not belong. Afterwards the index is guarded by mutex_,
 * shared for lookups and exclusive for changes; deletions take the entry out under the lock and
 * touch the disk after releasing it. Entries are handed out as shared pointers, so one may outlive
 * its place in the index.
 */
#include "puzzle/levelbank/LocalFileCache.h"

#include "framework/common/ListPool.h"
#include "framework/common/StreamUtility.h"
#include "framework/core/Exceptions.h"
#include "puzzle/levelbank/CacheFileNameEncoding.h"

#include <cstdint>
#include <fstream>
#include <mutex>
#include <system_error>
#include <vector>

namespace Corvella::LevelBank::FileCache {

namespace fs = std::filesystem;

namespace {

bool TryParseWholeNumber(std::string_view text, std::int32_t& value) {
    // Ten digits are enough for the highest int32 and too few to overflow the 64-bit sum;
    // "2147483648" gets through here and fails the range test below. A sign is refused, since
    // revisions are not negative.
    if (text.empty() || text.size() > 10) {
        return false;
    }
    std::int64_t number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        number = number * 10 + (c - '0');
    }
    if (number > INT32_MAX) {
        return false;
    }
    value = static_cast<std::int32_t>(number);
    return true;
}

// A key's version as GetFileName writes it: whole digits, negative ones with a leading "-".
bool TryParseVersion(std::string_view text, std::int32_t& value) {
    const bool negative = text.starts_with('-');
    if (negative) {
        text.remove_prefix(1);
    }
    // Tested after the sign is taken off, so a lone "-" fails and "-2147483648" still has its ten
    // digits.
    if (text.empty() || text.size() > 10) {
        return false;
    }
    std::int64_t number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        number = number * 10 + (c - '0');
    }
    // Negated in 64 bits before the range test: 2147483648 is accepted only with the minus sign,
    // as the lowest int32.
    if (negative) {
        number = -number;
    }
    if (number < INT32_MIN || number > INT32_MAX) {
        return false;
    }
    value = static_cast<std::int32_t>(number);
    return true;
}

// Runs before Add touches the disk or the index, so a refused key changes nothing. "_" separates
// the parts of a stored file name, hence the ban on it in a hash.
void CheckKeyIsStorable(const LocalFileCacheKey& key, const std::optional<std::string>& hash) {
    if (hash && hash->find('_') != std::string::npos) {
        throw ArgumentException("LocalFileCache. Hash should not contains _ character. " + *hash, "hash");
    }
    // An empty language would read back as none.
    if (key.Lang && key.Lang->empty()) {
        throw ArgumentException("LocalFileCache. Language is not a language code.", "key");
    }
}

// A part of a file name back to its value; empty and "null" parts are absent values.
bool TryDecodeOptionalPart(std::string_view part, std::optional<std::string>& value) {
    if (part.empty() || part == "null") {
        value.reset();
        return true;
    }
    std::string decoded;
    if (!CacheFileNameEncoding::TryDecodePart(part, decoded)) {
        return false;
    }
    value = std::move(decoded);
    return true;
}

} // namespace

LocalFileCache::LocalFileCache(std::shared_ptr<Logging::ILogger> logger, const fs::path& baseDirectory, std::string tag)
    : logger_(std::move(logger)), tag_(std::move(tag)) {
    if (!logger_) {
        throw ArgumentNullException("logger");
    }
    std::error_code error;
    if (baseDirectory.empty() || !fs::is_directory(baseDirectory, error)) {
        throw ArgumentException("Provided " + baseDirectory.string() + " does not exist.", "baseDirectory");
    }
    // The tag becomes one path component below the base directory, and the code below deletes
    // things inside the resulting directory. It therefore has to be checked before the paths are
    // joined.
    if (!CacheFileNameEncoding::IsPlainDirectoryName(tag_)) {
        throw ArgumentException("LocalFileCache. The cache directory name must be a plain file name.", "tag");
    }
    cacheDirectory_ = fs::absolute(baseDirectory) / tag_;
    tempDirectory_ = cacheDirectory_ / "temp";

    // Temporary files of an earlier run are not carried over. symlink_status looks at a link
    // itself, not at its target.
    if (fs::exists(fs::symlink_status(tempDirectory_, error))) {
        DeleteDirectory(tempDirectory_);
    }
    // A link to a directory does not count as the cache directory: like a plain file in its place,
    // it skips the creation below and ends in the exception.
    const fs::file_status status = fs::symlink_status(cacheDirectory_, error);
    if (fs::is_directory(status)) {
        BuildEntries();
        return;
    }
    if (!fs::exists(status)) {
        fs::create_directories(cacheDirectory_, error);
    }
    // Tests the outcome instead of the error code, so a directory that something else created in
    // the meantime is accepted.
    if (!fs::is_directory(fs::symlink_status(cacheDirectory_, error))) {
        throw InvalidOperationException("Unable to create directory " + cacheDirectory_.string());
    }
}

void LocalFileCache::BuildEntries() {
    // Paths are collected first and deleted afterwards, because what a directory iterator reports
    // about files removed during the walk is unspecified. No lock is taken, as only the
    // constructor calls this.
    std::vector<fs::path> files;
    std::vector<fs::path> others;
    std::error_code error;
    for (fs::directory_iterator it(cacheDirectory_, error), end; !error && it != end; it.increment(error)) {
        const fs::file_status status = it->symlink_status(error);
        if (error) {
            break;
        }
        if (fs::is_regular_file(status)) {
            files.push_back(it->path());
        } else {
            // Subdirectories, links and anything else are not the cache's.
            others.push_back(it->path());
        }
    }
    // A listing that breaks off is logged, and the files found up to then are still indexed.
    if (error) {
        logger_->LogError("Unable to list the cache directory {directoryPath}: {message}", cacheDirectory_.string(),
                          error.message());
    }

    for (const fs::path& file : files) {
        LocalFileCacheKey key;
        std::optional<std::string> hash;
        std::int32_t revision = 0;
        if (!TryParseFile(file.filename().string(), key, hash, revision)) {
            DeleteFile(file);
            continue;
        }
        // Made while key is still whole; the emplace below moves it into the map.
        auto entry = std::make_shared<LocalFileEntry>(*this, key, std::move(hash), revision, file);
        const auto held = entries_.find(key);
        if (held == entries_.end()) {
            // Two files may claim one key, since Add writes a new revision without deleting the
            // older file itself. Of revisions 3 and 4 the 4 is kept, whichever is listed first; of
            // equal revisions the first listed stays.
            entries_.emplace(std::move(key), std::move(entry));
        } else if (held->second->Revision() < revision) {
            // Copied before the assignment, which may release the older entry and its path with
            // it.
            const fs::path older = held->second->FilePath();
            held->second = std::move(entry);
            DeleteFile(older);
        } else {
            DeleteFile(file);
        }
    }
    for (const fs::path& other : others) {
        // A link to a directory is not a directory here, so DeleteFile removes just the link.
        if (fs::is_directory(fs::symlink_status(other, error))) {
            DeleteDirectory(other);
        } else {
            DeleteFile(other);
        }
    }
}

// The order of the parts and the extra flag for the name must match TryParseFile, or BuildEntries
// would misread or delete the stored files at the next start. Version 7 and revision 2 appear as
// "_7_2_" between language and name. An absent version leaves its part empty, which reads back as
// absent.
std::string LocalFileCache::GetFileName(const LocalFileCacheKey& key, std::int32_t revision,
                                        const std::optional<std::string>& hash) {
    std::string name = CacheFileNameEncoding::EncodePart(hash.value_or(std::string()));
    name += '_';
    name += CacheFileNameEncoding::EncodePart(key.Lang.value_or(std::string()));
    name += '_';
    if (key.Version) {
        name += std::to_string(*key.Version);
    }
    name += '_';
    name += std::to_string(revision);
    name += '_';
    name += CacheFileNameEncoding::EncodePart(key.Name, true);
    return name;
}

bool LocalFileCache::TryParseFile(std::string_view fileName, LocalFileCacheKey& key, std::optional<std::string>& hash,
                                  std::int32_t& revision) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Stops after four separators so that the name keeps its own: "h_en_7_2_my_level" splits into
    // "h", "en", "7", "2" and the rest "my_level".
    while (parts.size() < 4) {
        const std::size_t separator = fileName.find('_', start);
        if (separator == std::string_view::npos) {
            break;
        }
        parts.push_back(fileName.substr(start, separator - start));
        start = separator + 1;
    }
    // Four parts and the rest (the name, which may itself hold "_"); a name with exactly three separators
    // has four parts and an empty name.
    if (parts.size() < 3) {
        return false;
    }
    std::string_view name;
    // With three separators the text after the last one is the revision: "h_en_7_2" has revision 2
    // and an empty name.
    if (parts.size() == 3) {
        parts.push_back(fileName.substr(start));
    } else {
        name = fileName.substr(start);
    }
    std::int32_t parsedRevision = 0;
    // The highest revision has no successor, so a file claiming it is not one of ours.
    if (!TryParseWholeNumber(parts[3], parsedRevision) || parsedRevision == INT32_MAX) {
        return false;
    }
    std::optional<std::string> parsedHash;
    std::optional<std::string> language;
    std::string parsedName;
    if (!TryDecodeOptionalPart(parts[0], parsedHash) || !TryDecodeOptionalPart(parts[1], language) ||
        !CacheFileNameEncoding::TryDecodePart(name, parsedName, true)) {
        return false;
    }
    std::int32_t version = 0;
    std::optional<std::int32_t> parsedVersion;
    // A version part that is no int32 number does not reject the file; the key just has no
    // version.
    if (TryParseVersion(parts[2], version)) {
        parsedVersion = version;
    }
    // The outputs are written only after every part has passed, so a failed parse leaves the
    // caller's values alone.
    key = LocalFileCacheKey(std::move(parsedName), std::move(language), parsedVersion);
    hash = std::move(parsedHash);
    revision = parsedRevision;
    return true;
}

// Takes the file at filePath over into the cache: on success it is normally gone from its old
// place.
void LocalFileCache::Add(const LocalFileCacheKey& key, const std::optional<std::string>& hash,
                         const fs::path& filePath) {
    CheckKeyIsStorable(key, hash);
    if (filePath.empty()) {
        throw ArgumentException("Value cannot be null or empty.", "filePath");
    }
    std::error_code error;
    if (!fs::is_regular_file(filePath, error)) {
        throw ArgumentException("LocalFileCache. File " + filePath.string() + " does not exist.", "filePath");
    }

    // Held across the move as well as the index change; otherwise two calls for one key could
    // choose the same revision and target.
    std::unique_lock lock(mutex_);
    const auto held = entries_.find(key);
    const std::shared_ptr<LocalFileEntry> previous = held == entries_.end() ? nullptr : held->second;
    // A key's first file gets revision 1, the next one 2. As the revision is part of the file
    // name, the new file does not overwrite the one the previous entry points to.
    const std::int32_t revision = previous ? previous->Revision() + 1 : 1;
    const fs::path target = cacheDirectory_ / GetFileName(key, revision, hash);

    // Clears a leftover under the target name. A failure here is not looked at, since the rename
    // sets the error code anew.
    fs::remove(target, error);
    fs::rename(filePath, target, error);
    if (error) {
        // Across file systems a rename cannot work; copy and remove instead.
        error.clear();
        fs::copy_file(filePath, target, fs::copy_options::overwrite_existing, error);
        if (!error) {
            // If the source cannot be removed, Add still succeeds: only the target is tested
            // below.
            fs::remove(filePath, error);
        }
    }
    // The index is changed only once the file is in place, so after this exception the key still
    // has its previous entry.
    if (!fs::is_regular_file(target, error)) {
        throw IOException("LocalFileCache. Unable to move file");
    }
    entries_[key] = std::make_shared<LocalFileEntry>(*this, key, hash, revision, target);
    // Logging needs no lock: previous holds its own reference to the replaced entry.
    lock.unlock();

    // An empty hash counts as none, for the new entry and the previous one alike.
    const bool hasHash = hash && !hash->empty();
    const bool hadHash = previous && previous->Hash() && !previous->Hash()->empty();
    if (!previous && hasHash) {
        logger_->LogInformation("The new {key} is added with hash {hash}.", key, *hash);
    } else if (!hasHash && !hadHash) {
        logger_->LogInformation("The new revision ({revision}) of {key} is added.", revision, key);
    } else if (hasHash && !hadHash) {
        logger_->LogInformation("The new revision ({revision}) of {key} is with hash {hash}. Previous hash is empty.",
                                revision, key, *hash);
    } else if (hasHash) {
        logger_->LogInformation("The new revision ({revision}) of {key} is with hash {hash}. Previous hash is "
                                "{previousHash}.",
                                revision, key, *hash, *previous->Hash());
    } else {
        logger_->LogInformation("The new revision ({revision}) of {key} is added without hash. Previous hash is "
                                "{previousHash}.",
                                revision, key, *previous->Hash());
    }
}

void LocalFileCache::Delete(const LocalFileCacheKey& key) {
    std::shared_ptr<LocalFileEntry> removed;
    {
        std::unique_lock lock(mutex_);
        const auto held = entries_.find(key);
        if (held == entries_.end()) {
            throw InvalidOperationException(tag_ + ". There is no entry " + key.ToString());
        }
        // Taking the pointer out of the map keeps the entry, and so its path, alive for the file
        // deletion after the lock is released.
        removed = std::move(held->second);
        entries_.erase(held);
    }
    DeleteFile(removed->FilePath());
}

bool LocalFileCache::TryDelete(const ILocalFileEntry& entry) {
    std::shared_ptr<LocalFileEntry> removed;
    {
        std::unique_lock lock(mutex_);
        const auto held = entries_.find(entry.Key());
        // Compares identity, not just the key: a caller still holding revision 1 after revision 2
        // was stored gets false, and revision 2 stays.
        if (held == entries_.end() || held->second.get() != &entry) {
            return false;
        }
        removed = std::move(held->second);
        entries_.erase(held);
    }
    DeleteFile(removed->FilePath());
    return true;
}

// Created on demand, since the constructor deletes it and does not make it again. It lies below
// the cache directory, so a file written here can normally be renamed into place by Add without a
// copy. The path is returned whether or not the creation succeeded.
fs::path LocalFileCache::GetTempFilesDirectory() {
    std::error_code error;
    fs::create_directories(tempDirectory_, error);
    return tempDirectory_;
}

bool LocalFileCache::TryGet(const LocalFileCacheKey& key, std::shared_ptr<ILocalFileEntry>& entry) const {
    std::shared_lock lock(mutex_);
    const auto held = entries_.find(key);
    if (held == entries_.end()) {
        // On a miss the caller's entry is left unchanged.
        return false;
    }
    entry = held->second;
    return true;
}

void LocalFileCache::DeleteWhen(const std::function<bool(const ILocalFileEntry&)>& predicate) {
    // The predicate is run on a copy of the index with no lock held, so it may take its time or
    // call the cache itself; under the lock, a call back to Delete would block on itself.
    std::vector<std::shared_ptr<LocalFileEntry>> snapshot;
    {
        std::shared_lock lock(mutex_);
        snapshot.reserve(entries_.size());
        for (const auto& [key, entry] : entries_) {
            snapshot.push_back(entry);
        }
    }
    auto keys = ListPool<std::shared_ptr<LocalFileEntry>>::GetScoped();
    // Cleared here too, because a predicate that throws skips the clear further down.
    keys.Value().clear();
    for (const auto& entry : snapshot) {
        if (predicate(*entry)) {
            keys.Value().push_back(entry);
        }
    }
    std::vector<std::shared_ptr<LocalFileEntry>> removed;
    {
        std::unique_lock lock(mutex_);
        for (const auto& entry : keys.Value()) {
            const auto held = entries_.find(entry->Key());
            // Only the revision the predicate was asked about: one stored meanwhile stays.
            if (held != entries_.end() && held->second == entry) {
                removed.push_back(std::move(held->second));
                entries_.erase(held);
            }
        }
    }
    // Drops the references so that the pooled list does not keep removed entries alive.
    keys.Value().clear();
    for (const auto& entry : removed) {
        DeleteFile(entry->FilePath());
    }
}

// The shared pointer keeps the entry usable even if another thread removes it from the index right
// after the lock is released.
std::shared_ptr<LocalFileEntry> LocalFileCache::GetEntry(const LocalFileCacheKey& key) const {
    std::shared_lock lock(mutex_);
    const auto held = entries_.find(key);
    if (held == entries_.end()) {
        throw InvalidOperationException(tag_ + ". There is no entry with name " + key.ToString());
    }
    return held->second;
}

std::unique_ptr<std::istream> LocalFileCache::OpenReadStream(const LocalFileCacheKey& key) const {
    const std::shared_ptr<LocalFileEntry> entry = GetEntry(key);
    // Opened without the lock, so a file deleted since the lookup shows up as the IOException
    // below. Binary mode keeps line ends from being translated on Windows.
    auto stream = std::make_unique<std::ifstream>(entry->FilePath(), std::ios::in | std::ios::binary);
    if (!stream->is_open()) {
        throw IOException("Could not open file '" + entry->FilePath().string() + "'.");
    }
    return stream;
}

// A file that is already gone is no error to fs::remove. Real failures are logged and not thrown,
// as callers have settled the index by then.
void LocalFileCache::DeleteFile(const fs::path& path) const {
    std::error_code error;
    fs::remove(path, error);
    if (error) {
        logger_->LogError("Unable to delete file {filePath}.", path.string());
    }
}

void LocalFileCache::DeleteDirectory(const fs::path& path) const {
    std::error_code error;
    // remove_all does not follow links: it removes the link and leaves its target.
    fs::remove_all(path, error);
    if (error) {
        logger_->LogError("Unable to delete file {directoryPath}.", path.string());
    }
}

std::shared_ptr<ILocalFileCache> LocalFileCacheBuilder::Create(std::shared_ptr<Logging::ILogger> logger,
                                                               const fs::path& baseDirectory, std::string tag) {
    // Indexing runs inside this call, and the constructor's exceptions reach the caller.
    return std::make_shared<LocalFileCache>(std::move(logger), baseDirectory, std::move(tag));
}

std::string LocalFileEntryExtensions::ReadText(const ILocalFileEntry& entry) {
    // The whole text is read inside the callback, so nothing depends on the stream afterwards.
    return entry.ExecuteReadOperation([](std::istream& stream) { return StreamUtility::ReadAllText(&stream); });
}

} // namespace Corvella::LevelBank::FileCache
