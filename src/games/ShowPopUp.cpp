/*
 * Opens a panel when its hotspot is pressed, freezes what lies behind it, and runs what the panel
 * holds: the bank's cash machine, or a circuit board with knobs and a power switch. Update turns
 * the pointer into OnTouchBegin, OnTouchMoved and OnTouchEnded, and popupOn decides whether a
 * press opens a panel or works the open one. `stop` locks out new presses while a drag or a timed
 * sequence runs. Those sequences alternate between tweens and halt(), which picks the next step
 * from cardInserted, temp, generateMoney and moneyTaken. Update does nothing unless Start's design
 * check passed.
 */
#include "games/ShowPopUp.h"

#include <algorithm>
#include <charconv>

#include "audio/SoundManager.h"
#include "characters/CharacterBarController.h"
#include "characters/CharacterManager.h"
#include "interaction/Interactable.h"
#include "platform/camera/Camera.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/reflect/ContentCheck.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "props/CameraController.h"
#include "props/DesignCheck.h"
#include "statics/SceneCatalogue.h"
#include "statics/StateSaverAndLoaderStatics.h"

REGISTER_COMPONENT(ShowPopUp);

void ShowPopUp::Fields(FieldList<ShowPopUp>& f) {
  f.Add("popupObject", &ShowPopUp::popupObject)
      .Add("popup", &ShowPopUp::popup)
      .Add("closingArea", &ShowPopUp::closingArea)
      .Add("tapObject", &ShowPopUp::tapObject)
      .Add("dragObject", &ShowPopUp::dragObject)
      .Add("characterObject", &ShowPopUp::characterObject)
      .Add("buttons", &ShowPopUp::buttons)
      .Add("numberButton", &ShowPopUp::numberButton)
      .Add("optionButton", &ShowPopUp::optionButton)
      .Add("arrayOfGeneratedNotes", &ShowPopUp::arrayOfGeneratedNotes)
      .Add("cash", &ShowPopUp::cash)
      // Nine digits keep every amount within a 32-bit int.
      .AddInRange("digitLimit", &ShowPopUp::digitLimit, 1, 9)
      .Add("card", &ShowPopUp::card)
      .Add("cardSlot", &ShowPopUp::cardSlot)
      .Add("numText", &ShowPopUp::numText)
      .Add("showText", &ShowPopUp::showText)
      .Add("cashCol", &ShowPopUp::cashCol)
      .Add("objects", &ShowPopUp::objects)
      .Add("minX", &ShowPopUp::minX)
      .Add("maxX", &ShowPopUp::maxX)
      .Add("switchButton", &ShowPopUp::switchButton)
      .Add("animObjects", &ShowPopUp::animObjects)
      .Add("HummingSound", &ShowPopUp::HummingSound)
      .Add("dart", &ShowPopUp::dart)
      .Add("leverSound", &ShowPopUp::leverSound)
      .Add("cardInsertSound", &ShowPopUp::cardInsertSound)
      .Add("buttonPressSound", &ShowPopUp::buttonPressSound)
      .Add("moneyWithdrawalSound", &ShowPopUp::moneyWithdrawalSound)
      .Add("cashTakenSound", &ShowPopUp::cashTakenSound);
}

namespace {
constexpr const char* kCircuitBoard = "CircuitBoardPopUp";
// PressOptionKeys tells the keys apart by these exact names. CheckDesign refuses any other,
// because pressing such a key would set the lock and reach no branch that lifts it.
const char* const kOptionKeys[] = {"BTN Ok", "BTN Cancel", "BTN Clear"};

bool HasBox(const Ref<GameObject>& object) { return object && object->GetComponent<BoxCollider2D>(); }

// A press counts on an active object's enabled box collider.
bool Inside(const Ref<GameObject>& object, Vector3 point) {
  if (!object || !object->activeInHierarchy()) return false;
  Ref<BoxCollider2D> box = object->GetComponent<BoxCollider2D>();
  return box && box->enabled() && box->bounds().Contains(point);
}

bool Holds(const std::vector<Ref<GameObject>>& list, const GameObject* object) {
  return std::any_of(list.begin(), list.end(), [&](const Ref<GameObject>& o) { return o.get() == object; });
}

// Every sprite renderer of the object and its children, inactive ones too.
void SetLayer(GameObject& object, const std::string& layer) {
  for (SpriteRenderer* renderer : object.GetComponentsInChildren<SpriteRenderer>(true)) renderer->sortingLayerName = layer;
}

// The typed amount; 0 (which Ok refuses) for anything that is no number or leaves int.
int Amount(const std::string& typed) {
  int value = 0;
  auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), value);
  // from_chars stops at the first character it cannot use, so "12a" parses 12 but end falls short
  // and the result is 0. An empty text or a number too large for int gives an error.
  return error == std::errc() && end == typed.data() + typed.size() ? value : 0;
}

// A picture's name without its folders: "office/power_switch/Green" is "Green".
std::string PictureName(const GameObject& object) {
  Ref<SpriteRenderer> renderer = object.GetComponent<SpriteRenderer>();
  if (!renderer || !renderer->sprite) return "";
  const std::string& name = renderer->sprite->name;
  // With no slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is returned.
  return name.substr(name.find_last_of('/') + 1);
}

void CheckList(const std::vector<Ref<GameObject>>& list, const char* name, std::vector<std::string>& problems) {
  for (size_t i = 0; i < list.size(); ++i)
    if (!list[i]) problems.push_back(std::string(name) + "[" + std::to_string(i) + "] is not set");
}

void CheckBoxes(const std::vector<Ref<GameObject>>& list, const char* name, std::vector<std::string>& problems) {
  for (size_t i = 0; i < list.size(); ++i)
    if (!HasBox(list[i])) problems.push_back(std::string(name) + "[" + std::to_string(i) + "] has no box collider to be pressed on");
}
}  // namespace

// Gathers every problem rather than stopping at the first. Other methods index these lists and
// dereference their entries without tests on the strength of this check, whose result Start keeps
// in working_. The cash machine's rules apply only when card is set, the board's only when a
// pop-up has the board's name.
void ShowPopUp::CheckDesign(std::vector<std::string>& problems) const {
  if (popup.empty()) problems.push_back("popup is empty: there is nothing to open");
  // Open(i) and Close(i) use one index for all three lists: an extra hotspot or close area would
  // index past the end of popup, a missing one would leave a panel that no tap opens or closes.
  if (popupObject.size() != popup.size() || closingArea.size() != popup.size())
    problems.push_back("popupObject, popup and closingArea differ in length: one hotspot and one close area per pop-up");
  CheckList(popup, "popup", problems);
  CheckBoxes(popupObject, "popupObject", problems);
  CheckBoxes(closingArea, "closingArea", problems);
  CheckList(tapObject, "tapObject", problems);
  CheckList(buttons, "buttons", problems);
  for (size_t i = 0; i < dragObject.size(); ++i)
    if (!dragObject[i] || !dragObject[i]->GetComponent<Interactable>())
      problems.push_back("dragObject[" + std::to_string(i) + "] carries no Interactable");
  for (size_t i = 0; i < characterObject.size(); ++i)
    if (!characterObject[i] || !characterObject[i]->GetComponent<CharacterManager>())
      problems.push_back("characterObject[" + std::to_string(i) + "] carries no CharacterManager");
  if (dart && !dart->GetComponent<Button>()) problems.push_back("dart has no Button");

  if (card) {
    if (card->name != "Card" || !card->GetComponent<SpriteRenderer>())
      problems.push_back("the card must be named \"Card\" and carry a SpriteRenderer");
    if (!HasBox(cardSlot)) problems.push_back("cardSlot needs a box collider for the card to meet");
    if (!numText || !numText->GetComponent<Text>()) problems.push_back("numText needs a Text to show the amount on");
    if (!showText) problems.push_back("showText is not set");
    if (cashCol && !HasBox(cashCol)) problems.push_back("cashCol has no box collider to be tapped on");
    // PressKeypad types a key's index, so the key for 7 must stand at index 7.
    if (numberButton.size() != 10) problems.push_back("numberButton must hold the ten keys 0 to 9, in that order");
    CheckBoxes(numberButton, "numberButton", problems);
    CheckBoxes(optionButton, "optionButton", problems);
    for (const Ref<GameObject>& key : optionButton)
      if (key && std::none_of(std::begin(kOptionKeys), std::end(kOptionKeys), [&](const char* n) { return key->name == n; }))
        problems.push_back("the option key '" + key->name + "' is none of \"BTN Ok\", \"BTN Cancel\", \"BTN Clear\"");
    if (cash.empty() || cash.size() != arrayOfGeneratedNotes.size())
      problems.push_back("cash and arrayOfGeneratedNotes differ in length: one note template per denomination");
    CheckList(arrayOfGeneratedNotes, "arrayOfGeneratedNotes", problems);
    // The order of these tests matters: once every value is known to be above 0, the later
    // remainders cannot divide by zero. rbegin to rend reads the list backwards, so {50, 20, 10}
    // is seen as 10, 20, 50 and passes. {25, 10} fails the last test: for 30 it would pay 25, then
    // 10 against the 5 left, and end at -5.
    if (std::any_of(cash.begin(), cash.end(), [](int c) { return c <= 0; }))
      problems.push_back("every denomination must be more than 0");
    else if (!std::is_sorted(cash.rbegin(), cash.rend()))
      problems.push_back("cash must be sorted largest first, so the notes are paid out greedily");
    else if (!cash.empty() && 10 % cash.back() != 0)
      problems.push_back("the last denomination must divide 10, so every amount in tens can be paid");
    // Otherwise the largest-first payout can overshoot the amount and never reach nothing.
    else if (std::any_of(cash.begin(), cash.end(), [&](int c) { return c % cash.back() != 0; }))
      problems.push_back("every denomination must be a multiple of the last, so the notes add up to the amount exactly");
  }

  bool board = std::any_of(popup.begin(), popup.end(), [](const Ref<GameObject>& p) { return p && p->name == kCircuitBoard; });
  if (board) {
    CheckBoxes(objects, "objects", problems);
    if (minX > maxX) problems.push_back("minX is above maxX: the knobs have nowhere to slide");
    if (!switchButton || !switchButton->GetComponent<SpriteRenderer>())
      problems.push_back("switchButton needs a SpriteRenderer whose picture is \"Red\" or \"Green\"");
    CheckList(animObjects, "animObjects", problems);
  }
}

// What a pop-up freezes must be all that could react behind it: every thing to drag and every
// person of the scene is in its lists. The bank's pop-up is its cash machine.
void ShowPopUp::CheckContent(ContentCheck& check) {
  auto popUps = check.Components<ShowPopUp>();
  if (popUps.empty()) return;
  const ShowPopUp& first = *popUps.front();
  if (check.sceneName() == SceneCatalogue::Name(2) && !first.card)
    check.Fault(first, "card", "the bank's pop-up is its cash machine, which needs the card");
  for (Interactable* item : check.Components<Interactable>()) {
    // A person carries an Interactable too, so the CharacterManager decides which list must name
    // it.
    bool person = static_cast<bool>(item->gameObject()->GetComponent<CharacterManager>());
    const auto& list = person ? first.characterObject : first.dragObject;
    if (!Holds(list, item->gameObject()))
      check.Fault(first, person ? "characterObject" : "dragObject",
                  "'" + item->gameObject()->path() + "' is missing, so it could be dragged behind an open pop-up");
  }
}

bool ShowPopUp::InBank() const { return sceneName == SceneCatalogue::Name(2); }
bool ShowPopUp::InOffice() const { return sceneName == SceneCatalogue::Name(3); }

// The pop-up at indexer is the circuit board.
bool ShowPopUp::BoardIsChosen() const {
  // indexer is 0 after Start and keeps its value after Close, so this can be true while the board
  // is shut; SwitchCheck relies on that to follow the switch with no panel open.
  return indexer >= 0 && static_cast<size_t>(indexer) < popup.size() && popup[static_cast<size_t>(indexer)]->name == kCircuitBoard;
}

Vector3 ShowPopUp::PointerInWorld() const {
  Camera* camera = Camera::main();
  Vector3 world = camera ? camera->ScreenToWorldPoint(Input::mousePosition()) : Vector3::zero();
  return {world.x, world.y, 0};
}

void ShowPopUp::Effect(const std::shared_ptr<AudioClip>& clip) const {
  if (clip && SoundManager::instance) SoundManager::instance->effectSource->PlayOneShot(clip);
}

void ShowPopUp::Click() const {
  if (SoundManager::instance) Effect(SoundManager::instance->buttonClick);
}

void ShowPopUp::ShowOnDisplay(const std::string& text, int fontSize) {
  Ref<Text> display = numText ? numText->GetComponent<Text>() : nullptr;
  if (!display) return;
  display->text = text;
  // A size of 0 or less keeps the current one. TakeCash sets 16 for its thanks, and halt() goes
  // back to 32 for the digits.
  if (fontSize > 0) display->fontSize = fontSize;
}

void ShowPopUp::Start() {
  popupOn = false;
  b = "0";
  count = 0;
  dist = kFirstFall;
  index = 0;
  once = false;
  // True means no notes are waiting to be taken, which is what lets the keypad answer once the
  // card is in.
  moneyTaken = true;
  cardInserted = false;
  okPressed = false;
  generateMoney = false;
  indexer = 0;
  sceneName = SceneManager::activeSceneName();
  working_ = PassesDesignCheck(*this);
}

void ShowPopUp::OnEnable() { StateSaverAndLoaderStatics::OnSaving.Subscribe(this, &ShowPopUp::CloseBeforeSaving); }
void ShowPopUp::OnDisable() { StateSaverAndLoaderStatics::OnSaving.Unsubscribe(this, &ShowPopUp::CloseBeforeSaving); }

// Saved with the pop-up open, every thing and person behind it would come back undraggable for
// good; the machine itself keeps its state, as on any close.
void ShowPopUp::CloseBeforeSaving() {
  if (popupOn) Close(static_cast<size_t>(indexer), true);
}

void ShowPopUp::Update() {
  if (!working_) return;
  if (Input::GetMouseButtonDown(0)) OnTouchBegin();
  else if (Input::GetMouseButtonUp(0)) OnTouchEnded();
  else if (Input::GetMouseButton(0)) OnTouchMoved();
  SwitchCheck();
}

void ShowPopUp::OnTouchBegin() {
  location = PointerInWorld();
  // Whatever sets stop must see it cleared when its sequence ends, or no later press can work the
  // panel, close it or open another.
  if (!working_ || stop) return;
  if (!popupOn) {
    // A press that the UI or a prop, a person or a thing behind the hotspot has taken (they raise
    // the camera pause flag) is theirs.
    if (CameraControllerStatics::stop || EventSystem::IsPointerOverGameObject()) return;
    for (size_t i = 0; i < popupObject.size(); ++i)
      if (Inside(popupObject[i], location)) {
        Open(i);
        return;
      }
    return;
  }
  if (InBank()) {
    if (card && !cardInserted && card->activeInHierarchy() && card->GetComponent<SpriteRenderer>()->bounds().Contains(location))
      PressCard();
    else if (cardInserted && moneyTaken)
      PressKeypad();
    // PressKeypad leaves cardInserted and moneyTaken as they were, so digits and option keys are
    // both tried on one press. Once Ok accepts an amount moneyTaken is false, and both sets of
    // keys stay dead until TakeCash.
    if (cardInserted && moneyTaken) PressOptionKeys();
    if (cashCol && !moneyTaken && Inside(cashCol, location)) TakeCash();
  }
  if (InOffice() && BoardIsChosen() && !objects.empty()) PressKnob();
  if (stop) return;  // a key or the cash has just started a sequence: the panel stays open
  for (size_t i = 0; i < closingArea.size(); ++i)
    if (Inside(closingArea[i], location)) Close(i);
}

// FreezeScene must run once per opening, as it notes the state that Close gives back. popupOn, set
// at the end, keeps OnTouchBegin from opening a second panel before the first is closed.
void ShowPopUp::Open(size_t i) {
  popup[i]->SetActive(true);
  Click();
  FreezeScene();
  if (CameraController::instance) {
    // The panel's art is drawn for the camera on its centre: the card's place in the slot and
    // the knobs' range are world positions.
    Transform& camera = CameraController::instance->transform();
    // Only x follows the panel; the camera keeps its height and depth.
    Vector3 at = camera.position();
    camera.SetPosition({popup[i]->transform.position().x, at.y, at.z});
    CameraController::instance->SetEnabled(false);
  }
  if (CharacterBarController::instance) CharacterBarController::instance->ClosePanel();
  for (auto& button : buttons) button->SetActive(false);
  if (InBank() && numText) numText->SetActive(true);
  if (dart) dart->GetComponent<Button>()->interactable = false;
  indexer = static_cast<int>(i);
  popupOn = true;
}

void ShowPopUp::Close(size_t i, bool quietly) {
  popup[i]->SetActive(false);
  if (!quietly) Click();
  ThawScene();
  for (auto& button : buttons) button->SetActive(true);
  if (CameraController::instance) CameraController::instance->SetEnabled(true);
  if (InBank() && numText) numText->SetActive(false);
  if (dart) dart->GetComponent<Button>()->interactable = true;
  popupOn = false;
}

// Switches off what the pop-up must keep from reacting, noting what it switched off, so that
// closing gives back only that: a locker's contents or a generator's stock stay undraggable.
void ShowPopUp::FreezeScene() {
  for (auto& object : tapObject)
    for (Collider2D* collider : object->GetComponents<Collider2D>()) {
      // The state is noted before the collider goes off. For an object listed twice the second
      // note says off, but ThawScene skips it, since the first note has already switched the
      // collider on again.
      frozenColliders_.emplace_back(collider, collider->enabled());
      collider->SetEnabled(false);
    }
  auto freeze = [this](const std::vector<Ref<GameObject>>& list) {
    for (auto& object : list) {
      Ref<Interactable> item = object->GetComponent<Interactable>();
      if (!item->isAllowToDrag) continue;
      item->isAllowToDrag = false;
      frozenDraggables_.push_back(item);
    }
  };
  freeze(dragObject);
  freeze(characterObject);
}

// What something else has switched on again in the meantime (a counting machine handing out
// its token) keeps its new state.
void ShowPopUp::ThawScene() {
  for (auto& [collider, wasEnabled] : frozenColliders_)
    if (collider && !collider->enabled()) collider->SetEnabled(wasEnabled);
  for (auto& item : frozenDraggables_)
    if (item) item->isAllowToDrag = true;
  frozenColliders_.clear();
  frozenDraggables_.clear();
}

void ShowPopUp::PressCard() {
  selectedItem = card;
  stop = true;
  Click();
  SetLayer(*card, "Drag_Layer");
  // The card's home, kept while the card is in the machine: OnTouchEnded returns it here when it
  // is dropped off the slot, and so does the end of Cancel's sequence.
  previousPosition = card->transform.position();
  lastPosition = previousPosition;
}

// Each key types its own digit; once digitLimit digits show, keys only click.
void ShowPopUp::PressKeypad() {
  for (size_t digit = 0; digit < numberButton.size(); ++digit) {
    if (!Inside(numberButton[digit], location)) continue;
    if (showText) showText->SetActive(false);
    Effect(buttonPressSound);
    if (count >= digitLimit) return;
    a = std::to_string(digit);
    // "0" stands for nothing typed yet, so the first digit replaces it: pressing 0, 5, 0 gives
    // "0", "5", "50", with count at 1, 1, 2.
    b = b != "0" ? b + a : a;
    ShowOnDisplay(b);
    count = static_cast<int>(b.size());  // a first 0 that the next digit replaced does not count
    return;
  }
}

void ShowPopUp::PressOptionKeys() {
  for (const Ref<GameObject>& key : optionButton) {
    if (!Inside(key, location)) continue;
    Effect(buttonPressSound);
    // Locked before the key is known. Clear and a refused Ok unlock at once, Cancel when the card
    // is back at its home, and an accepted Ok when the payout is over.
    stop = true;
    if (key->name == "BTN Cancel") {
      count = 0;
      ShowOnDisplay("");
      b = "0";
      if (showText) showText->SetActive(false);
      temp = key;
      StartCoroutine(halt());
    } else if (key->name == "BTN Clear") {
      count = 0;
      ShowOnDisplay("");
      b = "0";
      if (showText) showText->SetActive(true);
      stop = false;
    } else if (key->name == "BTN Ok") {
      // While okPressed is set, totalCash holds what is still owed and must not be overwritten
      // from the digits.
      if (!okPressed) totalCash = Amount(b);
      if (!okPressed && numberValid(totalCash)) {
        Debug::Log("Generate Cash");
        okPressed = true;
        moneyTaken = false;
        temp = key;
        generateMoney = true;
        generateNotes();
      } else {
        stop = false;  // the digits stay on the display
      }
    }
  }
}

// stop holds presses back until the payout has ended, so all its notes are in the list by now.
// temp still points at the Ok key, so the halt() started here reaches its Ok branch with
// generateMoney false, clears the thanks and unlocks.
void ShowPopUp::TakeCash() {
  // The notes taken are gone for good.
  for (auto& note : notes)
    if (note) GameObject::Destroy(note.get());
  notes.clear();
  moneyTaken = true;
  okPressed = false;
  count = 0;
  Effect(cashTakenSound);
  ShowOnDisplay("Thank You", 16);
  stop = true;
  b = "0";
  StartCoroutine(halt());
}

// 0 and 55 are refused, 50 passes. Together with a last denomination that divides 10, this lets
// the payout end at exactly 0.
bool ShowPopUp::numberValid(int val) { return val > 0 && val % 10 == 0; }

// Pays one note per call, the largest that fits the remainder; the tween's end subtracts it and
// halt() calls again after a pause. With cash {50, 20, 10} and 80 typed, 50 leaves 30, 20 leaves
// 10, 10 leaves 0, and the next call finds 0, resets the payout and lifts the lock.
void ShowPopUp::generateNotes() {
  if (totalCash == 0) {
    generateMoney = false;
    index = 0;
    dist = kFirstFall;
    stop = false;
    return;
  }
  // The remainder only shrinks, so index need not go back during a payout, and a denomination that
  // still fits is used again. Each step to the next one takes kFallStep off the fall.
  while (static_cast<size_t>(index) + 1 < cash.size() && cash[static_cast<size_t>(index)] > totalCash) {
    ++index;
    dist -= kFallStep;
  }
  GameObject* noteTemplate = arrayOfGeneratedNotes[static_cast<size_t>(index)].get();
  Vector3 at = noteTemplate->transform.position();
  GameObject* note = GameObject::Instantiate(noteTemplate);
  note->transform.SetPosition({at.x, at.y, 0});
  note->transform.SetRotation(Quaternion::identity());
  // As a child of the panel the note is hidden and shown along with it, so cash left untaken is
  // still there when the panel opens again.
  note->transform.SetParent(&popup[static_cast<size_t>(indexer)]->transform, true);
  notes.push_back(note);
  Effect(moneyWithdrawalSound);
  // The amount drops only once the note has landed. index still names this note's denomination
  // then, as only the next generateNotes moves it on.
  Tween::Move(note, {at.x, at.y - dist, 0}, kTween).OnComplete(this, [this] {
    int denomination = cash[static_cast<size_t>(index)];
    totalCash -= denomination;
    Debug::Log(std::to_string(denomination) + " Note Generated");
    Debug::Log(std::to_string(totalCash));
    StartCoroutine(halt());
  });
}

// The shared second half of four sequences, told apart by state: the card going in, Cancel giving
// it back, the next note, and the end of the thanks. cardInserted is tested first because temp may
// still hold Cancel's key when the card goes in again.
Routine ShowPopUp::halt() {
  co_await WaitForSeconds(kPause);
  Debug::Log("here");
  if (!cardInserted) {
    Debug::Log("here1");
    Effect(cardInsertSound);
    Vector3 at = card->transform.position();
    // The keys stay dead until the card is fully in, since cardInserted and stop change only in
    // this callback.
    Tween::Move(card.get(), {at.x, at.y + kCardTravel, 0}, kTween).OnComplete(this, [this] {
      cardInserted = true;
      if (showText) showText->SetActive(true);
      stop = false;
    });
  } else if (temp && temp->name == "BTN Cancel") {
    Debug::Log("here2");
    // Cleared before the card moves; stop still blocks a press on it until it is home.
    cardInserted = false;
    Vector3 at = card->transform.position();
    Tween::Move(card.get(), {at.x, at.y - kCardTravel, 0}, kTween).OnComplete(this, [this] {
      card->transform.SetPosition(previousPosition);
      stop = false;
    });
  } else if (temp && temp->name == "BTN Ok") {
    if (generateMoney) {
      Debug::Log("here3");
      generateNotes();
    } else if (moneyTaken) {
      Debug::Log("here4");
      ShowOnDisplay("", 32);
      if (showText) showText->SetActive(true);
      stop = false;
    }
  }
}

void ShowPopUp::PressKnob() {
  for (const Ref<GameObject>& knob : objects) {
    if (!Inside(knob, location)) continue;
    selectedItem = knob;
    stop = true;
    Click();
    SetLayer(*knob, "Drag_Layer");
    // Holds the camera while the knob slides, until OnTouchEnded clears the flag. SlideKnob
    // measures the first frame's move from the prePosition set below.
    CameraController::stop = true;
    prePosition = knob->transform.position();
    lastPosition = prePosition;
    return;
  }
}

void ShowPopUp::OnTouchMoved() {
  if (!working_ || !selectedItem) return;
  location = PointerInWorld();
  if (Holds(objects, selectedItem.get())) SlideKnob();
  else selectedItem->transform.SetPosition(location);
  Vector3 at = selectedItem->transform.position();
  // A card held still since the last frame is not taken, even where it touches the slot.
  if (at != lastPosition && selectedItem->name == "Card" && cardSlot &&
      card->GetComponent<SpriteRenderer>()->bounds().Intersects(cardSlot->GetComponent<BoxCollider2D>()->bounds())) {
    // With nothing selected the coming release is ignored, so OnTouchEnded neither sends the card
    // home nor lifts the lock.
    selectedItem = nullptr;
    SetLayer(*card, "PopUp_Layer");
    card->transform.SetPosition(kCardTaken);
    StartCoroutine(halt());  // the lock stays up until the card is drawn in
    return;
  }
  lastPosition = at;
}

// Along its track only, with the sliding sound while it moves more than 0.01 a frame.
void ShowPopUp::SlideKnob() {
  Transform& knob = selectedItem->transform;
  // With minX -2 and maxX 2, a pointer at 3 holds the knob at 2; from the next frame the knob no
  // longer moves, so the sound stops though the pointer goes on.
  knob.SetPosition({std::min(std::max(location.x, minX), maxX), knob.position().y, 0});
  if (Vector3::Distance(knob.position(), prePosition) > 0.01f) {
    // once keeps the loop from being started afresh on every moving frame.
    if (!once) {
      Debug::Log("here123456");
      SoundManager::instance->PlayLoop(leverSound);
      once = true;
    }
  } else {
    SoundManager::instance->StopLoop();
    once = false;
  }
  prePosition = knob.position();
}

void ShowPopUp::OnTouchEnded() {
  if (!working_ || !selectedItem) return;
  bool knob = Holds(objects, selectedItem.get());
  if (!objects.empty() && !knob) return;
  // A knob stays where it was let go, while a card dropped off the slot goes home.
  if (knob) {
    prePosition = selectedItem->transform.position();
  } else {
    card->transform.SetPosition(previousPosition);
    SetLayer(*card, "PopUp_Layer");
  }
  SoundManager::instance->StopLoop();
  once = false;  // the next slide sounds from its start
  CameraController::stop = false;
  selectedItem = nullptr;
  stop = false;
}

// The power switch, every frame, open or not: red silences the hum and stills the board's
// parts, green sets them going.
void ShowPopUp::SwitchCheck() {
  if (!BoardIsChosen() || !switchButton) return;
  std::string state = PictureName(*switchButton);
  // Any other picture, or none, leaves the hum and the parts as they are.
  if (state != "Red" && state != "Green") return;
  bool on = state == "Green";
  if (HummingSound) {
    HummingSound->SetEnabled(on);
    // A source switched on again does not play by itself: the hum goes on wherever it can sound.
    if (on && HummingSound->isActiveAndEnabled() && !HummingSound->isPlaying()) HummingSound->Play();
  }
  // A PoweredPart on one of these reads its collider in LateUpdate, after this Update, so it
  // changes in the same frame.
  for (auto& part : animObjects)
    for (Collider2D* collider : part->GetComponents<Collider2D>()) collider->SetEnabled(on);
}
