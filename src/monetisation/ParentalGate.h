#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProcessValue.h"
#include "platform/core/SceneInstance.h"
#include "platform/reflect/Fields.h"

class AudioSource;
class Button;
class Text;

// The grown-up's check before anything leaves the game (a store page, a promoted game's link):
// a question in words that a child who cannot read yet cannot follow ("tap seven, then two, then
// four") answered on ten digit keys, new each time it is asked. Three right digits pass; a wrong
// third digit or the close button fail, and the gate closes either way. Every link the game opens
// goes through OpenURL here; ./check refuses Application::OpenURL anywhere else in game code.
//
// One in every scene that opens links, reached through `instance`. Its panel (dimmer, card,
// question, typed digits, keys, close button) is hidden until it asks.
class ParentalGate : public Component {
 public:
  static inline SceneInstance<ParentalGate> instance;

  Ref<GameObject> panel;                // shown while asking
  Ref<Text> question;                   // the question in words
  Ref<Text> typedDigits;                // the digits tapped so far
  std::vector<Ref<Button>> arrayOfKeys; // the keys for 0 to 9, in that order
  Ref<Button> closeButton;
  Ref<AudioSource> myAudioSource;
  std::shared_ptr<AudioClip> digitTapSound;
  std::shared_ptr<AudioClip> wrongSound;

  static constexpr int kDigits = 3;

  // Asks the grown-up; later exactly one of the two runs, each only if `owner` is still alive
  // then. Without a gate in the scene, or while it is already asking, `failed` runs at once.
  static void Ask(Component* owner, std::function<void()> passed, std::function<void()> failed);
  // Opens `url` with the system once a grown-up has passed the gate: at once when called while a
  // gate's `passed` runs, otherwise after asking. Nothing opens when the gate fails or is absent.
  static void OpenURL(const std::string& url);

  bool isAsking() const { return asking; }
  // The digits that pass the open question, and its words.
  const std::vector<int>& answer() const { return expected; }
  static std::string QuestionFor(const std::vector<int>& digits);

  void Awake() override;
  void Key(int digit);
  void Cancel();

  static void Fields(FieldList<ParentalGate>& f);

 private:
  void Open(Component* owner, std::function<void()> passed, std::function<void()> failed);
  void Finish(bool passed, bool wrong);

  bool asking = false;
  std::vector<int> expected;
  std::vector<int> typed;
  Ref<Component> askedBy;
  std::function<void()> onPassed;
  std::function<void()> onFailed;
  // True while a `passed` callback runs: a grown-up has just answered.
  static inline ProcessValue<bool> grownUpPresent{false};
};
