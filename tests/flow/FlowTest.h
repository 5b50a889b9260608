#pragma once
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/ads/CrossNetworkStandIn.h"
#include "platform/ads/LumoStandIn.h"
#include "platform/ads/VungleStandIn.h"
#include "platform/backend/headless/Harness.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/EngineTest.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/reflect/Fields.h"
#include "platform/ui/RectTransform.h"
#include "statics/ScreenFaderStatics.h"
#include "statics/StateSaverAndLoaderStatics.h"

// Stands in for the scene state saver: each save is recorded with the scene and whether the
// fader was already covering, so tests see the leave-scene sequence's order.
class RecordingSaver : public StateSaverAndLoaderStatics {
 public:
  static std::vector<std::string>& saves();
  void Awake() override { instance.Set(this); }
  void SaveTheState() override;
  static void Fields(FieldList<RecordingSaver>& f);
};

// Scenes of the catalogue served as small fixtures, played through the headless harness.
class FlowTest : public EngineTest {
 public:
  // A scene with a camera, a fader, a recording saver and `objects` (JSON object entries).
  static std::string PlayScene(const std::string& name, const std::string& objects = "") {
    return R"({"name": ")" + name + R"(", "objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
      {"name": "Flow", "components": [{"type": "ScreenFader", "FadingTexture": "ui/dark_layer"},
                                      {"type": "RecordingSaver"}]})" +
           (objects.empty() ? "" : ",\n" + objects) + "]}";
  }
  // A loading screen whose bar is "Loading/Bar" (filled), text "Loading/Label", bus "Loading/Bus".
  static std::string LoadingFixture() {
    return R"({"name": "LoadingScene", "objects": [{"name": "Loading", "components": [
      {"type": "LoadingScene", "LoadingBar": "Loading/Bar", "percentageText": "Loading/Label",
       "iconToMove": "Loading/Bus", "startingPosition": -5, "endingPosition": 5, "LoadingTime": 3},
      {"type": "ScreenFader", "FadingTexture": "ui/dark_layer"}], "children": [
      {"name": "Bar", "components": [{"type": "Image", "imageType": "Filled"}]},
      {"name": "Label", "components": [{"type": "Text"}]},
      {"name": "Bus", "position": [-5, 2, 0]}]}]})";
  }
  // A UI button at the top-left of its own canvas with `components` (JSON) beside its Image and Button.
  static std::string UiButton(const std::string& name, const std::string& components, const std::string& onClick = "[]") {
    return R"({"name": ")" + name + R"( canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": ")" + name + R"(", "position": [100, -100, 0], "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "sizeDelta": [150, 150]},
        {"type": "Image"}, {"type": "Button", "onClick": )" + onClick + "}" +
           (components.empty() ? "" : ", " + components) + "]}]}";
  }

  // Serves `json` for the catalogue scene `name` (so LoadScene and the doors find it).
  static void Serve(const std::string& name, const std::string& json) { SceneLoader::AddFixture(name, json); }
  // The content as if it did not hold the scene `name` yet, until the process reset: it leaves
  // the build list, so nothing can load it.
  static void Unbuilt(const std::string& name) {
    std::vector<std::string> list = SceneManager::buildList();
    std::erase(list, name);
    SceneManager::SetBuildList(list);
  }

 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RecordingSaver::saves().clear();
  }

  // Presses and releases the middle of the UI element at the scene path: two frames.
  void Click(const std::string& path) {
    GameObject* o = harness.Find(path);
    ASSERT_TRUE(o) << path;
    Rect r = RectTransform::ScreenRectOf(*o);
    Vector2 middle{r.x + r.width / 2, r.y + r.height / 2};
    harness.Press(middle);
    harness.Release();
  }
  // Runs frames until the active scene is `name`, at most `limit`; the frames run.
  int StepUntilScene(const std::string& name, int limit = 600) {
    int frames = 0;
    while (SceneManager::activeSceneName() != name && frames < limit) {
      harness.Step();
      ++frames;
    }
    return frames;
  }
  static ScreenFaderStatics& Fader() { return *ScreenFaderStatics::instance; }
  static int Count(const std::string& line) {
    int n = 0;
    for (const std::string& l : Debug::Lines()) n += l == line;
    return n;
  }

  Harness harness;
};

// Which network each call of `ask` went to, by what the stand-ins were asked to show.
inline std::vector<std::string> NetworksAsked(int calls, void (*ask)()) {
  CrossNetworkStandIn& facade = CrossNetworkStandIn::Install();
  LumoStandIn& lumo = LumoStandIn::Install();
  VungleStandIn& vungle = VungleStandIn::Install();
  lumo.SetDefaultReady(true);
  vungle.SetAvailable("", true);
  auto shows = [](const std::vector<std::string>& recorded, const std::string& what) {
    return std::count_if(recorded.begin(), recorded.end(), [&](auto& c) { return c.rfind(what, 0) == 0; });
  };
  std::vector<std::string> asked;
  for (int call = 0; call < calls; ++call) {
    auto before = std::array{shows(facade.calls(), "ShowInterstitial"), shows(lumo.calls(), "Show("),
                             shows(vungle.calls(), "PlayAd")};
    ask();
    if (shows(facade.calls(), "ShowInterstitial") > before[0]) asked.push_back("Facebook");
    if (shows(lumo.calls(), "Show(") > before[1]) asked.push_back("Lumo");
    if (shows(vungle.calls(), "PlayAd") > before[2]) asked.push_back("Vungle");
  }
  return asked;
}
