#include "backend/http/FileDownloadResult.h"

#include "backend/http/HttpRequestException.h"

namespace Corvella::Http {

void FileDownloadResult::EnsureSuccessStatusCode() const {
    if (IsSuccessStatusCode()) {
        return;
    }
    throw HttpRequestException("Download request failed with status code '" + HttpStatusCodes::Name(statusCode_) + "'.",
                               nullptr, statusCode_);
}

const std::filesystem::path& FileDownloadResult::EnsureFileAndSuccessStatusCode() const {
    if (file_) {
        return *file_;
    }
    EnsureSuccessStatusCode();
    if (exceptionInfo_) {
        std::rethrow_exception(exceptionInfo_);
    }
    throw InvalidOperationException("The file is not available.");
}

std::string FileDownloadResult::ToString() const {
    return uri_.ToString() + " (" + HttpStatusCodes::Name(statusCode_) + ")";
}

} // namespace Corvella::Http
