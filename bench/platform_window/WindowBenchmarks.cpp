// One frame of a 200-element screen drawn offscreen on SDL's software renderer: a 10 x 10 board of rounded
// tiles, each with a letter, on a window-sized 540 x 960 screen and on the full 1080 x 1920 one. Beside it:
// building the draw list alone, a frame in which one label changes, and the raw primitive at both sizes (SDL
// clearing, filling the board's 100 rectangles as square tiles and copying a letter-sized texture on each).

#include "common/BenchRuntime.h"
#include "framework/core/Clock.h"
#include "framework/core/Random.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UISystem.h"
#include "platform/window/DrawList.h"
#include "platform/window/SdlLibraries.h"
#include "platform/window/UIRenderer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Corvella;
using namespace Corvella::Engine;
using namespace Corvella::Engine::UI;
using namespace Corvella::Engine::Window;

// Draws a board of 100 tiles and 100 letters into an SDL surface in memory and times the stages of
// doing so. Board builds the runtime, the UI tree and its layout, then the surface, the SDL
// software renderer on it and the UIRenderer on top. The frame benchmarks go through UIRenderer,
// BM_DrawListBuild_200Elements stops at the draw list, and the raw benchmark takes its rectangles
// from a draw list but paints them with SDL calls alone. Setup stays outside the timed loops.
constexpr int Side = 10;

struct Board {
    explicit Board(int width, int height) {
        auto options = Bench::RuntimeOptions("window");
        options.screenWidth = width;
        options.screenHeight = height;
        runtime = std::make_unique<EngineRuntime>(options);
        ui = std::make_unique<UISystem>(*runtime);

        GameObject* root = GameObject::Create("Screen");
        root->AddComponent<Canvas>()->SetReferenceResolution({1080, 1920});
        for (int row = 0; row < Side; ++row) {
            for (int column = 0; column < Side; ++column) {
                GameObject* cell = GameObject::Create("Cell", root);
                auto* rect = cell->AddComponent<RectTransform>();
                // Positions are in the 1080 x 1920 reference resolution. A step of 100 with a size
                // of 92 leaves a gap of 8 between tiles.
                rect->SetPlacement({0, 0}, {0, 0}, {90.0f + column * 100.0f, 500.0f + row * 100.0f}, {92, 92});
                auto* tile = cell->AddComponent<Image>();
                tile->SetColor({0.95f, 0.9f, 0.8f, 1});
                tile->SetMaterialName(DrawList::RoundedMaterial);
                GameObject* letter = GameObject::Create("Letter", cell);
                letter->AddComponent<RectTransform>()->Stretch();
                // The letters run on through the alphabet and wrap: row 2, column 5 is 25 and
                // gives Z, the next cell is 26 and gives A again.
                auto* label = letter->AddComponent<TextLabel>(
                    std::string(1, static_cast<char>('A' + (row * Side + column) % 26)));
                label->SetColor({0.2f, 0.2f, 0.3f, 1});
                label->SetFontSize(56);
                labels.push_back(label);
            }
        }
        ui->UpdateLayout();

        // The software renderer draws straight into this surface, so the surface has to outlive
        // it.
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<UIRenderer>(sdl, UIRendererOptions{});
    }
    // The order matters: UIRenderer works on the SDL renderer, and that one draws into the
    // surface, so each goes before what it stands on. The runtime follows as a member, after the
    // UI system built on it.
    ~Board() {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
        ui.reset();
    }

    // Declared first, so it is constructed before the constructor body calls SDL and destroyed
    // after all the other members.
    SdlLibraries libraries;
    std::unique_ptr<EngineRuntime> runtime;
    std::unique_ptr<UISystem> ui;
    std::vector<TextLabel*> labels;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<UIRenderer> renderer;
};

void BM_WindowFrame_200Elements(benchmark::State& state) {
    Board board(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    board.renderer->RenderFrame(*board.ui); // the text textures are made once
    for (auto _ : state) {
        board.renderer->RenderFrame(*board.ui);
        // SDL may queue draw calls; the flush makes it carry them out inside the timed iteration.
        SDL_RenderFlush(board.sdl);
    }
    state.counters["batches"] = board.renderer->LastFrame().batches;
    state.counters["commands"] = board.renderer->LastFrame().commands;
}
BENCHMARK(BM_WindowFrame_200Elements)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMicrosecond);

void BM_WindowFrame_200Elements_OneLabelChanging(benchmark::State& state) {
    Board board(1080, 1920);
    board.renderer->RenderFrame(*board.ui);
    int turn = 0;
    for (auto _ : state) {
        // Only the ten labels of the first row take turns. Label 3 gets 3, 13 and so on up to 93,
        // then 3 again, so each visit gives it a new text.
        board.labels[static_cast<std::size_t>(turn % Side)]->SetText(std::to_string(turn % 100));
        ++turn;
        board.renderer->RenderFrame(*board.ui);
        SDL_RenderFlush(board.sdl);
    }
}
BENCHMARK(BM_WindowFrame_200Elements_OneLabelChanging)->Unit(benchmark::kMicrosecond);

void BM_DrawListBuild_200Elements(benchmark::State& state) {
    Board board(1080, 1920);
    for (auto _ : state) {
        benchmark::DoNotOptimize(DrawList::Build(*board.ui));
    }
}
BENCHMARK(BM_DrawListBuild_200Elements)->Unit(benchmark::kMicrosecond);

// The raw primitive: the same picture, less the rounding and the real letters, drawn with SDL directly.
void BM_RawSdlTilesAndCopies_200(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    Board board(width, height);
    std::vector<SDL_Rect> rects;
    for (const DrawCommand& c : DrawList::Build(*board.ui).commands) {
        // Only the solid commands are kept; the letters are replaced by the texture copied below.
        if (c.kind == DrawKind::Solid) {
            const Engine::Rect r = c.bounds;
            // The UI's y axis points up and SDL's points down, so the top edge is measured from
            // the other side: a YMax of 546 on a height of 1920 becomes y 1374.
            rects.push_back({static_cast<int>(r.x), height - static_cast<int>(r.YMax()), static_cast<int>(r.width),
                             static_cast<int>(r.height)});
        }
    }
    // Integer division gives 40 x 50 pixels on the 1080 x 1920 screen and 20 x 25 on the 540 x 960
    // one.
    SDL_Surface* glyph = SDL_CreateRGBSurfaceWithFormat(0, width / 27, height / 38, 32, SDL_PIXELFORMAT_ARGB8888);
    // Half-transparent white, so that the copies need real blending with the tile beneath.
    SDL_FillRect(glyph, nullptr, 0x80FFFFFF);
    SDL_Texture* letter = SDL_CreateTextureFromSurface(board.sdl, glyph);
    // The texture has its own copy of the pixels, so the surface can go at once.
    SDL_FreeSurface(glyph);
    SDL_SetTextureBlendMode(letter, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(board.sdl, 20, 30, 40, 255);
        SDL_RenderClear(board.sdl);
        SDL_SetRenderDrawColor(board.sdl, 240, 230, 200, 255);
        for (const SDL_Rect& r : rects) {
            SDL_RenderFillRect(board.sdl, &r);
            // The copy has the size of the texture, so nothing is scaled. On a tile 92 wide it
            // starts 23 pixels in.
            const SDL_Rect at{r.x + r.w / 4, r.y + r.h / 4, width / 27, height / 38};
            SDL_RenderCopy(board.sdl, letter, nullptr, &at);
        }
        SDL_RenderFlush(board.sdl);
    }
    // This must come before the board goes out of scope, because its destructor destroys the
    // renderer the texture belongs to.
    SDL_DestroyTexture(letter);
}
BENCHMARK(BM_RawSdlTilesAndCopies_200)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMicrosecond);

} // namespace
