#pragma once
#include <string>
#include <utility>
#include <vector>

#include "monetisation/ParentalGate.h"
#include "platform/ads/CrossNetworkStandIn.h"
#include "platform/ads/LumoStandIn.h"
#include "platform/ads/VungleStandIn.h"
#include "platform/analytics/AnalyticsSdk.h"
#include "platform/backend/headless/Harness.h"
#include "platform/core/EngineTest.h"
#include "platform/core/Time.h"
#include "platform/net/Application.h"
#include "platform/net/Reachability.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/RectTransform.h"
#include "support/TempDir.h"

// Design events as the service received them, each with the time scale at that moment.
class RecordingAnalytics : public AnalyticsSdk {
 public:
  struct Sent {
    std::string id;
    float timeScale;
  };
  std::vector<Sent> events;
  int initialisations = 0;

  static RecordingAnalytics& Install() {
    auto sdk = std::make_unique<RecordingAnalytics>();
    RecordingAnalytics& installed = *sdk;
    SetCurrent(std::move(sdk));
    return installed;
  }
  void Initialize() override { ++initialisations; }
  void NewDesignEvent(const std::string& id) override { events.push_back({id, Time::timeScale}); }
  void NewProgressionEvent(ProgressionStatus, const std::string&, const std::string&, int) override {}
  std::vector<std::string> ids() const {
    std::vector<std::string> out;
    for (const Sent& e : events) out.push_back(e.id);
    return out;
  }
};

// The monetisation scenes played through the headless harness: online, a data folder of the
// test's own, networks with nothing to show, analytics recorded, and every URL the system would
// open recorded instead (with whether the game counted as rated at that moment).
class MonetisationTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    DataFolder::SetOverride(data.Path());
    Reachability::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    Application::SetLauncher([this](const std::vector<std::string>& argv) {
      opened.push_back(argv.back());
      return true;
    });
    lumo = &LumoStandIn::Install();
    lumo->SetDefaultReady(false);
    lumo->SetReady("video", false);
    vungle = &VungleStandIn::Install();
    vungle->SetFill(false);
    facade = &CrossNetworkStandIn::Install();
    facade->SetFill(false);
    analytics = &RecordingAnalytics::Install();
  }

  static std::string Fixture(const std::string& name) {
    return PLAYTOWN_SOURCE_DIR "/tests/fixtures/scenes/" + name + ".json";
  }
  GameObject* Find(const std::string& path) {
    GameObject* o = harness.Find(path);
    EXPECT_TRUE(o) << path;
    return o;
  }
  // Presses and releases the middle of a UI element.
  void Tap(const std::string& path) {
    GameObject* o = Find(path);
    if (!o) return;
    const Rect r = RectTransform::ScreenRectOf(*o);
    harness.Press(r.center());
    harness.Release();
  }
  // Answers the open gate with its own digits, or with one wrong digit at the end.
  void AnswerGate(bool right, const std::string& gate = "Parental gate") {
    ASSERT_TRUE(ParentalGate::instance && ParentalGate::instance->isAsking());
    std::vector<int> digits = ParentalGate::instance->answer();
    if (!right) digits.back() = (digits.back() + 1) % 10;
    for (int digit : digits) Tap(gate + "/Gate/Gate panel/Key " + std::to_string(digit));
  }
  // Frames of `seconds` at the fixed step.
  static int Frames(float seconds) { return static_cast<int>(seconds / Time::fixedStep + 0.5f) + 1; }
  // How many log lines hold `fragment`.
  static int LogCount(const std::string& fragment) {
    int n = 0;
    for (const std::string& line : Debug::Lines()) n += line.find(fragment) != std::string::npos;
    return n;
  }

  TempDir data;
  Harness harness;
  std::vector<std::string> opened;
  LumoStandIn* lumo = nullptr;
  VungleStandIn* vungle = nullptr;
  CrossNetworkStandIn* facade = nullptr;
  RecordingAnalytics* analytics = nullptr;
};
