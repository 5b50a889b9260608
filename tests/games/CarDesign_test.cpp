/*
 * Runs the content validator over a temporary copy of the game's content in which one field of one
 * ParkingGarage has been changed, and checks the faults it reports. SetUp builds the copy and
 * reads the two scenes with a car into memory, Car finds the entry to change, and Faults writes
 * both scenes out and validates. The order matters: a change made after Faults has run is not seen
 * until it is called again.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/content/ContentValidator.h"
#include "support/ContentTest.h"

namespace {
using nlohmann::json;

struct Broken {
  const char* scene;   // whose car is changed
  const char* field;   // of its ParkingGarage
  const char* value;   // JSON
  const char* fault;   // a piece of the validator's line
};

// The game's content with one field of one car changed: the street and the car park written
// anew beside links to the real art, clips, sounds, prefabs and settings.
class CarDesign : public ContentTest, public ::testing::WithParamInterface<Broken> {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    std::filesystem::path game = PLAYTOWN_SOURCE_DIR "/content";
    // scenes and prefabs get no link, because files are put into them: through a link they would
    // land in the game's own folders.
    for (const auto& entry : std::filesystem::directory_iterator(game))
      if (entry.path().filename() != "scenes" && entry.path().filename() != "prefabs")
        std::filesystem::create_directory_symlink(entry.path(), root_ / entry.path().filename());
    // copy_file makes no folders, so root_/prefabs must exist before this loop.
    for (const auto& entry : std::filesystem::directory_iterator(game / "prefabs"))
      std::filesystem::copy_file(entry.path(), root_ / "prefabs" / entry.path().filename());
    for (const char* scene : {"2. OutsideScene", "6. ParkingScene"}) {
      std::ifstream in(game / "scenes" / (std::string(scene) + ".json"));
      scenes_[scene] = json::parse(in);
    }
  }
  // The ParkingGarage entry of the scene's car.
  json& Car(const std::string& scene) {
    // The reference returned points into scenes_, so a change made through it reaches the file
    // that Faults writes. contains comes first because operator[] on a non-const json adds a
    // missing key, which would then be written out too. Only top-level objects are searched.
    for (json& o : scenes_[scene]["objects"])
      if (o.contains("components"))
        for (json& c : o["components"])
          if (c["type"] == "ParkingGarage") return c;
    throw std::runtime_error("no car in " + scene);
  }
  std::vector<std::string> Faults() {
    // Both scenes are written whichever was changed, since the car park's characters are checked
    // against the street's.
    for (auto& [name, scene] : scenes_) Write("scenes/" + name + ".json", scene.dump(1));
    return ContentValidator::Check().faults;
  }
  std::map<std::string, json> scenes_;
};

// The baseline for the changed cars: with no fault here, a fault below comes from the change. It
// runs without a parameter, so it must not call GetParam.
TEST_F(CarDesign, TheShippedCarsPass) { EXPECT_THAT(Faults(), ::testing::IsEmpty()); }

TEST_P(CarDesign, IsNamedByTheValidator) {
  const Broken& broken = GetParam();
  Car(broken.scene)[broken.field] = json::parse(broken.value);
  std::vector<std::string> faults = Faults();
  // Each also holds for an empty list, so Contains is what demands the fault. Each then allows
  // further faults, but only about ParkingGarage.
  EXPECT_THAT(faults, ::testing::Contains(::testing::HasSubstr(broken.fault)));
  EXPECT_THAT(faults, ::testing::Each(::testing::HasSubstr("ParkingGarage")));
}

// The values are JSON text, so a path carries its own quotes inside the raw string, while null and
// [] stand bare.
INSTANTIATE_TEST_SUITE_P(
    Cars, CarDesign,
    ::testing::Values(
        Broken{"6. ParkingScene", "parkingAreaLights", "[]", "parkingAreaLights is empty"},
        Broken{"6. ParkingScene", "parkingAreaLights", R"(["Car park/Heart light", "Car park/Star light"])",
               "parkingAreaLights has 2 lights for 5 bays"},
        Broken{"6. ParkingScene", "characters",
               R"(["Main Camera/Character bar/Point 3/Sam", "Main Camera/Character bar/Point 2/Nana"])",
               "[Sam, Nana] are not the street's [Nana, Sam, Priya, Kofi, Mia, Pip], in the same order"},
        Broken{"6. ParkingScene", "car1", R"("Car/Seat")", "car1 is the side view, named \"WhiteCar1\""},
        Broken{"6. ParkingScene", "exitCol", "null", "the car park has an exit"},
        Broken{"2. OutsideScene", "pole", R"("Driving/Barrier")", "pole is named \"Parking Point\", not \"Barrier\""},
        Broken{"2. OutsideScene", "pole", "null", "the street's car waits before a barrier"},
        Broken{"2. OutsideScene", "gate", R"("Driving/Barrier/Parking Point")",
               "gate is named \"ParkingGate\", not \"Parking Point\""},
        Broken{"2. OutsideScene", "wheel3", "null", "wheel3 is not set"},
        Broken{"2. OutsideScene", "ColRight", R"("Driving/Seat")", "ColRight needs a PolygonCollider2D"},
        Broken{"2. OutsideScene", "carCollider", R"("Driving/WhiteCar1")", "carCollider, the seat, needs a BoxCollider2D"}));
}  // namespace
