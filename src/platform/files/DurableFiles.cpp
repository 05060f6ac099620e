#include "platform/files/DurableFiles.h"

#include "framework/core/Exceptions.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace Corvella {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& what, const fs::path& file, int error) {
    throw IOException(what + " '" + file.string() + "': " + std::strerror(error));
}

// Writes all bytes to an open descriptor; false with errno set on failure.
bool WriteAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// Syncs the folder, so that a rename in it is on disk. Failures are ignored: some file systems refuse to
// sync folders, and the rename itself has already happened.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Creates the temporary file, lets `fill` write it, syncs it and renames it over `file`.
template <typename Fill> void WriteTempAndRename(const fs::path& file, const fs::path& temp, Fill fill) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Fail("Could not create the file", temp, errno);
    }
    if (!fill(fd) || ::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        Fail("Could not write the file", temp, error);
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        Fail("Could not write the file", temp, error);
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        Fail("Could not replace the file", file, error);
    }
    SyncFolder(file.parent_path());
}

// Copies an open file to a descriptor in blocks; false with errno set on failure.
bool CopyAll(int from, int to) {
    char buffer[64 * 1024];
    while (true) {
        const ssize_t count = ::read(from, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (count == 0) {
            return true;
        }
        if (!WriteAll(to, std::string_view(buffer, static_cast<std::size_t>(count)))) {
            return false;
        }
    }
}

} // namespace

fs::path DurableFiles::TempFileFor(const fs::path& file) {
    fs::path temp = file;
    temp += ".tmp";
    return temp;
}

void DurableFiles::WriteAllBytes(const fs::path& file, std::string_view bytes) {
    if (file.has_parent_path()) {
        std::error_code error;
        fs::create_directories(file.parent_path(), error);
        if (error) {
            Fail("Could not create the folder of", file, error.value());
        }
    }
    WriteTempAndRename(file, TempFileFor(file), [bytes](int fd) { return WriteAll(fd, bytes); });
}

void DurableFiles::Copy(const fs::path& source, const fs::path& destination) {
    const int from = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0) {
        Fail("Could not open the file", source, errno);
    }
    try {
        WriteTempAndRename(destination, TempFileFor(destination), [from](int fd) { return CopyAll(from, fd); });
    } catch (...) {
        ::close(from);
        throw;
    }
    ::close(from);
}

void DurableFiles::Move(const fs::path& source, const fs::path& destination) {
    if (::rename(source.c_str(), destination.c_str()) == 0) {
        SyncFolder(destination.parent_path());
        return;
    }
    if (errno != EXDEV) {
        Fail("Could not move the file", source, errno);
    }
    Copy(source, destination);
    std::error_code ignored;
    fs::remove(source, ignored);
}

} // namespace Corvella
