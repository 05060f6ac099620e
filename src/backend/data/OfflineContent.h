#pragma once

// The content server's offline copy on disk (the game's resources/content): an address under the content base
// address names the file at the same relative path under the folder.
//
// The address comes from remote configuration, so it is outside input: an address that is not under the base
// address (another host), that is absolute once the base is taken off, or whose path would leave the folder
// ("..", ".", an empty segment, a backslash, a colon, a percent escape, a control character) names no file.
//
// OfflineContentHandler answers every request for an address under the base address from the folder (200 with the
// file's bytes; 404, logged, for an address that names no file, a file that is not there or one over MaxFileBytes)
// and hands every other request to the client it falls back on. OfflineContentClientFactory makes clients that do so
// over another factory's clients of the same name, so a download of a content file never leaves the machine.

#include "backend/http/HttpClient.h"
#include "backend/http/HttpClientFactory.h"
#include "backend/http/HttpMessageHandler.h"
#include "framework/logging/ILogger.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Corvella::Data {

struct OfflineContent {
    // The largest file the offline copy answers with.
    static constexpr std::size_t MaxFileBytes = 8 * 1024 * 1024;

    // The path under the folder an address names (with '/' between segments, query and fragment dropped); none
    // when it names none (see the top).
    static std::optional<std::string> RelativePath(std::string_view baseAddress, std::string_view url);
    // Reads `in` into `bytes` piece by piece, up to one byte past `maxBytes`, so that a file holds only its own
    // bytes while it loads (a buffer of the bound's size would commit megabytes for every small file); false when
    // there are more than `maxBytes`.
    static bool ReadBounded(std::istream& in, std::size_t maxBytes, std::string& bytes);
};

class OfflineContentHandler final : public Http::HttpMessageHandler {
public:
    // `baseAddress` is asked at each request (none or an empty answer: nothing is under it); `fallback` sends
    // the other requests (none: they fail with an HttpRequestException).
    OfflineContentHandler(std::function<std::string()> baseAddress, std::filesystem::path folder,
                          std::shared_ptr<Http::HttpClient> fallback, std::shared_ptr<Logging::ILogger> logger);

    Task<Http::HttpResponsePtr> SendAsync(Http::HttpRequestPtr request, CancellationToken cancellationToken) override;

    // The file of the folder an address names, when it is under the base address (see the top).
    std::optional<std::filesystem::path> FileOf(const std::string& url) const;

protected:
    void Dispose(bool disposing) override;

private:
    bool IsUnderBase(const std::string& url) const;
    Http::HttpResponsePtr Answer(const Http::HttpRequestPtr& request) const;

    std::function<std::string()> baseAddress_;
    std::filesystem::path folder_;
    std::shared_ptr<Http::HttpClient> fallback_;
    std::shared_ptr<Logging::ILogger> logger_;
};

class OfflineContentClientFactory final : public Http::IHttpClientFactory {
public:
    // ArgumentNullException "clients".
    OfflineContentClientFactory(std::shared_ptr<Http::IHttpClientFactory> clients,
                                std::function<std::string()> baseAddress, std::filesystem::path folder,
                                std::shared_ptr<Logging::ILogger> logger);

    std::shared_ptr<Http::HttpClient> CreateClient(const std::string& name) override;

private:
    std::shared_ptr<Http::IHttpClientFactory> clients_;
    std::function<std::string()> baseAddress_;
    std::filesystem::path folder_;
    std::shared_ptr<Logging::ILogger> logger_;
};

} // namespace Corvella::Data
