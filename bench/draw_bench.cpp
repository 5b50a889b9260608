// Drawing a scene of 500 sprites (the street's art, moved, some turned, flipped and layered) at
// 1280 x 720, each part as a share of a 60 Hz frame: the frame's logic (Engine::Step without
// drawing), building the frame's lists, the two together as the window's frame runs them
// (target: under 10 %), and submitting the lists to SDL's software renderer (which rasterises
// on the CPU), then to a hardware renderer where a display exists (skipped without one).
#include <SDL2/SDL.h>

#include <memory>

#include "Figures.h"
#include "platform/backend/sdl/FrameRenderer.h"
#include "platform/backend/sdl/OffscreenRenderer.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/engine/InstallEngine.h"
#include "platform/engine/ProcessState.h"
#include "platform/render/SpriteRenderer.h"

namespace {
constexpr int kSprites = 500;
constexpr double kFrameMs = 1000.0 / 60;

void BuildScene() {
  ProcessState::ResetAll();
  GameObject* eye = GameObject::Create("Main Camera");
  eye->tag = "MainCamera";
  eye->AddComponent<Camera>();
  const char* art[] = {"apple", "ball", "banana", "bag", "book", "pear", "teddy", "toy_car", "flower_pot", "sandwich"};
  for (int i = 0; i < kSprites; ++i) {
    GameObject* o = GameObject::Create("Thing " + std::to_string(i));
    o->transform.SetLocalPosition({-8.5f + static_cast<float>(i % 25) * 0.7f, -4.5f + static_cast<float>(i / 25) * 0.45f, 0});
    // Mostly upright, as the street's things stand; some turned about the vertical axis, some tilted.
    o->transform.SetLocalEulerAngles({0, i % 7 == 0 ? 50.0f : 0.0f, i % 10 == 0 ? 20.0f : 0.0f});
    o->transform.SetLocalScale(Vector3::one() * (0.5f + static_cast<float>(i % 4) * 0.15f));
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Load(art[i % 10]);
    r->sortingOrder = i % 13;
    r->flipX = i % 3 == 0;
    r->sortingLayerName = i % 11 == 0 ? "Drag_Layer" : "Default";
  }
  Engine::Step(Time::fixedStep);  // every Start has run
}

void Budget(benchmark::State& state, const char* label) {
  state.counters["budget_ms"] = kFrameMs;
  state.SetLabel(label);
}

void FrameLogic(benchmark::State& state) {
  BuildScene();
  for (auto _ : state) Engine::Step(Time::fixedStep);
  Budget(state, "500 sprites, Engine::Step without drawing");
}
BENCHMARK(FrameLogic)->Unit(benchmark::kMillisecond);

void FrameLists(benchmark::State& state) {
  BuildScene();
  OffscreenRenderer target(1280, 720);
  for (auto _ : state) target.frame().Build();
  Budget(state, "500 sprites: draw list, UI and GUI lists, camera view");
}
BENCHMARK(FrameLists)->Unit(benchmark::kMillisecond);

void FrameLogicAndLists(benchmark::State& state) {
  BuildScene();
  OffscreenRenderer target(1280, 720);
  Engine::SetDrawHandler([&] { target.frame().Build(); });
  for (auto _ : state) Engine::Step(Time::fixedStep);
  Engine::SetDrawHandler(nullptr);
  Budget(state, "500 sprites; target < 10 % of a 60 Hz frame");
}
BENCHMARK(FrameLogicAndLists)->Unit(benchmark::kMillisecond);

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
  Budget(state, "500 sprites at 1280 x 720, rasterised on the CPU");
}
BENCHMARK(SubmitSoftware)->Unit(benchmark::kMillisecond);

// A hidden window's accelerated renderer.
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
    {
      FrameRenderer frame(renderer);
      SubmitTo(state, renderer, frame);
    }
    Budget(state, "500 sprites at 1280 x 720 on the graphics card");
    SDL_DestroyRenderer(renderer);
  }
  if (window) SDL_DestroyWindow(window);
}
BENCHMARK(SubmitHardware)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  InstallEngine();
  int status = RunFigures(argc, argv);
  ProcessState::ResetAll();  // the scene goes before the engine's own statics do
  return status;
}
