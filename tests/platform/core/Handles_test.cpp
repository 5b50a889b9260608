/*
 * Checks that handles and event subscriptions are tied to one object and not to the slot it
 * occupies, which a later object may take over. Both tests destroy an object, step a frame so that
 * it is freed, then create another.
 */
#include <vector>

#include "platform/core/EngineTest.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace {
class Counter : public Component {
 public:
  std::vector<int>* heard = nullptr;
  int number = 0;
  void Heard() { heard->push_back(number); }
};
}  // namespace

class Handles : public EngineTest {};

TEST_F(Handles, ARefToASlotTakenByANewObjectReadsNull) {
  GameObject* old = GameObject::Create("old");
  Ref<GameObject> ref(old);
  Ref<Component> component(old->AddComponent<Counter>());
  GameObject::Destroy(old);
  Step();
  GameObject* newcomer = GameObject::Create("newcomer");
  // Without this reuse, the null check below wouldn't show that old and new owners of a slot are
  // told apart.
  EXPECT_EQ(newcomer->id().index, ref.id().index) << "the freed slot is taken again";
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_FALSE(component);
  EXPECT_THROW(ref->name, NullReferenceException);
  EXPECT_TRUE(Ref<GameObject>(newcomer));
}

TEST_F(Handles, EventsSkipSubscribersThatAreGoneAndTellANewcomerApart) {
  std::vector<int> heard;
  Event<> event;
  auto* first = GameObject::Create("first")->AddComponent<Counter>();
  auto* second = GameObject::Create("second")->AddComponent<Counter>();
  first->heard = second->heard = &heard;
  first->number = 1, second->number = 2;
  event.Subscribe(first, &Counter::Heard);
  event.Subscribe(second, &Counter::Heard);
  GameObject::Destroy(first->gameObject());
  Step();
  event.Raise();
  EXPECT_EQ(heard, (std::vector<int>{2}));

  // A newcomer (maybe where the dead one was) unsubscribing removes nothing of the dead one's.
  auto* newcomer = GameObject::Create("newcomer")->AddComponent<Counter>();
  newcomer->heard = &heard;
  newcomer->number = 3;
  event.Unsubscribe(newcomer, &Counter::Heard);
  // The dead subscription still counts: Raise skipped it without removing it, and the newcomer's
  // Unsubscribe must not take it for its own.
  EXPECT_EQ(event.count(), 2u);
  event.Subscribe(newcomer, &Counter::Heard);
  heard.clear();
  event.Raise();
  EXPECT_EQ(heard, (std::vector<int>{2, 3}));
}
