#pragma once

#include <vector>

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneInstance.h"
#include "platform/reflect/Fields.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"

class ContentCheck;

// The character bar: a strip of standing points just below the view, on which the scene's
// characters wait. Its button opens it (the camera slides down by the strip's height and the
// characters grow to their bar size) and closes it. While it is open the strip scrolls sideways
// under a finger, characters are dragged out of it by the item mover, and a character released
// over it is taken onto a free point; one dragged over it pushes its neighbours aside.
// A character stands in the bar as the first child of a standing point; a point is free when it
// has no child. The scene gives the bar at least as many points as it has characters.
class CharacterBarController : public Component {
 public:
  static inline SceneInstance<CharacterBarController> instance;

  bool isScrollingOff = false;
  bool isCharacterPanelOpen = false;
  bool isAutoGetStandingPoints = false;
  std::vector<Ref<GameObject>> arrayOfStandingPoints;
  float CharacterScalingUpFactor = 0.7f;
  float CharacterScalingDownFactor = 0.1f;
  bool MakeScalingUpFactor_CharacterScale = false;
  Ref<GameObject> characterPanelTransform;
  Ref<Button> characterPanelButton;
  float ButtonYPositionWithHiddenPanel = 0;
  float ButtonYPositionWithShowingPanel = 0;
  Ref<Camera> myCamera;
  Ref<SpriteRenderer> myBarRenderer;
  bool stop = true;
  Vector3 location;
  bool onTouchMove = false;
  float panelHeight = 0;
  float originalPositionY = 0;
  float cameraInitPositionY = 0;
  float minimum_CameraX = 0;
  float maximum_CameraX = 0;
  Vector3 TouchStartingPosition;
  Vector3 currentTouchPosition;
  Vector3 PanelStartingPostion;

  void Awake() override { instance.Set(this); }
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Each over 0.8 s, the strip, the camera and the button together; the button is not
  // interactable until the camera's tween completes.
  void OpenPanel();
  void ClosePanel();
  // The button's click: takes in a character carried over the strip first, then opens a closed
  // bar and closes an open one.
  void PanelButtonFunction();
  // Index of the standing point nearest the object (3D); the first of equal distances; 0 when
  // there are none.
  int FindTheNearestChildPoint(GameObject* objectDragged) const;
  // The same with every taken point counted 100 units away: the nearest free point, else 0.
  int FindTheNearestChild_WithoutParent(GameObject* objectDragged) const;
  void ScaleUpCharacter();
  void ScaleDownCharacter();
  // Puts the strip just below the view and works out its scrolling limits (again whenever the
  // window's size changes; a strip made as wide as the view is made so again).
  void SetPanelRelatedSettings();
  void CalculatePositionsData();

  void OnTouchBegin(Vector3 mosPosition);
  void OnTouchMoved();
  void OnTouchEnded();

  static void Fields(FieldList<CharacterBarController>& f);
  static void CheckContent(ContentCheck& check);

 private:
  // The first child of each standing point that has one, left to right.
  std::vector<GameObject*> StandingCharacters() const;
  bool OverStrip(Vector3 world) const;
  void MakeRoomFor(GameObject* character);
  void TakeIn(GameObject* character, int point);
  void ComputeLimits();
  void FollowScreenSize();
  float Clamped(float x) const;

  float homeX_ = 0;        // the strip's local x before any scrolling, which the limits are about
  bool fitsView_ = false;  // isScrollingOff made the strip as wide as the view
  int limitsWidth_ = 0;
  int limitsHeight_ = 0;
};
