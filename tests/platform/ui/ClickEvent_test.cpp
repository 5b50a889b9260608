/*
 * Tests how a button's click event combines calls bound through JSON with listeners added in code.
 * The fixture builds a canvas with a menu and a button, and Read decodes a JSON list straight into
 * the button's event while SceneContext turns path strings into objects. Invoking the event runs
 * handlers that append to the shared calls vector, whose content and order the cases compare. That
 * vector outlives a single test, so SetUp empties it.
 */
#include <string>
#include <vector>

#include "platform/core/EngineTest.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClickEvent.h"
#include "platform/ui/ClickEventCodec.h"

namespace {
std::vector<std::string> calls;

class TestMenu : public Component {
 public:
  static void Fields(FieldList<TestMenu>&) {}
  void OnClickPlay() { calls.push_back("play"); }
  void OnClickBroken() { throw std::runtime_error("no scene"); }
};
// Both actions are registered for TestMenu, so binding them to this component only works if the
// lookup reaches the base class.
class TestMenuSubclass : public TestMenu {
 public:
  static void Fields(FieldList<TestMenuSubclass>& f) { f.Inherit<TestMenu>(); }
};
REGISTER_COMPONENT(TestMenu);
REGISTER_COMPONENT(TestMenuSubclass);
REGISTER_UI_ACTION(TestMenu, OnClickPlay);
REGISTER_UI_ACTION(TestMenu, OnClickBroken);

// Resolves a full path by a depth-first search under each root. With duplicate paths the first
// match wins, and null means that no object has the path. PathOf uses the same path() string, so a
// written target can be found again.
class SceneContext : public FieldContext {
 public:
  GameObject* FindObject(const std::string& path) const override {
    for (GameObject* root : GameObject::Roots())
      if (GameObject* found = Find(root, path)) return found;
    return nullptr;
  }
  std::string PathOf(const GameObject* object) const override { return object->path(); }

 private:
  static GameObject* Find(GameObject* o, const std::string& path) {
    if (o->path() == path) return o;
    for (Transform* child : o->transform.children())
      if (GameObject* found = Find(child->gameObject(), path)) return found;
    return nullptr;
  }
};
}  // namespace

class ButtonListeners : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    calls.clear();
    GameObject* canvas = GameObject::Create("Canvas");
    menu = GameObject::Create("Menu", canvas)->AddComponent<TestMenuSubclass>();
    button = GameObject::Create("Play", canvas)->AddComponent<Button>();
  }
  bool Read(const char* json) {
    // Drops the message of an earlier read, so the text left in error belongs to this call. The
    // input must be well-formed JSON, because parse throws on a syntax error before the codec sees
    // anything.
    error.clear();
    return FieldCodec<ClickEvent>::Read(nlohmann::json::parse(json), button->onClick, context, error);
  }
  SceneContext context;
  std::string error;
  TestMenu* menu = nullptr;
  Button* button = nullptr;
};

TEST_F(ButtonListeners, SceneBoundCallsRunFirstThenCodeListenersEachGuarded) {
  // Added before the bindings are read, yet expected after them: bound calls run first whatever
  // the order of adding, and reading keeps the listeners that code has added.
  button->onClick.AddListener(button, [] { calls.push_back("code 1"); });
  ASSERT_TRUE(Read(R"([{"target": "Canvas/Menu#TestMenuSubclass", "method": "OnClickPlay"},
                       {"target": "Canvas/Menu", "method": "OnClickBroken"},
                       {"target": "Canvas/Menu", "method": "OnClickPlay"}])"))
      << error;
  button->onClick.AddListener(button, [] { calls.push_back("code 2"); });
  button->onClick.Invoke();
  // The second binding throws and leaves no entry, but the calls after it still run; the exception
  // ends up in the log with the object's path, component type and method.
  EXPECT_EQ(calls, (std::vector<std::string>{"play", "play", "code 1", "code 2"}));
  EXPECT_TRUE(Debug::Contains("Exception in Canvas/Menu ("));
  EXPECT_TRUE(Debug::Contains("TestMenuSubclass.OnClickBroken): no scene"));

  nlohmann::json written = FieldCodec<ClickEvent>::Write(button->onClick, context);
  // This binding was read with the object's path alone; writing adds the type of the component
  // that was found to have the method.
  EXPECT_EQ(written[1], (nlohmann::json{{"target", "Canvas/Menu#TestMenuSubclass"}, {"method", "OnClickBroken"}}));
  GameObject::Destroy(menu->gameObject());
  Step();
  calls.clear();
  button->onClick.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"code 1", "code 2"})) << "calls whose target is gone are skipped";
}

TEST_F(ButtonListeners, AListenerIsSkippedOnceItsOwnerIsGone) {
  // The owner is not the button's object, so its removal must silence one listener and leave the
  // other working.
  auto* owner = GameObject::Create("Owner")->AddComponent<TestMenu>();
  button->onClick.AddListener(owner, [] { calls.push_back("owned"); });
  button->onClick.AddListener(button, [] { calls.push_back("button's"); });
  GameObject::Destroy(owner->gameObject());
  Step();
  button->onClick.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"button's"}));
}

TEST_F(ButtonListeners, BadBindingsAreRejectedWithTheReason) {
  struct Case {
    const char* json;
    const char* reason;
  };
  const Case cases[] = {
      {R"([{"target": "Canvas/Menu", "method": "OnClickQuit"}])", "[0]: unknown UI operation 'OnClickQuit'"},
      {R"([{"target": "Canvas/Menu#TestMenuSubclass", "method": "onclickplay"}])", "unknown UI operation 'onclickplay' of TestMenuSubclass"},
      {R"([{"target": "Canvas/Play", "method": "OnClickPlay"}])", "no component of 'Canvas/Play' has it"},
      {R"([{"target": "Canvas/Menu#Button", "method": "OnClickPlay"}])", "has no component of type Button"},
      {R"([{"target": "Canvas/Nowhere", "method": "OnClickPlay"}])", "'Canvas/Nowhere' resolves to no object"},
      {R"([{"target": "Canvas/Menu"}])", "expected {\"target\""},
      {R"({"target": "Canvas/Menu", "method": "OnClickPlay"})", "expected a list of listeners"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(Read(c.json)) << c.json;
    // Matching a fragment lets a row state only the part it is about; the first row also pins the
    // [0] index of the bad entry.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " gave: " << error;
    // This calls is the event's own list of bound calls, not the vector that records which
    // handlers ran.
    EXPECT_TRUE(button->onClick.calls.empty()) << "a rejected list binds nothing";
  }
}
