// Replacing files so that a failure leaves the old content.

#include "support/ScratchFolder.h"

#include "framework/core/Exceptions.h"
#include "platform/files/DurableFiles.h"

#include <gtest/gtest.h>

namespace Corvella {
namespace {

using Testing::ReadBytes;
using Testing::ScratchFolder;
using Testing::WriteBytes;

TEST(DurableFiles, ReplacesTheContentAndLeavesNoTemporaryFile) {
    ScratchFolder folder;
    // The test does not create the sub folder itself, so the first write has to.
    const auto file = folder / "sub/prefs.bin";
    DurableFiles::WriteAllBytes(file, "first");
    DurableFiles::WriteAllBytes(file, "second, longer");
    EXPECT_EQ(ReadBytes(file), "second, longer");
    // The whole folder is listed, so a temporary file left beside prefs.bin would fail the
    // comparison.
    EXPECT_EQ(Testing::FileNames(file.parent_path()), std::vector<std::string>{"prefs.bin"});
}

// A failure before the replacement has to surface as an IOException, with the old bytes still in
// place.
TEST(DurableFiles, AWriteThatCannotCompleteLeavesTheOldContent) {
    ScratchFolder folder;
    const auto file = folder / "prefs.bin";
    WriteBytes(file, "old");
    // The temporary file cannot be made: a folder stands in its place.
    std::filesystem::create_directories(DurableFiles::TempFileFor(file));
    EXPECT_THROW(DurableFiles::WriteAllBytes(file, "new"), IOException);
    EXPECT_EQ(ReadBytes(file), "old");
}

TEST(DurableFiles, MoveAndCopyReplaceTheDestination) {
    ScratchFolder folder;
    WriteBytes(folder / "a", "A");
    WriteBytes(folder / "b", "B");
    WriteBytes(folder / "c", "C");
    // The destination already exists with content B, so the move has to replace it; the later copy
    // does the same but leaves its source.
    DurableFiles::Move(folder / "a", folder / "b");
    EXPECT_FALSE(std::filesystem::exists(folder / "a"));
    EXPECT_EQ(ReadBytes(folder / "b"), "A");
    DurableFiles::Copy(folder / "c", folder / "b");
    EXPECT_EQ(ReadBytes(folder / "b"), "C");
    EXPECT_EQ(ReadBytes(folder / "c"), "C");
    // With no source the call has to fail before it touches the destination, which therefore still
    // holds C from the copy.
    EXPECT_THROW(DurableFiles::Move(folder / "missing", folder / "b"), IOException);
    EXPECT_EQ(ReadBytes(folder / "b"), "C");
}

} // namespace
} // namespace Corvella
