/*
 * Checks the record of changed transforms: which operations put a transform on it, that it appears
 * there once, and how it leaves. The record is shared by the process, so the table test resets and
 * clears it around each case. The other tests cover objects that are not yet in the world and
 * objects that are destroyed while listed.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/EngineTest.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace {
class TransformChanges : public EngineTest {
 protected:
  // The list and the transform's own mark must agree. A count of exactly 1 also rejects a
  // transform that was listed twice, as "written twice" might cause.
  static bool Listed(const Transform& t) {
    auto& changes = Transform::Changes();
    return std::count(changes.begin(), changes.end(), &t) == 1 && t.isMarkedChanged();
  }
};

class Plain : public Component {};

struct WriteCase {
  const char* what;
  void (*write)(GameObject& object);
  bool listed;
};

TEST_F(TransformChanges, EveryChangeListsTheTransformOnce) {
  const WriteCase cases[] = {
      {"local position", [](GameObject& o) { o.transform.SetLocalPosition({1, 0, 0}); }, true},
      {"the same local position", [](GameObject& o) { o.transform.SetLocalPosition({0, 0, 0}); }, false},
      {"local rotation", [](GameObject& o) { o.transform.SetLocalEulerAngles({0, 0, 30}); }, true},
      {"local scale", [](GameObject& o) { o.transform.SetLocalScale({2, 2, 1}); }, true},
      {"the same local scale", [](GameObject& o) { o.transform.SetLocalScale({1, 1, 1}); }, false},
      {"world position", [](GameObject& o) { o.transform.SetPosition({0, 3, 0}); }, true},
      {"world rotation", [](GameObject& o) { o.transform.SetRotation(Quaternion::Euler({0, 0, 90})); }, true},
      {"written twice",
       [](GameObject& o) {
         o.transform.SetLocalPosition({1, 0, 0});
         o.transform.SetLocalPosition({2, 0, 0});
       },
       true},
      {"new parent", [](GameObject& o) { o.transform.SetParent(&GameObject::Create("Parent")->transform); }, true},
      {"deactivated", [](GameObject& o) { o.SetActive(false); }, true},
      {"component added", [](GameObject& o) { o.AddComponent<Plain>(); }, true},
      {"component disabled", [](GameObject& o) { o.GetComponent<Plain>()->SetEnabled(false); }, true},
      {"component destroyed", [](GameObject& o) { GameObject::Destroy(o.GetComponent<Plain>().get()); }, true},
      {"object destroyed", [](GameObject& o) { GameObject::Destroy(&o); }, true},
      {"only read", [](GameObject& o) { (void)o.transform.localToWorldMatrix(); }, false},
  };
  for (auto& c : cases) {
    // A fresh world for each case, since some cases disable or destroy what they are given.
    ProcessState::ResetAll();
    GameObject* object = GameObject::Create("Object");
    object->AddComponent<Plain>();
    // Setting up the object lists it too, as the "component added" case shows. Without this
    // clearing, the cases that expect false would fail.
    Transform::ClearChanges();
    c.write(*object);
    // No Step has run since the write, and the test relies on a destroyed object still being
    // readable here.
    EXPECT_EQ(Listed(object->transform), c.listed) << c.what;
    Transform::ClearChanges();
    EXPECT_TRUE(Transform::Changes().empty()) << c.what;
    EXPECT_FALSE(object->transform.isMarkedChanged()) << c.what;
  }
}

TEST_F(TransformChanges, ObjectsOutsideTheWorldAreListedWhenAdopted) {
  auto outside = GameObject::CreateDetached("Template");
  outside->transform.SetLocalPosition({1, 2, 0});
  outside->AddComponent<Plain>();
  EXPECT_TRUE(Transform::Changes().empty());
  // Taken before the move below, which leaves outside null. The object itself stays where it is
  // while its ownership passes on.
  Transform& t = outside->transform;
  std::vector<std::unique_ptr<GameObject>> adopted;
  adopted.push_back(std::move(outside));
  World::AdoptDetached(std::move(adopted));
  EXPECT_TRUE(Listed(t));
}

TEST_F(TransformChanges, ADestroyedTransformLeavesTheRecord) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  GameObject* c = GameObject::Create("C");
  for (GameObject* o : {a, b, c}) o->transform.SetLocalPosition({1, 0, 0});
  GameObject::Destroy(a);
  // The record must drop A by the end of this frame. B and C stay listed, so a Step alone does not
  // empty it.
  Step();
  EXPECT_EQ(Transform::Changes().size(), 2u);
  EXPECT_TRUE(Listed(b->transform));
  EXPECT_TRUE(Listed(c->transform));
}
}  // namespace
