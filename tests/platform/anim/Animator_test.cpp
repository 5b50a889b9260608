/*
 * Steps animators frame by frame and checks the poses, states, events and log lines that result.
 * Clips are mostly parsed from inline JSON and given to an animator inside a world batch; stepping
 * the engine or calling Evaluate then moves the state on. Animation events reach a recorder
 * component, which appends to one list shared by the tests and cleared in set-up. Much of the
 * arithmetic rests on one rule: the first evaluation of a newly started state shows time 0, so n
 * steps at 60 frames a second reach (n - 1) / 60 seconds.
 */
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/EngineTest.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TempContent.h"

namespace {
// Shared by all recorders in this file, so the list shows the order of events but not which object
// received them.
std::vector<std::string> calls;

class EventRecorder : public Component {
 public:
  void RecordHit() { calls.push_back("hit"); }
  void RecordInt(int n) { calls.push_back("int " + std::to_string(n)); }
  void RecordFloat(float f) { calls.push_back("float " + std::to_string(f)); }
  void RecordString(const std::string& s) { calls.push_back("string " + s); }
  // Changes the animator's state from inside one of its own events, which tests that the rest of
  // the old clip's events are dropped.
  void PlayOther() { GetComponent<Animator>()->Play("other"); }
};
// A clip names its operation as text, so a method has to be registered before an event can call
// it.
REGISTER_ANIMATION_EVENT(EventRecorder, RecordHit);
REGISTER_ANIMATION_EVENT(EventRecorder, RecordInt);
REGISTER_ANIMATION_EVENT(EventRecorder, RecordFloat);
REGISTER_ANIMATION_EVENT(EventRecorder, RecordString);
REGISTER_ANIMATION_EVENT(EventRecorder, PlayOther);

std::shared_ptr<AnimationClip> Clip(const std::string& name, const char* json) {
  return AnimationClip::Parse(name, nlohmann::json::parse(json), "test");
}

// A clip that moves its object from x = 0 to x = 1 over one second.
std::shared_ptr<AnimationClip> Slide(const std::string& name = "slide") {
  // No length is given, so the last key sets it: one second. That makes x equal to the state time
  // until the end.
  return Clip(name, R"({"tracks": [{"property": "localPosition",
      "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [1, 0]}]}]})");
}

// An animator with its clips set before it is enabled, as a scene file builds it.
Animator* MakeAnimator(std::vector<std::shared_ptr<AnimationClip>> clips, GameObject* object = nullptr) {
  // While the batch is open the animator is not yet enabled, so clips assigned after AddComponent
  // are still in place when it picks its first state.
  World::BeginBatch();
  if (!object) object = GameObject::Create("Kid");
  object->AddComponent<EventRecorder>();
  auto* animator = object->AddComponent<Animator>();
  animator->clips = std::move(clips);
  World::EndBatch();
  return animator;
}

float X(const Animator* a) { return a->transform().localPosition().x; }
}  // namespace

class AnimatorTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    calls.clear();
  }
};

TEST_F(AnimatorTest, FirstClipPlaysOnEnableAndPlayRestartsAState) {
  Animator* a = MakeAnimator({Slide("idle"), Slide("walk")});
  EXPECT_TRUE(a->IsInState("idle"));
  EXPECT_EQ(a->currentStateName(), "idle");
  // Thirty frames after time 0 make 30 / 60 = 0.5 s, which is also x on this slide.
  Step(31);  // the first evaluation shows time 0, each later one a frame on
  EXPECT_NEAR(a->stateTime(), 0.5, 1e-6);
  EXPECT_NEAR(X(a), 0.5f, 1e-5);

  a->Play("walk");
  EXPECT_TRUE(a->IsInState("walk"));
  EXPECT_FALSE(a->IsInState("idle"));
  EXPECT_EQ(a->stateTime(), 0);
  Step(16);
  a->Play("walk");
  EXPECT_EQ(a->stateTime(), 0) << "playing the current state starts it again";
  // One step after a restart shows the first key, so x is exactly 0 and not one frame's worth of
  // movement.
  Step(1);
  EXPECT_EQ(X(a), 0);

  // An unknown state leaves the current one playing, and asking for it twice still writes a single
  // log line.
  a->Play("run");
  a->Play("run");
  EXPECT_TRUE(a->IsInState("walk"));
  ASSERT_EQ(Debug::Lines().size(), 1u);
  EXPECT_NE(Debug::Lines()[0].find("no state 'run'"), std::string::npos) << Debug::Lines()[0];
}

TEST_F(AnimatorTest, ClipsHoldTheLastPoseOrLoop) {
  auto once = Slide("once");
  auto looping = Clip("looping", R"({"loop": true, "tracks": [{"property": "localPosition",
      "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [1, 0]}]}]})");
  Animator* a = MakeAnimator({once});
  Animator* b = MakeAnimator({looping});
  // Ninety frames after the first make 1.5 s. The clip that plays once stays on its last key, x =
  // 1, while its normalized time runs on to 1.5; the looping one wraps to 0.5 s.
  Step(91);
  EXPECT_EQ(X(a), 1) << "held at the end";
  EXPECT_NEAR(a->normalizedTime(), 1.5f, 1e-5);
  EXPECT_NEAR(X(b), 0.5f, 1e-4) << "half way through its second loop";
  EXPECT_NEAR(b->normalizedTime(), 1.5f, 1e-5);
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsItsPoseAndState) {
  Animator* a = MakeAnimator({Slide("idle"), Slide("close")});
  Step(31);
  a->SetEnabled(false);
  // Frames spent disabled add nothing to the state time. Enabling again resumes the state without
  // starting it over, so the next step goes straight to 31 / 60 s.
  Step(30);
  EXPECT_NEAR(X(a), 0.5f, 1e-5);
  EXPECT_NEAR(a->stateTime(), 0.5, 1e-6);
  a->SetEnabled(true);
  Step(1);
  EXPECT_NEAR(X(a), 0.5f + 1 / 60.0f, 1e-5) << "carries on where it stopped";

  // Play while disabled, then enable: the new state starts from its beginning.
  a->SetEnabled(false);
  // The state changes at once but the pose does not: x keeps its old value until the first
  // evaluation after enabling, which shows time 0 of the new clip.
  a->Play("close");
  Step(5);
  EXPECT_NEAR(X(a), 0.5f + 1 / 60.0f, 1e-5);
  a->SetEnabled(true);
  Step(1);
  EXPECT_EQ(X(a), 0);
  EXPECT_TRUE(a->IsInState("close"));
}

TEST_F(AnimatorTest, TracksAnimateChildrenByPath) {
  GameObject* kid = GameObject::Create("Kid");
  GameObject* arm = GameObject::Create("Arm", kid);
  GameObject* hand = GameObject::Create("Hand", arm);
  GameObject* hat = GameObject::Create("Hat", kid);
  // Set before the clip runs, because the hand's track has single numbers as keys. Those drive the
  // z angle alone, and this half turn about y must survive them.
  hand->transform.SetLocalEulerAngles({0, 180, 0});
  auto* body = kid->AddComponent<SpriteRenderer>();
  auto frame1 = std::make_shared<Sprite>(), frame2 = std::make_shared<Sprite>();
  auto clip = Clip("wave", R"({"tracks": [
      {"path": "Arm/Hand", "property": "localRotation", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 40}]},
      {"path": "Arm", "property": "localRotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [10, 20, 30]}]},
      {"path": "Arm", "property": "localScale", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": [3, 2]}]},
      {"path": "Hat", "property": "active", "keys": [{"time": 0, "value": true}, {"time": 0.5, "value": false}]},
      {"property": "color", "keys": [{"time": 0, "value": [1, 1, 1, 1]}, {"time": 1, "value": [0, 0, 0, 0]}]}]})");
  // Added by hand because its keys refer to the two sprites created in memory above.
  clip->tracks.push_back({"", "sprite", AnimatedProperty::Sprite, {{0, {}, {}, true, frame1}, {0.5f, {}, {}, true, frame2}}});
  Animator* a = MakeAnimator({clip}, kid);
  // This uses up the evaluation that shows time 0, so the next call lands exactly on 0.5 s.
  a->Evaluate(0);
  EXPECT_EQ(body->sprite, frame1);
  EXPECT_TRUE(hat->activeSelf());
  // Half way, the hand's z is 20 of 40, the arm's angles are half of (10, 20, 30), and its scale
  // has gone from 1 to (2, 1.5). The active and sprite keys don't blend: they switch at 0.5 s
  // itself.
  a->Evaluate(0.5f);

  Vector3 handAngles = hand->transform.localEulerAngles();
  EXPECT_NEAR(handAngles.y, 180, 1e-3) << "a z track keeps the turn about the vertical axis";
  EXPECT_NEAR(handAngles.z, 20, 1e-3);
  Vector3 armAngles = arm->transform.localEulerAngles();
  EXPECT_NEAR(armAngles.x, 5, 1e-3);
  EXPECT_NEAR(armAngles.y, 10, 1e-3);
  EXPECT_NEAR(armAngles.z, 15, 1e-3);
  EXPECT_NEAR(arm->transform.localScale().x, 2, 1e-5);
  EXPECT_NEAR(arm->transform.localScale().y, 1.5f, 1e-5);
  EXPECT_NEAR(arm->transform.localScale().z, 1, 1e-5);
  EXPECT_FALSE(hat->activeSelf()) << "step keys switch at their time";
  EXPECT_EQ(body->sprite, frame2);
  EXPECT_NEAR(body->color.a, 0.5f, 1e-5);
  EXPECT_TRUE(Debug::Lines().empty());
}

struct EventCase {
  const char* label;
  bool loop;
  std::vector<float> frames;  // seconds of each evaluation after the first
  std::vector<std::string> expected;
};

// Runs one clip with two events through different frame patterns, to show that what fires depends
// on the time covered and not on how it is cut into frames.
class AnimationEventPasses : public AnimatorTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(AnimationEventPasses, FireOncePerPass) {
  const EventCase& c = GetParam();
  // The later event is listed first on purpose: the expected lists start with int 0, so events
  // fire by time and not by their place in the JSON.
  auto clip = Clip("beat", R"({"length": 0.5, "events": [
      {"time": 0.25, "function": "RecordInt", "int": 1}, {"time": 0, "function": "RecordInt", "int": 0}]})");
  clip->loop = c.loop;
  Animator* a = MakeAnimator({clip});
  // The event at time 0 belongs to this first evaluation, so it fires before any of the case's
  // frames are added.
  a->Evaluate(0);
  for (float seconds : c.frames) a->Evaluate(seconds);
  EXPECT_EQ(calls, c.expected);
}

// Sixty frames make one second, two passes of the half-second clip. When looping, events fall at
// 0, 0.25, 0.5, 0.75 and 1 s, the last being the start of a third pass; a single one-second frame
// must give the same five. Without looping, each event fires once.
const std::vector<float> kOneSecondOfFrames(60, 1 / 60.0f);
INSTANTIATE_TEST_SUITE_P(
    Clips, AnimationEventPasses,
    ::testing::Values(
        EventCase{"once", false, kOneSecondOfFrames, {"int 0", "int 1"}},
        EventCase{"looping", true, kOneSecondOfFrames, {"int 0", "int 1", "int 0", "int 1", "int 0"}},
        EventCase{"looping_in_one_long_frame", true, {1.0f}, {"int 0", "int 1", "int 0", "int 1", "int 0"}},
        EventCase{"not_yet_reached", true, {0.2f}, {"int 0"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AnimatorTest, EventsPassTheirArgumentToTheNamedOperation) {
  // An operation without a parameter ignores the argument it is sent, and one that takes a float
  // accepts an int, so 2 arrives as 2.000000. A string sent to RecordInt is refused: it is logged
  // and nothing is recorded.
  auto clip = Clip("talk", R"({"length": 1, "events": [
      {"time": 0.1, "function": "RecordHit", "int": 4},
      {"time": 0.2, "function": "RecordFloat", "int": 2},
      {"time": 0.3, "function": "RecordFloat", "float": 0.5},
      {"time": 0.4, "function": "RecordString", "string": "hello"},
      {"time": 0.5, "function": "RecordInt", "string": "oops"},
      {"time": 0.6, "function": "NoSuchOperation"}]})");
  clip->loop = true;
  Animator* a = MakeAnimator({clip});
  Step(150);  // to 2.48 s: two loops, then the third up to its string event
  std::vector<std::string> once{"hit", "float 2.000000", "float 0.500000", "string hello"};
  std::vector<std::string> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(calls, twice);
  // The faulty events were passed twice each, at 0.5 and 1.5 s and at 0.6 and 1.6 s, so two lines
  // in all mean that repeats are not logged.
  ASSERT_EQ(Debug::Lines().size(), 2u) << "one line each for the wrong argument and the unknown operation";
  EXPECT_NE(Debug::Lines()[0].find("RecordInt"), std::string::npos) << Debug::Lines()[0];
  EXPECT_NE(Debug::Lines()[1].find("NoSuchOperation"), std::string::npos) << Debug::Lines()[1];
  EXPECT_TRUE(a->IsInState("talk"));
}

TEST_F(AnimatorTest, AnEventThatChangesStateEndsTheOldClipsEvents) {
  // Both events are due in the same evaluation. The first one leaves the state, so the second must
  // not be called although its time has come.
  auto clip = Clip("first", R"({"length": 1, "events": [
      {"time": 0, "function": "PlayOther"}, {"time": 0, "function": "RecordHit"}]})");
  Animator* a = MakeAnimator({clip, Slide("other")});
  Step(3);
  EXPECT_TRUE(a->IsInState("other"));
  EXPECT_TRUE(calls.empty());
}

TEST_F(AnimatorTest, AClipEndsByGoingOnIntoTheStateItsPlayEventNames) {
  // Play is not among the operations registered above, yet it works as an event, with the string
  // naming the next state. It sits exactly at the clip's end, where a clip that doesn't loop must
  // still fire it.
  auto slideOnce = Clip("lower", R"({"length": 1, "tracks": [{"property": "localPosition",
      "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [1, 0]}]}],
      "events": [{"time": 1, "function": "Play", "string": "sway"}]})");
  auto sway = Clip("sway", R"({"loop": true, "length": 0.5, "tracks": [{"property": "localPosition",
      "keys": [{"time": 0, "value": [1, 0]}, {"time": 0.25, "value": [1, 0.2]}, {"time": 0.5, "value": [1, 0]}]}]})");
  Animator* a = MakeAnimator({Slide("idle"), slideOnce, sway});
  a->Play("lower");
  // Sixty steps reach 59 / 60 s, one frame short of the event; the next step reaches 1 s and
  // changes the state.
  Step(60);
  EXPECT_TRUE(a->IsInState("lower"));
  Step(1);
  EXPECT_TRUE(a->IsInState("sway")) << "the event at the end moved it on";
  // The first of these steps shows time 0 of the new state, and fifteen more frames make 0.25 s,
  // the time of its highest key.
  Step(16);
  EXPECT_NEAR(a->transform().localPosition().y, 0.2f, 1e-4) << "a quarter of a second into the loop";
  EXPECT_TRUE(Debug::Lines().empty());
}

// Two people share state names with clips of their own: an area that asks for "sit" gets
// each person's own sitting clip, and a clip hands over to the idle state at its end.
TEST_F(AnimatorTest, StatesAreNamedWithoutTheClipsFolderAndClipsHandOverAtTheirEnd) {
  // One key holds x constant, so the value of x tells which clip is posing the object. The length
  // has to be written out, since a last key at 0 would not give the half second that the hand-over
  // needs.
  auto Pose = [](const std::string& name, float x, const char* extra) {
    return Clip(name, (R"({"length": 0.5, "tracks": [{"property": "localPosition", "keys": [{"time": 0, "value": [)" +
                       std::to_string(x) + R"(, 0]}]}])" + extra + "}").c_str());
  };
  const char* handOver = R"(, "events": [{"time": 0.5, "function": "Play", "string": "idle"}])";
  Animator* tall = MakeAnimator({Pose("people/tall/idle", 1, ""), Pose("people/tall/sit", 2, handOver)});
  Animator* small = MakeAnimator({Pose("people/small/idle", 3, ""), Pose("people/small/sit", 4, handOver)});
  EXPECT_EQ(tall->clips[1]->name, "people/tall/sit");
  EXPECT_EQ(tall->clips[1]->stateName, "sit");
  EXPECT_TRUE(tall->IsInState("idle"));
  tall->Play("sit");
  small->Play("sit");
  Step(2);
  EXPECT_TRUE(tall->IsInState("sit"));
  EXPECT_EQ(X(tall), 2);
  EXPECT_EQ(X(small), 4);
  EXPECT_EQ(tall->FindClip("sit"), tall->clips[1].get());

  // With the two steps before, this makes 32 evaluations, or 31 / 60 s, just past the event at 0.5
  // s.
  Step(30);  // past 0.5 s: the clip's last event plays the idle state
  EXPECT_TRUE(tall->IsInState("idle"));
  EXPECT_TRUE(small->IsInState("idle"));
  // One more evaluation lets the idle clip set its own pose before x is read.
  Step(1);
  EXPECT_EQ(X(tall), 1);
  EXPECT_EQ(X(small), 3);
  EXPECT_TRUE(Debug::Lines().empty());
}

TEST_F(AnimatorTest, BadClipsLogOnceAndTheRestStillPlays) {
  // The misspelt property is part of the test: it is reported while parsing and its track dropped,
  // which leaves three of four. The missing child and renderer depend on the object, so they come
  // to light only once the clip plays on one.
  auto clip = Clip("broken", R"({"tracks": [
      {"property": "localPostion", "keys": [{"time": 0, "value": [5, 5]}]},
      {"path": "Missing/Child", "property": "localPosition", "keys": [{"time": 0, "value": [5, 5]}]},
      {"property": "color", "keys": [{"time": 0, "value": [0, 0, 0]}]},
      {"property": "localPosition", "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [1, 0]}]}]})");
  ASSERT_EQ(Debug::Lines().size(), 1u);
  EXPECT_NE(Debug::Lines()[0].find("unknown property 'localPostion'"), std::string::npos) << Debug::Lines()[0];
  ASSERT_EQ(clip->tracks.size(), 3u);

  Animator* a = MakeAnimator({clip});
  Step(31);
  // Playing the clip again passes the same two bad tracks a second time, and the count of log
  // lines must not grow.
  a->Play("broken");
  Step(31);
  EXPECT_NEAR(X(a), 0.5f, 1e-5);
  ASSERT_EQ(Debug::Lines().size(), 3u) << "the missing child and the missing renderer, once each";
  EXPECT_NE(Debug::Lines()[1].find("'Missing/Child', which is not there"), std::string::npos) << Debug::Lines()[1];
  EXPECT_NE(Debug::Lines()[2].find("no SpriteRenderer"), std::string::npos) << Debug::Lines()[2];
}

TEST_F(AnimatorTest, ARunThatPlaysReadsAClipWhenItIsFirstPlayed) {
  TempContent content;
  content.Write("anim/people/kid/Rest.json", R"({"loop": true, "tracks": [{"property": "localPosition",
      "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [1, 0]}]}]})");
  content.Write("anim/people/kid/Wave.json", R"({"tracks": [{"property": "localPosition",
      "keys": [{"time": 0, "value": [5, 0]}, {"time": 1, "value": [6, 0]}]}]})");
  content.Write("anim/people/kid/Broken.json", R"({"tracks": [)");
  // With this set, Load still notices a missing file but puts off reading the contents. An
  // unparsed clip therefore has its name and state name, and bad JSON shows up on the first Play
  // and not at load.
  AnimationClip::parseOnPlay = true;
  EXPECT_EQ(AnimationClip::Load("people/kid/Missing"), nullptr) << "a missing file is still found at load";
  ASSERT_EQ(Debug::Lines().size(), 1u);
  EXPECT_NE(Debug::Lines()[0].find("people/kid/Missing"), std::string::npos) << Debug::Lines()[0];

  // The animator holds the only references to the clips it plays, as a scene's does.
  std::vector<std::shared_ptr<AnimationClip>> clips;
  for (const char* name : {"people/kid/Rest", "people/kid/Wave", "people/kid/Broken"})
    clips.push_back(AnimationClip::Load(name));
  // Moving the list out leaves this test without references of its own, so the clips live on only
  // through the animator. That matters for the later check that loading a name again returns the
  // same object.
  Animator* a = MakeAnimator(std::move(clips));
  ASSERT_TRUE(a->clips[0] && a->clips[1] && a->clips[2]);
  EXPECT_EQ(a->clips[1]->stateName, "Wave");
  EXPECT_FALSE(a->clips[1]->parsed) << "known by its name until played";
  Step(31);
  EXPECT_NEAR(X(a), 0.5f, 1e-5) << "the first state plays as read from its file";
  EXPECT_TRUE(a->currentClip()->parsed);
  EXPECT_FALSE(a->clips[1]->parsed);
  a->Play("Wave");
  Step(1);
  EXPECT_NEAR(X(a), 5.0f, 1e-5);
  EXPECT_EQ(AnimationClip::Load("people/kid/Wave"), a->clips[1]) << "read once, then shared";

  Debug::ClearLines();
  // The failed read leaves the current state running and writes two lines: first why the file
  // could not be read, then that no such state exists.
  a->Play("Broken");
  EXPECT_TRUE(a->IsInState("Wave")) << "a clip that cannot be read is no state";
  ASSERT_EQ(Debug::Lines().size(), 2u);
  EXPECT_NE(Debug::Lines()[0].find("not valid JSON"), std::string::npos) << Debug::Lines()[0];
  EXPECT_NE(Debug::Lines()[1].find("no state 'Broken'"), std::string::npos) << Debug::Lines()[1];
}

TEST_F(AnimatorTest, ClipsLoadFromContentByName) {
  TempContent content;
  content.Write("anim/door_open.json", R"({"loop": false, "tracks": [{"property": "localPosition",
      "keys": [{"time": 0, "value": [0, 0]}, {"time": 2.2, "value": [0, 3]}]}],
      "events": [{"time": 1, "function": "RecordHit"}]})");
  content.Write("anim/garbled.json", R"({"tracks": [)");
  auto clip = AnimationClip::Load("door_open");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name, "door_open");
  EXPECT_FLOAT_EQ(clip->length, 2.2f) << "the last key sets the length";
  EXPECT_EQ(clip->events.size(), 1u);
  EXPECT_EQ(AnimationClip::Load("door_open"), clip);
  EXPECT_TRUE(Debug::Lines().empty());

  // Unlike in the test before, the contents are read during Load here, so broken JSON gives null
  // straight away, as a missing file does.
  EXPECT_EQ(AnimationClip::Load("garbled"), nullptr);
  EXPECT_EQ(AnimationClip::Load("no_such_clip"), nullptr);
  ASSERT_EQ(Debug::Lines().size(), 2u);
  EXPECT_NE(Debug::Lines()[0].find("not valid JSON"), std::string::npos) << Debug::Lines()[0];
  EXPECT_NE(Debug::Lines()[1].find("no_such_clip"), std::string::npos) << Debug::Lines()[1];

  // The designer lists an animator's clips by name.
  auto* animator = GameObject::Create("Door")->AddComponent<Animator>();
  const ComponentType* type = ComponentRegistry::Find("Animator");
  ASSERT_NE(type, nullptr);
  // Reading a field needs a context for looking up scene objects. Clips are found by name in the
  // content, so one that finds nothing is enough.
  struct NoScene : FieldContext {
    GameObject* FindObject(const std::string&) const override { return nullptr; }
    std::string PathOf(const GameObject*) const override { return ""; }
  } scene;
  std::string error;
  ASSERT_TRUE(type->Field("clips")->read(*animator, nlohmann::json::parse(R"(["door_open"])"), scene, error)) << error;
  ASSERT_EQ(animator->clips.size(), 1u);
  // Comparing pointers shows that the field reader shared the clip loaded above and did not parse
  // a second copy.
  EXPECT_EQ(animator->FindClip("door_open"), clip.get());
}
