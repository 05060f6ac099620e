/*
 * Reads a whole shipped file into a string, from disk or through a web request depending on the
 * form of its path. Both routes refuse content above the caller's limit with InvalidDataException
 * and report a failed read as FileNotFoundException.
 */
#include "backend/data/ShippedFileReader.h"

#include "backend/files/FileNotFoundException.h"
#include "backend/http/WebRequest.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace Corvella::Data {

namespace {

std::string ReadLocalFile(const std::string& path, std::int64_t maxBytes) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        throw FileNotFoundException("Could not find file '" + path + "'.", path);
    }
    // Checked before the buffer is allocated; a file of exactly maxBytes is accepted.
    if (size > static_cast<std::uintmax_t>(maxBytes)) {
        throw InvalidDataException("The file '" + path + "' is larger than " + std::to_string(maxBytes) + " bytes.");
    }
    std::ifstream stream(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank after its size was taken ends the read early and fails here, instead of
    // returning a tail of zero bytes.
    if (!stream || static_cast<std::uintmax_t>(stream.gcount()) != size) {
        throw FileNotFoundException("Could not read file '" + path + "'.", path);
    }
    return bytes;
}

Task<std::string> ReadWebRequestAsync(std::string address, std::int64_t maxBytes, CancellationToken token) {
    auto request = std::make_shared<Http::WebRequest>(address, "GET");
    request->SetDownloadHandler();
    std::function<void()> abort = [request] { request->Abort(); };
    // Registered before the request is sent, so that a cancellation during the transfer can abort
    // it.
    CancellationTokenRegistration registration = token.Register(std::move(abort));
    Task<> send = request->SendWebRequest();
    co_await send.ConfigureAwait(false);
    registration.Dispose();
    // Comes before the result check so that an aborted request is reported as a cancellation and
    // not as a missing file.
    token.ThrowIfCancellationRequested();
    // Completing the transfer is not enough, the status must be 2xx too. A 404 with no error text,
    // for example, ends the message with "failed: 404".
    if (request->Result() != Http::WebRequestResult::Success || request->ResponseCode() < 200 ||
        request->ResponseCode() > 299) {
        throw FileNotFoundException(
            "The request for '" + address +
                "' failed: " + (request->Error().empty() ? std::to_string(request->ResponseCode()) : request->Error()),
            address);
    }
    const auto data = request->DownloadData();
    if (data && static_cast<std::int64_t>(data->size()) > maxBytes) {
        throw InvalidDataException("The file '" + address + "' is larger than " + std::to_string(maxBytes) + " bytes.");
    }
    // A successful response without a body gives an empty string, not an error.
    co_return data ? *data : std::string();
}

} // namespace

Task<std::string> ShippedFileReader::ReadAsync(std::string path, std::int64_t maxBytes,
                                               CancellationToken cancellationToken) {
    cancellationToken.ThrowIfCancellationRequested();
    constexpr std::string_view fileScheme = "file://";
    if (path.rfind(fileScheme, 0) == 0) {
        co_return ReadLocalFile(path.substr(fileScheme.size()), maxBytes);
    }
    if (path.find("://") != std::string::npos) {
        Task<std::string> read = ReadWebRequestAsync(path, maxBytes, cancellationToken);
        co_return co_await read.ConfigureAwait(false);
    }
    co_return ReadLocalFile(path, maxBytes);
}

} // namespace Corvella::Data
