// The street with its people: one frame of game logic (everything but the drawing) with all six
// people out of the bar, breathing, blinking and sorted on the pavement, one seated on the bench,
// the dog's lead in a hand; against the same street with the people waiting in the closed bar.
#include <string>

#include "Figures.h"
#include "characters/CharacterBarController.h"
#include "characters/CharacterManager.h"
#include "platform/backend/headless/Harness.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ProcessState.h"

namespace {
constexpr int kSlide = 50;  // frames of the bar's slide

void LoadStreet(Harness& harness) {
  Debug::SetEcho(false);
  ProcessState::ResetAll();
  if (!harness.Load("2. OutsideScene")) return;
  harness.Step(kSlide + 10);
}

// Every person out on the pavement, left to right, as the drop puts them there; the last one on
// the bench's free seat.
void EveryoneOut(benchmark::State& state, Harness& harness) {
  auto* bar = CharacterBarController::instance.get();
  if (!bar) return state.SkipWithError("the street has no character bar");
  bar->PanelButtonFunction();
  harness.Step(kSlide);
  float x = -6;
  for (auto& point : bar->arrayOfStandingPoints) {
    if (point->transform.childCount() == 0) continue;
    GameObject* person = point->transform.GetChild(0)->gameObject();
    person->transform.SetParent(nullptr);
    person->transform.SetPosition({x, -2.9f, 0});
    x += 2;
    person->GetComponent<CharacterManager>()->InteractedWith();
  }
  if (GameObject* seat = harness.Find("Street/Bench/Seat 2"))
    if (GameObject* pip = harness.Find("Pip")) {
      pip->transform.SetPosition(seat->transform.position() + Vector3(0, 0.2f, 0));
      pip->GetComponent<CharacterManager>()->InteractedWith();
    }
  harness.Step(60);
}

void StreetWithPeople(benchmark::State& state) {
  Harness harness;
  LoadStreet(harness);
  EveryoneOut(state, harness);
  for (auto _ : state) Engine::Step(Time::fixedStep);
  state.counters["budget_ms"] = 1000.0 / 60;
  state.SetLabel("six people out and animating; target < 1 % of a 60 Hz frame");
  ProcessState::ResetAll();
}

void StreetWithPeople_Reference(benchmark::State& state) {
  Harness harness;
  LoadStreet(harness);
  for (auto _ : state) Engine::Step(Time::fixedStep);
  state.SetLabel("the same street, its people in the closed bar");
  ProcessState::ResetAll();
}
}  // namespace

BENCHMARK(StreetWithPeople)->Name("street_people_frame")->Unit(benchmark::kMicrosecond);
BENCHMARK(StreetWithPeople_Reference)->Name("street_people_frame_Reference")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return RunFigures(argc, argv); }
