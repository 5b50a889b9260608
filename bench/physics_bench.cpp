// Overlap-circle and raycast queries over 1,000 and 10,000 colliders, against a dynamic AABB
// tree (Box2D's) holding the same bounds, measured in the same run, in interleaved repetitions.
// Prints the ratios of the medians, ours / tree.
//
// Our queries bring their broad phase up to date with the transforms' change record first, while
// the tree answers from bounds it was given; so each comparison charges the tree with learning
// of the same moves (MoveProxy for every moved object, with its new bounds):
//   Query:             nothing moved since the last query.
//   AfterMovingFew:    a few objects (a different few each time) moved a quarter unit before
//                      the query, as a dragged item does from frame to frame.
//   AfterMoving:       every object moved a little before the query.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/engine/InstallEngine.h"
#include "platform/engine/ProcessState.h"
#include "platform/physics/Physics2D.h"

namespace {
// A town of colliders: a row of parents (scenery groups), each holding boxes and circles of
// 0.2 to 1 unit at about one per square unit, some of them rotated.
struct Town {
  std::vector<Collider2D*> colliders;
  std::vector<GameObject*> movers;  // the colliders' own objects
  std::vector<Vector2> probes;      // query points over the town
  float side = 0;
  b2DynamicTree tree;
  std::vector<int> proxies;
  std::vector<b2AABB> boxes;  // tight bounds by creation index
};

b2AABB ToB2(const Bounds& b) {
  return {{b.center.x - b.extents.x, b.center.y - b.extents.y}, {b.center.x + b.extents.x, b.center.y + b.extents.y}};
}

Town& BuildTown(int count) {
  static std::map<int, Town> towns;
  static int built = 0;
  if (built != count) {
    ProcessState::ResetAll();
    towns.erase(built);
    built = count;
  }
  Town& town = towns[count];
  if (!town.colliders.empty()) return town;
  std::mt19937 random(7);
  town.side = std::sqrt(static_cast<float>(count));
  std::uniform_real_distribution<float> where(0, town.side), size(0.2f, 1.0f), turn(0, 90);
  std::vector<GameObject*> groups;
  for (int g = 0; g < 16; ++g) {
    groups.push_back(GameObject::Create("Group " + std::to_string(g)));
    groups.back()->transform.SetLocalPosition({town.side * g / 16, 0, 0});
  }
  for (int i = 0; i < count; ++i) {
    GameObject* group = groups[static_cast<size_t>(i) % groups.size()];
    GameObject* object = GameObject::Create("Thing", group);
    object->transform.SetLocalPosition(Vector3(where(random), where(random), 0) - group->transform.localPosition());
    if (i % 4 == 0) object->transform.SetLocalEulerAngles({0, 0, turn(random)});
    Collider2D* collider;
    if (i % 3 == 0) {
      collider = object->AddComponent<CircleCollider2D>();
      static_cast<CircleCollider2D*>(collider)->SetRadius(size(random) * 0.5f);
    } else {
      auto* box = object->AddComponent<BoxCollider2D>();
      box->SetSize({size(random), size(random)});
      collider = box;
    }
    town.colliders.push_back(collider);
    town.movers.push_back(object);
    town.boxes.push_back(ToB2(collider->bounds()));
    town.proxies.push_back(town.tree.CreateProxy(town.boxes.back(), reinterpret_cast<void*>(static_cast<intptr_t>(i))));
  }
  for (int i = 0; i < 256; ++i) town.probes.push_back({where(random), where(random)});
  return town;
}

// Gives the tree what our queries answer: circle against the tight box, in creation order.
struct TreeOverlap {
  const Town* town;
  b2Vec2 center;
  float radius;
  std::vector<int> hits;
  bool QueryCallback(int proxy) {
    int i = static_cast<int>(reinterpret_cast<intptr_t>(town->tree.GetUserData(proxy)));
    const b2AABB& b = town->boxes[static_cast<size_t>(i)];
    float dx = std::max({b.lowerBound.x - center.x, 0.0f, center.x - b.upperBound.x});
    float dy = std::max({b.lowerBound.y - center.y, 0.0f, center.y - b.upperBound.y});
    if (dx * dx + dy * dy <= radius * radius) hits.push_back(i);
    return true;
  }
  std::vector<int> Run() {
    hits.clear();
    town->tree.Query(this, {{center.x - radius, center.y - radius}, {center.x + radius, center.y + radius}});
    std::sort(hits.begin(), hits.end());
    return hits;
  }
};

// Every hit along the ray, nearest first, ties in creation order.
struct TreeRay {
  const Town* town;
  b2Vec2 origin, unit;
  float length;
  std::vector<std::pair<float, int>> hits;
  float RayCastCallback(const b2RayCastInput& input, int proxy) {
    int i = static_cast<int>(reinterpret_cast<intptr_t>(town->tree.GetUserData(proxy)));
    const b2AABB& b = town->boxes[static_cast<size_t>(i)];
    float enter = 0, exit = length;
    const float o[2] = {origin.x, origin.y}, d[2] = {unit.x, unit.y};
    const float lo[2] = {b.lowerBound.x, b.lowerBound.y}, hi[2] = {b.upperBound.x, b.upperBound.y};
    for (int axis = 0; axis < 2; ++axis) {
      if (d[axis] == 0) {
        if (o[axis] < lo[axis] || o[axis] > hi[axis]) return input.maxFraction;
        continue;
      }
      float t1 = (lo[axis] - o[axis]) / d[axis], t2 = (hi[axis] - o[axis]) / d[axis];
      if (t1 > t2) std::swap(t1, t2);
      enter = std::max(enter, t1);
      exit = std::min(exit, t2);
      if (enter > exit) return input.maxFraction;
    }
    hits.push_back({enter, i});
    return input.maxFraction;
  }
  size_t Run() {
    hits.clear();
    town->tree.RayCast(this, {origin, origin + length * unit, 1.0f});
    std::sort(hits.begin(), hits.end());
    return hits.size();
  }
};

constexpr float kRadius = 0.1f;  // the press search of the item mover

void Move(GameObject* o, float dx) { o->transform.SetLocalPosition(o->transform.localPosition() + Vector3(dx, 0, 0)); }

// Moves every object a little (and back on the next call), so every pose must be read anew.
void MoveAll(Town& town, float dx) {
  for (GameObject* o : town.movers) Move(o, dx);
}

void SyncTree(Town& town, size_t first, size_t count, float dx) {
  for (size_t i = first; i < first + count; ++i) {
    town.boxes[i] = ToB2(town.colliders[i]->bounds());
    town.tree.MoveProxy(town.proxies[i], town.boxes[i], {dx, 0});
  }
}

void SyncTree(Town& town, float dx) { SyncTree(town, 0, town.colliders.size(), dx); }

constexpr size_t kFew = 10;

struct Moved {
  size_t first;
  float dx;
};

// Call n moves kFew objects a quarter unit out (even n) or back (odd n), a different few for
// every pair of calls.
Moved MoveFew(Town& town, size_t n) {
  Moved moved{(n / 2 * kFew) % (town.movers.size() - kFew), n % 2 == 0 ? 0.25f : -0.25f};
  for (size_t i = moved.first; i < moved.first + kFew; ++i) Move(town.movers[i], moved.dx);
  return moved;
}

void Ours_OverlapCircle_Query(benchmark::State& state) {
  Town& town = BuildTown(static_cast<int>(state.range(0)));
  size_t k = 0;
  for (auto _ : state) benchmark::DoNotOptimize(Physics2D::OverlapCircleAll(town.probes[k++ % 256], kRadius));
}

void Tree_OverlapCircle_Query(benchmark::State& state) {
  Town& town = BuildTown(static_cast<int>(state.range(0)));
  TreeOverlap query{&town, {}, kRadius, {}};
  size_t k = 0;
  for (auto _ : state) {
    Vector2 p = town.probes[k++ % 256];
    query.center = {p.x, p.y};
    benchmark::DoNotOptimize(query.Run());
  }
}

void Ours_Raycast_Query(benchmark::State& state) {
  Town& town = BuildTown(static_cast<int>(state.range(0)));
  size_t k = 0;
  for (auto _ : state) benchmark::DoNotOptimize(Physics2D::RaycastAll(town.probes[k++ % 256], {0, -1}));
}

void Tree_Raycast_Query(benchmark::State& state) {
  Town& town = BuildTown(static_cast<int>(state.range(0)));
  TreeRay query{&town, {}, {0, -1}, town.side * 4, {}};
  size_t k = 0;
  for (auto _ : state) {
    Vector2 p = town.probes[k++ % 256];
    query.origin = {p.x, p.y};
    benchmark::DoNotOptimize(query.Run());
  }
}

void Ours_OverlapCircle_AfterMoving(benchmark::State& state) {
  Town& town = BuildTown(static_cast<int>(state.range(0)));
  size_t k = 0;
  float dx = 0.01f;
  for (auto _ : state) {
    MoveAll(town, dx = -dx);
    benchmark::DoNotOptimize(Physics2D::OverlapCircleAll(town.probes[k++ % 256], kRadius));
  }
}

void Tree_OverlapCircle_AfterMoving(benchmark::State& state) {
  Town& town = BuildTown(static_cast<int>(state.range(0)));
  TreeOverlap query{&town, {}, kRadius, {}};
  size_t k = 0;
  float dx = 0.01f;
  for (auto _ : state) {
    MoveAll(town, dx = -dx);
    SyncTree(town, dx);
    Vector2 p = town.probes[k++ % 256];
    query.center = {p.x, p.y};
    benchmark::DoNotOptimize(query.Run());
  }
}

void Ours_OverlapCircle_AfterMovingFew(benchmark::State& state) {
  Town& town = BuildTown(static_cast<int>(state.range(0)));
  size_t k = 0;
  for (auto _ : state) {
    MoveFew(town, k);
    benchmark::DoNotOptimize(Physics2D::OverlapCircleAll(town.probes[k++ % 256], kRadius));
  }
}

void Tree_OverlapCircle_AfterMovingFew(benchmark::State& state) {
  Town& town = BuildTown(static_cast<int>(state.range(0)));
  TreeOverlap query{&town, {}, kRadius, {}};
  size_t k = 0;
  for (auto _ : state) {
    Moved moved = MoveFew(town, k);
    SyncTree(town, moved.first, kFew, moved.dx);
    Vector2 p = town.probes[k++ % 256];
    query.center = {p.x, p.y};
    benchmark::DoNotOptimize(query.Run());
  }
}

void Ours_Raycast_AfterMovingFew(benchmark::State& state) {
  Town& town = BuildTown(static_cast<int>(state.range(0)));
  size_t k = 0;
  for (auto _ : state) {
    MoveFew(town, k);
    benchmark::DoNotOptimize(Physics2D::RaycastAll(town.probes[k++ % 256], {0, -1}));
  }
}

void Tree_Raycast_AfterMovingFew(benchmark::State& state) {
  Town& town = BuildTown(static_cast<int>(state.range(0)));
  TreeRay query{&town, {}, {0, -1}, town.side * 4, {}};
  size_t k = 0;
  for (auto _ : state) {
    Moved moved = MoveFew(town, k);
    SyncTree(town, moved.first, kFew, moved.dx);
    Vector2 p = town.probes[k++ % 256];
    query.origin = {p.x, p.y};
    benchmark::DoNotOptimize(query.Run());
  }
}

BENCHMARK(Ours_OverlapCircle_Query)->Arg(1000)->Arg(10000);
BENCHMARK(Tree_OverlapCircle_Query)->Arg(1000)->Arg(10000);
BENCHMARK(Ours_Raycast_Query)->Arg(1000)->Arg(10000);
BENCHMARK(Tree_Raycast_Query)->Arg(1000)->Arg(10000);
BENCHMARK(Ours_OverlapCircle_AfterMovingFew)->Arg(1000)->Arg(10000);
BENCHMARK(Tree_OverlapCircle_AfterMovingFew)->Arg(1000)->Arg(10000);
BENCHMARK(Ours_Raycast_AfterMovingFew)->Arg(1000)->Arg(10000);
BENCHMARK(Tree_Raycast_AfterMovingFew)->Arg(1000)->Arg(10000);
BENCHMARK(Ours_OverlapCircle_AfterMoving)->Arg(1000)->Arg(10000);
BENCHMARK(Tree_OverlapCircle_AfterMoving)->Arg(1000)->Arg(10000);

// Keeps each benchmark's median time (ns) over its repetitions, so the figures and ratios can be
// printed at the end.
class RatioReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (auto& run : runs)
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        times[run.run_name.str()] = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
  }
  std::map<std::string, double> times;
};

// The same answers from both sides, or the timings mean nothing: as built, after a few moved,
// and after they moved back.
bool SameAnswers(Town& town) {
  for (Vector2 p : town.probes) {
    std::vector<int> ours;
    for (Collider2D* c : Physics2D::OverlapCircleAll(p, kRadius))
      ours.push_back(
          static_cast<int>(std::find(town.colliders.begin(), town.colliders.end(), c) - town.colliders.begin()));
    TreeOverlap overlap{&town, {p.x, p.y}, kRadius, {}};
    TreeRay ray{&town, {p.x, p.y}, {0, -1}, town.side * 4, {}};
    if (ours != overlap.Run() || Physics2D::RaycastAll(p, {0, -1}).size() != ray.Run()) return false;
  }
  return true;
}

bool SameAnswers() {
  Town& town = BuildTown(1000);
  bool same = SameAnswers(town);
  for (size_t n = 0; n < 2; ++n) {
    Moved moved = MoveFew(town, n);
    SyncTree(town, moved.first, kFew, moved.dx);
    same = same && SameAnswers(town);
  }
  return same;
}
}  // namespace

int main(int argc, char** argv) {
  InstallEngine();
  // On a shared machine the load drifts: each side is run in short repetitions, the two sides'
  // repetitions interleaved at random, and medians compared.
  std::vector<char*> args(argv, argv + argc);
  char repetitions[] = "--benchmark_repetitions=15", interleave[] = "--benchmark_enable_random_interleaving=true",
       minTime[] = "--benchmark_min_time=0.05";
  args.insert(args.begin() + 1, {repetitions, interleave, minTime});  // options given after these win
  argc = static_cast<int>(args.size());
  argv = args.data();
  benchmark::Initialize(&argc, argv);
  if (!SameAnswers()) {
    std::fprintf(stderr, "the two sides disagree; no timings\n");
    return 1;
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // One line per query: our time, and its ratio to the tree's (below 1: ours is faster).
  for (auto& [name, time] : reporter.times) {
    if (name.rfind("Ours_", 0) != 0) continue;
    std::string other = "Tree_" + name.substr(5);
    if (reporter.times.count(other))
      std::printf("physics_%s: %.0f ns, %.2fx %s\n", name.substr(5).c_str(), time, time / reporter.times[other],
                  other.c_str());
  }
  ProcessState::ResetAll();  // frees the towns while the engine's tables still exist
  return 0;
}
