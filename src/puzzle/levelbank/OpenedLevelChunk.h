#pragma once

// A chunk archive opened once and kept while its level reads go on: the archive itself, the difficulty
// tables parsed from it (per file and record type) and the nested "custom.bytes" archive, each made on first
// use. Thread-safe; what it hands out is immutable.

#include "backend/files/ZipArchiveReader.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <utility>

namespace Corvella::LevelBank {

class OpenedLevelChunk {
public:
    // ArgumentNullException without an archive.
    explicit OpenedLevelChunk(std::unique_ptr<ZipArchiveReader> archive);

    const ZipArchiveReader& Archive() const noexcept { return *archive_; }

    // The nested archive "custom.bytes", inflated and opened on first use; null when the chunk has none.
    // Damage fails with InvalidDataException each time it is asked for.
    std::shared_ptr<const ZipArchiveReader> NestedLevels() const;

    // The table parsed from the entry as T: parse(archive) runs once per entry and type; a failure is passed
    // on and the next call tries again.
    template <typename T>
    std::shared_ptr<const T> GetTable(const std::string& entryName,
                                      const std::function<T(const ZipArchiveReader&)>& parse) const {
        const std::pair<std::string, std::type_index> key(entryName, std::type_index(typeid(T)));
        {
            std::lock_guard lock(mutex_);
            if (const auto found = tables_.find(key); found != tables_.end()) {
                return std::static_pointer_cast<const T>(found->second);
            }
        }
        auto table = std::make_shared<const T>(parse(*archive_));
        std::lock_guard lock(mutex_);
        return std::static_pointer_cast<const T>(tables_.emplace(key, std::move(table)).first->second);
    }

private:
    std::unique_ptr<ZipArchiveReader> archive_;
    mutable std::mutex mutex_;
    mutable bool nestedRead_ = false;
    mutable std::shared_ptr<const ZipArchiveReader> nested_;
    mutable std::map<std::pair<std::string, std::type_index>, std::shared_ptr<const void>> tables_;
};

} // namespace Corvella::LevelBank
