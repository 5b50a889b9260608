// The per-frame draw list against a reference measured in the same run: the plain way of
// gathering the same renderers (FindObjectsOfType, each world matrix read from its Transform,
// then a stable sort). Compare the two times; the draw list should not be the slower.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "Figures.h"
#include "platform/core/GameObject.h"
#include "platform/engine/InstallEngine.h"
#include "platform/engine/ProcessState.h"
#include "platform/render/DrawList.h"
#include "platform/render/SpriteRenderer.h"

namespace {
// 50 characters of 12 body pieces, three deep, with mixed layers and orders: 600 sprites.
void BuildScene() {
  ProcessState::ResetAll();
  auto sprite = std::make_shared<Sprite>();
  sprite->pixelSize = {100, 100};
  for (int c = 0; c < 50; ++c) {
    GameObject* root = GameObject::Create("character");
    root->transform.SetLocalPosition({static_cast<float>(c % 10), static_cast<float>(c / 10), 0});
    for (int limb = 0; limb < 4; ++limb) {
      GameObject* upper = GameObject::Create("upper", root);
      GameObject* lower = GameObject::Create("lower", upper);
      GameObject* hand = GameObject::Create("hand", lower);
      for (GameObject* o : {upper, lower, hand}) {
        o->transform.SetLocalPosition({0.2f, 0.1f, 0});
        o->transform.SetLocalEulerAngles({0, 0, 15.0f * limb});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        r->sortingOrder = (c * 7 + limb) % 5;
        r->sortingLayerName = c % 3 == 0 ? "Character_Layer" : "Default";
      }
    }
  }
}

void DrawListBuild(benchmark::State& state) {
  BuildScene();
  DrawList list;
  for (auto _ : state) {
    list.Build();
    benchmark::DoNotOptimize(list.items().data());
  }
  state.counters["items"] = static_cast<double>(list.items().size());
}
BENCHMARK(DrawListBuild);

struct Gathered {
  const SpriteRenderer* renderer;
  int layer;
  int order;
  Matrix4x4 world;
};

void DrawListBuild_Reference(benchmark::State& state) {
  BuildScene();
  size_t count = 0;
  for (auto _ : state) {
    std::vector<Gathered> items;
    for (SpriteRenderer* r : GameObject::FindObjectsOfType<SpriteRenderer>())
      if (r->enabled() && r->sprite)
        items.push_back({r, Renderer::SortingLayerIndex(r->sortingLayerName), r->sortingOrder,
                         r->transform().localToWorldMatrix()});
    std::stable_sort(items.begin(), items.end(), [](const Gathered& a, const Gathered& b) {
      return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    count = items.size();
    benchmark::DoNotOptimize(items.data());
  }
  state.counters["items"] = static_cast<double>(count);
}
BENCHMARK(DrawListBuild_Reference);
}  // namespace

int main(int argc, char** argv) {
  InstallEngine();
  return RunFigures(argc, argv);
}
