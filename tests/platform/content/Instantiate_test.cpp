/*
 * Checks that copying a live object or a prefab template yields an independent tree whose
 * components wake with their fields already bound. The fixture loads a scene whose components
 * refer both inside and outside their own subtree, and the tests read the copy's wiring directly
 * or through Probe::calls, a shared log of lifecycle hooks. Since the log is shared, it has to be
 * emptied before the step under test.
 */
#include <string>
#include <vector>

#include "platform/backend/headless/Harness.h"
#include "platform/content/Prefabs.h"
#include "support/ContentTest.h"

class Instantiating : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    Write("prefabs/Ball.json", R"({"name": "Ball", "position": [1, 2, 0], "components": [
      {"type": "Probe", "count": 4, "target": "Ball/Shadow"}], "children": [{"name": "Shadow"}]})");
    // Holder points into its own subtree and, through points, at an object beside it, so a copy
    // must treat the two kinds of reference differently.
    ASSERT_TRUE(harness.LoadJson(R"({"name": "S", "objects": [
      {"name": "Holder", "position": [3, 0, 0], "components": [{"type": "Probe", "target": "Holder/Inner",
                                                               "label": "held", "points": ["Outside"]}],
       "children": [{"name": "Inner", "position": [0, 1, 0],
                     "components": [{"type": "Probe", "target": "Outside"}, {"type": "Marker"}]}]},
      {"name": "Outside"}]})"));
    // One frame lets the scene's own Start hooks run now, so that they can't show up in a later
    // Step among those of a copy.
    harness.Step();
    Probe::calls.clear();
  }
  Harness harness;
};

TEST_F(Instantiating, CopiesRunAwakeAndOnEnableAfterTheirFieldsAreBound) {
  GameObject* copy = GameObject::Instantiate(harness.Find("Holder"));
  ASSERT_NE(copy, nullptr);
  // The name after the arrow is that of the bound target; a copy awoken before binding couldn't
  // log it.
  EXPECT_EQ(Probe::calls,
            (std::vector<std::string>{"Holder.Awake->Inner", "Holder.OnEnable", "Inner.Awake->Outside", "Inner.OnEnable"}));
  Probe::calls.clear();
  harness.Step();
  EXPECT_EQ(Probe::calls, (std::vector<std::string>{"Holder.Start", "Inner.Start"}));
}

TEST_F(Instantiating, ReferencesInsideTheCopyPointToCopiesAndOutsideKeepTheirTargets) {
  GameObject* original = harness.Find("Holder");
  GameObject* copy = GameObject::Instantiate(original);
  ASSERT_NE(copy, nullptr);
  auto* probe = copy->GetComponent<Probe>().get();
  GameObject* innerCopy = copy->transform.GetChild(0)->gameObject();
  EXPECT_EQ(probe->target.get(), innerCopy);
  EXPECT_EQ(probe->label, "held");
  ASSERT_EQ(probe->points.size(), 1u);
  EXPECT_EQ(probe->points[0].get(), harness.Find("Outside"));
  EXPECT_EQ(innerCopy->GetComponent<Probe>()->target.get(), harness.Find("Outside"));
  EXPECT_NE(innerCopy->GetComponent<Marker>(), nullptr);
  EXPECT_EQ(original->GetComponent<Probe>()->target.get(), harness.Find("Holder/Inner"));
  EXPECT_EQ(copy->parent(), nullptr);
  // The copy has no parent, so its own (3, 0, 0) is its world position, and the child adds (0, 1,
  // 0) to give (3, 1, 0).
  EXPECT_EQ(copy->transform.position(), Vector3(3, 0, 0));
  EXPECT_EQ(innerCopy->transform.position(), Vector3(3, 1, 0));
}

TEST_F(Instantiating, ACopyOfAnInactiveObjectWaitsForActivation) {
  GameObject* original = harness.Find("Holder/Inner");
  original->SetActive(false);
  // Whatever the original logs on being switched off has to go, or the check that copying logs
  // nothing would fail.
  Probe::calls.clear();
  GameObject* copy = GameObject::Instantiate(original, harness.Find("Outside"));
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(Probe::calls.empty());
  EXPECT_EQ(copy->parent(), harness.Find("Outside"));
  EXPECT_EQ(copy->transform.localPosition, Vector3(0, 1, 0));
  copy->SetActive(true);
  EXPECT_EQ(Probe::calls, (std::vector<std::string>{"Inner.Awake->Outside", "Inner.OnEnable"}));
}

TEST_F(Instantiating, PrefabTemplatesNeverRunAndOutliveSceneLoads) {
  GameObject* ball = Prefabs::Load("Ball");
  ASSERT_NE(ball, nullptr);
  EXPECT_TRUE(Probe::calls.empty());
  EXPECT_TRUE(GameObject::FindObjectsOfType<Probe>().size() == 2);  // the scene's own two
  ASSERT_TRUE(harness.LoadJson(R"({"name": "T", "objects": [{"name": "Table"}]})", "Other"));
  EXPECT_EQ(Prefabs::Load("Ball"), ball);

  GameObject* copy = GameObject::Instantiate(ball, harness.Find("Table"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Probe::calls, (std::vector<std::string>{"Ball.Awake->Shadow", "Ball.OnEnable"}));
  EXPECT_EQ(copy->GetComponent<Probe>()->count, 4);
  EXPECT_EQ(copy->GetComponent<Probe>()->target.get(), harness.Find("Table/Ball/Shadow"));
  EXPECT_EQ(copy->transform.localPosition, Vector3(1, 2, 0));
  // Just the copy counts: the template's Probe stays hidden from the search, and the first scene's
  // two are gone.
  EXPECT_EQ(GameObject::FindObjectsOfType<Probe>().size(), 1u);
}

TEST_F(Instantiating, AFaultyPrefabLoadsAsNullWithItsFaults) {
  Write("prefabs/Broken.json", R"({"name": "Broken", "components": [{"type": "Probe", "count": "x"}]})");
  EXPECT_EQ(Prefabs::Load("Broken"), nullptr);
  EXPECT_TRUE(Debug::Contains("Broken.json: components[0].count: expected a number, found string"));
  EXPECT_EQ(Prefabs::Load("Missing"), nullptr);
  EXPECT_TRUE(Debug::Contains("Prefab 'Missing' couldn't be loaded"));
}
