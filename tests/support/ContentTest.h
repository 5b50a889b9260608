#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/EngineTest.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/reflect/ContentPaths.h"
#include "platform/render/Renderer.h"

// A component with one designer field of each kind the content tests read; its hooks are
// recorded in Probe::calls as "name.Hook", Awake also noting the bound target.
class Probe : public Component {
 public:
  int count = 0;
  float speed = 1;
  bool flag = false;
  std::string label;
  Vector3 offset;
  Ref<GameObject> target;
  Ref<Probe> other;
  std::vector<Ref<GameObject>> points;

  static inline std::vector<std::string> calls;
  void Awake() override { calls.push_back(name() + ".Awake" + (target ? "->" + target->name : "")); }
  void OnEnable() override { calls.push_back(name() + ".OnEnable"); }
  void Start() override { calls.push_back(name() + ".Start"); }

  static void Fields(FieldList<Probe>& f) {
    f.Add("count", &Probe::count).Add("speed", &Probe::speed).Add("flag", &Probe::flag);
    f.Add("label", &Probe::label).Add("offset", &Probe::offset).Add("target", &Probe::target);
    f.Add("other", &Probe::other).Add("points", &Probe::points);
  }
};

// A second registered type with no fields.
class Marker : public Component {
 public:
  static void Fields(FieldList<Marker>&) {}
};

// A drawn thing, for the sorting figures of the state dump.
class TestSprite : public Renderer {
 public:
  Bounds bounds() const override { return {}; }
  static void Fields(FieldList<TestSprite>& f) {
    f.Add("sortingLayerName", &TestSprite::sortingLayerName).Add("sortingOrder", &TestSprite::sortingOrder);
  }
};

// A fresh content folder in the temporary directory, for files written by the test.
class ContentTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Probe::calls.clear();
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    // The process id keeps test runs of several checkouts at once apart.
    root_ = std::filesystem::temp_directory_path() / ("playtown-" + std::to_string(getpid()) + "-" + name);
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "scenes");
    std::filesystem::create_directories(root_ / "prefabs");
    SetContentRoot(root_.string());
  }
  void TearDown() override {
    EngineTest::TearDown();
    std::filesystem::remove_all(root_);
  }
  // Writes `text` to RELATIVE under the folder and returns its full path.
  std::string Write(const std::string& relative, const std::string& text) {
    auto path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  std::filesystem::path root_;
};
