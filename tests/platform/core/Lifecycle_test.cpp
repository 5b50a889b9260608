/*
 * Checks the order in which the world calls component hooks, and the rules for objects around
 * them: activation, deferred destruction, parenting, searches and events. Recorder components
 * append their label and hook name to the file's shared log, calls, which the tests compare with
 * an exact sequence or search for single entries. The fixture clears that log before each test,
 * since it outlives them; tests clear it again after setup steps.
 */
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/core/EngineTest.h"

namespace {
std::vector<std::string> calls;

class Recorder : public Component {
 public:
  std::string label = "r";
  void Awake() override { calls.push_back(label + ".Awake"); }
  void OnEnable() override { calls.push_back(label + ".OnEnable"); }
  void OnDisable() override { calls.push_back(label + ".OnDisable"); }
  void Start() override { calls.push_back(label + ".Start"); }
  void Update() override { calls.push_back(label + ".Update"); }
  void LateUpdate() override { calls.push_back(label + ".LateUpdate"); }
  void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
};

// Returns with the log empty, whatever was in it before. Adding the component to an active object
// wakes it at once, while its label is still "r", so those entries are dropped before the label is
// set.
Recorder* MakeRecorder(const std::string& label, GameObject* parent = nullptr) {
  GameObject* o = GameObject::Create(label, parent);
  auto* r = o->AddComponent<Recorder>();
  calls.clear();
  r->label = label;
  return r;
}

class Thrower : public Component {
 public:
  void Update() override { throw std::runtime_error("boom"); }
};

// Acts in its first Update only, to create one object and destroy another in the middle of a
// frame.
class Spawner : public Component {
 public:
  void Update() override {
    if (!spawned) {
      spawned = true;
      auto* r = GameObject::Create("child")->AddComponent<Recorder>();
      r->label = "spawned";
      GameObject::Destroy(victim);
    }
  }
  bool spawned = false;
  GameObject* victim = nullptr;
};
}  // namespace

class Lifecycle : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    calls.clear();
  }
};

TEST_F(Lifecycle, HooksRunInFrameOrderAndStartOnlyOnce) {
  // Batching holds back Awake and OnEnable until EndBatch, which leaves time to set the labels;
  // otherwise the log would show "r".
  World::BeginBatch();
  auto* a = GameObject::Create("a")->AddComponent<Recorder>();
  a->label = "a";
  auto* b = GameObject::Create("b")->AddComponent<Recorder>();
  b->label = "b";
  World::EndBatch();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  calls.clear();
  Step(2);
  // Each phase goes through both objects before the next begins, and the second frame has no
  // Start.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                             "b.LateUpdate", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(Lifecycle, DeactivationDisablesSubtreeAndAwakeWaitsForActivation) {
  Recorder* parent = MakeRecorder("p");
  parent->gameObject()->SetActive(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable"}));
  calls.clear();
  auto* child = GameObject::Create("c", parent->gameObject())->AddComponent<Recorder>();
  // No batch is needed here: the child's Awake hasn't run yet because its parent is inactive.
  child->label = "c";
  EXPECT_TRUE(calls.empty()) << "a component on an inactive object is not awoken";
  parent->gameObject()->SetActive(true);
  // p was awake already and is just enabled again.
  EXPECT_EQ(calls, (std::vector<std::string>{"p.OnEnable", "c.Awake", "c.OnEnable"}));
}

TEST_F(Lifecycle, DestroyIsDeferredAndAddsDuringUpdateStartNextFrame) {
  Recorder* victim = MakeRecorder("victim");
  auto* spawner = GameObject::Create("spawner")->AddComponent<Spawner>();
  spawner->victim = victim->gameObject();
  Ref<Recorder> victimRef(victim);
  Step();  // victim starts, spawner spawns and destroys the victim
  EXPECT_FALSE(victimRef) << "freed at the end of the frame";
  EXPECT_NE(std::find(calls.begin(), calls.end(), "victim.OnDestroy"), calls.end());
  // Created during the Update phase, the new object waits for the next frame, where its Start
  // comes before its first Update.
  EXPECT_EQ(std::find(calls.begin(), calls.end(), "spawned.Update"), calls.end());
  calls.clear();
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"spawned.Start", "spawned.Update", "spawned.LateUpdate"}));
}

TEST_F(Lifecycle, ExceptionInHookIsLoggedAndFrameGoesOn) {
  // Bad is created first, so its exception comes before good's Update and would stop it if it
  // escaped the hook.
  GameObject::Create("Bad")->AddComponent<Thrower>();
  Recorder* good = MakeRecorder("good");
  (void)good;
  Step();
  EXPECT_TRUE(Debug::Contains("Exception in Bad (")) << Debug::Lines().size();
  EXPECT_TRUE(Debug::Contains("Thrower.Update): boom"));
  EXPECT_NE(std::find(calls.begin(), calls.end(), "good.Update"), calls.end());
}

TEST_F(Lifecycle, NullRefDereferenceThrowsAClearError) {
  Ref<Recorder> none;
  EXPECT_THROW(none->label, NullReferenceException);
}

TEST_F(Lifecycle, SetParentKeepsWorldPositionOrLocal) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform.SetLocalPosition({2, 3, 0});
  parent->transform.SetLocalScale({2, 2, 1});
  GameObject* child = GameObject::Create("child");
  child->transform.SetLocalPosition({4, 5, 0});
  child->transform.SetParent(&parent->transform);
  // The world position stays, so the local one becomes ((4, 5) - (2, 3)) / 2 = (1, 1) and the
  // scale 1 / 2 = 0.5.
  EXPECT_EQ(child->transform.position(), Vector3(4, 5, 0));
  EXPECT_EQ(child->transform.localPosition(), Vector3(1, 1, 0));
  EXPECT_EQ(child->transform.localScale(), Vector3(0.5f, 0.5f, 1));
  GameObject* other = GameObject::Create("other");
  other->transform.SetLocalPosition({1, 1, 0});
  // With false the local values stay and the object moves: (2, 3) + 2 * (1, 1) = (4, 5).
  other->transform.SetParent(&parent->transform, false);
  EXPECT_EQ(other->transform.position(), Vector3(4, 5, 0));
  EXPECT_EQ(child->transform.GetSiblingIndex(), 0);
  EXPECT_EQ(other->transform.GetSiblingIndex(), 1);
  EXPECT_EQ(other->path(), "parent/other");
}

TEST_F(Lifecycle, FindByTagSeesActiveObjectsOnly) {
  GameObject* a = GameObject::Create("a");
  a->tag = "Ground";
  GameObject* b = GameObject::Create("b");
  b->tag = "Ground";
  // a comes first in creation order, so a search that ignored activity could return it.
  a->SetActive(false);
  EXPECT_EQ(GameObject::FindWithTag("Ground"), b);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Ground").size(), 1u);
}

TEST_F(Lifecycle, GetComponentsInChildrenInHierarchyOrder) {
  Recorder* root = MakeRecorder("root");
  Recorder* first = MakeRecorder("first", root->gameObject());
  Recorder* deep = MakeRecorder("deep", first->gameObject());
  Recorder* second = MakeRecorder("second", root->gameObject());
  second->gameObject()->SetActive(false);
  // Depth first: deep, under first, comes before second.
  EXPECT_EQ(root->gameObject()->GetComponentsInChildren<Recorder>(),
            (std::vector<Recorder*>{root, first, deep}));
  EXPECT_EQ(root->gameObject()->GetComponentsInChildren<Recorder>(true),
            (std::vector<Recorder*>{root, first, deep, second}));
}

namespace {
class Listener : public Component {
 public:
  std::vector<int>* log = nullptr;
  int id = 0;
  void Heard(int v) { log->push_back(id * 10 + v); }
  void Other(int v) { log->push_back(-v); }
};
}  // namespace

TEST_F(Lifecycle, EventsCallInOrderAndUnsubscribeTheLastMatch) {
  std::vector<int> log;
  Event<int> event;
  auto* a = GameObject::Create("a")->AddComponent<Listener>();
  auto* b = GameObject::Create("b")->AddComponent<Listener>();
  a->log = b->log = &log;
  a->id = 1, b->id = 2;
  event.Subscribe(a, &Listener::Heard);
  event.Subscribe(b, &Listener::Heard);
  event.Subscribe(a, &Listener::Heard);
  event.Subscribe(a, &Listener::Other);
  event.Raise(1);
  EXPECT_EQ(log, (std::vector<int>{11, 21, 11, -1}));
  log.clear();
  event.Unsubscribe(a, &Listener::Heard);
  event.Unsubscribe(b, &Listener::Other);  // no such subscription: nothing happens
  event.Raise(2);
  // Of a's two Heard subscriptions the later one went; removing the earlier would have given 22,
  // 12, -2.
  EXPECT_EQ(log, (std::vector<int>{12, 22, -2}));
}

// The world keeps its roots in creation order through destroys and re-parenting (which leave
// gaps it closes later), and a scene change takes down every root but the survivors, in order.
TEST_F(Lifecycle, RootsKeepTheirOrderThroughDestroysMovesAndUnloads) {
  Recorder* a = MakeRecorder("a");
  Recorder* b = MakeRecorder("b");
  Recorder* c = MakeRecorder("c");
  Recorder* kept = MakeRecorder("kept");
  Recorder* d = MakeRecorder("d");
  kept->gameObject()->DontDestroyOnLoad();
  GameObject::Destroy(b->gameObject());
  Step();
  c->transform().SetParent(&a->transform());
  Recorder* e = MakeRecorder("e", c->gameObject());
  e->transform().SetParent(nullptr);
  // b is gone, c now lies under a, and e joined the end of the roots when it left c.
  const std::vector<GameObject*> roots = {a->gameObject(), kept->gameObject(), d->gameObject(), e->gameObject()};
  EXPECT_EQ(World::Roots(), roots);
  EXPECT_EQ(d->transform().GetSiblingIndex(), 2);
  // Counts children too: the four roots and c.
  EXPECT_EQ(World::ObjectCount(), 5u);
  calls.clear();
  World::UnloadScene();
  // A child goes down with its root, right after it, and each object gets both hooks before the
  // next.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy", "c.OnDisable", "c.OnDestroy", "d.OnDisable",
                                             "d.OnDestroy", "e.OnDisable", "e.OnDestroy"}));
  EXPECT_EQ(World::Roots(), std::vector<GameObject*>{kept->gameObject()});
  EXPECT_EQ(World::ObjectCount(), 1u);
}
