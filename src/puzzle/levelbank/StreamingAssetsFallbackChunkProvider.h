#pragma once

// The chunks shipped with the application: "<shipped files>/<fallback directory>/<language>/chunk_<n>.zip".
// A shipped-files path with "://" (files inside a package) is read with a web request, any other from the
// file system. A failed read, an empty archive or one above the chunk archive bound fails with
// InvalidOperationException "[{tag}] ..."; a cancellation is passed on unchanged.

#include "puzzle/levelbank/IFallbackChunkProvider.h"

#include <string>

namespace Corvella::LevelBank {

class StreamingAssetsFallbackChunkProvider final : public IFallbackChunkProvider {
public:
    // shippedFilesPath is the application's shipped-files path (the engine's streaming assets path).
    StreamingAssetsFallbackChunkProvider(std::string tag, std::string fallbackDirectory, std::string shippedFilesPath);

    Task<std::shared_ptr<std::istream>> GetFallbackArchiveStream(std::string language, std::int32_t chunkNumber,
                                                                 CancellationToken cancellationToken) override;

    // The location of a shipped chunk.
    std::string GetChunkPath(const std::string& language, std::int32_t chunkNumber) const;

private:
    static Task<std::string> ReadWebRequestAsync(std::string path, CancellationToken cancellationToken);
    static std::string ReadFile(const std::string& path, const CancellationToken& cancellationToken);

    std::string tag_;
    std::string fallbackDirectory_;
    std::string shippedFilesPath_;
};

} // namespace Corvella::LevelBank
