#include <gmock/gmock.h>

#include "e2e/Driving.h"
#include "interaction/Interactable.h"
#include "persistence/StateSaverAndLoader.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioLog.h"
#include "platform/camera/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "statics/OpenGarageStatics.h"

namespace {

// The car as it ships: from the street through the barrier and the gate into the car park, into
// a bay and out again, and back to the street.
class CarPark : public Driving {
 protected:
  bool LightIsRed(const std::string& path) {
    return harness.Find<SpriteRenderer>(path)->sprite == Garage().parkingAreaLightsRed;
  }
  bool FrontLook() { return Car().GetComponent<SpriteRenderer>()->sprite == Garage().carFront; }
  static StateSaverAndLoader& Saver() { return static_cast<StateSaverAndLoader&>(*StateSaverAndLoader::instance); }
  // Every saved person as the child sees them: where, on what, shown or not, draggable or not.
  static std::vector<std::string> PeopleAsSeen() {
    std::vector<std::string> seen;
    for (auto& person : Saver().arrayOfObjectStateToSave) {
      GameObject* o = person->gameObject();
      Vector3 at = o->transform.localPosition();
      seen.push_back(o->name + " on " + (o->parent() ? o->parent()->path() : "the floor") + " at " +
                     std::to_string(std::lround(at.x * 1000)) + "," + std::to_string(std::lround(at.y * 1000)) +
                     (o->activeSelf() ? " shown" : " hidden") + (person->isAllowToDrag ? " draggable" : ""));
    }
    return seen;
  }
  // Opens the car park and runs it until its restore (if it has a file) has been applied.
  void EnterTheCarPark() {
    ASSERT_TRUE(harness.Load("6. ParkingScene"));
    harness.Step(70);
    ASSERT_FALSE(Saver().isRestorePending());
  }
  // Walked in through the garage opener: the first person at the wheel, parked in the flower bay,
  // out and onto the lane; the second from the bar into the car.
  void PlayTheCarPark() {
    OpenGarageStatics::directEntry = true;
    EnterTheCarPark();
    Drive("Right", 150);
    DriveUntilStopped("Up");
    Tap(Middle(Car()));
    harness.Step();
    GameObject* nana = Garage().characters.front().get();
    ASSERT_EQ(nana->parent(), nullptr);
    Vector3 grip = Middle(*nana);
    ASSERT_TRUE(harness.PressWorld({grip.x, grip.y}));
    for (int i = 1; i <= 8; ++i) harness.MoveWorld({grip.x - i * 0.3f, grip.y - i * 0.2f});
    harness.Release();
    harness.Step(kDropFrames + 40);
    SeatFromTheBar(3);
    ASSERT_EQ(Garage().carCollider->transform.GetChild(0)->gameObject()->name, "Sam");
  }
};

TEST_F(CarPark, FromTheStreetIntoABayAndBackOutToTheStreet) {
  ASSERT_TRUE(harness.Load("2. OutsideScene"));
  harness.Step(kSlideFrames);  // the bar closes as the street opens
  EXPECT_FALSE(harness.Find("Driving controls")->activeSelf()) << "no controls while the car is empty";
  Tap({-8.08f, 0.5f, 0});  // the street lamp, on
  ASSERT_TRUE(harness.Find("Props/Street lamp/Glow")->activeSelf());
  GameObject* driver = SeatFromTheBar(2);
  ASSERT_EQ(driver->parent(), Garage().carCollider.get()) << "dropped on the seat";
  EXPECT_FALSE(driver->activeSelf()) << "inside the car";
  const std::string name = driver->name;
  EXPECT_TRUE(harness.Find("Driving controls")->activeSelf());
  EXPECT_TRUE(ParkingGarage::inCar);

  // The kerb keeps the car off the pavement's length: down onto the road first, along it to the
  // garage's driveway, up to the barrier's waiting place, where the light turns red.
  AudioLog::Clear();
  Drive("Left", 20);
  EXPECT_EQ(CarAt(), Vector3(7.86f, -1.7f, 0)) << "on the kerb";
  DriveUntilStopped("Down");
  EXPECT_FALSE(AudioLog::Of("engine_loop").empty());
  EXPECT_NEAR(CarAt().y, Garage().minY, 1e-4);
  Drive("Right", 70);
  EXPECT_NEAR(CarAt().x, 11.4f, 0.1f) << "in the driveway";
  DriveUntilStopped("Up");
  EXPECT_TRUE(LightIsRed("Driving/Barrier/Traffic light"));
  EXPECT_NEAR(CarAt().y, -2.55f, 0.05f) << "just in front of the barrier";

  // The gate cannot be opened before the barrier; the barrier rises, then the gate.
  GameObject& gate = *harness.Find("Driving/ParkingGate");
  GameObject& barrier = *harness.Find("Driving/Barrier/Parking Point");
  Tap(Middle(gate) + Vector3(0, 0.8f, 0));
  EXPECT_FALSE(Garage().gateOpened);
  Tap(barrier.transform.position() + Vector3(-3, 0, 0));
  EXPECT_TRUE(Garage().poleOpened);
  EXPECT_TRUE(harness.Find<Animator>("Driving/Barrier/Parking Point")->IsInState("BarAnimation"));
  Vector3 waiting = CarAt();
  Drive("Up", 30);
  EXPECT_EQ(CarAt(), waiting) << "locked while the barrier rises";
  harness.Step(kLockFrames);
  EXPECT_EQ(AudioLog::Of("barrier_rise").size(), 1u) << "the barrier is heard rising";
  Tap(Middle(gate) + Vector3(0, 0.8f, 0));
  EXPECT_TRUE(Garage().gateOpened);
  EXPECT_EQ(AudioLog::Of("gate_roll").size(), 1u);
  harness.Step(kLockFrames);

  // In through the open gate: the car park, with the same person at the wheel.
  DriveUntilStopped("Up");
  EXPECT_TRUE(ParkingGarage::inGarage);
  EXPECT_LE(StepUntilScene("LoadingScene"), 48) << "the fader's 0.8 s";
  ASSERT_LT(StepUntilScene("6. ParkingScene"), 600);
  harness.Step(60);
  EXPECT_FALSE(ParkingGarage::inGarage);
  GameObject* again = Garage().carCollider->transform.GetChild(0)->gameObject();
  EXPECT_EQ(again->name, name);
  EXPECT_TRUE(harness.Find("Driving controls")->activeSelf());

  // Into the flower bay: right along the lane, up until it stops; the bay's light turns red.
  Drive("Right", 150);
  EXPECT_NEAR(CarAt().x, 7.6f, 1e-3) << "right in front of the flower bay";
  DriveUntilStopped("Up");
  EXPECT_TRUE(LightIsRed("Car park/Flower light"));
  EXPECT_FALSE(LightIsRed("Car park/Star light"));
  Vector3 parked = CarAt();
  Drive("Up", 20);
  EXPECT_EQ(CarAt(), parked) << "up does nothing in a bay";

  // Out of the car beside it, and back in.
  AudioLog::Clear();
  Tap(Middle(Car()));
  harness.Step();
  EXPECT_EQ(AudioLog::Of("car_door").size(), 1u);
  EXPECT_TRUE(again->activeSelf());
  EXPECT_EQ(again->parent(), nullptr);
  EXPECT_NEAR(again->transform.position().x, parked.x - 1, 1e-4);
  EXPECT_NEAR(again->transform.position().y, parked.y - 1, 1e-4);
  EXPECT_FALSE(ParkingGarage::inCar);
  EXPECT_FALSE(harness.Find("Driving controls")->activeSelf());
  Vector3 grip = Middle(*again), seat = Middle(*Garage().carCollider);
  ASSERT_TRUE(harness.PressWorld({grip.x, grip.y}));
  for (int i = 1; i <= 8; ++i) {
    Vector3 at = Vector3::Lerp(grip, seat, i / 8.0f);
    harness.MoveWorld({at.x, at.y});
  }
  harness.Release();
  harness.Step(kDropFrames + 40);
  EXPECT_EQ(again->parent(), Garage().carCollider.get());
  EXPECT_TRUE(ParkingGarage::inCar);

  // Back out of the bay (the light turns green), along the lane and down the way out.
  Drive("Down", 1);
  EXPECT_FALSE(LightIsRed("Car park/Flower light"));
  Drive("Down", 30);
  EXPECT_FALSE(FrontLook()) << "it reverses out of the bay";
  Drive("Right", 60);
  EXPECT_GT(CarAt().x, 10.5f) << "past the cone, above the way out";
  DriveUntilStopped("Down");
  EXPECT_TRUE(FrontLook());
  EXPECT_TRUE(ParkingGarage::OutOfGarage);
  ASSERT_LT(StepUntilScene("2. OutsideScene"), 600);
  harness.Step();

  // The street: the car in front of the garage, front towards the child, with the same person.
  EXPECT_EQ(CarAt(), Vector3(7.86f, -1.7f, 0));
  EXPECT_TRUE(FrontLook());
  ASSERT_EQ(Garage().carCollider->transform.childCount(), 1u);
  EXPECT_EQ(Garage().carCollider->transform.GetChild(0)->gameObject()->name, name);
  harness.Step(60);
  EXPECT_TRUE(harness.Find("Props/Street lamp/Glow")->activeSelf()) << "the street as the child left it";
  ASSERT_EQ(Garage().carCollider->transform.childCount(), 1u);
  EXPECT_EQ(Garage().carCollider->transform.GetChild(0)->gameObject()->name, name) << "after the restore too";
  Drive("Down", 30);
  EXPECT_EQ(CarAt(), Vector3(7.86f, -1.7f, 0)) << "the arrows wait 2.1 s after the arrival";
  harness.Step(kLockFrames);
  Drive("Down", 30);
  EXPECT_LT(CarAt().y, -2.1f);
  EXPECT_FALSE(harness.Find<Animator>("Driving/Barrier/Parking Point")->IsInState("BarAnimation")) << "down again";
}

TEST_F(CarPark, TheGarageOpenerWalksInOnFootUnlessSomeoneSitsInTheCar) {
  ASSERT_TRUE(harness.Load("2. OutsideScene"));
  harness.Step(kSlideFrames);  // the bar closes as the street opens
  GameObject& opener = *harness.Find("Driving/Garage opener");
  Camera::main()->transform().SetPosition({7.1f, 0, -10});
  SeatFromTheBar(3);
  AudioLog::Clear();
  Tap(Middle(opener));
  harness.Step(60);
  EXPECT_EQ(SceneManager::activeSceneName(), "2. OutsideScene") << "the car is not left behind with someone in it";
  EXPECT_EQ(AudioLog::Of("gate_wrong").size(), 1u) << "the button answers all the same";
  EXPECT_FALSE(OpenGarageStatics::directEntry);

  Tap(Middle(*Garage().carCollider));
  harness.Step(kDropFrames);
  EXPECT_FALSE(ParkingGarage::inCar);
  Tap(Middle(opener));
  EXPECT_EQ(SceneManager::activeSceneName(), "LoadingScene");
  ASSERT_LT(StepUntilScene("6. ParkingScene"), 600);
  harness.Step(2);
  EXPECT_FALSE(OpenGarageStatics::directEntry) << "taken by the car park";
  ASSERT_EQ(Garage().carCollider->transform.childCount(), 1u);
  EXPECT_EQ(Garage().carCollider->transform.GetChild(0)->gameObject(), Garage().characters.front().get())
      << "the first person waits at the wheel";
}

TEST_F(CarPark, IsFoundAsItWasLeftWithTheSamePersonAtTheWheel) {
  PlayTheCarPark();
  std::vector<std::string> asLeft = PeopleAsSeen();
  Saver().SaveTheState();

  EnterTheCarPark();
  EXPECT_EQ(PeopleAsSeen(), asLeft);
  ASSERT_EQ(Garage().carCollider->transform.childCount(), 1u);
  EXPECT_EQ(Garage().carCollider->transform.GetChild(0)->gameObject()->name, "Sam");
  EXPECT_TRUE(ParkingGarage::inCar) << "taken in by the car";
  EXPECT_TRUE(harness.Find("Driving controls")->activeSelf());
  Drive("Down", 10);
  EXPECT_LT(CarAt().y, -0.6f) << "and driven";
}

// The file seats the one who was at the wheel when the child left; a person who has just come
// with the car stays at the wheel, and the one from the file steps out beside it.
TEST_F(CarPark, ThePersonWhoComesWithTheCarKeepsTheWheelAgainstTheFile) {
  PlayTheCarPark();
  Saver().SaveTheState();

  OpenGarageStatics::directEntry = true;
  EnterTheCarPark();
  GameObject* nana = Garage().characters[0].get();
  GameObject* sam = Garage().characters[1].get();
  ASSERT_EQ(Garage().carCollider->transform.childCount(), 1u);
  EXPECT_EQ(Garage().carCollider->transform.GetChild(0)->gameObject(), nana);
  EXPECT_FALSE(nana->activeSelf());
  EXPECT_TRUE(ParkingGarage::inCar);
  EXPECT_EQ(sam->parent(), nullptr);
  EXPECT_TRUE(sam->activeSelf()) << "beside the car";
  EXPECT_TRUE(sam->GetComponent<Interactable>()->isAllowToDrag);
  EXPECT_EQ(sam->transform.position(), Car().transform.position() + Vector3(-1, -1, 0));
  Tap(Middle(Car()));
  harness.Step();
  EXPECT_FALSE(nana->activeSelf()) << "not in a bay: nobody gets out";
}
}  // namespace
