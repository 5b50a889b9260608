#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProcessValue.h"
#include "platform/reflect/Fields.h"

// A counting machine: a tap on the machine slides its token out into the dish (0.5 s), a tap on
// the token puts it back; it reads the primary pointer itself, and a collider switched off (by
// the counter itself, or a pop-up over it) takes no tap. Its sorting operations lay a
// list of bank notes over one another, for controls or animation events to call; their counters
// are shared by every counter in the process and start again whenever a counter starts.
class CashCounter : public Component {
 public:
  std::vector<Ref<GameObject>> cash;
  Ref<GameObject> token;
  Ref<GameObject> machine;  // may be absent: then only the token can be tapped
  std::shared_ptr<AudioClip> tokenSound;
  static inline ProcessValue<int> num{0};           // the next note to raise
  static inline ProcessValue<int> sortNum{12};      // the next order changeSortingOrder gives
  static inline ProcessValue<int> reverseSort{14};  // the next order reverseSortingOrder gives
  bool stop = false;  // the token is moving
  Vector3 location;
  bool tokenTaken = false;
  bool machineUsed = false;

  // The token's local positions: in its socket, and out in the dish.
  static constexpr Vector3 kTokenIn{-0.26f, 0.114f, 0};
  static constexpr Vector3 kTokenOut{-0.26f, -0.22f, 0};

  void Start() override;
  void Update() override;
  // A press at the pointer: the machine gives out the token, or the token goes back.
  void OnTouchBegin();
  // The box collider on the counter's own object off / on.
  void turnColliderOff();
  void turnColliderOn();
  // Raises the next note: note num gets order sortNum; nothing once every note is raised.
  void changeSortingOrder();
  // Orders 14, 13, 12, ... down the list, then the counters start again.
  void reverseSortingOrder();

  void CheckDesign(std::vector<std::string>& problems) const;
  static void Fields(FieldList<CashCounter>& f);

 private:
  bool working_ = false;
};
