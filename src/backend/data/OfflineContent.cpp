/*
 * Serves HTTP requests for one base address from a folder on disk. A client made by the factory
 * runs SendAsync, which sorts requests by address prefix: Answer reads the file and builds a 200
 * or 404 response, and the rest goes to the fallback client. RelativePath maps an address to a
 * path below the folder and refuses what could lead elsewhere, and ReadBounded loads the file up
 * to a limit. The handler keeps no state per request.
 */
#include "backend/data/OfflineContent.h"

#include "backend/http/HttpRequestException.h"
#include "framework/core/Exceptions.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <utility>

namespace Corvella::Data {

namespace {

// The bytes read from a file at a time.
constexpr std::size_t ReadPieceBytes = 64 * 1024;

// Nothing is decoded on the way to the disk, so a '%' is refused rather than interpreted. On
// Windows a backslash separates folders and a colon can follow a drive letter.
bool SegmentIsSafe(std::string_view segment) {
    if (segment.empty() || segment == "." || segment == "..") {
        return false;
    }
    for (const char c : segment) {
        // char may be signed: without the cast the bytes of a non-ASCII UTF-8 name would be
        // negative, fall below 0x20 and be refused.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '\\' || c == ':' || c == '%') {
            return false;
        }
    }
    return true;
}

} // namespace

bool OfflineContent::ReadBounded(std::istream& in, std::size_t maxBytes, std::string& bytes) {
    std::array<char, ReadPieceBytes> piece{};
    while (bytes.size() <= maxBytes) {
        // One byte past the bound is enough to tell too large from just fitting: for a bound of
        // 10, an 11-byte file fills 11 and fails, a 10-byte file ends at 10 and passes. The loop
        // condition keeps the subtraction from going below 1.
        const std::size_t wanted = std::min(piece.size(), maxBytes + 1 - bytes.size());
        in.read(piece.data(), static_cast<std::streamsize>(wanted));
        const std::streamsize got = in.gcount();
        if (got <= 0) {
            break;
        }
        // A short last read sets the fail and end flags but still delivers bytes, so they are kept
        // before the stream is tested.
        bytes.append(piece.data(), static_cast<std::size_t>(got));
        if (!in) {
            break;
        }
    }
    return bytes.size() <= maxBytes;
}

std::optional<std::string> OfflineContent::RelativePath(std::string_view baseAddress, std::string_view url) {
    if (baseAddress.empty() || !url.starts_with(baseAddress)) {
        return std::nullopt;
    }
    std::string_view rest = url.substr(baseAddress.size());
    if (baseAddress.back() != '/') {
        // "https://host/content" must not take "https://host/contentother/x.png".
        if (!rest.starts_with('/')) {
            return std::nullopt;
        }
        rest.remove_prefix(1);
    }
    // The query goes before the segments are checked, so "a/x.png?v=%20" names a/x.png although it
    // holds a percent sign.
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (rest.empty()) {
        return std::nullopt;
    }
    std::string path;
    while (true) {
        const auto slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        // A slash at the end leaves an empty last segment, so "a/" names no file.
        if (!SegmentIsSafe(segment)) {
            return std::nullopt;
        }
        path.append(segment);
        if (slash == std::string_view::npos) {
            break;
        }
        path.push_back('/');
        rest.remove_prefix(slash + 1);
    }
    return path;
}

OfflineContentHandler::OfflineContentHandler(std::function<std::string()> baseAddress, std::filesystem::path folder,
                                             std::shared_ptr<Http::HttpClient> fallback,
                                             std::shared_ptr<Logging::ILogger> logger)
    : baseAddress_(std::move(baseAddress)), folder_(std::move(folder)), fallback_(std::move(fallback)),
      logger_(std::move(logger)) {}

std::optional<std::filesystem::path> OfflineContentHandler::FileOf(const std::string& url) const {
    const std::string base = baseAddress_ ? baseAddress_() : std::string();
    const std::optional<std::string> relative = OfflineContent::RelativePath(base, url);
    if (!relative) {
        return std::nullopt;
    }
    // Joining an absolute path would replace the folder; RelativePath returns none that starts
    // with a slash or holds a colon.
    return folder_ / std::filesystem::path(*relative);
}

// A plain prefix test, wider than RelativePath: an address with ".." behind the base counts as
// under it and then gets 404 from Answer.
bool OfflineContentHandler::IsUnderBase(const std::string& url) const {
    const std::string base = baseAddress_ ? baseAddress_() : std::string();
    return !base.empty() && url.starts_with(base);
}

Http::HttpResponsePtr OfflineContentHandler::Answer(const Http::HttpRequestPtr& request) const {
    const std::string url = request->RequestUri()->ToString();
    const std::optional<std::filesystem::path> file = FileOf(url);
    std::optional<std::string> bytes;
    if (file) {
        std::ifstream in(*file, std::ios::binary);
        std::string read;
        // ReadBounded also stops on a read error and may then return true with part of the file,
        // hence the bad() test. An empty file is a hit with an empty body.
        if (in && OfflineContent::ReadBounded(in, OfflineContent::MaxFileBytes, read) && !in.bad()) {
            bytes = std::move(read);
        }
    }
    if (!bytes && logger_) {
        logger_->LogWarning("[OfflineContent] {0} is missing: {1}", url,
                            file ? "no such file, or one over the size limit"
                                 : "the address names no file of the offline content");
    }
    auto response = std::make_shared<Http::HttpResponseMessage>(bytes ? Http::HttpStatusCodes::OK
                                                                      : Http::HttpStatusCodes::NotFound);
    response->SetRequestMessage(request);
    response->SetContent(std::make_shared<Http::ByteArrayContent>(bytes ? std::move(*bytes) : std::string()));
    return response;
}

Task<Http::HttpResponsePtr> OfflineContentHandler::SendAsync(Http::HttpRequestPtr request,
                                                             CancellationToken cancellationToken) {
    if (IsHandlerDisposed()) {
        throw ObjectDisposedException("OfflineContentHandler");
    }
    if (!request) {
        throw ArgumentNullException("request");
    }
    // Every address under the content base is answered here, a file or none: such a request never leaves.
    if (request->RequestUri() && IsUnderBase(request->RequestUri()->ToString())) {
        // The file is read during the call, on the caller's thread, and the token is not looked
        // at.
        return Task<Http::HttpResponsePtr>::FromResult(Answer(request));
    }
    if (!fallback_) {
        throw Http::HttpRequestException("The address is not offline content and nothing else may be asked.");
    }
    return fallback_->SendAsync(std::move(request), std::move(cancellationToken));
}

void OfflineContentHandler::Dispose(bool disposing) {
    if (disposing && fallback_) {
        // The handler disposes the client it was given, so that client cannot be used elsewhere
        // afterwards.
        fallback_->Dispose();
    }
    Http::HttpMessageHandler::Dispose(disposing);
}

OfflineContentClientFactory::OfflineContentClientFactory(std::shared_ptr<Http::IHttpClientFactory> clients,
                                                         std::function<std::string()> baseAddress,
                                                         std::filesystem::path folder,
                                                         std::shared_ptr<Logging::ILogger> logger)
    : clients_(std::move(clients)), baseAddress_(std::move(baseAddress)), folder_(std::move(folder)),
      logger_(std::move(logger)) {
    if (!clients_) {
        throw ArgumentNullException("clients");
    }
}

std::shared_ptr<Http::HttpClient> OfflineContentClientFactory::CreateClient(const std::string& name) {
    return std::make_shared<Http::HttpClient>(
        std::make_shared<OfflineContentHandler>(baseAddress_, folder_, clients_->CreateClient(name), logger_));
}

} // namespace Corvella::Data
