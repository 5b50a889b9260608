/*
 * Checks that values held in process-wide statics return to their declared initial state when
 * ProcessState::ResetAll runs, and that a SceneInstance follows the component it was set to. The
 * hub component holds the statics and sets itself as the instance in Awake, so adding it to an
 * object is what fills the instance. The first test changes the statics, confirms the changes,
 * resets and compares again. The second moves the instance from object to object and reads the
 * log.
 */
#include "platform/core/ProcessValue.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/EngineTest.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneInstance.h"
#include "platform/core/ServiceSlot.h"

// Statics as the game declares them.
struct ValueTestHub : Component {
  static inline ProcessValue<bool> stop{false};
  static inline ProcessValue<int> SceneNumber{3};
  static inline ProcessValue<std::string> sceneName;
  static inline ProcessValue<Ref<GameObject>> selectedItem;
  static inline ProcessValue<Event<int>> OnPress;
  static inline ProcessValue<std::unique_ptr<int>> owned;
  static inline SceneInstance<ValueTestHub> instance;
  void Awake() override { instance.Set(this); }
  void Heard(int) {}
};

namespace {
struct Service {
  virtual ~Service() = default;
  virtual std::string name() const { return "stand-in"; }
};
struct RealService : Service {
  std::string name() const override { return "real"; }
};
ServiceSlot<Service, Service> service;
}  // namespace

class ProcessWideValues : public EngineTest {};

TEST_F(ProcessWideValues, EveryKindReturnsToItsInitialValueAtTheReset) {
  GameObject* item = GameObject::Create("item");
  ValueTestHub::stop = true;
  // Counts on from the initial 3: the increment gives 4 and adding 2 gives the 6 expected below.
  ValueTestHub::SceneNumber++;
  ValueTestHub::SceneNumber += 2;
  ValueTestHub::sceneName = "3. ATM Scene";
  ValueTestHub::selectedItem = item;
  // Adding the hub also runs its Awake, so the reset has a filled instance to clear.
  ValueTestHub::OnPress.Subscribe(item->AddComponent<ValueTestHub>(), &ValueTestHub::Heard);
  ValueTestHub::owned = std::make_unique<int>(7);
  service.Set(std::make_unique<RealService>());
  EXPECT_TRUE(ValueTestHub::stop);
  EXPECT_EQ(ValueTestHub::SceneNumber, 6);
  EXPECT_EQ(ValueTestHub::sceneName, "3. ATM Scene");
  EXPECT_EQ(ValueTestHub::selectedItem->name, "item");
  EXPECT_EQ(ValueTestHub::OnPress.count(), 1u);
  EXPECT_EQ(service.Current().name(), "real");

  ProcessState::ResetAll();
  EXPECT_FALSE(ValueTestHub::stop);
  EXPECT_EQ(ValueTestHub::SceneNumber, 3);
  EXPECT_EQ(ValueTestHub::sceneName, "");
  EXPECT_EQ(ValueTestHub::selectedItem.get(), nullptr);
  EXPECT_EQ(ValueTestHub::OnPress.count(), 0u);
  EXPECT_EQ(ValueTestHub::owned, nullptr);
  EXPECT_FALSE(ValueTestHub::instance);
  EXPECT_EQ(service.Current().name(), "stand-in");
}

TEST_F(ProcessWideValues, ASceneInstanceReadsNullOnceItsComponentIsGoneAndLogsAReplacement) {
  GameObject* first = GameObject::Create("Systems");
  first->AddComponent<ValueTestHub>();
  EXPECT_EQ(ValueTestHub::instance->gameObject(), first);
  first->GetComponent<ValueTestHub>()->Awake();  // setting itself again is no replacement
  EXPECT_TRUE(Debug::Lines().empty());

  GameObject* second = GameObject::Create("Other");
  second->AddComponent<ValueTestHub>();
  EXPECT_EQ(ValueTestHub::instance->gameObject(), second);
  EXPECT_EQ(Debug::Lines(), (std::vector<std::string>{"ValueTestHub.instance: Systems replaced by Other"}));

  GameObject::Destroy(second);
  Step();
  EXPECT_FALSE(ValueTestHub::instance);
  // Drops the replacement line logged above, so the last check sees only what the third hub
  // causes.
  Debug::ClearLines();
  GameObject::Create("Third")->AddComponent<ValueTestHub>();  // the previous one is gone: nothing to report
  EXPECT_TRUE(Debug::Lines().empty());
}
