#pragma once

// A file that is not there: an I/O error that names the missing file (a path, an archive entry or a cache
// key, as the thrower says).

#include "framework/core/Exceptions.h"

#include <string>

namespace Corvella {

class FileNotFoundException : public IOException {
public:
    explicit FileNotFoundException(std::string message = "Unable to find the specified file.",
                                   std::string fileName = {}, std::exception_ptr inner = nullptr)
        : IOException(std::move(message), std::move(inner)), fileName_(std::move(fileName)) {}
    const std::string& FileName() const noexcept { return fileName_; }
    CORVELLA_EXCEPTION_KIND(FileNotFoundException)

private:
    std::string fileName_;
};

} // namespace Corvella
