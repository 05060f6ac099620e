/*
 * Checks a loader that answers picture requests from a local content folder: first the mapping
 * from an address to a relative path, then loading through a fixture with real files, and last the
 * memory that loading costs. The fixture fills a scratch folder with a valid picture, one that
 * does not decode, and a valid one outside the content folder. It gives the loader a callback for
 * the base address, so a test can change that address after construction. Load expects the task to
 * be complete when Get returns, so nothing here pumps a main thread. The memory test depends on
 * Linux's /proc and is skipped where the peak cannot be reset or read.
 */
#include "backend/images/ContentImageLoader.h"

#include "backend/files/FileTestSupport.h"
#include "framework/core/TaskExtensions.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/graphics/ImageTestSupport.h"
#include "platform/graphics/Texture2D.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace Corvella::Testing {
namespace {

constexpr const char* ContentBase = "https://content.example/c/";

// The process's peak resident memory in KiB (VmHWM), or none where the system does not tell it.
std::optional<long> ContentLoaderPeakKiB() {
    // No separate check for a missing file is needed: a stream that failed to open makes getline
    // false at once, and the function ends with none.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // rfind with position 0 can match only at the start, so this is a prefix test. For "VmHWM:
        // 51200 kB", substr(6) drops the label, and the extraction skips the blanks and stops
        // before "kB", giving 51200.
        if (line.rfind("VmHWM:", 0) == 0) {
            std::istringstream value(line.substr(6));
            long kib = 0;
            if (value >> kib) {
                return kib;
            }
        }
    }
    return std::nullopt;
}

// Sets the process's peak back to what it holds now; false where the system does not allow it.
bool ResetContentLoaderPeak() {
    std::ofstream refs("/proc/self/clear_refs");
    refs << "5";
    // The character waits in the stream's buffer until this flush. Without it a refusal by the
    // system would come up only in the destructor, after the result was taken.
    refs.flush();
    // Also false when the file could not be opened, since the failed state stays set through the
    // write.
    return static_cast<bool>(refs);
}

TEST(ContentImagePathTest, OnlyAddressesUnderTheBaseThatStayInTheFolderNameAFile) {
    // None means refused, which differs from an empty path. Query and fragment are cut off, while
    // a percent-encoded dot pair is refused and not decoded. Taking the base off "c//etc/passwd"
    // would leave "/etc/passwd", and joining an absolute path to a folder with std::filesystem
    // replaces the folder.
    const struct {
        const char* url;
        std::optional<std::string> path;
    } cases[] = {
        {"https://content.example/c/banners/store.png", "banners/store.png"},
        {"https://content.example/c/store.png?v=3#top", "store.png"},
        {"https://content.example/c/../secret.png", std::nullopt},
        {"https://content.example/c/banners/../../secret.png", std::nullopt},
        {"https://content.example/c/./store.png", std::nullopt},
        {"https://content.example/c//etc/passwd", std::nullopt},
        {"https://content.example/c/%2e%2e/secret.png", std::nullopt},
        {"https://content.example/c/..\\secret.png", std::nullopt},
        {"https://content.example/c/C:/secret.png", std::nullopt},
        {"https://content.example/c/banners/", std::nullopt},
        {"https://content.example/c/", std::nullopt},
        {"https://other.example/c/banners/store.png", std::nullopt},
        {"https://content.example/cother/store.png", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"banners/store.png", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Assets::ContentImageLoader::RelativePath(ContentBase, c.url), c.path) << c.url;
    }
    // A base without its closing slash takes only whole segments.
    EXPECT_EQ(Assets::ContentImageLoader::RelativePath("https://content.example/c", "https://content.example/c/a.png"),
              "a.png");
    // The address begins with the text of the base, so a bare prefix test would answer "a.png".
    // The character after the base has to be a slash.
    EXPECT_EQ(Assets::ContentImageLoader::RelativePath("https://content.example/c", "https://content.example/ca.png"),
              std::nullopt);
    // An empty string is a prefix of every address, so an empty base has to count as no base at
    // all.
    EXPECT_EQ(Assets::ContentImageLoader::RelativePath("", "https://content.example/c/a.png"), std::nullopt);
    // A game without a content server resolves the features' paths after "/": they stay in the folder too.
    const struct {
        const char* url;
        std::optional<std::string> path;
    } underRoot[] = {
        {"/end_of_level_banner/banners/store.png", "end_of_level_banner/banners/store.png"},
        {"//etc/passwd", std::nullopt},
        {"/../secret.png", std::nullopt},
        {"https://content.example/c/a.png", std::nullopt},
    };
    for (const auto& c : underRoot) {
        EXPECT_EQ(Assets::ContentImageLoader::RelativePath("/", c.url), c.path) << c.url;
    }
}

class ContentImageLoaderTest : public Engine::Testing::EngineTest {
protected:
    // The members are ready before this body runs, so folder can be used here. The folders come
    // first because ofstream does not create them. secret.png is a real picture beside the content
    // folder: an address that escaped would find a file that decodes.
    ContentImageLoaderTest() {
        std::filesystem::create_directories(folder.Path() / "content" / "banners");
        Write("content/banners/store.png", MakePng(8, 4));
        Write("content/banners/broken.png", "not a picture");
        Write("secret.png", MakePng(2, 2));
    }
    void Write(const std::string& relative, const std::string& bytes) const {
        // The temporary stream is closed at the end of the statement, so the bytes are in the file
        // before a test loads it. Binary mode keeps newline bytes as they are.
        std::ofstream(folder.Path() / relative, std::ios::binary) << bytes;
    }
    std::shared_ptr<Assets::ISpriteReference> Load(const std::string& url) {
        Task<std::shared_ptr<Assets::ISpriteReference>> task =
            loader.Get(Assets::ImageId("banner", url), AsyncActionPriority::Foreground, std::chrono::seconds(5), {});
        EXPECT_TRUE(task.IsCompleted()) << url << ": a content picture is answered at once";
        return task.Result();
    }
    bool Logged(const std::string& part) const { return log.ContainsPart(part); }

    // The order of the members matters: the loader's initializer uses folder and log and its
    // callback reads base, so these are built before it and destroyed after it.
    ScratchFolder folder;
    RecordingLog log;
    std::string base = ContentBase;
    // The callback returns a copy of the current base. A test that clears base later expects the
    // next load to notice, so the loader must not keep the first answer.
    Assets::ContentImageLoader loader{[this] { return base; }, folder.Path() / "content", log.logger};
};

TEST_F(ContentImageLoaderTest, AContentPictureLoadsAsASpriteOfItsFileAndIsDestroyedWithItsReference) {
    const auto picture = Load("https://content.example/c/banners/store.png");
    ASSERT_NE(picture, nullptr);
    // Holding the sprite here keeps the object valid after the reference is disposed, so that
    // IsAlive can still be asked.
    const std::shared_ptr<Engine::Sprite> sprite = picture->Sprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->Rect().width, 8.0f);
    EXPECT_FLOAT_EQ(sprite->Rect().height, 4.0f);
    EXPECT_TRUE(loader.IsInCache(Assets::ImageId("banner", "https://content.example/c/banners/store.png")));
    picture->Dispose();
    EXPECT_FALSE(sprite->IsAlive());
    EXPECT_THROW(picture->Sprite(), ObjectDisposedException);
}

TEST_F(ContentImageLoaderTest, MissingOrRefusedPicturesAreNullAndLogged) {
    const struct {
        const char* url;
        const char* logged;
    } cases[] = {
        {"https://content.example/c/banners/none.png", "no such file"},
        {"https://content.example/c/banners/broken.png", "the file does not decode"},
        {"https://content.example/c/../secret.png", "the address names no content picture"},
        {"https://content.example/c/banners/../../secret.png", "the address names no content picture"},
        {"/work/secret.png", "the address names no content picture"},
        {"https://other.example/c/banners/store.png", "the address names no content picture"},
        {"https://content.example/c/banners/huge.png", "the file is too long"},
    };
    // A PNG's signature followed by more bytes than a picture may have.
    std::string huge = MakePng(2, 2);
    // One byte over the bound is the smallest size that must be refused. The front of the file is
    // still a real PNG, so the length is what gives the reason.
    huge.resize(Engine::Texture2D::MaxEncodedBytes + 1, '\0');
    Write("content/banners/huge.png", huge);
    // Assigning a new string lets the large buffer go, where clear() would normally keep its
    // capacity.
    huge = std::string();
    for (const auto& c : cases) {
        EXPECT_EQ(Load(c.url), nullptr) << c.url;
        // The address and the closing bracket are part of the text searched for, which ties each
        // reason to its own picture.
        EXPECT_TRUE(Logged(std::string(c.url) + ") is missing: " + c.logged)) << c.url;
    }
    // The picture itself is good, as the test above loads it from the same address. Only the empty
    // base makes the answer null.
    base.clear();
    EXPECT_EQ(Load("https://content.example/c/banners/store.png"), nullptr) << "no content address yet";
}

// A small picture costs its own bytes while it loads, not a buffer of the size bound: the promotions prewarm and show
// their pictures at every start and showing, and each load once raised the game's peak by the bound (32 MiB).
TEST_F(ContentImageLoaderTest, LoadingSmallPicturesKeepsThePeakMemoryWhereItWas) {
    const std::string url = "https://content.example/c/banners/store.png";
    Load(url)->Dispose(); // the decoder's first use
    // The reset has to follow the warming load, or that load's own peak would hide what comes
    // after. Reading the value here as well makes the dereference below valid.
    if (!ResetContentLoaderPeak() || !ContentLoaderPeakKiB()) {
        GTEST_SKIP() << "the system does not tell the process's peak memory";
    }
    const long before = *ContentLoaderPeakKiB();
    for (int i = 0; i < 3; ++i) {
        const auto picture = Load(url);
        ASSERT_NE(picture, nullptr);
        // Disposed before the next round, so the three pictures do not add up.
        picture->Dispose();
    }
    const std::optional<long> after = ContentLoaderPeakKiB();
    ASSERT_TRUE(after.has_value());
    // The bound is 4 MiB. An 8x4 picture needs 128 bytes at four bytes a pixel, so ordinary noise
    // fits, while a single 32 MiB buffer would exceed it eight times.
    EXPECT_LT(*after - before, 4 * 1024) << "KiB more at the peak for three pictures of 8x4 pixels";
}

} // namespace
} // namespace Corvella::Testing
