#pragma once

// File writes that survive a crash or a full disk: the old content stays until the new one is complete on
// disk. A write goes to "<file>.tmp" beside the file, is flushed and synced, and then renamed over the file
// (and the folder is synced), so a reader finds either the old file or the new one, never a part of one.

#include <filesystem>
#include <string_view>

namespace Corvella {

struct DurableFiles {
    // Replaces the file's content with the bytes, creating the folder when missing. IOException when any
    // step fails; the file is then unchanged and the temporary file removed.
    static void WriteAllBytes(const std::filesystem::path& file, std::string_view bytes);

    // Moves a file, replacing the destination. Within one file system this is a rename; across file systems
    // the file is copied durably to the destination first and the source removed afterwards. IOException on
    // failure (the destination is then unchanged).
    static void Move(const std::filesystem::path& source, const std::filesystem::path& destination);

    // Copies a file over the destination the same durable way; the source stays. IOException on failure.
    static void Copy(const std::filesystem::path& source, const std::filesystem::path& destination);

    // The temporary file a write of `file` goes through.
    static std::filesystem::path TempFileFor(const std::filesystem::path& file);
};

} // namespace Corvella
