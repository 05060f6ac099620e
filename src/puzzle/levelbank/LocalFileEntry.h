#pragma once

#include "puzzle/levelbank/ILocalFileCache.h"
#include "puzzle/levelbank/ILocalFileEntry.h"

#include <filesystem>

namespace Corvella::LevelBank::FileCache {

// An entry of a LocalFileCache. It refers to its cache without owning it: entries must not be read after
// their cache is gone.
class LocalFileEntry final : public ILocalFileEntry {
public:
    LocalFileEntry(const ILocalFileCache& cache, LocalFileCacheKey key, std::optional<std::string> hash,
                   std::int32_t revision, std::filesystem::path filePath);

    const std::optional<std::string>& Hash() const override { return hash_; }
    const LocalFileCacheKey& Key() const override { return key_; }
    std::int32_t Revision() const override { return revision_; }
    const std::filesystem::path& FilePath() const { return filePath_; }

    std::unique_ptr<std::istream> OpenForRead() const override;

private:
    const ILocalFileCache* cache_;
    LocalFileCacheKey key_;
    std::optional<std::string> hash_;
    std::int32_t revision_;
    std::filesystem::path filePath_;
};

} // namespace Corvella::LevelBank::FileCache
