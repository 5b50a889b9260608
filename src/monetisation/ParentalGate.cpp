/*
 * The scene's gate registers itself in Awake, and the static Ask and OpenURL reach it through
 * `instance`. Open stores the asker with its two callbacks and draws a question, Key gathers taps
 * until there are as many as expected, and Finish, shared by Key and Cancel, closes the panel and
 * runs at most one callback. The `asking` flag ties these together: it turns down a second request
 * and makes key or close presses outside a question do nothing.
 */
#include "monetisation/ParentalGate.h"

#include <random>

#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/net/Application.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

REGISTER_COMPONENT(ParentalGate);

void ParentalGate::Fields(FieldList<ParentalGate>& f) {
  f.Add("panel", &ParentalGate::panel)
      .Add("question", &ParentalGate::question)
      .Add("typedDigits", &ParentalGate::typedDigits)
      .Add("arrayOfKeys", &ParentalGate::arrayOfKeys)
      .Add("closeButton", &ParentalGate::closeButton)
      .Add("myAudioSource", &ParentalGate::myAudioSource)
      .Add("digitTapSound", &ParentalGate::digitTapSound)
      .Add("wrongSound", &ParentalGate::wrongSound);
}

namespace {
constexpr const char* kWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};

// Not the game's seeded generator: the questions must differ from one start of the game to the
// next, or a child could learn the taps by heart.
std::mt19937& Questions() {
  static ProcessValue<std::mt19937> generator{std::mt19937(std::random_device{}())};
  return generator;
}

std::vector<int> NewDigits(const std::vector<int>& previous) {
  std::uniform_int_distribution<int> digit(0, 9);
  std::vector<int> digits;
  // The first question is compared with an empty list, so its first draw stands. Later, after 7,
  // 2, 4, a second 7, 2, 4 is thrown away and drawn again.
  do {
    digits.clear();
    for (int i = 0; i < ParentalGate::kDigits; ++i) digits.push_back(digit(Questions()));
  } while (digits == previous);
  return digits;
}
}  // namespace

std::string ParentalGate::QuestionFor(const std::vector<int>& digits) {
  std::string text = "For a grown-up: tap";
  // Digits 7, 2, 4 give "For a grown-up: tap seven, then two, then four". Each value indexes
  // kWords, so it must lie in 0 to 9.
  for (size_t i = 0; i < digits.size(); ++i) text += std::string(i == 0 ? " " : ", then ") + kWords[digits[i]];
  return text;
}

void ParentalGate::Awake() {
  instance.Set(this);
  // A key's position in the list is the digit it types, so the order set in the scene matters;
  // empty slots are skipped.
  for (size_t digit = 0; digit < arrayOfKeys.size(); ++digit)
    if (arrayOfKeys[digit]) arrayOfKeys[digit]->onClick.AddListener(this, [this, digit] { Key(static_cast<int>(digit)); });
  if (closeButton) closeButton->onClick.AddListener(this, [this] { Cancel(); });
  if (panel) panel->SetActive(false);
}

void ParentalGate::Ask(Component* owner, std::function<void()> passed, std::function<void()> failed) {
  ParentalGate* gate = instance.get();
  if (!gate || gate->asking) {
    Debug::Log(gate ? "Parental gate: already asking; the new request is turned down"
                    : "Parental gate: there is none in this scene, so what needs a grown-up stays closed");
    // This runs before Ask returns, so a caller must be ready for `failed` at once.
    if (owner && failed) failed();
    return;
  }
  gate->Open(owner, std::move(passed), std::move(failed));
}

void ParentalGate::OpenURL(const std::string& url) {
  if (grownUpPresent) {
    Application::OpenURL(url);
    return;
  }
  // The gate is its own owner here, and the lambda holds a copy of the address because the answer
  // comes after this call has returned.
  Ask(instance.get(), [url] { Application::OpenURL(url); }, {});
}

void ParentalGate::Open(Component* owner, std::function<void()> passed, std::function<void()> failed) {
  asking = true;
  askedBy = owner;
  onPassed = std::move(passed);
  onFailed = std::move(failed);
  expected = NewDigits(expected);
  typed.clear();
  if (question) question->text = QuestionFor(expected);
  if (typedDigits) typedDigits->text.clear();
  if (panel) panel->SetActive(true);
}

void ParentalGate::Key(int digit) {
  if (!asking) return;
  if (myAudioSource && digitTapSound) myAudioSource->PlayOneShot(digitTapSound);
  typed.push_back(digit);
  if (typedDigits) typedDigits->text += (typed.size() > 1 ? "  " : "") + std::to_string(digit);
  // A wrong digit is not reported early: after a wrong first tap the gate still waits for the
  // other two.
  if (typed.size() < expected.size()) return;
  const bool right = typed == expected;
  Finish(right, !right);
}

void ParentalGate::Cancel() {
  if (asking) Finish(false, false);
}

void ParentalGate::Finish(bool passed, bool wrong) {
  asking = false;
  if (panel) panel->SetActive(false);
  if (wrong && myAudioSource && wrongSound) myAudioSource->PlayOneShot(wrongSound);
  // The callback is taken out and the stored state cleared before it runs, so a callback that
  // calls Ask again finds the gate free and its new callbacks are not wiped.
  std::function<void()> callback = std::exchange(passed ? onPassed : onFailed, nullptr);
  onPassed = onFailed = nullptr;
  const bool ownerAlive = static_cast<bool>(std::exchange(askedBy, nullptr));
  if (!ownerAlive || !callback) return;
  if (!passed) {
    callback();
    return;
  }
  // The destructor lowers the flag when the callback returns or throws, so an OpenURL made later
  // asks again.
  struct Present {
    Present() { grownUpPresent = true; }
    ~Present() { grownUpPresent = false; }
  } present;
  callback();
}
