/*
 * Checks the static values that scenes hand to one another: a component inheriting such a header
 * sees the same variable as code that sets it by the header's name, and ProcessState::ResetAll
 * puts the values back to their starting state.
 */
#include <string>

#include "platform/core/EngineTest.h"
#include "statics/CameraControllerStatics.h"
#include "statics/LoadingSceneStatics.h"
#include "statics/OpenGarageStatics.h"
#include "statics/ParkingGarageStatics.h"
#include "statics/SceneReturnScriptStatics.h"

namespace {
// A component built on a light header, as a later Part's component will be.
class PanningStandIn : public Component, public CameraControllerStatics {
 public:
  // Reads the inherited static, so there is no copy for each component to keep in step.
  bool paused() const { return stop; }
};
}  // namespace

class HandOverValues : public EngineTest {};

TEST_F(HandOverValues, AComponentReadsTheFlagThatAnEarlierFolderSetThroughTheLightHeader) {
  auto* camera = GameObject::Create("Main Camera")->AddComponent<PanningStandIn>();
  EXPECT_FALSE(camera->paused());
  CameraControllerStatics::stop = true;
  EXPECT_TRUE(camera->paused());
  EXPECT_TRUE(PanningStandIn::stop);
}

// Each value is first set to something other than its default; otherwise its check after the reset
// would prove nothing. A new hand-over value needs a line in both halves.
TEST_F(HandOverValues, EveryValueStartsAsAtProcessStartAfterAReset) {
  CameraControllerStatics::stop = true;
  LoadingSceneStatics::SceneNumber = 5;
  SceneReturnScriptStatics::sceneExit = true;
  SceneReturnScriptStatics::sceneName = "3. ATM Scene";
  OpenGarageStatics::directEntry = true;
  ParkingGarageStatics::inCar = true;
  ParkingGarageStatics::val = 2;
  ParkingGarageStatics::inGarage = true;
  ParkingGarageStatics::OutOfGarage = true;
  ProcessState::ResetAll();
  EXPECT_FALSE(CameraControllerStatics::stop);
  EXPECT_EQ(LoadingSceneStatics::SceneNumber, 0);
  EXPECT_FALSE(SceneReturnScriptStatics::sceneExit);
  EXPECT_EQ(SceneReturnScriptStatics::sceneName, "");
  EXPECT_FALSE(OpenGarageStatics::directEntry);
  EXPECT_FALSE(ParkingGarageStatics::inCar);
  EXPECT_EQ(ParkingGarageStatics::val, 0);
  EXPECT_FALSE(ParkingGarageStatics::inGarage);
  EXPECT_FALSE(ParkingGarageStatics::OutOfGarage);
}
