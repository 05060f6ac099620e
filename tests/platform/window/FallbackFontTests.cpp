// Letters a label's face lacks, drawn through the labels' fallback fonts on the software surface. The face
// here is the monospaced DejaVu (no Hebrew letters) under the regular face's file name; the fallback is the
// regular DejaVu Sans, which has them.

#include "WindowTestSupport.h"

#include "platform/assets/FontAsset.h"
#include "platform/ui/FallbackFonts.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace Corvella::Engine::Window::Testing {
namespace {

// Both DejaVu files must be in this folder. A symbolic link can be made to a file that is not
// there, so a font that is not installed shows up as a failed draw and not as an error in the
// fixture.
const std::filesystem::path SystemFonts = FontLibrary::DefaultFolder;
// "Shalom" in Hebrew letters.
const std::string Hebrew = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";

// The fallback list is global to the process, so it is emptied before and after each test; fonts
// left in it would change the pixels of the next one.
class FallbackFontTest : public SoftwareUITest {
protected:
    FallbackFontTest() {
        std::filesystem::create_directories(fonts);
        std::filesystem::create_symlink(SystemFonts / "DejaVuSansMono.ttf", fonts / FontLibrary::RegularFile);
        std::filesystem::create_symlink(SystemFonts / "DejaVuSans.ttf", fonts / "Hebrew.ttf");
        FallbackFonts::Global().Clear();
    }
    ~FallbackFontTest() override { FallbackFonts::Global().Clear(); }

    // The parameter hides the member of the same name, hence this->folder. The new renderer is
    // built before the old one is destroyed, and the labels stay in the scene, so the same label
    // can be drawn with another set of fonts.
    void UseFonts(const std::filesystem::path& folder) {
        UIRendererOptions options;
        options.resources = this->folder.Path() / "shipped";
        options.background = Background;
        options.fontFolder = folder;
        renderer_ = std::make_unique<UIRenderer>(sdl_, options);
    }
    // Every pixel of the surface after drawing the frame.
    std::vector<Uint32> Drawn() {
        Draw();
        std::vector<Uint32> pixels(static_cast<std::size_t>(Width) * Height);
        SDL_LockSurface(surface_);
        // Rows are copied one by one because the surface's pitch may be larger than the row's
        // pixels; the padding is left out so that two pictures can be compared as vectors.
        for (int y = 0; y < Height; ++y) {
            std::memcpy(pixels.data() + static_cast<std::ptrdiff_t>(y) * Width,
                        static_cast<const Uint8*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch,
                        static_cast<std::size_t>(Width) * sizeof(Uint32));
        }
        SDL_UnlockSurface(surface_);
        return pixels;
    }

    const std::filesystem::path fonts = folder.Path() / "fonts";
};

TEST_F(FallbackFontTest, HebrewLettersTheFaceLacksAreDrawnWithTheFallbackFont) {
    UseFonts(fonts);
    Label(Hebrew, {100, 50}, {180, 40})->SetFontSize(30);
    const std::vector<Uint32> missing = Drawn();
    EXPECT_GT(CountOtherThan(Black, {10, 30, 180, 40}), 20) << "the face's missing-letter boxes";

    ASSERT_TRUE(FallbackFonts::Global().Add(std::make_shared<FontAsset>("he", SystemFonts / "DejaVuSans.ttf")));
    // Read after the first draw, so that the difference of one counts the second draw alone.
    const std::uint64_t made = Renderer().Texts().Made();
    const std::vector<Uint32> fallback = Drawn();
    EXPECT_EQ(Renderer().Texts().Made(), made + 1) << "the label is drawn again for the new fallback list";
    EXPECT_GT(CountOtherThan(Black, {10, 30, 180, 40}), 20);
    EXPECT_NE(fallback, missing);

    // The same letters drawn by a face that has them.
    FallbackFonts::Global().Clear();
    // With the list empty and the real regular face in use, the letters come from the face itself;
    // equal pixels show that size and placing do not depend on which way the font was found.
    UseFonts(SystemFonts);
    EXPECT_EQ(Drawn(), fallback);
}

TEST_F(FallbackFontTest, AFallbackFileNotThereIsTakenByNameFromTheFontFolderAndAnUnreadableOneIsReportedOnce) {
    UseFonts(SystemFonts);
    UI::TextLabel* label = Label(Hebrew, {100, 50}, {180, 40});
    label->SetFontSize(30);
    const std::vector<Uint32> expected = Drawn();

    UseFonts(fonts);
    std::ofstream(fonts / "Broken.ttf") << "not a font";
    // The unreadable font is added first, so the search has to go past it to reach the second.
    // That one's path does not exist, but its file name, Hebrew.ttf, matches the link in the font
    // folder.
    FallbackFonts::Global().Add(std::make_shared<FontAsset>("bad", fonts / "Broken.ttf"));
    FallbackFonts::Global().Add(std::make_shared<FontAsset>("he", folder.Path() / "resources" / "Hebrew.ttf"));
    EXPECT_EQ(Drawn(), expected) << "the unreadable font is passed over, the named one found in the font folder";
    // A new text makes the label's texture again, so the fallback fonts are needed a second time;
    // the count stays at one.
    label->SetText(Hebrew + " " + Hebrew);
    Drawn();
    EXPECT_EQ(log->Count(LogType::Warning), 1u);
}

} // namespace
} // namespace Corvella::Engine::Window::Testing
