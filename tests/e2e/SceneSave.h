#pragma once
#include <gmock/gmock.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "characters/CharacterManager.h"
#include "interaction/ItemMover.h"
#include "persistence/StateSaverAndLoader.h"
#include "platform/backend/headless/Harness.h"
#include "platform/camera/Camera.h"
#include "platform/core/EngineTest.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SkinnedSpriteMesh.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "props/ObjectGenerator.h"
#include "props/StateChangerObject.h"
#include "props/SwitcherObject.h"

constexpr int kDropFrames = 7;     // the item mover drops 0.1 s after the release
constexpr int kSettleFrames = 40;  // the longest settling tween, 0.5 s, and a little more
constexpr int kSlideFrames = 50;   // the character bar's slide, 0.8 s, and its completion

// What the child sees of one saved thing, and of the props and the camera.
struct Seen {
  std::string parent;
  Vector3 position;  // local: on its parent, which may be a moving hand
  float scaleX = 0;
  bool active = false, draggable = false;
  std::vector<std::string> depths;  // every renderer of it: layer and order
};

// A play scene as it ships, saved and entered again.
class SceneSave : public EngineTest {
 protected:
  explicit SceneSave(std::string scene) : scene_(std::move(scene)) {}
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(harness.Load(scene_));
    harness.Step(kSlideFrames);
  }

  static StateSaverAndLoader& Saver() { return static_cast<StateSaverAndLoader&>(*StateSaverAndLoader::instance); }
  std::string SavePath() const { return DataPath() + "/" + scene_ + ".dat"; }
  GameObject* Find(const std::string& path) const {
    GameObject* o = harness.Find(path);
    EXPECT_TRUE(o) << path;
    return o;
  }

  // Presses the middle of the object's collider, drags it until its pivot is at `foot`, lets go
  // and runs the drop.
  void Carry(GameObject* object, Vector2 foot) {
    Vector3 grip = object->GetComponent<Collider2D>()->bounds().center;
    Vector3 start = object->transform.position();
    ASSERT_TRUE(harness.PressWorld({grip.x, grip.y}));
    ASSERT_EQ(ItemMover::selectedItem.get(), object) << object->path();
    Vector2 from{grip.x, grip.y}, to{foot.x + grip.x - start.x, foot.y + grip.y - start.y};
    for (int i = 1; i <= 12; ++i) harness.MoveWorld(from + (to - from) * (i / 12.0f));
    harness.Release();
    harness.Step(kDropFrames);
  }
  // A person by name, wherever the bar has moved them.
  static GameObject* Person(const std::string& name) {
    for (auto& item : Saver().arrayOfObjectStateToSave)
      if (item->gameObject()->name == name && dynamic_cast<CharacterManager*>(item.get())) return item->gameObject();
    ADD_FAILURE() << "no person " << name;
    return nullptr;
  }
  void Tap(GameObject* object) {
    Vector3 at = object->GetComponent<Collider2D>()->bounds().center;
    ASSERT_TRUE(harness.PressWorld({at.x, at.y}));
    harness.Release();
  }
  void PressTheBarsButton() {
    Rect r = Find("Character bar button/Button")->GetComponent<RectTransform>()->screenRect();
    harness.Press({r.x + r.width / 2, r.y + r.height / 2});
    harness.Release();
    harness.Step(kSlideFrames);
  }
  // Enters the scene again and runs it until its restore is applied and settled.
  void EnterAgain() {
    ASSERT_TRUE(harness.Load(scene_));
    harness.Step();
    ASSERT_TRUE(Saver().isRestorePending());
    harness.Step(60);
    ASSERT_FALSE(Saver().isRestorePending());
    harness.Step(kSettleFrames);
  }

  // Every saved thing by path, and the switches, state changers, generators and the camera.
  static std::map<std::string, Seen> SeenNow() {
    std::map<std::string, Seen> seen;
    StateSaverAndLoader& saver = Saver();
    for (auto& item : saver.arrayOfObjectStateToSave) {
      GameObject* o = item->gameObject();
      Seen s;
      s.parent = o->parent() ? o->parent()->path() : "";
      s.position = o->transform.localPosition();
      s.scaleX = o->transform.localScale().x;
      s.active = o->activeSelf();
      s.draggable = item->isAllowToDrag;
      for (SpriteRenderer* r : o->GetComponentsInChildren<SpriteRenderer>(true))
        s.depths.push_back(r->sortingLayerName + " " + std::to_string(r->sortingOrder));
      for (SkinnedSpriteMesh* r : o->GetComponentsInChildren<SkinnedSpriteMesh>(true))
        s.depths.push_back(r->sortingLayerName + " " + std::to_string(r->sortingOrder));
      seen[o->path()] = s;
    }
    auto prop = [&](const std::string& path, const std::string& state) { seen[path + " " + state].active = true; };
    for (auto& s : saver.arrayOfSwitcherObjects) prop(s->gameObject()->path(), s->touchCount ? "off" : "on");
    for (auto& c : saver.arrayOfStateChangerObjects) prop(c->gameObject()->path(), "step " + std::to_string(c->touchCount));
    for (auto& g : saver.arrayOfGeneratorsObjects)
      prop(g->gameObject()->path(), "next " + std::to_string(g->currentIndexToActive));
    seen["camera"].position = Camera::main()->transform().position();
    return seen;
  }

  static void ExpectSame(const std::map<std::string, Seen>& after, const std::map<std::string, Seen>& before) {
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [path, b] : before) {
      SCOPED_TRACE(path);
      ASSERT_TRUE(after.count(path));
      const Seen& a = after.at(path);
      EXPECT_EQ(a.parent, b.parent);
      EXPECT_NEAR(a.position.x, b.position.x, 1e-4);
      EXPECT_NEAR(a.position.y, b.position.y, 1e-4);
      EXPECT_EQ(a.active, b.active);
      EXPECT_EQ(a.draggable, b.draggable);
      EXPECT_EQ(a.depths, b.depths);
      // The people in the closed bar are out of sight; it sizes them as it opens.
      if (b.parent.find("Character bar/Point") == std::string::npos) {
        EXPECT_NEAR(a.scaleX, b.scaleX, 1e-4);
      }
    }
  }

  std::string scene_;
  Harness harness;
};
