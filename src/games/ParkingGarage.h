#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/reflect/Fields.h"
#include "platform/render/Sprite.h"
#include "platform/routine/Routine.h"
#include "statics/ParkingGarageStatics.h"

class ContentCheck;

// A character drives a car, in the street ("2. OutsideScene") and in the car park
// ("6. ParkingScene"). The car has two views that are never shown together: `car` ("WhiteCar"),
// seen from behind or from the front while it drives up or down, and `car1` ("WhiteCar1"), seen
// from the side while it drives left or right, facing left unless flipped. A character dropped
// onto the seat (`carCollider`) gets in; four arrows drive the car while they are held. In the
// street the car waits before the barrier, whose tap raises it, then the gate's tap opens the
// garage and driving up into it leads to the car park; the car park's exit leads back to the
// street, where the car stands at its arrival point with the same driver.
//
// Frame by frame (Update), from the primary pointer:
//   went down, or held since    a press frame (OnTouchBegin): the arrow under it drives, a tap on
//                               the car lets the driver out, a tap on the barrier or gate opens it
//   went up                     OnTouchEnded: engine and wheels stop
//   always, then                the seat check: a character on the seat gets in, none gets out
// A press that another component took (the camera pause flag already up: a person picked up,
// the bar sliding) is not for the car. The views, the seat and what sorts with them keep
// together: the view not driven and the seat stand where the driven view stands.
class ParkingGarage : public Component, public ParkingGarageStatics {
 public:
  Ref<GameObject> car;   // "WhiteCar": sprite renderer, polygon collider
  Ref<GameObject> car1;  // "WhiteCar1": sprite renderer; its children flip with it
  std::shared_ptr<Sprite> carFront, carBack;
  Ref<GameObject> wheel1, wheel2;  // shown while car1 faces left, each with an animator
  Ref<GameObject> wheel3, wheel4;  // shown while car1 faces right
  Ref<GameObject> ColLeft, ColRight;  // the side view's front ends, each with a polygon collider
  Ref<GameObject> carCollider;        // the seat: a box collider whose one child is the driver
  Ref<GameObject> controller;         // the driving controls, shown while someone drives
  Ref<GameObject> up, down, left, right;  // each with a box collider; any may be absent
  std::vector<Ref<GameObject>> obstacles;
  std::vector<Ref<GameObject>> parkingArea;        // the bays (the street: the waiting place)
  std::vector<Ref<GameObject>> parkingAreaLights;  // one sprite renderer per bay
  std::shared_ptr<Sprite> parkingAreaLightsGreen, parkingAreaLightsRed;
  Ref<GameObject> pole;  // the street's barrier, "Parking Point"
  Ref<GameObject> gate;  // the street's garage gate, "ParkingGate"
  Ref<GameObject> GarageEntrance;
  Ref<GameObject> exitCol;
  std::vector<Ref<GameObject>> characters;  // the same names, in the same order, in both scenes
  float speed = 3;                          // world units a second
  float minX = -10, maxX = 10, minY = -4, maxY = 0;
  std::shared_ptr<AudioClip> ParkingGateSound, carDoorOpenSound, carEngine;

  Ref<GameObject> character;     // at the wheel, or the one who was last
  Ref<GameObject> selectedItem;  // the view driven
  Vector3 position;              // its position at the end of the last press frame
  Ref<GameObject> collider;      // the side view's front end in use
  bool popupOn = false;          // the arrows and props respond
  bool pressed = false;
  bool upPressed = false, downPressed = false, leftPressed = false, rightPressed = false;
  bool exitCharacter = false;  // the driver may get out
  bool isChild = false;        // the seat waits for a driver
  bool poleOpened = false, gateOpened = false;
  bool soundIsPlaying = false;  // the engine was started during this press
  bool og = false;              // the car has just come out of the car park
  bool stop = false;            // the input lock
  Ref<GameObject> objects;      // the barrier or gate whose clip runs
  int index = 0;                // the bay whose light was last turned red
  Vector3 location;             // the pointer in the world, z 0

  void Start() override;
  void Update() override;
  // One press frame at the pointer's position.
  void OnTouchBegin();
  void OnTouchEnded();
  // The driven view meets an obstacle; the engine then falls silent until the release.
  bool CheckForObstacles();
  // The driven view meets a bay (the front or back view: its light turns red, the engine falls
  // silent, in the street with the back look the barrier can now be tapped).
  bool CheckForParkingArea();
  // After 2.1 s: the controls answer again; a risen barrier lets the gate be tapped, an open
  // gate the entrance be driven into.
  Routine halt();
  // The leave-scene sequence to the street (GoToScene1) or into the car park (GoToScene2).
  Routine GoToScene1();
  Routine GoToScene2();

  void CheckDesign(std::vector<std::string>& problems) const;
  static void Fields(FieldList<ParkingGarage>& f);
  // In the street the barrier, the gate and the entrance are set, in the car park the exit; the
  // car park's characters are the street's, by name and in order.
  static void CheckContent(ContentCheck& check);

 private:
  bool InStreet() const;
  bool InCarPark() const;
  bool Inside(const Ref<GameObject>& object) const;
  bool Meets(const Ref<GameObject>& a, const Ref<GameObject>& b) const;
  bool HasBackLook() const;
  bool HasFrontLook() const;
  void StartEngine();
  void ShowCar();
  void ShowSideView();
  void FaceSideView(bool faceRight);
  void Spin(const Ref<GameObject>& wheel, const char* state);
  void DriveStep(Vector3 target);
  void KeepTogether();
  void SortByHeight();
  void KeepInView();
  void Seat(GameObject* driver);
  void KeepTheHandedOverDriver();
  void PutBesideTheCar(GameObject& person);
  void SeatCheck();
  void SetLight(size_t bay, bool red);
  void PropAnimationStep(const Ref<GameObject>& prop);
  void SetStreetPropsEnabled(bool enabled);
  void SetColliderEnabled(const Ref<GameObject>& object, bool enabled);
  void PlayEffect(const std::shared_ptr<AudioClip>& clip);
  Routine GoToScene(int sceneNumber);

  bool working_ = false;
  Ref<GameObject> handedOver_;  // the driver who came with the car, until the scene's restore has passed
  std::vector<int> designOrders_;  // of the views' renderers, at their designed height
  int designDepth_ = 0;
};
