// Seeds of the platform stand-in's readers: stored preferences written by the preference store, UI layouts
// (the shipped ones and one of every component), label markup, PNG sprites written through SDL_image and WAV
// clips.

#include "tools/fuzzseeds/Seeds.h"

#include "platform/engine/PreferenceStore.h"
#include "platform/window/SdlLibraries.h"

#include "framework/core/Exceptions.h"
#include "support/BuildPaths.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include <unistd.h>

namespace Corvella::Tools::FuzzSeeds {

namespace {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    // A file that cannot be opened must not pass as an empty seed.
    if (!stream) {
        throw IOException("Could not read " + file.string());
    }
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

std::filesystem::path TempFile(const std::string& name) {
    // The process id keeps runs that go on at the same time from writing over each other's files.
    const auto folder = std::filesystem::temp_directory_path() / ("tillora_fuzzseeds_" + std::to_string(::getpid()));
    // Does nothing when the folder is there already, so this may be called for each file.
    std::filesystem::create_directories(folder);
    return folder / name;
}

// A PNG of the given size and pixel format, written by SDL_image.
// A small picture with a colour ramp, saved as PNG (jpegQuality 0) or as JPEG of that quality.
std::string Picture(int width, int height, Uint32 format, int jpegQuality) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    if (!surface) {
        throw InvalidOperationException("No surface: " + std::string(SDL_GetError()));
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Red and green step by 40 and wrap at 256: column 6 has 240, column 7 has 280 - 256 =
            // 24. Alpha falls by one a column. SDL_MapRGBA puts the channels where the format
            // wants them, so both pixel orders used below show the same colours.
            const Uint32 pixel = SDL_MapRGBA(surface->format, static_cast<Uint8>(x * 40), static_cast<Uint8>(y * 40),
                                             128, static_cast<Uint8>(255 - x));
            // Rows are a pitch apart, which SDL may make wider than the pixels need. With a pitch
            // of 20, pixel (2, 1) starts at byte 20 + 8 = 28. The 4 matches the depth of 32 bits
            // asked for above.
            std::memcpy(static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4, &pixel, 4);
        }
    }
    // The name is the same for every picture of a kind, so each one must be read and removed
    // before the next is saved.
    const auto file = TempFile(jpegQuality > 0 ? "picture.jpg" : "sprite.png");
    const int saved =
        jpegQuality > 0 ? IMG_SaveJPG(surface, file.c_str(), jpegQuality) : IMG_SavePNG(surface, file.c_str());
    // Freed before the result is looked at, so that a failed save releases the surface too.
    SDL_FreeSurface(surface);
    if (saved != 0) {
        throw IOException("Could not write a picture: " + std::string(SDL_GetError()));
    }
    std::string bytes = ReadFile(file);
    std::filesystem::remove(file);
    return bytes;
}

// Quality 0 selects PNG, which keeps the pixels exactly.
std::string Png(int width, int height, Uint32 format) {
    return Picture(width, height, format, 0);
}

// A PCM WAV file of `frames` frames of a ramp, in the given channel count and sample width.
std::string Wav(int rate, int channels, int bitsPerSample, int frames) {
    std::string bytes;
    // These two append a number's bytes as the host holds them; that is the little-endian order of
    // WAV on a little-endian machine.
    const auto u32 = [&](std::uint32_t v) { bytes.append(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { bytes.append(reinterpret_cast<const char*>(&v), 2); };
    // The bytes of one frame, all channels together: 2 for 16-bit mono and also for 8-bit stereo.
    const auto blockAlign = static_cast<std::uint16_t>(channels * bitsPerSample / 8);
    const auto dataBytes = static_cast<std::uint32_t>(frames) * blockAlign;
    bytes += "RIFF";
    // The size of all that follows this field: 4 for "WAVE", 24 for the format chunk, 8 for the
    // head of the data chunk, then the samples. 64 frames of 16-bit mono give 36 + 128 = 164.
    u32(36 + dataBytes);
    bytes += "WAVEfmt ";
    // The length of the format fields that follow, 2 + 2 + 4 + 4 + 2 + 2 bytes; it must change
    // with them.
    u32(16);
    // Format 1 is uncompressed PCM.
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    // Bytes a second, 96000 for 16-bit mono at 48000.
    u32(static_cast<std::uint32_t>(rate) * blockAlign);
    u16(blockAlign);
    u16(static_cast<std::uint16_t>(bitsPerSample));
    bytes += "data";
    u32(dataBytes);
    // Counts samples, not frames: channels are interleaved, so in stereo the even steps are left
    // and the odd ones right. The bytes written add up to dataBytes.
    for (int i = 0; i < frames * channels; ++i) {
        if (bitsPerSample == 8) {
            // Keeps the low byte, so the ramp starts over: step 36 gives 252 and step 37 gives 259
            // - 256 = 3.
            bytes.push_back(static_cast<char>(i * 7));
        } else {
            // 16-bit samples are read as signed, so the ramp climbs to 32241 at step 33 and drops
            // to -32318 at step 34.
            u16(static_cast<std::uint16_t>(i * 977));
        }
    }
    // RIFF wants a padding byte after a chunk of odd size. None is added, which fits the even data
    // sizes used below: 128, 100 and 66.
    return bytes;
}

} // namespace

void PreferencesSeeds(SeedWriter& seeds) {
    const auto file = TempFile("prefs.json");
    {
        // The inner block ends the store's life before the file is read and removed below.
        Engine::PreferenceStore store(file);
        store.SetString("name", "Zo\xC3\xAB \"quoted\"\n");
        store.SetInt("_cv_session_index", 9);
        // Its digits without the sign do not fit a signed 32-bit integer.
        store.SetInt("min", std::numeric_limits<std::int32_t>::min());
        store.SetFloat("volume", 0.35f);
        // Floats that are not finite, and the largest one, are written in a form the store reads back.
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("up", std::numeric_limits<float>::infinity());
        store.SetFloat("down", -std::numeric_limits<float>::infinity());
        store.SetFloat("largest", std::numeric_limits<float>::max());
        // Equal to 0 in a comparison, so only the written sign tells the two apart.
        store.SetFloat("negative_zero", -0.0f);
        if (!store.Save()) {
            throw IOException("Could not save the preferences seed");
        }
    }
    seeds.Add("prefs.json", ReadFile(file));
    std::filesystem::remove(file);
}

void SkuIconsSeeds(SeedWriter& seeds) {
    seeds.AddFilesOf(std::filesystem::path(TILLORA_RESOURCES_DIR) / "items", "shipped_");
    // Beside one plain entry: an entry with nothing but a sku, "Coins" a second time, a colour
    // that is not in hex form, an entry without a sku, and a number in place of an object.
    seeds.Add("skipped_entries.json", R"({"icons": [{"sku": "Coins", "color": "#F5C542"}, {"sku": "Nothing"},
  {"sku": "Coins", "label": "again"}, {"sku": "Tile", "color": "red"}, {"label": "no sku"}, 7]})");
    // The key is "icon", not "icons", so the text is valid JSON without the expected list.
    seeds.Add("not_a_table.json", R"({"icon": []})");
}

void UILayoutSeeds(SeedWriter& seeds) {
    seeds.AddFilesOf(std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts", "shipped_");
    // Some numbers sit at or past an edge: the smallest and largest 32-bit integers, a fractional
    // and a negative padding, a negative character limit. The names in checkMark, textComponent,
    // placeholder, content and viewport point at children in this same text, so a renamed child
    // needs its reference changed too.
    seeds.Add("every_component.json", R"({"name": "Root", "active": true,
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
  "scale": [1, 1], "rotation": 15,
  "components": [{"type": "Canvas", "sortingOrder": -2147483648, "overrideSorting": true, "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5, "constantPixelSize": false},
                 {"type": "CanvasGroup", "alpha": 0.5, "interactable": true, "blocksRaycasts": false, "ignoreParentGroups": true},
                 {"type": "SafeArea"}, {"type": "RectMask"},
                 {"type": "VerticalLayout", "padding": [1, 2.9, -3, 4], "spacing": 2, "childAlignment": 4, "childControlWidth": true, "childControlHeight": false, "childForceExpandWidth": true, "childForceExpandHeight": false},
                 {"type": "ContentSizeFitter", "horizontalFit": "MinSize", "verticalFit": "PreferredSize"}],
  "children": [
    {"name": "Image", "components": [{"type": "Image", "sprite": "ui/panel", "color": [1, 0.5, 0, 0.8], "imageType": "Sliced", "fillAmount": 0.3, "raycastTarget": false, "material": "grey"},
                                     {"type": "LayoutElement", "ignoreLayout": false, "minWidth": 10, "preferredWidth": 20, "flexibleWidth": 1, "minHeight": 5, "preferredHeight": 6, "flexibleHeight": 0}]},
    {"name": "Label", "components": [{"type": "Label", "text": "<color=#FF8800>Hi</color> <b>there</b>", "color": [0, 0, 0], "fontSize": 24, "alignment": 8, "rightToLeft": false, "richText": true, "raycastTarget": true}]},
    {"name": "Button", "components": [{"type": "Button", "interactable": false}]},
    {"name": "Toggle", "components": [{"type": "Toggle", "isOn": true, "interactable": true, "checkMark": "Check"}], "children": [{"name": "Check", "components": [{"type": "Image"}]}]},
    {"name": "Slider", "components": [{"type": "Slider", "min": -1, "max": 10, "value": 3, "wholeNumbers": true, "interactable": true}]},
    {"name": "Input", "components": [{"type": "TextInput", "text": "abc", "characterLimit": -5, "textComponent": "Text", "placeholder": "Hint"}],
     "children": [{"name": "Text", "components": [{"type": "Label"}]}, {"name": "Hint", "components": [{"type": "Label"}]}]},
    {"name": "Grid", "components": [{"type": "GridLayout", "padding": [0, 0, 0, 0], "cellSize": [10, 10], "spacing": [1, 1], "constraint": "FixedColumnCount", "constraintCount": 2147483647, "childAlignment": 0}]},
    {"name": "Scroll", "components": [{"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport", "horizontal": false, "vertical": true}],
     "children": [{"name": "Viewport", "children": [{"name": "Content", "components": [{"type": "HorizontalLayout"}]}]}]}]})");
}

void RichTextSeeds(SeedWriter& seeds) {
    // Four ways to write a colour: by name, quoted short hex, hex with alpha nested inside another
    // colour, and the short tag without a name, which is left open.
    seeds.Add("colors", "<color=red>red</color><color=\"#0F0\">green<color=#0000FFAA>blue</color></color><#123456>x");
    // Also has tags in upper case and bare angle brackets that belong to no tag.
    seeds.Add("styles", "<b>bold <i>both</i></b> <I>italic</I> <size=12>ignored</size> a < b > c");
    // Puts right-to-left words, digits and Latin letters in one line, with a tag in the middle.
    seeds.Add("arabic", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 <b>\xD9\x84\xD8\xA7</b> 123 abc");
    // A colour with a letter that is no hex digit, a closing tag that was not opened, and a lone
    // bracket at the very end.
    seeds.Add("unclosed", "<color=#GGG>text</color></b><");
}

void SpritePngSeeds(SeedWriter& seeds) {
    // Held until the function ends, as the pictures below are made with SDL and SDL_image.
    Engine::Window::SdlLibraries libraries;
    seeds.Add("argb.png", Png(4, 3, SDL_PIXELFORMAT_ARGB8888));
    seeds.Add("rgba.png", Png(1, 1, SDL_PIXELFORMAT_RGBA8888));
}

void RemoteImageSeeds(SeedWriter& seeds) {
    Engine::Window::SdlLibraries libraries;
    seeds.Add("rgba.png", Png(5, 3, SDL_PIXELFORMAT_RGBA8888));
    seeds.Add("pixel.png", Png(1, 1, SDL_PIXELFORMAT_ARGB8888));
    // Eight columns are enough for the red ramp to wrap once. JPEG has no alpha, so that channel
    // is lost here.
    seeds.Add("ramp.jpg", Picture(8, 6, SDL_PIXELFORMAT_RGBA8888, 70));
    const std::string png = Png(2, 2, SDL_PIXELFORMAT_RGBA8888);
    // The cut takes away at least the closing IEND chunk, so a decoder runs out of data part way.
    seeds.Add("truncated.png", png.substr(0, png.size() / 2));
}

void WavClipSeeds(SeedWriter& seeds) {
    seeds.Add("mono16.wav", Wav(48000, 1, 16, 64));
    // Two channels of one byte make a frame as long as one 16-bit mono frame, so block size alone
    // does not tell the layouts apart.
    seeds.Add("stereo8.wav", Wav(22050, 2, 8, 50));
    // 33 frames stop at step 32, or 31264, before the ramp turns negative.
    seeds.Add("odd_rate.wav", Wav(11025, 1, 16, 33));
}

} // namespace Corvella::Tools::FuzzSeeds
