// One drag event on a 7-letter wheel, beside the raw step it is made of (the distances from the finger to the
// seven letters): steady (the finger in the middle of the wheel, nothing changes), stepping (each event adds
// or takes back a letter, with its event, sound request and line points), and the whole way in through the
// event system (hit test and routing included). And one rebuild of the line's mesh through seven points,
// with round caps and joints and with the spline, beside filling the same number of plain quads.

#include "common/ScreenScene.h"
#include "framework/core/Clock.h"
#include "framework/core/Random.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UISystem.h"
#include "wordgame/screen/LetterWheel.h"
#include "wordgame/screen/UILine.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <vector>

namespace {

using namespace Corvella;
using namespace Corvella::Tillora::Presentation;
using Engine::Vector2;

// Measures the letter wheel and its line at several depths: plain distance arithmetic, direct
// OnDrag calls, pointer moves sent through the event system, and line mesh rebuilds. WheelScene
// builds a working seven-letter wheel and records where its letters ended up, and the drag
// benchmarks aim at those recorded positions. Each drag benchmark presses on the first letter
// before its loop, because the moves continue a gesture that is already under way. The raw
// benchmarks need no scene and use constants that match the wheel's geometry.
class CountingSounds final : public ISoundPlayer {
public:
    // Only counts, so no audio work enters the drag timings.
    void PlaySound(Audio::AudioIndex, bool, float, std::int32_t) override { ++played; }
    std::int64_t played = 0;
};

struct WheelScene : Bench::ScreenScene {
    WheelScene() : ScreenScene("wordgame_screen", 1000, 2000) {
        Engine::GameObject* go = Rect("Wheel", canvas, 560);
        // The object stays inactive while it is wired, so the wheel first becomes active with its
        // container, line, letter template, scale row and sound player already set.
        go->SetActive(false);
        go->AddComponent<Engine::UI::Image>()->SetColor({1, 1, 1, 0});
        wheel = go->AddComponent<LetterWheel>();
        wheel->wheelContainer.Reset(Rect("Container", go, 560));
        wheel->uiLine.Reset(Rect("Line", go, 560)->AddComponent<Lexiweave::UILine>());
        Engine::GameObject* letter = Rect("Letter", go, 120);
        letter->SetActive(false);
        auto* letterUI = letter->AddComponent<LetterUI>();
        letterUI->tileImage.Reset(Rect("Tile", letter, 120)->AddComponent<Engine::UI::Image>());
        letterUI->tileText.Reset(Rect("Text", letter, 120)->AddComponent<Engine::UI::TextLabel>());
        wheel->letterUIPrefab.Reset(letterUI);
        ScaleInfo row;
        // Matches the seven letters given to Setup below; change both together.
        row.letterCount = 7;
        row.distance = 0.64f;
        row.letterScale = 0.8f;
        row.rectTransformSize = 560;
        row.wheelContainerY = 0;
        row.letterWheelY = 0;
        wheel->scaleInfos = {row};
        wheel->lineFollowsFinger = true;
        wheel->SetSoundPlayer(sounds);
        go->SetActive(true);
        wheel->Initialize();
        wheel->Setup({"A", "B", "C", "D", "E", "F", "G"}, false, false);
        runtime->RunFrame(0.01f);
        // Read after a frame has run, in the wheel's own letter order, so index 0 is the letter
        // the drag benchmarks press and index 1 the one they step onto.
        for (const auto& l : wheel->LetterUIs()) {
            letters.push_back(dynamic_cast<Engine::UI::RectTransform*>(l->GetTransform())->AnchoredPosition());
        }
    }
    // The scene is 1000 x 2000, so its centre is (500, 1000): the wheel point (0, 179) becomes
    // (500, 1179).
    static Vector2 Screen(Vector2 local) { return Vector2{500, 1000} + local; }

    std::shared_ptr<CountingSounds> sounds = std::make_shared<CountingSounds>();
    LetterWheel* wheel = nullptr;
    std::vector<Vector2> letters;
};

void BM_RawDistancesToSevenLetters(benchmark::State& state) {
    std::vector<Vector2> letters;
    for (int i = 0; i < 7; ++i) {
        const float theta = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / 7;
        // Seven points evenly spaced on a circle of radius 179, starting at the top. For i = 1 the
        // angle is about 51.4 degrees, giving roughly (-140, 112), the second entry of
        // SevenPoints.
        letters.push_back({-179 * std::sin(theta), 179 * std::cos(theta)});
    }
    Vector2 finger{3, 7};
    for (auto _ : state) {
        int within = 0;
        for (const Vector2& letter : letters) {
            // The finger stays about 7.6 from the centre, so each letter is at least 171 away and
            // the count remains 0. Every iteration still computes all seven distances.
            within += Vector2::Distance(finger, letter) <= 120 ? 1 : 0;
        }
        benchmark::DoNotOptimize(within);
        // Flipping x changes the input each time, so the distances cannot be worked out once ahead
        // of the loop.
        finger.x = -finger.x;
    }
}
BENCHMARK(BM_RawDistancesToSevenLetters);

void BM_WheelDragSteady(benchmark::State& state) {
    WheelScene scene;
    Engine::UI::PointerEventData data;
    data.position = WheelScene::Screen(scene.letters[0]);
    scene.wheel->OnPointerDown(data);
    // Two mirrored points near the centre, used in turn, so each event carries a new position
    // while staying far from the letters.
    const Vector2 middle[] = {WheelScene::Screen({10, 5}), WheelScene::Screen({-10, -5})};
    std::size_t i = 0;
    for (auto _ : state) {
        data.position = middle[i++ & 1];
        scene.wheel->OnDrag(data);
    }
    benchmark::DoNotOptimize(scene.wheel->SelectedLetterUIs().size());
}
BENCHMARK(BM_WheelDragSteady);

void BM_WheelDragStepping(benchmark::State& state) {
    WheelScene scene;
    Engine::UI::PointerEventData data;
    data.position = WheelScene::Screen(scene.letters[0]);
    scene.wheel->OnPointerDown(data);
    // Onto B (added), back onto A (B taken back), and so on.
    const Vector2 way[] = {WheelScene::Screen(scene.letters[1]), WheelScene::Screen(scene.letters[0])};
    std::size_t i = 0;
    for (auto _ : state) {
        data.position = way[i++ & 1];
        scene.wheel->OnDrag(data);
    }
    // The total for the whole run, not a figure per event; it shows that the steps really reached
    // the sound player.
    state.counters["sounds"] = static_cast<double>(scene.sounds->played);
}
BENCHMARK(BM_WheelDragStepping);

void BM_WheelDragThroughTheEventSystem(benchmark::State& state) {
    WheelScene scene;
    Engine::UI::EventSystem& events = scene.ui->Events();
    events.PointerDown(0, WheelScene::Screen(scene.letters[0]));
    const Vector2 way[] = {WheelScene::Screen(scene.letters[1]), WheelScene::Screen(scene.letters[0])};
    std::size_t i = 0;
    for (auto _ : state) {
        events.PointerMove(0, way[i++ & 1]);
    }
    // Ends the gesture on the same pointer id that began it, outside the timed loop.
    events.PointerUp(0, WheelScene::Screen(scene.letters[0]));
}
BENCHMARK(BM_WheelDragThroughTheEventSystem);

std::vector<Vector2> SevenPoints() {
    // The wheel's letter positions rounded to whole units. The path is open: seven points make six
    // segments, and the last does not join the first.
    return {{0, 179}, {-140, 112}, {-175, -40}, {-78, -161}, {78, -161}, {175, -40}, {140, 112}};
}

void BM_RawSevenPointQuads(benchmark::State& state) {
    const std::vector<Vector2> points = SevenPoints();
    std::vector<Lexiweave::UIVertex> vertices;
    for (auto _ : state) {
        // Keeps the capacity, so after the first iteration the 24 vertices are written without
        // allocating.
        vertices.clear();
        for (std::size_t k = 1; k < points.size(); ++k) {
            const Vector2 d = points[k] - points[k - 1];
            const float length = d.Magnitude();
            // The segment turned by a right angle and scaled to 14, so each quad is 28 wide. From
            // (0, 179) to (-140, 112), d is (-140, -67) with length about 155.2, and v is about
            // (-6.0, 12.6). Neighbouring points must differ, since the length is a divisor.
            const Vector2 v{d.y / length * 14, -d.x / length * 14};
            vertices.push_back({points[k - 1] - v, {}});
            vertices.push_back({points[k] - v, {}});
            vertices.push_back({points[k] + v, {}});
            vertices.push_back({points[k - 1] + v, {}});
        }
        benchmark::DoNotOptimize(vertices.data());
    }
}
BENCHMARK(BM_RawSevenPointQuads);

void BM_LineMeshRebuildSevenPoints(benchmark::State& state) {
    WheelScene scene;
    Lexiweave::UILine* line = scene.wheel->uiLine.Get();
    line->thickness = 14;
    line->lineRoundness = 8;
    // Argument 0 gives round caps and joints, 1 the spline; the sample count is set in both runs.
    line->cubicSpline = state.range(0) != 0;
    line->cubicSplinePoints = 28;
    const std::vector<Vector2> points = SevenPoints();
    for (auto _ : state) {
        line->SetPoints(points);
        benchmark::DoNotOptimize(line->Mesh().TriangleCount());
    }
    state.SetLabel(line->cubicSpline ? "spline, 28 samples" : "round caps and joints");
}
BENCHMARK(BM_LineMeshRebuildSevenPoints)->Arg(0)->Arg(1);

} // namespace
