#pragma once
#include <string>

#include "flow/FlowTest.h"
#include "games/ParkingGarage.h"
#include "interaction/ItemMover.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/RectTransform.h"

// Plays the car of the street and the car park with the finger, as a child does: people are
// carried out of the character bar onto the seat, the arrows on screen are held.
class Driving : public FlowTest {
 protected:
  static constexpr int kDropFrames = 7;     // the item mover drops 0.1 s after the release
  static constexpr int kSlideFrames = 50;   // the character bar's slide, 0.8 s, and its completion
  static constexpr int kLockFrames = 127;   // the car's 2.1 s lock, and a frame

  static ParkingGarage& Garage() { return *GameObject::FindObjectsOfType<ParkingGarage>().front(); }
  static GameObject& Car() { return *Garage().car; }
  static Vector3 CarAt() { return Garage().selectedItem->transform.position(); }

  // Presses the middle of the UI element at `path`, holds it for `frames` more frames, lets go.
  void Hold(const std::string& path, int frames) {
    GameObject* o = harness.Find(path);
    ASSERT_TRUE(o) << path;
    Rect r = RectTransform::ScreenRectOf(*o);
    harness.Press({r.x + r.width / 2, r.y + r.height / 2});
    harness.Step(frames);
    harness.Release();
  }
  // Holds an arrow of the driving controls ("Up", "Down", "Left", "Right").
  void Drive(const std::string& arrow, int frames) { Hold("Driving controls/" + arrow, frames); }
  // Holds an arrow until the car stops moving (an obstacle, a bay, a limit) or `limit` frames pass.
  int DriveUntilStopped(const std::string& arrow, int limit = 600) {
    GameObject* o = harness.Find("Driving controls/" + arrow);
    Rect r = RectTransform::ScreenRectOf(*o);
    harness.Press({r.x + r.width / 2, r.y + r.height / 2});
    int frames = 0;
    for (Vector3 last = CarAt(); frames < limit; ++frames) {
      harness.Step();
      if (Vector3::Distance(CarAt(), last) < 1e-6f) break;
      last = CarAt();
    }
    harness.Release();
    return frames;
  }
  void Tap(Vector3 world) {
    ASSERT_TRUE(harness.PressWorld({world.x, world.y}));
    harness.Release();
  }
  static Vector3 Middle(GameObject& o) { return o.GetComponent<Collider2D>()->bounds().center; }

  // Opens the bar, carries the person at bar point `point` onto the car's seat and closes the bar.
  GameObject* SeatFromTheBar(int point) {
    Click("Character bar button/Button");
    harness.Step(kSlideFrames);
    GameObject* stand = harness.Find("Main Camera/Character bar/Point " + std::to_string(point));
    EXPECT_EQ(stand->transform.childCount(), 1u);
    GameObject* person = stand->transform.GetChild(0)->gameObject();
    Vector3 grip = Middle(*person);
    EXPECT_TRUE(harness.PressWorld({grip.x, grip.y}));
    EXPECT_EQ(ItemMover::selectedItem.get(), person) << "the press picks them up";
    Vector3 seat = Middle(*Garage().carCollider);
    for (int i = 1; i <= 12; ++i) {
      Vector3 at = Vector3::Lerp(grip, seat, i / 12.0f);
      harness.MoveWorld({at.x, at.y});
    }
    harness.Release();
    harness.Step(kDropFrames + 40);
    Click("Character bar button/Button");
    harness.Step(kSlideFrames);
    return person;
  }
};
