// playtown-saver-lists: fills a scene's state saver lists from the scene itself.
//   playtown-saver-lists SCENE           rewrites the saver object "Scene state" of
//                                        content/scenes/SCENE.json (made, last, if missing)
//   playtown-saver-lists --print SCENE   prints that object instead
// Only that object's text changes; the rest of the file is kept as written.
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "characters/AttacherObjects.h"
#include "characters/CharacterBarController.h"
#include "characters/CharacterManager.h"
#include "interaction/Interactable.h"
#include "interaction/PlacingObjectData.h"
#include "platform/backend/headless/Harness.h"
#include "platform/core/Debug.h"
#include "platform/engine/InstallEngine.h"
#include "platform/engine/ProcessState.h"
#include "platform/reflect/ContentPaths.h"
#include "props/LockerObject.h"
#include "props/ObjectGenerator.h"
#include "props/StateChangerObject.h"
#include "props/SwitcherObject.h"

namespace {
// Splice finds the old saver by this name. After a rename, a saver written under the former name
// would stay in the file beside the new one.
constexpr const char* kObjectName = "Scene state";

// The scene's objects, parents before children, in file order.
std::vector<GameObject*> Hierarchy() {
  std::vector<GameObject*> out;
  // Adds an object before going into its children, which gives the parents-first order.
  std::function<void(GameObject*)> walk = [&](GameObject* o) {
    out.push_back(o);
    for (Transform* child : o->transform.children()) walk(child->gameObject());
  };
  for (GameObject* root : GameObject::Roots()) walk(root);
  return out;
}

// Keeps the order of `objects`. An object with two components of type T gives two entries.
template <class T>
std::vector<T*> All(const std::vector<GameObject*>& objects) {
  std::vector<T*> out;
  for (GameObject* o : objects)
    for (T* c : o->GetComponents<T>()) out.push_back(c);
  return out;
}

// Holds bare pointers into the loaded scene, so the paths must be taken from them while that scene
// is still there.
struct Lists {
  std::vector<GameObject*> saved, refresh, generators, switches, changers, all, initOrder;
};

// Works in three passes. Standing points, locked areas and their like are gathered first because
// the items need them; the items then mark whatever could be their parent; a last walk in file
// order turns the marks into lists.
Lists Compute() {
  std::vector<GameObject*> objects = Hierarchy();
  Lists lists;
  std::set<const GameObject*> parents;  // every object a restore must give its parent back
  std::vector<const GameObject*> standingPoints;
  for (CharacterBarController* bar : All<CharacterBarController>(objects)) {
    // Children count as standing points only when the bar collects them itself; points listed by
    // hand are added in either case. They matter only if the scene has a character, so they are
    // set aside here.
    if (bar->isAutoGetStandingPoints)
      for (Transform* child : bar->transform().children()) standingPoints.push_back(child->gameObject());
    for (auto& point : bar->arrayOfStandingPoints) standingPoints.push_back(point.get());
  }
  std::set<const GameObject*> lockedAreas, hands;
  for (LockerObject* locker : All<LockerObject>(objects))
    for (auto& collider : locker->arrayOfAreaUnderConsidration)
      if (collider) lockedAreas.insert(collider->gameObject());

  for (Interactable* item : All<Interactable>(objects)) {
    GameObject* o = item->gameObject();
    lists.saved.push_back(o);
    parents.insert(o);
    if (o->parent()) parents.insert(o->parent());
    for (auto& collider : item->arrayOfAreasToCollideWith) {
      auto area = collider ? collider->GetComponent<PlacingObjectData>() : nullptr;
      if (!area) continue;
      // An area without points can itself become the item's parent; one with points hands that
      // role to them.
      if (area->arrayOfPoints.empty()) parents.insert(area->gameObject());
      for (auto& point : area->arrayOfPoints) parents.insert(point.get());
    }
    if (auto* person = dynamic_cast<CharacterManager*>(item)) {
      parents.insert(standingPoints.begin(), standingPoints.end());
      // Hands found by name and hands listed by the designer both count, and the set drops
      // doubles.
      if (person->AutoGetParts) {
        for (GameObject* hand : CharacterManager::FindHandsByName(o))
          if (hand) hands.insert(hand);
      }
      for (auto& hand : person->arrayOfHands)
        if (hand) hands.insert(hand.get());
    }
    // Loose things on the ground take their depth from their height on the first visit.
    if (!o->parent() && !dynamic_cast<AttacherObjects*>(item)) lists.initOrder.push_back(o);
  }
  // Adds the ancestors too: for a fruit in a crate in a box, both crate and box are listed. The
  // loop runs over a copy, so objects inserted on the way are not walked again.
  for (const GameObject* o : std::set<const GameObject*>(parents))
    for (const GameObject* up = o->parent(); up; up = up->parent()) parents.insert(up);
  parents.erase(nullptr);

  // Walks the objects instead of the set, which is sorted by address and could give another order
  // on each run.
  for (GameObject* o : objects) {
    if (parents.count(o)) lists.all.push_back(o);
    // Seats that play a clip seat their people again; hands stand what they hold upright again.
    if (auto area = o->GetComponent<PlacingObjectData>(); area && !lockedAreas.count(o) && (area->clipToPlay || hands.count(o)))
      lists.refresh.push_back(o);
  }
  for (ObjectGenerator* g : All<ObjectGenerator>(objects)) lists.generators.push_back(g->gameObject());
  for (SwitcherObject* s : All<SwitcherObject>(objects)) lists.switches.push_back(s->gameObject());
  for (StateChangerObject* c : All<StateChangerObject>(objects)) lists.changers.push_back(c->gameObject());
  return lists;
}

std::string Quoted(const std::string& text) { return nlohmann::json(text).dump(); }

// An empty list becomes [] on one line; otherwise each path gets its own line, with a comma before
// every entry but the first. `last` drops the comma after the list, which JSON does not allow
// before a closing brace.
std::string ListText(const char* name, const std::vector<GameObject*>& list, bool last) {
  std::string out = "          " + Quoted(name) + ": [";
  for (size_t i = 0; i < list.size(); ++i)
    out += (i ? ",\n" : "\n") + std::string(12, ' ') + Quoted(list[i]->path());
  out += list.empty() ? "]" : "\n          ]";
  return out + (last ? "\n" : ",\n");
}

// The spacing is part of the contract with Splice, which finds this object again by its four-space
// indent and by "name" coming first. The text has no newline at either end, as Splice adds what is
// needed.
std::string SaverText(const Lists& lists) {
  return std::string("    {\n      \"name\": ") + Quoted(kObjectName) + ",\n      \"components\": [\n        {\n" +
         "          \"type\": \"StateSaverAndLoader\",\n" + ListText("arrayOfObjectStateToSave", lists.saved, false) +
         ListText("arrayOfPlacingObjectsToRefresh", lists.refresh, false) +
         ListText("arrayOfGeneratorsObjects", lists.generators, false) +
         ListText("arrayOfSwitcherObjects", lists.switches, false) +
         ListText("arrayOfStateChangerObjects", lists.changers, false) +
         ListText("arrayOfAllObjects", lists.all, false) +
         ListText("arrayOfInteractableForInitStoringOrder", lists.initOrder, true) + "        }\n      ]\n    }";
}

// The file with its saver object (as the tool writes it) removed, then `saver` made the last
// object. False when the file is not laid out as expected.
bool Splice(std::string& text, const std::string& saver) {
  std::string head = "\n    {\n      \"name\": " + Quoted(kObjectName) + ",";
  if (size_t start = text.find(head); start != std::string::npos) {
    // Braces inside the object are indented deeper, so the first one after exactly four spaces
    // closes it.
    size_t end = text.find("\n    }", start + head.size());
    if (end == std::string::npos) return false;
    // Steps over the newline, four spaces and brace just found, 6 characters in all.
    end += 6;
    // One comma has to go with the object: its own if another object follows, the one before it if
    // it was last, and none if it stood alone.
    if (text[end] == ',') text.erase(start, end + 1 - start);  // an object follows it
    else if (text[start - 1] == ',') text.erase(start - 1, end - start + 1);
    else text.erase(start, end - start);
  }
  // The end of the object list must also be the end of the file's outer object, so a member
  // written after the list makes this fail.
  size_t close = text.rfind("\n  ]\n}");
  if (close == std::string::npos) return false;
  // If the saver was the only object, its removal leaves "[" right before `close`, and a comma
  // there would break the JSON.
  bool empty = text.compare(close - 1, 1, "[") == 0;
  text.insert(close, (empty ? "\n" : ",\n") + saver);
  return true;
}

// The saver refers to objects by path, so two with the same path could not be told apart. Goes
// through all of them before failing, so one run names every clash.
bool UniquePaths(const std::vector<GameObject*>& objects) {
  std::map<std::string, int> seen;
  for (GameObject* o : objects) ++seen[o->path()];
  bool unique = true;
  for (auto& [path, count] : seen)
    if (count > 1) {
      std::cerr << "playtown-saver-lists: " << count << " objects share the path '" << path
                << "': give them names of their own\n";
      unique = false;
    }
  return unique;
}
}  // namespace

int main(int argc, char** argv) {
  bool print = argc == 3 && std::string(argv[1]) == "--print";
  if (argc != 2 && !print) {
    std::cerr << "usage: playtown-saver-lists [--print] SCENE\n";
    return 2;
  }
  std::string scene = argv[argc - 1];
  InstallEngine();
  // Log lines are kept instead of echoed, and printed below only if loading fails.
  Debug::SetEcho(false);
  Harness harness;
  if (!harness.Load(scene)) {
    for (const std::string& line : Debug::Lines()) std::cerr << line << "\n";
    return 1;
  }
  Lists lists = Compute();
  if (!UniquePaths(lists.all)) return 1;
  // Must come before the reset, because the paths are read from live objects. Afterwards only the
  // sizes of the lists are used.
  std::string saver = SaverText(lists);
  ProcessState::ResetAll();
  if (print) {
    std::cout << saver << "\n";
    return 0;
  }
  std::string path = ContentPath("scenes/" + scene + ".json");
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string file = text.str();
  // A file that cannot be opened ends here too, with the same message.
  if (!in || !Splice(file, saver)) {
    std::cerr << "playtown-saver-lists: " << path << " is not laid out as a scene file\n";
    return 1;
  }
  // Opening with trunc empties the file, so it waits until the whole text has been read and
  // spliced; a refused layout leaves the scene as it was.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << file;
  std::cout << path << ": " << lists.saved.size() << " saved objects, " << lists.all.size() << " with their parents\n";
  return 0;
}
