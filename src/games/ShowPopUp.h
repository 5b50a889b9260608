#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "interaction/Interactable.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/ProcessValue.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/Fields.h"
#include "platform/routine/Routine.h"

class ContentCheck;

// The close-up pop-ups of a scene: a press on a hotspot opens its panel, a press on the panel's
// close area closes it, and while a panel is open the scene behind it waits (its tap targets,
// things to drag and people, the camera, the character bar and the navigation buttons). The
// bank's panel is a cash machine: the card dragged into the slot is drawn in, an amount typed on
// the keypad and confirmed with "BTN Ok" comes out as notes, largest first, one every 1.4 s, and
// a tap on the tray takes them ("Thank You"). The office's "CircuitBoardPopUp" is a circuit
// board whose knobs slide along their tracks and whose power switch ("Red" or "Green") turns the
// hum and the board's parts off or on. It reads the pointer itself, every frame.
//
// Frame by frame (Update), from the primary pointer:
//   went down    OnTouchBegin: open a panel, or inside the open one: the card, a key, the cash,
//                a knob, the close area; nothing at all while the lock `stop` is up
//   went up      OnTouchEnded: let go of the card (back to its place) or the knob
//   held         OnTouchMoved: the card follows the finger, the knob slides along its track
//   then         the power switch's check
class ShowPopUp : public Component {
 public:
  // Designer data.
  std::vector<Ref<GameObject>> popupObject;  // hotspots: a press in the i-th opens popup[i]
  std::vector<Ref<GameObject>> popup;        // the panels, inactive until opened
  std::vector<Ref<GameObject>> closingArea;  // a press in the i-th closes popup[i]
  std::vector<Ref<GameObject>> tapObject;    // their box colliders are off while a panel is open
  std::vector<Ref<GameObject>> dragObject;   // things to drag, which cannot be dragged meanwhile
  std::vector<Ref<GameObject>> characterObject;  // the people, likewise
  std::vector<Ref<GameObject>> buttons;          // navigation buttons, hidden meanwhile
  std::vector<Ref<GameObject>> numberButton;     // the keys 0 to 9, in that order
  std::vector<Ref<GameObject>> optionButton;     // "BTN Ok", "BTN Cancel", "BTN Clear"
  std::vector<Ref<GameObject>> arrayOfGeneratedNotes;  // one note template per denomination
  std::vector<int> cash = std::vector<int>(3);         // the denominations, largest first
  int digitLimit = 3;                                  // the most digits an amount can have
  Ref<GameObject> card;     // "Card", with a SpriteRenderer; none where there is no cash machine
  Ref<GameObject> cardSlot;
  Ref<GameObject> numText;   // the display, a Text
  Ref<GameObject> showText;  // the prompt, shown while an amount is awaited
  Ref<GameObject> cashCol;   // the tray where the dispensed cash is tapped; may be absent
  std::vector<Ref<GameObject>> objects;  // the circuit board's knobs
  float minX = 0, maxX = 0;              // the knobs' x range, for the panel at its place
  Ref<GameObject> switchButton;          // its sprite is named "Red" (off) or "Green" (on)
  std::vector<Ref<GameObject>> animObjects;  // board parts, their colliders on only while green
  Ref<AudioSource> HummingSound;             // on only while green
  Ref<GameObject> dart;                      // a UI button made non-interactable; may be absent
  std::shared_ptr<AudioClip> leverSound, cardInsertSound, buttonPressSound, moneyWithdrawalSound;
  std::shared_ptr<AudioClip> cashTakenSound;  // the cash taken from the tray; may be absent

  // The state of a visit, none of it saved.
  bool popupOn = false;
  int indexer = 0;    // the open, or last opened, panel
  bool stop = false;  // the input lock: no press does anything while it is up
  Ref<GameObject> selectedItem;
  Ref<GameObject> temp;  // the option key that started the running sequence
  bool cardInserted = false;
  bool moneyTaken = true;  // no cash waiting in the tray
  bool okPressed = false;
  bool generateMoney = false;  // notes are being dispensed
  static inline ProcessValue<int> count{0};  // digits typed
  std::string a;         // the digit last typed
  std::string b = "0";   // the amount as typed
  int totalCash = 0;     // still to dispense
  int index = 0;         // the denomination being dispensed
  float dist = 1.2f;     // how far the next note falls
  std::vector<Ref<GameObject>> notes;  // the notes out of the machine
  Vector3 location;          // the pointer in the world, z 0
  Vector3 previousPosition;  // the card's resting place
  Vector3 prePosition;       // the knob's position in the previous frame
  Vector3 lastPosition;      // the dragged object's position at the previous move
  bool once = false;         // the sliding sound is playing
  std::string sceneName;

  // Where the slot puts the card, and how far it draws it in: for the panel at its place.
  static constexpr Vector3 kCardTaken{1.44f, -1.18f, 0};
  static constexpr float kCardTravel = 1.2f;
  static constexpr float kPause = 0.8f;   // halt's wait
  static constexpr float kTween = 0.6f;   // the card's travel and a note's fall
  static constexpr float kFirstFall = 1.2f;
  static constexpr float kFallStep = 0.2f;  // less for each denomination passed over

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTouchBegin();
  void OnTouchMoved();
  void OnTouchEnded();
  // The pause after the card meets the slot, after Cancel, after each note and after the cash
  // is taken, then what follows it; the caller starts it.
  Routine halt();
  // Dispenses the next note, or ends the withdrawal.
  void generateNotes();
  // What Ok accepts: more than 0, in tens.
  static bool numberValid(int val);

  void CheckDesign(std::vector<std::string>& problems) const;
  static void CheckContent(ContentCheck& check);
  static void Fields(FieldList<ShowPopUp>& f);

 private:
  bool InBank() const;
  bool InOffice() const;
  bool BoardIsChosen() const;
  Vector3 PointerInWorld() const;
  void Open(size_t i);
  void Close(size_t i, bool quietly = false);
  void CloseBeforeSaving();
  void FreezeScene();
  void ThawScene();
  void PressCard();
  void PressKeypad();
  void PressOptionKeys();
  void TakeCash();
  void PressKnob();
  void SlideKnob();
  void ShowOnDisplay(const std::string& text, int fontSize = 0);
  void Effect(const std::shared_ptr<AudioClip>& clip) const;
  void Click() const;
  void SwitchCheck();

  bool working_ = false;
  // What the open panel took from the scene behind it, given back when it closes.
  std::vector<std::pair<Ref<Collider2D>, bool>> frozenColliders_;
  std::vector<Ref<Interactable>> frozenDraggables_;
};
