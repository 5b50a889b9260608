/*
 * Lets a player drive a car with four on-screen arrows in a street scene and a car park scene, and
 * pass between the two. While a press is held, Update runs OnTouchBegin once a frame; it moves the
 * driven view (`selectedItem`) one step from `position` and lines up the other view and the seat
 * with it. Who drives is read from the seat's children by SeatCheck. `stop` locks the controls
 * until a coroutine lifts it. `inGarage`, `OutOfGarage` and `val` are set before a scene change
 * and read by Start in the next scene.
 */
#include "games/ParkingGarage.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "flow/LoadingScene.h"
#include "input/MainScript.h"
#include "interaction/Interactable.h"
#include "interaction/PlacingObjectData.h"
#include "monetisation/BrioAdsManager.h"
#include "persistence/StateSaverAndLoader.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/content/SceneFile.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/reflect/ContentCheck.h"
#include "platform/reflect/ContentPaths.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "props/CameraController.h"
#include "props/DesignCheck.h"
#include "props/StateChangerObject.h"
#include "props/SwitcherObject.h"
#include "statics/OpenGarageStatics.h"
#include "statics/SceneCatalogue.h"
#include "statics/ScreenFaderStatics.h"
#include "statics/StateSaverAndLoaderStatics.h"

REGISTER_COMPONENT(ParkingGarage);

// Start overwrites popupOn, exitCharacter, isChild, poleOpened, gateOpened and index, so values
// given to those through this list do not outlast it. `stop` is different: Start leaves it alone
// except on arrival from the car park, where it is set.
void ParkingGarage::Fields(FieldList<ParkingGarage>& f) {
  f.Add("car", &ParkingGarage::car)
      .Add("car1", &ParkingGarage::car1)
      .Add("carFront", &ParkingGarage::carFront)
      .Add("carBack", &ParkingGarage::carBack)
      .Add("wheel1", &ParkingGarage::wheel1)
      .Add("wheel2", &ParkingGarage::wheel2)
      .Add("wheel3", &ParkingGarage::wheel3)
      .Add("wheel4", &ParkingGarage::wheel4)
      .Add("ColLeft", &ParkingGarage::ColLeft)
      .Add("ColRight", &ParkingGarage::ColRight)
      .Add("carCollider", &ParkingGarage::carCollider)
      .Add("controller", &ParkingGarage::controller)
      .Add("up", &ParkingGarage::up)
      .Add("down", &ParkingGarage::down)
      .Add("left", &ParkingGarage::left)
      .Add("right", &ParkingGarage::right)
      .Add("obstacles", &ParkingGarage::obstacles)
      .Add("parkingArea", &ParkingGarage::parkingArea)
      .Add("parkingAreaLights", &ParkingGarage::parkingAreaLights)
      .Add("parkingAreaLightsGreen", &ParkingGarage::parkingAreaLightsGreen)
      .Add("parkingAreaLightsRed", &ParkingGarage::parkingAreaLightsRed)
      .Add("pole", &ParkingGarage::pole)
      .Add("gate", &ParkingGarage::gate)
      .Add("GarageEntrance", &ParkingGarage::GarageEntrance)
      .Add("exitCol", &ParkingGarage::exitCol)
      .Add("characters", &ParkingGarage::characters)
      .Add("speed", &ParkingGarage::speed)
      .Add("minX", &ParkingGarage::minX)
      .Add("maxX", &ParkingGarage::maxX)
      .Add("minY", &ParkingGarage::minY)
      .Add("maxY", &ParkingGarage::maxY)
      .Add("ParkingGateSound", &ParkingGarage::ParkingGateSound)
      .Add("carDoorOpenSound", &ParkingGarage::carDoorOpenSound)
      .Add("carEngine", &ParkingGarage::carEngine)
      .Add("popupOn", &ParkingGarage::popupOn)
      .Add("exitCharacter", &ParkingGarage::exitCharacter)
      .Add("isChild", &ParkingGarage::isChild)
      .Add("poleOpened", &ParkingGarage::poleOpened)
      .Add("gateOpened", &ParkingGarage::gateOpened)
      .Add("stop", &ParkingGarage::stop)
      .Add("index", &ParkingGarage::index);
}

namespace {
// The indexes 1 and 5 are the same numbers GoToScene1 and GoToScene2 pass to GoToScene, so a
// reordered catalogue means changing both places.
const char* const kStreet = SceneCatalogue::kNames[1];
const char* const kCarPark = SceneCatalogue::kNames[5];
// halt() tells the barrier from the gate by comparing these two names with the object's name,
// which is why CheckDesign insists on them.
const char* const kBarrier = "Parking Point";
const char* const kGate = "ParkingGate";
constexpr float kLockSeconds = 2.1f;           // the barrier's and the gate's clips, and the arrival
const Vector3 kArrival{7.86f, -1.7f, 0};       // the street's point in front of the garage
constexpr int kDepthSpread = 40;               // people on the ground sort by 40 orders a depth step
constexpr float kViewMargin = 5.2f;            // half the car and the arrows' column, from the screen's side

// Unset, inactive and disabled all give null, so Inside and Meets are false for them. Switching a
// collider off is therefore how the barrier, the gate and the entrance are made deaf to taps and
// contact.
Collider2D* ColliderOf(const Ref<GameObject>& object) {
  GameObject* o = object.get();
  if (!o || !o->activeInHierarchy()) return nullptr;
  Collider2D* c = o->GetComponent<Collider2D>().get();
  return c && c->enabled() ? c : nullptr;
}

Animator* AnimatorOf(const Ref<GameObject>& object) {
  return object ? object->GetComponent<Animator>().get() : nullptr;
}

void Require(bool present, const std::string& problem, std::vector<std::string>& problems) {
  if (!present) problems.push_back(problem);
}

// A missing Animator is reported once and ends the check, instead of adding one more problem for
// each state that cannot be looked up.
void RequireStates(const Ref<GameObject>& object, const char* field, std::initializer_list<const char*> states,
                   std::vector<std::string>& problems) {
  Animator* animator = AnimatorOf(object);
  if (!animator) {
    problems.push_back(std::string(field) + " has no Animator");
    return;
  }
  for (const char* state : states)
    if (!animator->FindClip(state)) problems.push_back(std::string(field) + "'s Animator has no state '" + state + "'");
}

// An unset entry becomes an empty name rather than being skipped, so the positions still match the
// indexes in the list.
std::vector<std::string> NamesOf(const std::vector<Ref<GameObject>>& objects) {
  std::vector<std::string> names;
  for (const auto& o : objects) names.push_back(o ? o->name : "");
  return names;
}

// Names A and B give "[A, B]"; an empty list gives "[]".
std::string Listed(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return "[" + out + "]";
}
}  // namespace

// pole, gate, GarageEntrance, exitCol and the arrows may be unset here, since one component serves
// both scenes. CheckContent then demands the props that belong to the scene at hand.
void ParkingGarage::CheckDesign(std::vector<std::string>& problems) const {
  // The names "WhiteCar" and "WhiteCar1" are compared as text in CheckForObstacles and
  // CheckForParkingArea to learn which view is driven. Under another name the car would pass
  // through obstacles and bays.
  Require(car && car->name == "WhiteCar", "car is the view from behind and in front, named \"WhiteCar\"", problems);
  if (car) {
    Require(car->GetComponent<SpriteRenderer>() != nullptr, "car has no SpriteRenderer", problems);
    Require(car->GetComponent<PolygonCollider2D>() != nullptr, "car has no PolygonCollider2D", problems);
  }
  Require(car1 && car1->name == "WhiteCar1", "car1 is the side view, named \"WhiteCar1\"", problems);
  if (car1) Require(car1->GetComponent<SpriteRenderer>() != nullptr, "car1 has no SpriteRenderer", problems);
  Require(carFront && carBack, "carFront and carBack are the car's two looks", problems);
  // A wheel needs both clips because the side view can drive backwards: the facing picks the pair
  // of wheels, the arrow pressed picks the clip.
  const std::pair<const Ref<GameObject>*, const char*> wheels[] = {
      {&wheel1, "wheel1"}, {&wheel2, "wheel2"}, {&wheel3, "wheel3"}, {&wheel4, "wheel4"}};
  for (auto [wheel, name] : wheels) {
    if (!*wheel) problems.push_back(std::string(name) + " is not set");
    else RequireStates(*wheel, name, {"WheelBackAnimation", "wheelFrontAnimation"}, problems);
  }
  Require(ColLeft && ColLeft->GetComponent<PolygonCollider2D>(), "ColLeft needs a PolygonCollider2D", problems);
  Require(ColRight && ColRight->GetComponent<PolygonCollider2D>(), "ColRight needs a PolygonCollider2D", problems);
  Require(carCollider && carCollider->GetComponent<BoxCollider2D>(), "carCollider, the seat, needs a BoxCollider2D",
          problems);
  Require(controller != nullptr, "controller is not set", problems);
  const std::pair<const Ref<GameObject>*, const char*> arrows[] = {
      {&up, "up"}, {&down, "down"}, {&left, "left"}, {&right, "right"}};
  for (auto [arrow, name] : arrows)
    if (*arrow) Require((*arrow)->GetComponent<BoxCollider2D>() != nullptr, std::string(name) + " has no BoxCollider2D", problems);
  for (size_t i = 0; i < obstacles.size(); ++i)
    Require(obstacles[i] && obstacles[i]->GetComponent<BoxCollider2D>(),
            "obstacles[" + std::to_string(i) + "] needs a BoxCollider2D", problems);
  for (size_t i = 0; i < parkingArea.size(); ++i)
    Require(parkingArea[i] && parkingArea[i]->GetComponent<BoxCollider2D>(),
            "parkingArea[" + std::to_string(i) + "] needs a BoxCollider2D", problems);
  // Lights and bays are paired by index: a car that meets parkingArea[2] reddens
  // parkingAreaLights[2].
  if (parkingAreaLights.empty()) problems.push_back("parkingAreaLights is empty");
  else if (parkingAreaLights.size() != parkingArea.size())
    problems.push_back("parkingAreaLights has " + std::to_string(parkingAreaLights.size()) + " lights for " +
                       std::to_string(parkingArea.size()) + " bays");
  for (size_t i = 0; i < parkingAreaLights.size(); ++i)
    Require(parkingAreaLights[i] && parkingAreaLights[i]->GetComponent<SpriteRenderer>(),
            "parkingAreaLights[" + std::to_string(i) + "] needs a SpriteRenderer", problems);
  Require(parkingAreaLightsGreen && parkingAreaLightsRed, "parkingAreaLightsGreen and parkingAreaLightsRed are the lights' looks",
          problems);
  if (pole) {
    Require(pole->name == kBarrier, std::string("pole is named \"") + kBarrier + "\", not \"" + pole->name + "\"", problems);
    RequireStates(pole, "pole", {"BarAnimation", "BarResetAnimation"}, problems);
    Require(pole->GetComponent<BoxCollider2D>() && pole->GetComponent<StateChangerObject>(),
            "pole needs a BoxCollider2D and a StateChangerObject", problems);
  }
  if (gate) {
    Require(gate->name == kGate, std::string("gate is named \"") + kGate + "\", not \"" + gate->name + "\"", problems);
    RequireStates(gate, "gate", {"GateAnimation", "GateResetAnimation"}, problems);
    Require(gate->GetComponent<BoxCollider2D>() && gate->GetComponent<StateChangerObject>() &&
                gate->GetComponent<SwitcherObject>(),
            "gate needs a BoxCollider2D, a StateChangerObject and a SwitcherObject", problems);
  }
  if (GarageEntrance) Require(GarageEntrance->GetComponent<BoxCollider2D>() != nullptr, "GarageEntrance has no BoxCollider2D", problems);
  if (exitCol) Require(exitCol->GetComponent<BoxCollider2D>() != nullptr, "exitCol has no BoxCollider2D", problems);
  if (characters.empty()) problems.push_back("characters is empty");
  for (size_t i = 0; i < characters.size(); ++i)
    Require(characters[i] != nullptr, "characters[" + std::to_string(i) + "] is not set", problems);
  // DriveStep multiplies by speed, so at 0 the car would never leave its place.
  Require(speed > 0, "speed is not above 0", problems);
  Require(minX <= maxX && minY <= maxY, "the limits are crossed (minX above maxX or minY above maxY)", problems);
}

// Looks beyond a single component: the street must have its barrier, gate and entrance, the car
// park its exit, and the people listed in the car park must match those in the street's file.
void ParkingGarage::CheckContent(ContentCheck& check) {
  for (ParkingGarage* garage : check.Components<ParkingGarage>()) {
    if (check.sceneName() == kStreet) {
      if (!garage->pole) check.Fault(*garage, "pole", "the street's car waits before a barrier");
      if (!garage->gate) check.Fault(*garage, "gate", "the street's garage has a gate");
      if (!garage->GarageEntrance) check.Fault(*garage, "GarageEntrance", "the street's garage has an entrance");
    }
    if (check.sceneName() != kCarPark) continue;
    if (!garage->exitCol) check.Fault(*garage, "exitCol", "the car park has an exit");
    // The driver is handed over by their place in the list, so both lists must agree.
    std::vector<std::string> streetFaults;
    auto street = SceneFile::Read(ContentPath(std::string("scenes/") + kStreet + ".json"), streetFaults);
    if (!street) continue;  // the street's own check lists what is wrong with it
    std::vector<std::string> streetNames;
    bool found = false;
    // The first ParkingGarage found in the street's objects supplies the names; any further one is
    // ignored.
    for (GameObject* o : street->objects())
      if (auto other = o->GetComponent<ParkingGarage>(); other && !found) {
        streetNames = NamesOf(other->characters);
        found = true;
      }
    if (!found) check.Fault(*garage, "characters", std::string("'") + kStreet + "' has no car to drive out to");
    else if (streetNames != NamesOf(garage->characters))
      check.Fault(*garage, "characters",
                  Listed(NamesOf(garage->characters)) + " are not the street's " + Listed(streetNames) +
                      ", in the same order");
  }
}

bool ParkingGarage::InStreet() const { return SceneManager::activeSceneName() == kStreet; }
bool ParkingGarage::InCarPark() const { return SceneManager::activeSceneName() == kCarPark; }

// Tests `location`, the world point of the press, which OnTouchBegin refreshes before it asks
// about any object.
bool ParkingGarage::Inside(const Ref<GameObject>& object) const {
  Collider2D* c = ColliderOf(object);
  return c && c->bounds().Contains(location);
}

// Compares bounding boxes, not outlines, so a polygon collider already meets something when the
// empty corner of its box does.
bool ParkingGarage::Meets(const Ref<GameObject>& a, const Ref<GameObject>& b) const {
  Collider2D* ca = ColliderOf(a);
  Collider2D* cb = ColliderOf(b);
  return ca && cb && ca->bounds().Intersects(cb->bounds());
}

// The sprite itself records which way the car points. It changes in OnTouchBegin only when up or
// down follows a side arrow, so pressing down straight after up keeps the back look: the car
// reverses.
bool ParkingGarage::HasBackLook() const { return car->GetComponent<SpriteRenderer>()->sprite == carBack; }
bool ParkingGarage::HasFrontLook() const { return car->GetComponent<SpriteRenderer>()->sprite == carFront; }

// Sets the flags to "nobody seated, nothing pressed", records the designed drawing orders, then
// deals with an arrival from the other scene if one was announced.
void ParkingGarage::Start() {
  working_ = PassesDesignCheck(*this);
  if (!working_) return;
  BrioAdsManager::HideBannerAd();
  pressed = og = leftPressed = rightPressed = poleOpened = gateOpened = exitCharacter = soundIsPlaying = false;
  // With upPressed and downPressed set, the first side arrow counts as a change of direction, so
  // it picks the wheels and the facing of the side view.
  popupOn = isChild = upPressed = downPressed = true;
  index = 0;
  selectedItem = car;
  position = car->transform.position();
  // Nobody is at the wheel until the seat check finds someone there: a driver who left the
  // scene another way does not keep the garage opener shut.
  inCar = false;
  Debug::Log(SceneManager::activeSceneName());

  // SortByHeight walks the renderers in this same sequence and pairs them with these orders by
  // position, so the renderers under car and car1 must not change after this.
  for (const Ref<GameObject>& view : {car, car1})
    for (Renderer* r : view->GetComponentsInChildren<Renderer>(true)) designOrders_.push_back(r->sortingOrder);
  // Taken before an arrival moves the car, so later shifts are measured from the depth the scene
  // was designed at.
  designDepth_ = Interactable::WorldDepth(MainScript::maxHeightFromCenter, car->GetComponent<Collider2D>()->bounds().min().y);
  KeepTogether();

  if (InStreet()) {
    popupOn = false;
    // Set so that the first up or down press in the street chooses the back or front look. An
    // arrival clears them again, because it sets the front look itself.
    leftPressed = rightPressed = true;
    if (!OutOfGarage) return;
    OutOfGarage = false;
    leftPressed = rightPressed = false;
    // Tells halt() that its wait is for the arrival and not for the barrier or the gate; without
    // it `stop` would stay set.
    og = true;
    if (Animator* a = AnimatorOf(pole)) a->Play("BarResetAnimation");
    if (Animator* a = AnimatorOf(gate)) a->Play("GateResetAnimation");
    ShowCar();
    car->GetComponent<SpriteRenderer>()->sprite = carFront;
    car->transform.SetPosition(kArrival);
    selectedItem = car;
    position = kArrival;
    KeepTogether();
    SortByHeight();
    KeepInView();
    popupOn = true;
    controller->SetActive(true);
    // The sign is tested before the cast, as a negative number turned into size_t would become
    // huge. A value outside the list leaves the seat empty.
    if (val >= 0 && static_cast<size_t>(val.get()) < characters.size()) {
      handedOver_ = characters[static_cast<size_t>(val.get())];
      Seat(handedOver_.get());
    }
    val = 0;
    stop = true;
    StartCoroutine(halt());
  } else if (InCarPark()) {
    GameObject* driver = nullptr;
    // The car park seats a driver in two cases: the car drove in, and `val` says who was in it, or
    // the scene was entered directly, and the first character takes the wheel. Otherwise the seat
    // is left as it is.
    if (inGarage) {
      inGarage = false;
      if (val >= 0 && static_cast<size_t>(val.get()) < characters.size()) driver = characters[static_cast<size_t>(val.get())].get();
      val = 0;
    } else if (OpenGarageStatics::directEntry) {
      OpenGarageStatics::directEntry = false;
      driver = characters.front().get();
    }
    if (driver) {
      handedOver_ = driver;
      Seat(driver);
      driver->SetActive(false);
    }
  }
}

// At the seat's position, as its child, sorted as the seat places people.
void ParkingGarage::Seat(GameObject* driver) {
  if (!driver) return;
  // Being a child of carCollider is what makes someone the driver: SeatCheck counts these children
  // and keeps no separate list.
  driver->transform.SetParent(&carCollider->transform);
  driver->transform.SetPosition(carCollider->transform.position());
  auto area = carCollider->GetComponent<PlacingObjectData>();
  if (auto person = driver->GetComponent<Interactable>(); person && area)
    person->ChangeMySortingOrderAccordingToPlace(area->getSortingOrderToPlace(), "Default");
}

// The order matters. A press and release within one frame still gives one step, and SeatCheck
// comes last so that a driver who gets out during the touch is dealt with in the same frame.
void ParkingGarage::Update() {
  if (!working_) return;
  if (pressed) {
    // A held press goes on even if the camera's `stop` is set meanwhile; that flag only keeps a
    // new press from starting.
    OnTouchBegin();
  } else if (Input::GetMouseButtonDown(0) && !CameraControllerStatics::stop) {
    pressed = true;
    OnTouchBegin();
  }
  if (Input::GetMouseButtonUp(0) && pressed) OnTouchEnded();
  if (handedOver_) KeepTheHandedOverDriver();
  SeatCheck();
}

// The scene's saver restores the scene a second after it starts, from the file written when the
// child last left it, and puts its people back where they were then, the seat included. The
// driver who has just come with the car stays at the wheel: whoever the file seated steps out
// beside the car, and the driver is seated again, to be taken in by the seat check.
void ParkingGarage::KeepTheHandedOverDriver() {
  auto* saver = dynamic_cast<StateSaverAndLoader*>(StateSaverAndLoaderStatics::instance.get());
  if (saver && saver->isRestorePending()) return;
  GameObject* driver = handedOver_.get();
  // Cleared at once, so this work is done a single time after the restore, whichever way the
  // method ends.
  handedOver_ = {};
  Transform& seat = carCollider->transform;
  if (!driver || (driver->parent() == carCollider.get() && seat.childCount() == 1)) return;
  // The children are copied to a list first, because unparenting them while counting through the
  // seat would shift the indexes.
  std::vector<Ref<GameObject>> seated;
  for (int i = 0; i < seat.childCount(); ++i) seated.push_back(seat.GetChild(i)->gameObject());
  for (const Ref<GameObject>& other : seated)
    if (other.get() != driver) {
      other->transform.SetParent(nullptr);
      PutBesideTheCar(*other);
    }
  Seat(driver);
  driver->SetActive(false);
  // Arms SeatCheck again, which runs next in the same Update. Had it already taken in the person
  // from the file, it would otherwise not notice that the driver has changed.
  isChild = true;
}

// Runs in each frame of a held press, so whatever must happen once per press or per change of
// direction is guarded by a flag.
void ParkingGarage::OnTouchBegin() {
  Camera* camera = Camera::main();
  if (!camera) return;
  location = camera->ScreenToWorldPoint(Input::mousePosition());
  location.z = 0;
  if (stop || !popupOn) return;
  const bool street = InStreet(), carPark = InCarPark();
  // The arrows lie over the scene: a press on one is for the arrow alone.
  const bool onArrow = Inside(up) || Inside(down) || Inside(left) || Inside(right);

  // CheckForParkingArea is more than a test: it also reddens the bay's light, stores its index
  // and, in the street, makes the barrier tappable. Both checks run before selectedItem changes,
  // so they judge the view driven until now.
  if (up && Inside(up) && !CheckForObstacles() && !CheckForParkingArea()) {
    StartEngine();
    ShowCar();
    upPressed = true;
    selectedItem = car;
    if (leftPressed || rightPressed) {
      car->GetComponent<SpriteRenderer>()->sprite = carBack;
      leftPressed = rightPressed = false;
    }
    if (street) {
      exitCharacter = false;
      if (HasBackLook() && gateOpened) {
        Debug::Log("hereIS");
        if (Meets(GarageEntrance, car)) {
          Debug::Log("hereIS1");
          // Switched off so that the following frames of the same press cannot start a second
          // change of scene.
          SetColliderEnabled(GarageEntrance, false);
          stop = true;
          inGarage = true;
          StartCoroutine(GoToScene2());
        }
      }
    }
    // The target keeps the car's x, so it moves straight up and comes to rest at maxY.
    DriveStep({car->transform.position().x, maxY, 0});
  }

  if (down && Inside(down)) {
    StartEngine();
    ShowCar();
    downPressed = true;
    selectedItem = car;
    if (street) {
      exitCharacter = false;
      // The look is read before the turn to the front further down. A car that came up, went
      // sideways and now goes down therefore still closes what it had opened.
      if (HasBackLook()) {  // reversing away from the garage
        if (poleOpened) {
          AnimatorOf(pole)->Play("BarResetAnimation");
          // Once closed, the steps begin again: the barrier's collider returns when the car meets
          // a parking area with its back look, and the gate's when the barrier has opened.
          SetColliderEnabled(pole, false);
          poleOpened = false;
        }
        if (gateOpened) {
          PlayEffect(ParkingGateSound);
          AnimatorOf(gate)->Play("GateResetAnimation");
          SetColliderEnabled(gate, false);
          gateOpened = false;
          SetColliderEnabled(GarageEntrance, false);
        }
      }
    }
    if (leftPressed || rightPressed) {
      car->GetComponent<SpriteRenderer>()->sprite = carFront;
      leftPressed = rightPressed = false;
    }
    if (carPark) {
      Debug::Log("exit");
      // Tested after the turn above, so coming down from a sideways drive can leave at once, while
      // reversing with the back look never does.
      if (HasFrontLook() && Meets(exitCol, car)) {
        stop = true;
        OutOfGarage = true;
        StartCoroutine(GoToScene1());
      }
    }
    // Moving down frees the last bay met. `index` starts at 0, so before any bay is met this just
    // sets the first light to green.
    SetLight(static_cast<size_t>(index), false);
    DriveStep({car->transform.position().x, minY, 0});
  }

  // Each side arrow tests the front end of its own direction, so a car stopped by an obstacle can
  // always back away from it.
  for (bool toRight : {false, true}) {
    const Ref<GameObject>& arrow = toRight ? right : left;
    if (!arrow || !Inside(arrow) || !(street || carPark)) continue;
    const Ref<GameObject>& front = toRight ? ColRight : ColLeft;
    const Ref<GameObject>& back = toRight ? ColLeft : ColRight;
    // An inactive end has no collider for ColliderOf, so the ends are switched before the checks
    // below read `collider`.
    front->SetActive(true);
    back->SetActive(false);
    collider = front;
    // While the up and down view is still the driven one, both checks use its own box instead. In
    // the car park, a car standing in a bay therefore cannot turn sideways until it has left it.
    if (CheckForObstacles() || (carPark && CheckForParkingArea())) continue;
    StartEngine();
    // In the street the door answers after a side drive; the up and down arrows clear this again.
    if (street) exitCharacter = true;
    ShowSideView();
    selectedItem = car1;
    (toRight ? rightPressed : leftPressed) = true;
    // The side view turns only when it takes over from up or down. Left followed by right keeps
    // flipX false and wheels 1 and 2, so the car backs up, with the other wheel clip.
    if (upPressed || downPressed) {
      upPressed = downPressed = false;
      wheel1->SetActive(!toRight);
      wheel2->SetActive(!toRight);
      wheel3->SetActive(toRight);
      wheel4->SetActive(toRight);
      FaceSideView(toRight);
    }
    const bool flipped = car1->GetComponent<SpriteRenderer>()->flipX;
    const char* clip = toRight ? "wheelFrontAnimation" : "WheelBackAnimation";
    Spin(flipped ? wheel3 : wheel1, clip);
    Spin(flipped ? wheel4 : wheel2, clip);
    DriveStep({toRight ? maxX : minX, car1->transform.position().y, 0});
  }

  if (!onArrow) {
    if (car && exitCharacter &&
        ((carPark && Inside(car) && CheckForParkingArea()) || (street && Inside(carCollider)))) {
      PlayEffect(carDoorOpenSound);
      // Hides the arrows' effect from the rest of this press. Freeing the driver empties the seat,
      // and SeatCheck does the remainder: showing the person and switching the controller off.
      popupOn = false;
      if (character) character->transform.SetParent(nullptr);
    }
    if (pole && !poleOpened && Inside(pole)) {
      poleOpened = true;
      AnimatorOf(pole)->Play("BarAnimation");
      PropAnimationStep(pole);
    }
    if (gate && !gateOpened && Inside(gate)) {
      gateOpened = true;
      PlayEffect(ParkingGateSound);
      AnimatorOf(gate)->Play("GateAnimation");
      PropAnimationStep(gate);
    }
  }
  // The next DriveStep starts from here, so without this line a held arrow would move the car one
  // step and no further.
  if (selectedItem) position = selectedItem->transform.position();
}

void ParkingGarage::OnTouchEnded() {
  soundIsPlaying = false;
  for (const Ref<GameObject>& wheel : {wheel1, wheel2, wheel3, wheel4})
    if (Animator* a = AnimatorOf(wheel)) a->SetEnabled(false);
  if (SoundManager* sound = SoundManager::instance.get()) sound->StopLoop();
  pressed = false;
}

// Which shape is tested depends on the driven view: the car's own collider for up and down, the
// leading end stored in `collider` for sideways.
bool ParkingGarage::CheckForObstacles() {
  const std::string& driven = selectedItem ? selectedItem->name : "";
  for (const Ref<GameObject>& obstacle : obstacles) {
    bool hit = (driven == "WhiteCar" && Meets(obstacle, car)) || (driven == "WhiteCar1" && Meets(obstacle, collider));
    if (!hit) continue;
    // soundIsPlaying stays set, so the engine remains silent until the press is released, even if
    // the arrow is held on.
    if (SoundManager* sound = SoundManager::instance.get()) sound->StopLoop();
    return true;
  }
  return false;
}

// Returns true when the driven view meets a bay. For the up and down view it also marks the bay;
// the side view gets a bare answer, and in the street always false.
bool ParkingGarage::CheckForParkingArea() {
  const std::string& driven = selectedItem ? selectedItem->name : "";
  for (size_t i = 0; i < parkingArea.size(); ++i) {
    if (driven == "WhiteCar") {
      if (!Meets(parkingArea[i], car)) continue;
      SetLight(i, true);
      index = static_cast<int>(i);
      Debug::Log(parkingArea[i]->name);
      if (SoundManager* sound = SoundManager::instance.get()) sound->StopLoop();
      if (InStreet() && HasBackLook()) SetColliderEnabled(pole, true);
      return true;
    }
    if (driven == "WhiteCar1") {
      if (!InCarPark()) return false;
      if (Meets(parkingArea[i], collider)) return true;
    }
  }
  return false;
}

// Acts on changes alone. isChild is true while the seat waits for someone: one child flips it to
// false, and an empty seat flips it back. With two or more children neither branch runs.
void ParkingGarage::SeatCheck() {
  Transform& seat = carCollider->transform;
  if (seat.childCount() == 1 && isChild) {
    popupOn = true;
    controller->SetActive(true);
    character = seat.GetChild(0)->gameObject();
    character->SetActive(false);
    // Stores the place in the list, not the person, because the next scene has its own objects. If
    // no name matches, `val` keeps its former value.
    for (size_t i = 0; i < characters.size(); ++i)
      if (characters[i] && characters[i]->name == character->name) {
        val = static_cast<int>(i);
        break;
      }
    if (InStreet()) SetStreetPropsEnabled(false);
    inCar = true;
    exitCharacter = true;
    isChild = false;
    KeepInView();
  } else if (seat.childCount() == 0 && !isChild) {
    popupOn = false;
    controller->SetActive(false);
    if (GameObject* driver = character.get()) PutBesideTheCar(*driver);
    val = 0;
    if (InStreet()) SetStreetPropsEnabled(true);
    inCar = false;
    exitCharacter = false;
    isChild = true;
  }
}

// Where getting out leaves a person: shown, at scale 1, free to be dragged, beside the car.
void ParkingGarage::PutBesideTheCar(GameObject& person) {
  person.SetActive(true);
  person.transform.SetLocalScale({1, 1, 1});
  // In the car park a car at (3, 2) puts the person at (2, 1). The side view's position is good
  // even while it is hidden, since KeepTogether moves it along.
  Vector3 at = InCarPark() ? car->transform.position() + Vector3(-1, -1, 0) : car1->transform.position();
  person.transform.SetPosition({at.x, at.y, 0});
  if (auto interactable = person.GetComponent<Interactable>()) {
    interactable->isAllowToDrag = true;
    // Stepping out in front of the car, which sorts by its height as people do.
    if (auto area = carCollider->GetComponent<PlacingObjectData>())
      interactable->ChangeMySortingOrderAccordingToPlace(area->getSortingOrderToPlace(), "Default");
  }
}

// Called in each frame of a drive; the flag makes the loop start once per press, and OnTouchEnded
// clears it.
void ParkingGarage::StartEngine() {
  if (soundIsPlaying) return;
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlayLoop(carEngine);
  soundIsPlaying = true;
}

// The views can be swapped without moving them, because KeepTogether has already put the hidden
// one where the driven one stands.
void ParkingGarage::ShowCar() {
  car->SetActive(true);
  car1->SetActive(false);
}

void ParkingGarage::ShowSideView() {
  car->SetActive(false);
  car1->SetActive(true);
}

// The side view and everything drawn on it (the inside, the wheels) face one way.
void ParkingGarage::FaceSideView(bool faceRight) {
  for (SpriteRenderer* r : car1->GetComponentsInChildren<SpriteRenderer>(true)) r->flipX = faceRight;
}

// The wheels roll on while the arrow is held: a clip already running goes on rather than restart.
void ParkingGarage::Spin(const Ref<GameObject>& wheel, const char* state) {
  Animator* a = AnimatorOf(wheel);
  if (!a) return;
  if (!a->IsInState(state)) a->Play(state);
  // OnTouchEnded disables the Animator, so it must be enabled again even when its clip need not be
  // played anew.
  a->SetEnabled(true);
}

// Covers at most speed times the frame's time: at speed 2 and 0.02 seconds, 0.04 units, without
// passing the target. KeepTogether must come before SortByHeight, which reads the height from
// car's collider even when car1 is driven.
void ParkingGarage::DriveStep(Vector3 target) {
  selectedItem->transform.SetPosition(Vector3::MoveTowards(position, target, speed * Time::deltaTime));
  KeepTogether();
  SortByHeight();
  KeepInView();
}

// The view not driven and the seat stand where the driven view stands.
void ParkingGarage::KeepTogether() {
  Vector3 at = selectedItem->transform.position();
  for (const Ref<GameObject>& follower : {car, car1, carCollider})
    if (follower != selectedItem && follower->transform.position() != at) follower->transform.SetPosition(at);
}

// The car sorts by the height of its wheels as a person on the ground does, so whoever stands
// nearer the child is drawn in front of it and whoever stands further back behind it.
void ParkingGarage::SortByHeight() {
  int depth = Interactable::WorldDepth(MainScript::maxHeightFromCenter, car->GetComponent<Collider2D>()->bounds().min().y);
  // With a design depth of 3 and a depth of 5 now, the shift is 2 * 40 = 80. It is applied to the
  // recorded orders, not the current ones, so repeated steps do not add up.
  long long shift = static_cast<long long>(depth - designDepth_) * kDepthSpread;
  size_t i = 0;
  for (const Ref<GameObject>& view : {car, car1})
    for (Renderer* r : view->GetComponentsInChildren<Renderer>(true))
      if (i < designOrders_.size()) r->sortingOrder = Renderer::OffsetOrder(designOrders_[i++], shift);
}

// The camera follows the driven view far enough to keep it clear of the screen's sides, where
// the arrows are, within the camera's own limits.
void ParkingGarage::KeepInView() {
  CameraController* pan = CameraController::instance.get();
  Camera* camera = Camera::main();
  if (!pan || !camera || Screen::height <= 0) return;
  float half = camera->orthographicSize * static_cast<float>(Screen::width) / static_cast<float>(Screen::height);
  // With orthographicSize 5 on a 1600 by 800 screen, half is 10 and reach 4.8. A car at x 6 then
  // pulls a camera at 0 to 1.2. On a screen too narrow for the margin, reach is 0 and the camera
  // centres on the car.
  float reach = std::max(0.0f, half - kViewMargin);
  Transform& view = camera->transform();
  Vector3 at = view.position();
  float x = selectedItem->transform.position().x;
  float wanted = std::clamp(at.x, x - reach, x + reach);
  // std::clamp needs its lower bound not to exceed the upper one, so crossed camera limits are
  // ignored. Applied last, the limits win over keeping the car in view.
  if (pan->minimum_CameraX <= pan->maximum_CameraX) wanted = std::clamp(wanted, pan->minimum_CameraX, pan->maximum_CameraX);
  if (wanted != at.x) view.SetPosition({wanted, at.y, at.z});
}

void ParkingGarage::SetLight(size_t bay, bool red) {
  // Also catches a negative index, which the caller's cast to size_t turns into a very large
  // number.
  if (bay >= parkingAreaLights.size()) return;
  parkingAreaLights[bay]->GetComponent<SpriteRenderer>()->sprite = red ? parkingAreaLightsRed : parkingAreaLightsGreen;
}

void ParkingGarage::PropAnimationStep(const Ref<GameObject>& prop) {
  // halt() reads this after its wait to know which prop has finished. `stop` keeps a second tap
  // from replacing it in the meantime.
  objects = prop;
  AnimatorOf(prop)->SetEnabled(true);
  stop = true;
  StartCoroutine(halt());
}

// The barrier's and the gate's own tap handlers answer only while nobody drives.
void ParkingGarage::SetStreetPropsEnabled(bool enabled) {
  for (const Ref<GameObject>& prop : {pole, gate}) {
    if (!prop) continue;
    if (auto changer = prop->GetComponent<StateChangerObject>()) changer->SetEnabled(enabled);
    if (auto toggle = prop->GetComponent<SwitcherObject>()) toggle->SetEnabled(enabled);
  }
}

void ParkingGarage::SetColliderEnabled(const Ref<GameObject>& object, bool enabled) {
  if (GameObject* o = object.get())
    if (auto c = o->GetComponent<Collider2D>()) c->SetEnabled(enabled);
}

void ParkingGarage::PlayEffect(const std::shared_ptr<AudioClip>& clip) {
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlayEffect(clip);
}

// Lifts the lock and passes the turn along: an opened barrier makes the gate tappable, and an
// opened gate makes the entrance react to the car. An object with any other name would leave
// `stop` set.
Routine ParkingGarage::halt() {
  co_await WaitForSeconds{kLockSeconds};
  if (!objects) {
    if (og) {
      og = false;
      stop = false;
    }
  } else if (objects->name == kBarrier) {
    SetColliderEnabled(gate, true);
    SetColliderEnabled(pole, false);
    Debug::Log("Bar");
    stop = false;
  } else if (objects->name == kGate) {
    SetColliderEnabled(gate, false);
    SetColliderEnabled(GarageEntrance, true);
    stop = false;
  }
}

Routine ParkingGarage::GoToScene1() { return GoToScene(1); }
Routine ParkingGarage::GoToScene2() { return GoToScene(5); }

Routine ParkingGarage::GoToScene(int sceneNumber) {
  ScreenFaderStatics::instance->sceneLoaded(1);
  // The state is saved before the fade's wait, while this scene is still the active one.
  StateSaverAndLoaderStatics::SaveTheStateIfAny();
  co_await WaitForSecondsRealtime{ScreenFaderStatics::instance->FadingSpeed};
  // On success `stop` is left set, so the car cannot be driven while the scene is on its way out.
  if (LoadingScene::LoadScene(sceneNumber)) co_return;
  // Refused (the content lacks the scene; the screen uncovers again): the car stays and drives on.
  inGarage = false;
  // If left set, these flags would make a later Start treat an ordinary entry as a car arriving
  // from the other scene.
  OutOfGarage = false;
  stop = false;
}
