#include "save/SaveFileWriter.h"

#include "framework/core/Exceptions.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Corvella::Tillora::Save {

namespace {

[[noreturn]] void ThrowIo(const std::string& what, int error) {
    const std::error_code code(error, std::generic_category());
    throw IOException(what + ": " + code.message(), std::make_exception_ptr(std::system_error(code, what)));
}

void WriteAll(int fd, std::string_view bytes, const std::string& name) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            ThrowIo("Writing '" + name + "' failed", errno);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

// Makes the folder's entries (the rename) durable. Folders that cannot be opened or synced are left as they
// are: the file's own bytes are already on the disk.
void SyncFolder(const std::filesystem::path& folder) {
    const std::string name = folder.empty() ? std::string(".") : folder.string();
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

int NoLink(const char*, const char*) {
    errno = EPERM;
    return -1;
}

int (*linkFile)(const char*, const char*) = ::link;

} // namespace

SaveFileWriter::ScopedLinkFailure::ScopedLinkFailure() { linkFile = NoLink; }

SaveFileWriter::ScopedLinkFailure::~ScopedLinkFailure() { linkFile = ::link; }

std::filesystem::path SaveFileWriter::BackupPathOf(const std::filesystem::path& path) {
    std::filesystem::path backup = path;
    backup += ".bak";
    return backup;
}

std::filesystem::path SaveFileWriter::CorruptPathOf(const std::filesystem::path& path) {
    std::filesystem::path corrupt = path;
    corrupt += ".corrupt";
    return corrupt;
}

void SaveFileWriter::WriteDurably(const std::filesystem::path& path, std::string_view bytes,
                                  bool keepPreviousAsBackup) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    const std::string temporaryName = temporary.string();
    const int fd = ::open(temporaryName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        ThrowIo("Could not create '" + temporaryName + "'", errno);
    }
    try {
        WriteAll(fd, bytes, temporaryName);
        if (::fsync(fd) != 0) {
            ThrowIo("Flushing '" + temporaryName + "' failed", errno);
        }
    } catch (...) {
        ::close(fd);
        ::unlink(temporaryName.c_str());
        throw;
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporaryName.c_str());
        ThrowIo("Closing '" + temporaryName + "' failed", error);
    }

    const std::string name = path.string();
    if (keepPreviousAsBackup) {
        // The backup is a second name of the current file's bytes; the rename below gives the save file new
        // bytes and leaves the backup on the old ones. Without hard links there is simply no new backup.
        const std::string backupName = BackupPathOf(path).string();
        struct stat info {};
        if (::stat(name.c_str(), &info) == 0) {
            ::unlink(backupName.c_str());
            linkFile(name.c_str(), backupName.c_str());
        }
    }
    if (::rename(temporaryName.c_str(), name.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporaryName.c_str());
        ThrowIo("Replacing '" + name + "' failed", error);
    }
    SyncFolder(path.parent_path());
}

bool SaveFileWriter::MoveAsideAsCorrupt(const std::filesystem::path& path) {
    const std::string name = path.string();
    const std::string corruptName = CorruptPathOf(path).string();
    if (::rename(name.c_str(), corruptName.c_str()) != 0) {
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

} // namespace Corvella::Tillora::Save
