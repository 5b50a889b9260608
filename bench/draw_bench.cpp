// Drawing a scene of 500 sprites (the street's art, moved, some turned, flipped and layered) at 1280 x 720,
// each part as a share of a 60 Hz frame (16.67 ms) measured in this run: the frame's logic
// (Engine::Step without drawing), building the frame's lists, and submitting them to SDL's
// software renderer (which also rasterises), then to a hardware renderer where a display
// exists. Target: logic plus lists under 10 % of the frame. Prints `name: value unit` lines.
// Meaningful only in an optimised build (-DCMAKE_BUILD_TYPE=Release).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

#include "platform/backend/sdl/FrameRenderer.h"
#include "platform/backend/sdl/OffscreenRenderer.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace {
constexpr int kSprites = 500;
constexpr double kFrameMicros = 1e6 / 60;

void BuildScene() {
  ProcessState::ResetAll();
  GameObject* eye = GameObject::Create("Main Camera");
  eye->tag = "MainCamera";
  eye->AddComponent<Camera>();
  const char* art[] = {"apple", "ball", "banana", "bag", "book", "pear", "teddy", "toy_car", "flower_pot", "sandwich"};
  for (int i = 0; i < kSprites; ++i) {
    GameObject* o = GameObject::Create("Thing " + std::to_string(i));
    o->transform.localPosition = {-8.5f + static_cast<float>(i % 25) * 0.7f, -4.5f + static_cast<float>(i / 25) * 0.45f, 0};
    // Mostly upright, as the street's things stand; some turned about the vertical axis, some tilted.
    o->transform.SetLocalEulerAngles({0, i % 7 == 0 ? 50.0f : 0.0f, i % 10 == 0 ? 20.0f : 0.0f});
    o->transform.localScale = Vector3::one() * (0.5f + static_cast<float>(i % 4) * 0.15f);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Load(art[i % 10]);
    r->sortingOrder = i % 13;
    r->flipX = i % 3 == 0;
    r->sortingLayerName = i % 11 == 0 ? "Drag_Layer" : "Default";
  }
  Engine::Step(Time::fixedStep);  // every Start has run
}

void FrameLogic(benchmark::State& state) {
  BuildScene();
  for (auto _ : state) Engine::Step(Time::fixedStep);
}
BENCHMARK(FrameLogic)->Unit(benchmark::kMicrosecond);

void FrameLists(benchmark::State& state) {
  BuildScene();
  OffscreenRenderer target(1280, 720);
  for (auto _ : state) target.frame().Build();
  state.counters["items"] = static_cast<double>(target.frame().drawList().items().size());
}
BENCHMARK(FrameLists)->Unit(benchmark::kMicrosecond);

void SubmitTo(benchmark::State& state, SDL_Renderer* renderer, FrameRenderer& frame) {
  frame.Draw();  // the art is rasterised before timing
  SDL_RenderPresent(renderer);
  for (auto _ : state) {
    frame.Submit();
    SDL_RenderPresent(renderer);
  }
}

void SubmitSoftware(benchmark::State& state) {
  BuildScene();
  OffscreenRenderer target(1280, 720);
  SubmitTo(state, target.renderer(), target.frame());
}
BENCHMARK(SubmitSoftware)->Unit(benchmark::kMicrosecond);

// A hidden window's accelerated renderer; skipped without a display.
void SubmitHardware(benchmark::State& state) {
  const char* driver = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 ? SDL_GetCurrentVideoDriver() : nullptr;
  if (!driver || SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) {
    state.SkipWithError("no display");
    return;
  }
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!renderer) {
    state.SkipWithError("no hardware renderer");
  } else {
    BuildScene();
    FrameRenderer frame(renderer);
    SubmitTo(state, renderer, frame);
  }
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
}
BENCHMARK(SubmitHardware)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's real time per iteration, in microseconds (skipped ones are left out).
class Recorder : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> micros;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs)
      if (!run.error_occurred)
        micros[run.benchmark_name()] =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e6;
    ConsoleReporter::ReportRuns(runs);
  }
};

void Share(const char* name, double micros) { std::printf("%s: %.2f %% of a 60 Hz frame\n", name, micros / kFrameMicros * 100); }
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
#ifdef __OPTIMIZE__
  std::printf("optimised: 1 flag\n");
#else
  std::printf("optimised: 0 flag (timings of an unoptimised build)\n");
#endif
  auto& m = recorder.micros;
  std::printf("sprites: %d sprites\n", kSprites);
  Share("frame_logic", m["FrameLogic"]);
  Share("draw_lists", m["FrameLists"]);
  Share("logic_plus_draw_lists", m["FrameLogic"] + m["FrameLists"]);
  Share("submit_software_1280x720", m["SubmitSoftware"]);
  if (m.count("SubmitHardware")) Share("submit_hardware_1280x720", m["SubmitHardware"]);
  else std::printf("submit_hardware_1280x720: unavailable (no display)\n");
  ProcessState::ResetAll();  // the scene goes before the engine's own statics do
  return 0;
}
