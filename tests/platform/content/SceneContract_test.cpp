/*
 * Checks that the content validator runs a component's registered contract against the scenes in
 * the build list. The test registers its own component type, writes one scene that keeps the
 * contract and one that breaks it in each way, then compares the whole fault list, so both the
 * order and the absence of extra faults count.
 */
#include "platform/content/SceneContract.h"

#include "platform/content/ContentValidator.h"
#include "support/ContentTest.h"

namespace {
// A component whose designer data must name another object of its scene that has a Probe.
class Leash : public Component {
 public:
  Ref<GameObject> dog;
  static void Fields(FieldList<Leash>& f) { f.Add("dog", &Leash::dog); }
  static void CheckContract(const Leash& leash, SceneContract& scene) {
    if (!leash.dog) scene.Fault(*leash.gameObject(), "a leash names its dog");
    else if (!leash.dog->GetComponent<Probe>()) scene.Fault(*leash.dog, "a leash's dog has a Probe");
    // Tested apart from the dog, so one leash can report two faults.
    if (scene.Tagged("Player").empty()) scene.Fault(*leash.gameObject(), "someone holds the leash");
  }
};
REGISTER_COMPONENT(Leash);
REGISTER_SCENE_CONTRACT(Leash, CheckContract);
}  // namespace

class SceneContracts : public ContentTest {};

TEST_F(SceneContracts, TheValidatorHoldsEveryComponentOfEverySceneToItsContract) {
  Write("settings/build.json", R"({"scenes": ["Park", "Yard"]})");
  Write("settings/layers.json", R"({"tags": ["Untagged", "Player"], "layers": ["Default"], "sortingLayers": ["Default"]})");
  std::string good = Write("scenes/Park.json", R"({"name": "Park", "objects": [
      {"name": "Rex", "components": [{"type": "Probe"}]},
      {"name": "Kid", "tag": "Player", "children": [{"name": "Hand", "active": false,
        "components": [{"type": "Leash", "dog": "Rex"}]}]}]})");
  std::string bad = Write("scenes/Yard.json", R"({"name": "Yard", "objects": [
      {"name": "Post", "components": [{"type": "Leash"}]},
      {"name": "Cat", "children": [{"name": "Collar", "components": [{"type": "Leash", "dog": "Cat"}]}]}]})");
  ContentReport report = ContentValidator::Check();
  // Yard has no Player, so both leashes report that. Collar's other fault is filed under Cat, the
  // object lacking the Probe, and not under the leash itself.
  EXPECT_EQ(report.faults, (std::vector<std::string>{
                               bad + ": Post: a leash names its dog",
                               bad + ": Post: someone holds the leash",
                               bad + ": Cat: a leash's dog has a Probe",
                               bad + ": Cat/Collar: someone holds the leash"}))
      << "the inactive leash of " << good << " is checked and passes";
}
