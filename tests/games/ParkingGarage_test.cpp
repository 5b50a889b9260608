/*
 * Plays the car's rules on two shipped scenes, the car park and the street, by holding direction
 * arrows for a number of frames and reading back position, sprites, wheel animations, lights,
 * colliders and the sound log. Each test begins with one of the two Enter helpers, which leave a
 * person seated in the car; the garage's state is then read through Garage(), Car() and the
 * statics of ParkingGarage. Direction history matters throughout: what an arrow does to the car's
 * look depends on the arrow held before it, so the order of the Drive calls is part of what is
 * tested.
 */
#include <gmock/gmock.h>

#include "e2e/Driving.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioLog.h"
#include "interaction/Interactable.h"
#include "platform/camera/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "props/StateChangerObject.h"
#include "statics/OpenGarageStatics.h"

namespace {

// The car's rules, played on the shipped scenes with someone at the wheel.
class CarRules : public Driving {
 protected:
  // The car park, walked into through the opener: the first person sits in the car.
  void EnterTheCarPark() {
    // The flag is static, so it can be set before the scene and its objects exist; it has to be in
    // place when the load begins.
    OpenGarageStatics::directEntry = true;
    ASSERT_TRUE(harness.Load("6. ParkingScene"));
    harness.Step(kSlideFrames);  // the bar closes as the scene opens, holding the camera pause flag
    ASSERT_TRUE(ParkingGarage::inCar);
  }
  // The car park seats its first person by itself, but here a person has to be put into the car by
  // hand before any arrow can drive it.
  void EnterTheStreetWithADriver() {
    ASSERT_TRUE(harness.Load("2. OutsideScene"));
    harness.Step(kSlideFrames);
    SeatFromTheBar(2);
    // A failed ASSERT returns from this helper only; the calling test carries on with whatever
    // state was reached.
    ASSERT_TRUE(ParkingGarage::inCar);
  }
  // Into the flower bay of the car park: along the lane, then up until the car stops.
  void ParkInTheFlowerBay() {
    // A hold of 150 counts as 152 frames, since the press and the release take one each.
    Drive("Right", 150);
    DriveUntilStopped("Up");
  }
  // Compares sprite handles, not colours: false means that the light shows some sprite other than
  // the garage's red one.
  bool Red(const std::string& light) {
    return harness.Find<SpriteRenderer>(light)->sprite == Garage().parkingAreaLightsRed;
  }
  // Car() shows the front and back looks, while the side view is a separate object, car1. Driving
  // up or sideways switches between them, so only one is active at a time.
  const std::shared_ptr<Sprite>& Look() { return Car().GetComponent<SpriteRenderer>()->sprite; }
  SpriteRenderer& Side() { return *Garage().car1->GetComponent<SpriteRenderer>(); }
  Animator& WheelAnimator(const Ref<GameObject>& wheel) { return *wheel->GetComponent<Animator>(); }
};

TEST_F(CarRules, HoldingUpDrivesSpeedTimesTheFrameAndStopsExactlyAtTheTop) {
  EnterTheCarPark();
  const float start = CarAt().y;
  Drive("Up", 9);  // the press, nine frames held, the release: eleven frames
  // The tolerance takes up the rounding of eleven float steps. The comparison at the top further
  // down is exact, so the last step must be cut to end on maxY itself.
  EXPECT_NEAR(CarAt().y, start + Garage().speed * 11 / 60.0f, 1e-4);
  EXPECT_FALSE(AudioLog::Of("engine_loop").empty());
  DriveUntilStopped("Up");
  EXPECT_EQ(CarAt().y, Garage().maxY) << "up the way in, where nothing stands, to the limit and no further";
  EXPECT_FALSE(Garage().car1->activeSelf());
}

TEST_F(CarRules, SidewaysAfterUpFacesLeftOnItsFirstWheelsAndRightThenKeepsItFacingLeft) {
  EnterTheCarPark();
  Drive("Up", 5);
  Drive("Left", 5);
  EXPECT_FALSE(Car().activeSelf());
  EXPECT_TRUE(Garage().car1->activeSelf());
  EXPECT_FALSE(Side().flipX) << "facing left";
  EXPECT_TRUE(Garage().wheel1->activeSelf());
  EXPECT_TRUE(Garage().wheel2->activeSelf());
  EXPECT_FALSE(Garage().wheel3->activeSelf());
  EXPECT_FALSE(Garage().wheel4->activeSelf());
  // The animator keeps its last state after the release, so which animation ran and whether it
  // still runs are two separate checks.
  EXPECT_TRUE(WheelAnimator(Garage().wheel1).IsInState("WheelBackAnimation"));
  EXPECT_FALSE(WheelAnimator(Garage().wheel1).enabled()) << "the wheels stop with the finger";

  const float x = CarAt().x;
  Drive("Right", 5);
  EXPECT_GT(CarAt().x, x);
  EXPECT_FALSE(Side().flipX) << "it backs up rather than turning round";
  EXPECT_TRUE(Garage().wheel1->activeSelf());
  EXPECT_FALSE(Garage().wheel3->activeSelf());
  EXPECT_TRUE(WheelAnimator(Garage().wheel1).IsInState("wheelFrontAnimation"));
  EXPECT_TRUE(WheelAnimator(Garage().wheel2).IsInState("wheelFrontAnimation"));

  // Going up in between is what allows the turn: the same Right that just backed the car up now
  // flips it and brings in wheel3 in place of wheel1.
  Drive("Up", 5);
  Drive("Right", 5);
  EXPECT_TRUE(Side().flipX) << "from up, right turns it to face right";
  EXPECT_TRUE(Garage().wheel3->activeSelf());
  EXPECT_FALSE(Garage().wheel1->activeSelf());
}

TEST_F(CarRules, DownAfterUpReversesWithTheBackLookAndSideThenDownShowsTheFront) {
  EnterTheCarPark();
  Drive("Left", 5);
  Drive("Up", 5);
  EXPECT_EQ(Look(), Garage().carBack);
  // Both Down drives are the same input; only the arrow before them differs. After Up the back
  // look stays, after Right the front look appears.
  Drive("Down", 5);
  EXPECT_EQ(Look(), Garage().carBack) << "reversing";
  Drive("Right", 5);
  Drive("Down", 5);
  EXPECT_EQ(Look(), Garage().carFront);
}

// Both side arrows test the front end they drive towards, so neither drives through a cone.
TEST_F(CarRules, BothSideArrowsStopAtAnObstacle) {
  EnterTheCarPark();
  Drive("Down", 15);  // down to the cones' and the trolley's height
  DriveUntilStopped("Right");
  // The front end moves with the car, so its bounds are read afresh at each call; the cone stands
  // still and is read once.
  auto front = [&] { return Garage().ColRight->GetComponent<Collider2D>()->bounds(); };
  const Bounds cone = harness.Find("Car park/Cone")->GetComponent<Collider2D>()->bounds();
  EXPECT_TRUE(front().Intersects(cone));
  // The car takes a whole step before it meets the cone, so the overlap may be up to one frame's
  // travel, speed / 60, plus rounding.
  EXPECT_LT(front().max().x - cone.min().x, Garage().speed / 60.0f + 1e-4f) << "stopped on touching it";
  EXPECT_GE(AudioLog::Of("engine_loop", AudioLog::Kind::Stop).size(), 1u) << "the engine falls silent";
  // Pressing on against the cone must not add a step; a car that crept a little with each press
  // would exceed the same limit here.
  Drive("Right", 10);
  EXPECT_LT(front().max().x - cone.min().x, Garage().speed / 60.0f + 1e-4f) << "it stays stopped";

  // The front end still overlaps the cone at this point. The car can leave only because the left
  // arrow tests the other end.
  DriveUntilStopped("Left");
  const Bounds back = Garage().ColLeft->GetComponent<Collider2D>()->bounds();
  const Bounds trolley = harness.Find("Car park/Trolley")->GetComponent<Collider2D>()->bounds();
  EXPECT_TRUE(back.Intersects(trolley));
  // Shows that the trolley stopped the car, not the left limit of the lane.
  EXPECT_GT(CarAt().x, Garage().minX);
}

TEST_F(CarRules, InABayTheLightIsRedUpDoesNothingAndOneDownTurnsItGreen) {
  EnterTheCarPark();
  ParkInTheFlowerBay();
  EXPECT_TRUE(Red("Car park/Flower light"));
  EXPECT_TRUE(Debug::Contains("Flower bay"));
  for (const char* other : {"Heart", "Star", "Drop", "Moon"}) EXPECT_FALSE(Red(std::string("Car park/") + other + " light"));
  const Vector3 parked = CarAt();
  Drive("Up", 10);
  EXPECT_EQ(CarAt(), parked);
  Drive("Left", 10);
  EXPECT_EQ(CarAt(), parked) << "no sideways into the next bay";

  // A hold of zero is still a press and a release, two frames, so the car hardly moves and yet the
  // bay is given free at once.
  Drive("Down", 0);
  EXPECT_FALSE(Red("Car park/Flower light"));
  EXPECT_LT(parked.y - CarAt().y, 0.15f) << "still about where it stood";
}

TEST_F(CarRules, TappingTheCarLetsThePersonOutOnlyInABay) {
  EnterTheCarPark();
  GameObject* nana = Garage().characters.front().get();
  Drive("Right", 40);
  // After driving right the side view is the visible one, so the tap goes to car1; in the bay the
  // car was last driven up, so the tap there goes to Car().
  Tap(Garage().car1->transform.position());
  harness.Step();
  // While seated, a person is a child of the car's collider object; getting out clears the parent.
  EXPECT_EQ(nana->parent(), Garage().carCollider.get()) << "not between the bays";
  EXPECT_TRUE(ParkingGarage::inCar);

  ParkInTheFlowerBay();
  const Vector3 parked = Car().transform.position();
  // Empties the log so that the single door sound counted below can come only from this tap.
  AudioLog::Clear();
  Tap(Middle(Car()));
  harness.Step();
  EXPECT_EQ(AudioLog::Of("car_door").size(), 1u);
  EXPECT_EQ(nana->parent(), nullptr);
  EXPECT_TRUE(nana->activeSelf());
  // The person is put down one unit left of and one unit below the car, at z 0 and full scale
  // whatever scale they had inside.
  EXPECT_EQ(nana->transform.position(), Vector3(parked.x - 1, parked.y - 1, 0));
  EXPECT_EQ(nana->transform.localScale(), Vector3(1, 1, 1));
  EXPECT_TRUE(nana->GetComponent<Interactable>()->isAllowToDrag);
  EXPECT_FALSE(ParkingGarage::inCar);
  EXPECT_EQ(ParkingGarage::val, 0);
  EXPECT_FALSE(harness.Find("Driving controls")->activeSelf());
  Drive("Down", 10);
  EXPECT_EQ(Car().transform.position(), parked) << "nobody drives";
}

TEST_F(CarRules, InTheStreetDownWithTheBackLookClosesAnOpenBarrierAndShutter) {
  EnterTheStreetWithADriver();
  DriveUntilStopped("Down");
  Drive("Right", 70);
  // Ending with Up leaves the car facing the garage with its back look, which makes the later Down
  // a reversal.
  DriveUntilStopped("Up");
  GameObject& barrier = *harness.Find("Driving/Barrier/Parking Point");
  GameObject& gate = *harness.Find("Driving/ParkingGate");
  Tap(barrier.transform.position() + Vector3(-3, 0, 0));
  harness.Step(kLockFrames);
  Tap(Middle(gate) + Vector3(0, 0.8f, 0));
  harness.Step(kLockFrames);
  // Both must be open and the entrance switched on first, or the checks after Down would pass on
  // things that had never changed.
  ASSERT_TRUE(Garage().poleOpened && Garage().gateOpened);
  ASSERT_TRUE(Garage().GarageEntrance->GetComponent<Collider2D>()->enabled());

  Drive("Down", 5);
  EXPECT_EQ(Look(), Garage().carBack) << "reversing away from the garage";
  EXPECT_FALSE(Garage().poleOpened);
  EXPECT_FALSE(Garage().gateOpened);
  EXPECT_TRUE(barrier.GetComponent<Animator>()->IsInState("BarResetAnimation"));
  EXPECT_TRUE(gate.GetComponent<Animator>()->IsInState("GateResetAnimation"));
  // The log is not cleared after the opening, so the count holds both rolls of the shutter.
  EXPECT_EQ(AudioLog::Of("gate_roll").size(), 2u) << "open, then closed";
  EXPECT_FALSE(barrier.GetComponent<Collider2D>()->enabled());
  EXPECT_FALSE(gate.GetComponent<Collider2D>()->enabled());
  EXPECT_FALSE(Garage().GarageEntrance->GetComponent<Collider2D>()->enabled());
  EXPECT_FALSE(Red("Driving/Barrier/Traffic light"));
}

TEST_F(CarRules, InTheStreetTheShutterAndBarrierIgnoreTapsUntilTheirTurn) {
  EnterTheStreetWithADriver();
  GameObject& gate = *harness.Find("Driving/ParkingGate");
  GameObject& barrier = *harness.Find("Driving/Barrier/Parking Point");
  // Only the camera goes to the garage. The car stays where it was boarded, and that is why
  // neither tap may open anything.
  Camera::main()->transform().SetPosition({7.1f, 0, -10});
  Tap(barrier.transform.position() + Vector3(-1, 0, 0));
  Tap(Middle(gate) + Vector3(0, 0.8f, 0));
  harness.Step(kLockFrames);
  EXPECT_FALSE(Garage().poleOpened) << "the car is not waiting in front of it";
  EXPECT_FALSE(Garage().gateOpened);
  EXPECT_TRUE(AudioLog::Of("gate_roll").empty());
  EXPECT_FALSE(gate.GetComponent<StateChangerObject>()->enabled()) << "its own taps wait while someone drives";
}
}  // namespace
