#pragma once

// Durable replacement of a file: the bytes go to "<path>.tmp", which is flushed to the disk (fsync) and then
// renamed over the file, and the folder is synced; a process killed at any point leaves the old file or the
// new one, never a mix or a truncated file. The file being replaced can be kept as "<path>.bak" (a hard link
// to the old bytes, so keeping it costs no copy; where links fail the older backup stays).

#include <filesystem>
#include <optional>
#include <string_view>

namespace Corvella::Tillora::Save {

struct SaveFileWriter {
    // IOException (carrying the system error, so that a full disk can be told apart) when any step fails; the
    // file is then as it was and the temporary file is gone.
    static void WriteDurably(const std::filesystem::path& path, std::string_view bytes, bool keepPreviousAsBackup);
    static std::filesystem::path BackupPathOf(const std::filesystem::path& path);
    static std::filesystem::path CorruptPathOf(const std::filesystem::path& path);
    // Moves the file aside as "<path>.corrupt" (replacing an older file of that name). False when there was
    // nothing to move.
    static bool MoveAsideAsCorrupt(const std::filesystem::path& path);
    // Moves whatever stands at the path (a folder, a link, a link that leads nowhere or in a loop) aside by
    // renaming it: "<path>.corrupt", or "<path>.corrupt.2" to "<path>.corrupt.9" where that name is taken by
    // something it cannot replace. Nothing is deleted. The name it got; none when it could not be moved.
    static std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path);
    // Gives the file the second name "<path>.corrupt" (replacing an older one), or copies it there where links
    // fail; the file itself stays. False when there was nothing to keep or it could not be kept.
    static bool KeepCopyAsCorrupt(const std::filesystem::path& path);

    // While one lives, nothing can be set aside (SetAside fails, as for a mount point; for tests).
    class ScopedSetAsideFailure {
    public:
        ScopedSetAsideFailure();
        ~ScopedSetAsideFailure();
        ScopedSetAsideFailure(const ScopedSetAsideFailure&) = delete;
        ScopedSetAsideFailure& operator=(const ScopedSetAsideFailure&) = delete;
    };

    // While one lives, every hard link fails as on a file system without them (for tests).
    class ScopedLinkFailure {
    public:
        ScopedLinkFailure();
        ~ScopedLinkFailure();
        ScopedLinkFailure(const ScopedLinkFailure&) = delete;
        ScopedLinkFailure& operator=(const ScopedLinkFailure&) = delete;
    };
};

} // namespace Corvella::Tillora::Save
