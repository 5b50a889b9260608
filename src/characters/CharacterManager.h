#pragma once

#include <array>
#include <vector>

#include "interaction/Interactable.h"
#include "interaction/PlacingObjectData.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"

class ContentCheck;

// A person the child drags about, seats, dresses and gives things to hold. Its drop replaces the
// base's: hand areas that are active only in the scene, areas accepted even while disabled, a
// downward search that always runs, characters on the ground sorted as a group, and a reset that
// goes back to the character bar or to where the drag began. It shows one outfit of
// arrayOfDress, which clothes swap, and offers its clips two events that bring an arm in front
// of or behind the body.
//
// The character's object: tagged "Character", with a collider and an animator; a direct child
// "SpriteMeshes" holding the body pieces, whose direct children "LeftArm_2" and "RightArm_2" are
// the arms the events move; objects "LeftArm_3" / "RightArm_3" whose first children are the hand
// areas (each a placing area whose first child is the holding point); the outfits as children.
class CharacterManager : public Interactable {
 public:
  std::vector<Ref<GameObject>> arrayOfDress;
  int currentDressNumber = 0;
  bool AutoGetParts = false;
  std::vector<Ref<GameObject>> arrayOfHands{2};  // left, right
  std::vector<Ref<PlacingObjectData>> arrayOfBodyParts;
  bool stopRecursion = false;
  bool stopAnimationEvent = false;

  void Start() override;
  void InteractedWith() override;
  // currentDressNumber := the index of the last active outfit; unchanged when none is.
  void GetActiveDressNumber();
  // Shows arrayOfDress[index] alone; currentDressNumber is the caller's. An index with no
  // outfit logs one line and changes nothing.
  void ChangeMyDressTo(int index);
  // Animation events: the first after a re-arm gives the arm one above the highest order of the
  // character (orderNumber 1) or one below the lowest (any other value).
  void ChangeLeftHandSorting(int orderNumber);
  void ChangeRightHandSorting(int orderNumber);
  void ResetMyAnimatorEventValues() { stopAnimationEvent = false; }

  // The hand areas as AutoGetParts finds them: the first children of the last active objects
  // named "LeftArm_3" and "RightArm_3" under (and including) `root`, in hierarchy order.
  static std::array<GameObject*, 2> FindHandsByName(GameObject* root);
  // The holding point of a hand area (its first child), or nullptr.
  static GameObject* HoldingPoint(GameObject* hand);

  static void Fields(FieldList<CharacterManager>& f);
  static void CheckContent(ContentCheck& check);

 private:
  enum class Search { Around, Below };
  // One collider found by the search around or below: true when it took the character.
  bool TryArea(Collider2D* collider, Search search, bool& groundSeen);
  void ResetMyCharacter();
  void DetectNearestGround(bool onGround);
  void ChangeMySortingOrderAccordingToWorld();
  // The character comes to rest on the ground: its set-down sound, then its depth among the
  // characters around it.
  void SettleOnGround();
  void ChangeArmSorting(const char* arm, int orderNumber);
};
