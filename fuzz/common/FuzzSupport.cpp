/*
 * Makes one scratch folder per process on first use and removes it at normal exit.
 */
#include "FuzzSupport.h"

#include <atomic>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace Corvella::Fuzz {

namespace {

std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

void RemoveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
}

} // namespace

std::string ScratchFolder() {
    static const std::string path = [] {
        std::error_code ec;
        std::filesystem::path root = "/dev/shm";
        if (!std::filesystem::is_directory(root, ec)) {
            root = std::filesystem::temp_directory_path();
        }
        Folder() = root / ("tillora_fuzz_" + std::to_string(::getpid()));
        // An aborted run skips the exit handler, so a reused process id may find old files.
        std::filesystem::remove_all(Folder(), ec);
        std::filesystem::create_directories(Folder());
        // Registered after Folder() has built its static path, so the handler runs before that
        // path is destroyed.
        std::atexit(&RemoveFolder);
        return Folder().string();
    }();
    return path;
}

} // namespace Corvella::Fuzz
