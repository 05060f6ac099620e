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

int NoRename(const char*, const char*) {
    errno = EBUSY;
    return -1;
}

int (*setAsideRename)(const char*, const char*) = ::rename;

// Gives `target` the bytes of `source` as a second name: linked as "<target>.link", then renamed over
// `target`. False, with `target` as it was, where the link fails.
bool LinkOver(const std::string& source, const std::string& target) {
    const std::string temporary = target + ".link";
    ::unlink(temporary.c_str());
    if (linkFile(source.c_str(), temporary.c_str()) != 0) {
        return false;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

std::string ReadWhole(const std::string& name) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        ThrowIo("Could not open '" + name + "'", errno);
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            ::close(fd);
            ThrowIo("Reading '" + name + "' failed", error);
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return bytes;
}

} // namespace

SaveFileWriter::ScopedSetAsideFailure::ScopedSetAsideFailure() {
    setAsideRename = NoRename;
}

SaveFileWriter::ScopedSetAsideFailure::~ScopedSetAsideFailure() {
    setAsideRename = ::rename;
}

SaveFileWriter::ScopedLinkFailure::ScopedLinkFailure() {
    linkFile = NoLink;
}

SaveFileWriter::ScopedLinkFailure::~ScopedLinkFailure() {
    linkFile = ::link;
}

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
        // bytes and leaves the backup on the old ones. The link is made under a temporary name and renamed
        // over the old backup, so that where links fail the old backup stays.
        struct stat info {};
        if (::stat(name.c_str(), &info) == 0) {
            LinkOver(name, BackupPathOf(path).string());
        }
    }
    if (::rename(temporaryName.c_str(), name.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporaryName.c_str());
        ThrowIo("Replacing '" + name + "' failed", error);
    }
    SyncFolder(path.parent_path());
}

bool SaveFileWriter::KeepCopyAsCorrupt(const std::filesystem::path& path) {
    const std::string name = path.string();
    const std::filesystem::path corrupt = CorruptPathOf(path);
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0) {
        return false;
    }
    if (LinkOver(name, corrupt.string())) {
        SyncFolder(path.parent_path());
        return true;
    }
    try {
        WriteDurably(corrupt, ReadWhole(name), false);
        return true;
    } catch (const IOException&) {
        return false;
    }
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

std::optional<std::filesystem::path> SaveFileWriter::SetAside(const std::filesystem::path& path) {
    const std::string name = path.string();
    for (int attempt = 1; attempt <= 9; ++attempt) {
        std::filesystem::path target = CorruptPathOf(path);
        if (attempt > 1) {
            target += "." + std::to_string(attempt);
        }
        if (setAsideRename(name.c_str(), target.string().c_str()) == 0) {
            SyncFolder(path.parent_path());
            return target;
        }
        // Only a name that is taken is worth another try: anything else fails the same under any name.
        if (errno != ENOTDIR && errno != EISDIR && errno != ENOTEMPTY && errno != EEXIST) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace Corvella::Tillora::Save
