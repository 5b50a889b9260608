#include "persistence/StateSaverAndLoader.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <utility>

#include "characters/CharacterBarController.h"
#include "characters/CharacterManager.h"
#include "input/MainScript.h"
#include "interaction/ItemMover.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"
#include "platform/net/Application.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/reflect/ContentCheck.h"
#include "platform/reflect/ContentSettings.h"
#include "platform/render/SkinnedSpriteMesh.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/tween/Tween.h"
#include "props/DesignCheck.h"
#include "props/LockerObject.h"
#include "statics/CameraControllerStatics.h"
#include "statics/ScreenFaderStatics.h"

REGISTER_COMPONENT(StateSaverAndLoader);

void StateSaverAndLoader::Fields(FieldList<StateSaverAndLoader>& f) {
  f.Add("arrayOfObjectStateToSave", &StateSaverAndLoader::arrayOfObjectStateToSave)
      .Add("arrayOfPlacingObjectsToRefresh", &StateSaverAndLoader::arrayOfPlacingObjectsToRefresh)
      .Add("arrayOfGeneratorsObjects", &StateSaverAndLoader::arrayOfGeneratorsObjects)
      .Add("arrayOfSwitcherObjects", &StateSaverAndLoader::arrayOfSwitcherObjects)
      .Add("arrayOfStateChangerObjects", &StateSaverAndLoader::arrayOfStateChangerObjects)
      .Add("arrayOfAllObjects", &StateSaverAndLoader::arrayOfAllObjects)
      .Add("arrayOfInteractableForInitStoringOrder", &StateSaverAndLoader::arrayOfInteractableForInitStoringOrder);
}

namespace {
constexpr float kRestoreDelay = 1.0f;

int Size(size_t n) { return static_cast<int>(n); }

// The sorting layer the file keeps for an object: its first drawn sprite, else its first drawn
// mesh; none when nothing of it is drawn.
std::optional<std::string> DrawnLayer(const GameObject& object) {
  for (SpriteRenderer* r : object.GetComponentsInChildren<SpriteRenderer>(false))
    if (r->enabled()) return r->sortingLayerName;
  for (SkinnedSpriteMesh* r : object.GetComponentsInChildren<SkinnedSpriteMesh>(false))
    if (r->enabled()) return r->sortingLayerName;
  return std::nullopt;
}

// The steps a state changer goes through: its pictures or its clips.
int Steps(const StateChangerObject& changer) {
  return Size(changer.isSpriteBased ? changer.arrayOfSpritesToChangeWith.size() : changer.arrayOfAnimatioinClips.size());
}

bool Finite(const std::vector<float>& values) {
  for (float v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// The list's entries, each once, in order; problems name the unset and the repeated ones.
template <class T>
void CheckList(const char* name, const std::vector<Ref<T>>& list, std::vector<std::string>& problems,
               bool repeatsAllowed = false) {
  for (size_t i = 0; i < list.size(); ++i) {
    std::string entry = std::string(name) + "[" + std::to_string(i) + "]";
    if (!list[i]) {
      problems.push_back(entry + " is not set");
      continue;
    }
    if (repeatsAllowed) continue;
    for (size_t j = 0; j < i; ++j)
      if (list[j].get() == list[i].get()) {
        problems.push_back(entry + " repeats " + name + "[" + std::to_string(j) + "]");
        break;
      }
  }
}

// What a lock changes (the contents' drag flags, the areas' colliders and shown flags), to be
// put back after a save that the game goes on from.
class LockSnapshot {
 public:
  LockSnapshot() {
    for (Interactable* item : GameObject::FindObjectsOfType<Interactable>()) flags_.emplace_back(item, item->isAllowToDrag);
    for (LockerObject* locker : GameObject::FindObjectsOfType<LockerObject>())
      for (auto& collider : locker->arrayOfAreaUnderConsidration)
        if (collider) areas_.push_back({collider, collider->enabled(), collider->gameObject()->activeSelf()});
  }
  void Restore() const {
    for (auto it = areas_.rbegin(); it != areas_.rend(); ++it)
      if (Collider2D* collider = it->collider.get()) {
        collider->gameObject()->SetActive(it->shown);
        collider->SetEnabled(it->enabled);
      }
    for (const auto& [item, flag] : flags_)
      if (Interactable* live = item.get()) live->isAllowToDrag = flag;
  }

 private:
  struct Area {
    Ref<Collider2D> collider;
    bool enabled, shown;
  };
  std::vector<std::pair<Ref<Interactable>, bool>> flags_;
  std::vector<Area> areas_;
};
}  // namespace

void StateSaverAndLoader::OnEnable() {
  Application::OnClosing.Subscribe(this, &StateSaverAndLoader::SaveBeforeLeavingTheGame);
  Application::OnEnteringBackground.Subscribe(this, &StateSaverAndLoader::SaveBeforeLeavingTheGame);
}

void StateSaverAndLoader::OnDisable() {
  Application::OnClosing.Unsubscribe(this, &StateSaverAndLoader::SaveBeforeLeavingTheGame);
  Application::OnEnteringBackground.Unsubscribe(this, &StateSaverAndLoader::SaveBeforeLeavingTheGame);
  // The restore's routine stops with the saver: the screen must not stay dark.
  HoldTheCover(false);
}

void StateSaverAndLoader::Start() {
  myCamera = Camera::main();
  savingFileName = SceneManager::activeSceneName();
  pathName = DataFolder::PathJoin(DataFolder::Path(), savingFileName + ".dat");
  Debug::Log("Saving Path Name = " + pathName);
  working_ = PassesDesignCheck(*this);
  if (!working_) return;
  if (AtomicFile::Exists(pathName)) {
    restorePending_ = true;
    HoldTheCover(true);
    StartCoroutine(LoadRoutine());
    return;
  }
  FirstVisitSetUp();
}

void StateSaverAndLoader::FirstVisitSetUp() {
  for (auto& item : arrayOfInteractableForInitStoringOrder) ChangeMySortingOrder(item.get());
  RefreshAreas();
}

void StateSaverAndLoader::ChangeMySortingOrder(GameObject* item) {
  int a = Interactable::WorldDepth(MainScript::maxHeightFromCenter, item->transform.position().y);
  auto fromHeight = [a](const auto& renderers) {
    if (renderers.empty()) return;
    long long b = renderers.front()->sortingOrder;
    for (Renderer* r : renderers) {
      r->sortingLayerName = "Default";
      r->sortingOrder = Renderer::OffsetOrder(a, r->sortingOrder - b);
    }
  };
  fromHeight(item->GetComponentsInChildren<SpriteRenderer>(true));
  fromHeight(item->GetComponentsInChildren<SkinnedSpriteMesh>(true));
}

void StateSaverAndLoader::RefreshAreas() {
  // A drop again settles things where they lie; it starts no loop (the teddy's music box) that
  // was not playing, which would greet the child with it.
  auto playing = [](const Ref<AudioSource>& source) { return source && source->isPlaying(); };
  for (auto& area : arrayOfPlacingObjectsToRefresh) {
    bool areaWasPlaying = playing(area->myAudioSource);
    for (Interactable* item : area->gameObject()->GetComponentsInChildren<Interactable>(false)) {
      bool wasPlaying = playing(item->myAudioSource);
      item->InteractedWith();
      if (!wasPlaying && playing(item->myAudioSource)) item->StopLoopSound();
    }
    if (!areaWasPlaying && playing(area->myAudioSource)) area->StopLoopSound();
  }
}

Routine StateSaverAndLoader::LoadRoutine() {
  Debug::Log("State is Loading,...");
  co_await WaitForSeconds(kRestoreDelay);
  if (AtomicFile::Exists(pathName)) {
    auto bytes = AtomicFile::Read(pathName);
    Result<MyLevelData> data = bytes ? MyLevelData::Read(bytes.value()) : Result<MyLevelData>(Error{bytes.error()});
    std::string fault = data ? WhyNotApplicable(data.value()) : data.error();
    if (fault.empty()) {
      ApplyState(data.value());
    } else {
      PutAsideBadFile(fault);
      FirstVisitSetUp();
    }
  }
  restorePending_ = false;
  HoldTheCover(false);
}

void StateSaverAndLoader::PutAsideBadFile(const std::string& fault) {
  std::string aside = pathName + ".bad";
  Result<> moved = AtomicFile::Move(pathName, aside);
  Debug::Log("Cannot restore " + savingFileName + " from " + pathName + ": " + fault +
             (moved ? "; moved aside to " + aside : "; " + moved.error()));
}

// The fader starts covered and uncovers at once; while the restore is pending it stays covered,
// so the child never sees the designed layout jump to the one restored.
void StateSaverAndLoader::HoldTheCover(bool hold) {
  ScreenFaderStatics* fader = ScreenFaderStatics::instance.get();
  if (hold) {
    if (fader && fader->FadingDirection < 0) {
      fader->sceneLoaded(1);
      holdingCover_ = true;
    }
    return;
  }
  if (!holdingCover_) return;
  holdingCover_ = false;
  if (fader) fader->FadingDirection = -1;
}

int StateSaverAndLoader::FirstIndex(const GameObject* object) const {
  for (size_t k = 0; k < arrayOfAllObjects.size(); ++k)
    if (arrayOfAllObjects[k].get() == object) return Size(k);
  return -1;
}

MyLevelData StateSaverAndLoader::CaptureState() const {
  MyLevelData data(Size(arrayOfObjectStateToSave.size()), Size(arrayOfAllObjects.size()),
                   Size(arrayOfGeneratorsObjects.size()), Size(arrayOfSwitcherObjects.size()),
                   Size(arrayOfStateChangerObjects.size()));
  std::unordered_map<const GameObject*, int> first;
  for (size_t k = arrayOfAllObjects.size(); k-- > 0;) first[arrayOfAllObjects[k].get()] = Size(k);
  for (size_t k = 0; k < arrayOfAllObjects.size(); ++k) {
    const GameObject* object = arrayOfAllObjects[k].get();
    auto parent = first.find(object->parent());
    data.arrayOfStructure[k] = {first[object], parent == first.end() ? -1 : parent->second};
  }
  for (size_t i = 0; i < arrayOfObjectStateToSave.size(); ++i) {
    const Interactable& item = *arrayOfObjectStateToSave[i];
    Vector3 local = item.transform().localPosition();
    data.arrayOfPositionsX[i] = local.x;
    data.arrayOfPositionsY[i] = local.y;
    data.arrayOfPositionsZ[i] = local.z;
    data.arrayOfLocalScaleX[i] = item.transform().localScale().x;
    data.arrayOfBaseSortingOrder[i] = item.GetLowesetSortingOrder();
    data.arrayOfSortingLayerName[i] = DrawnLayer(*item.gameObject());
    data.arrayOfIsAllowToDrag[i] = item.isAllowToDrag;
    data.arrayOfActiveStatus[i] = item.gameObject()->activeSelf();
  }
  for (size_t j = 0; j < arrayOfGeneratorsObjects.size(); ++j)
    data.arrayOfGeneratorObjectUsed[j] = arrayOfGeneratorsObjects[j]->currentIndexToActive;
  for (size_t j = 0; j < arrayOfSwitcherObjects.size(); ++j)
    data.arrayOfSwitcherObjectsUsed[j] = arrayOfSwitcherObjects[j]->touchCount;
  for (size_t j = 0; j < arrayOfStateChangerObjects.size(); ++j)
    data.arrayOfStateChangerObjectsUsed[j] = arrayOfStateChangerObjects[j]->touchCount;
  data.CameraX = myCamera ? myCamera->transform().position().x : 0;
  return data;
}

void StateSaverAndLoader::SaveTheState() { Save(false); }

void StateSaverAndLoader::SaveBeforeLeavingTheGame() {
  if (!working_ || restorePending_ || SceneManager::isLoadPending()) return;
  // A covering fader is a scene change under way, whose leaving has saved already.
  ScreenFaderStatics* fader = ScreenFaderStatics::instance.get();
  if (fader && fader->FadingDirection > 0) return;
  // A thing in the child's hand is saved where it lands, not in mid-air on the drag layer.
  if (ItemMover* mover = ItemMover::instance.get(); mover && ItemMover::selectedItem.get()) mover->DropNow();
  Save(true);
}

void StateSaverAndLoader::Save(bool sceneGoesOn) {
  if (!working_) return;
  if (restorePending_) {
    // What the scene shows is its designed layout; the file still holds the play to restore.
    Debug::Log("State is not saved: " + savingFileName + " is still being restored");
    holdingCover_ = false;  // the scene is being left, and its leaving keeps the screen covered
    return;
  }
  Debug::Log("State is Saving,...");
  OnSaving.Raise();
  CharacterBarController* bar = CharacterBarController::instance.get();
  if (bar) bar->ClosePanel();
  // From the background the game may come back: the lockers' contents are as they were after.
  std::optional<LockSnapshot> unlocked;
  if (sceneGoesOn) unlocked.emplace();
  for (LockerObject* locker : GameObject::FindObjectsOfType<LockerObject>()) locker->LockObjects();
  // What is still sliding into place is saved where it comes to rest; only the people standing in
  // the bar go on shrinking with it (their size there is the bar's to set).
  std::vector<const GameObject*> barPoints;
  if (bar)
    for (auto& point : bar->arrayOfStandingPoints) barPoints.push_back(point.get());
  for (auto& item : arrayOfObjectStateToSave) {
    GameObject* object = item->gameObject();
    if (std::find(barPoints.begin(), barPoints.end(), object->parent()) == barPoints.end()) Tween::Complete(object);
  }
  CaptureState().WriteFile(pathName);
  if (unlocked) unlocked->Restore();
}

std::string StateSaverAndLoader::WhyNotApplicable(const MyLevelData& data) const {
  auto count = [](const char* what, size_t file, size_t scene) {
    return file == scene ? std::string()
                         : "it holds " + std::to_string(file) + " " + what + ", the scene's list " + std::to_string(scene);
  };
  for (std::string why : {count("saved objects", data.arrayOfPositionsX.size(), arrayOfObjectStateToSave.size()),
                          count("parent links", data.arrayOfStructure.size(), arrayOfAllObjects.size()),
                          count("generators", data.arrayOfGeneratorObjectUsed.size(), arrayOfGeneratorsObjects.size()),
                          count("switches", data.arrayOfSwitcherObjectsUsed.size(), arrayOfSwitcherObjects.size()),
                          count("state changers", data.arrayOfStateChangerObjectsUsed.size(), arrayOfStateChangerObjects.size())})
    if (!why.empty()) return why;
  if (!data.PerObjectLengthsMatch()) return "its per-object arrays differ in length";
  if (!Finite(data.arrayOfPositionsX) || !Finite(data.arrayOfPositionsY) || !Finite(data.arrayOfLocalScaleX) ||
      !std::isfinite(data.CameraX))
    return "it holds a position or a scale that is not a finite number";
  const auto& layers = ContentSettings::SortingLayers();
  for (const auto& layer : data.arrayOfSortingLayerName)
    if (layer && std::find(layers.begin(), layers.end(), *layer) == layers.end())
      return "it names the sorting layer '" + *layer + "', which the game does not have";
  for (size_t j = 0; j < arrayOfGeneratorsObjects.size(); ++j) {
    int used = data.arrayOfGeneratorObjectUsed[j];
    if (used < 0 || used > Size(arrayOfGeneratorsObjects[j]->arrayOfObjectsHolding.size()))
      return "generator " + std::to_string(j) + " is at " + std::to_string(used) + ", past its things";
  }
  for (size_t j = 0; j < arrayOfStateChangerObjects.size(); ++j) {
    int step = data.arrayOfStateChangerObjectsUsed[j];
    if (step < 0 || step > Steps(*arrayOfStateChangerObjects[j]))
      return "state changer " + std::to_string(j) + " is at step " + std::to_string(step) + ", past its steps";
  }
  // Each link belongs to its entry, and the parents it gives leave no object inside itself.
  const int m = Size(arrayOfAllObjects.size());
  std::vector<int> savedParent(arrayOfAllObjects.size(), -2);  // by first index; -2: no link
  for (int k = 0; k < m; ++k) {
    const serializationInfo& link = data.arrayOfStructure[static_cast<size_t>(k)];
    int own = FirstIndex(arrayOfAllObjects[static_cast<size_t>(k)].get());
    if (link.childIndex != own || link.parentIndex < -1 || link.parentIndex >= m)
      return "parent link " + std::to_string(k) + " (" + std::to_string(link.childIndex) + " to " +
             std::to_string(link.parentIndex) + ") does not fit the scene's list";
    savedParent[static_cast<size_t>(own)] = link.parentIndex;
  }
  for (int k = 0; k < m; ++k) {
    const GameObject* start = arrayOfAllObjects[static_cast<size_t>(k)].get();
    const GameObject* at = start;
    for (int steps = 0; at; ++steps) {
      int index = FirstIndex(at);
      int parent = index >= 0 ? savedParent[static_cast<size_t>(index)] : -2;
      at = parent == -2 ? at->parent() : parent == -1 ? nullptr : arrayOfAllObjects[static_cast<size_t>(parent)].get();
      if (at == start || steps > m + 1000)
        return "its parent links put '" + start->path() + "' inside itself";
    }
  }
  return "";
}

void StateSaverAndLoader::ApplyState(const MyLevelData& data) {
  // Parents, world positions kept. Every object that changes parent is first taken to the root
  // and then given its parent, so no link waits on another and none is refused as a cycle.
  std::vector<std::pair<GameObject*, Transform*>> moves;
  for (const serializationInfo& link : data.arrayOfStructure) {
    GameObject* child = arrayOfAllObjects[static_cast<size_t>(link.childIndex)].get();
    Transform* parent = link.parentIndex < 0 ? nullptr : &arrayOfAllObjects[static_cast<size_t>(link.parentIndex)]->transform;
    if (child->transform.parent() != parent) moves.emplace_back(child, parent);
  }
  for (auto& [child, parent] : moves) child->transform.SetParent(nullptr);
  for (auto& [child, parent] : moves) child->transform.SetParent(parent);

  if (myCamera) {
    Vector3 at = myCamera->transform().position();
    myCamera->transform().SetPosition({data.CameraX, at.y, at.z});
  }
  for (size_t j = 0; j < arrayOfGeneratorsObjects.size(); ++j)
    arrayOfGeneratorsObjects[j]->currentIndexToActive = data.arrayOfGeneratorObjectUsed[j];
  // Replayed presses are whole presses, which raise the camera pause flag; no release follows,
  // so the flag is put back as it was, or the child's first pan would be refused.
  bool paused = CameraControllerStatics::stop;
  for (size_t j = 0; j < arrayOfSwitcherObjects.size(); ++j)
    if (!data.arrayOfSwitcherObjectsUsed[j]) arrayOfSwitcherObjects[j]->OnMouseDown();
  for (size_t j = 0; j < arrayOfStateChangerObjects.size(); ++j)
    for (int press = 0; press < data.arrayOfStateChangerObjectsUsed[j]; ++press) arrayOfStateChangerObjects[j]->OnMouseDown();
  CameraControllerStatics::stop = paused;

  for (size_t i = 0; i < arrayOfObjectStateToSave.size(); ++i) {
    Interactable& item = *arrayOfObjectStateToSave[i];
    Vector3 local(data.arrayOfPositionsX[i], data.arrayOfPositionsY[i], 0);
    item.transform().SetLocalPosition(local);
    item.previousPosition = local;
    float scale = data.arrayOfLocalScaleX[i];
    item.transform().SetLocalScale({scale, scale, 1});
  }
  // The saved lowest order as it was saved (not one above it, which would creep forward by one
  // on every visit); an object saved with nothing drawn keeps its layers.
  for (size_t i = 0; i < arrayOfObjectStateToSave.size(); ++i) {
    Interactable& item = *arrayOfObjectStateToSave[i];
    item.isAllowToDrag = data.arrayOfIsAllowToDrag[i];
    item.gameObject()->SetActive(data.arrayOfActiveStatus[i]);
    if (const auto& layer = data.arrayOfSortingLayerName[i])
      item.ChangeMySortingOrderAccordingToPlace(data.arrayOfBaseSortingOrder[i], *layer);
    else
      item.ChangeMySortingOrderAccordingToPlace(data.arrayOfBaseSortingOrder[i]);
  }
  // A drop again sends each thing towards where its point stands now, but a hand's point moves
  // on once its person takes the pose of the seat the same refresh gives them: what stays on its
  // saved parent keeps its saved place there, as the child left it.
  std::vector<Transform*> parents;
  for (auto& item : arrayOfObjectStateToSave) parents.push_back(item->transform().parent());
  RefreshAreas();
  for (size_t i = 0; i < arrayOfObjectStateToSave.size(); ++i) {
    Interactable& item = *arrayOfObjectStateToSave[i];
    if (item.transform().parent() != parents[i]) continue;
    Tween::Cancel(item.gameObject());
    item.transform().SetLocalPosition({data.arrayOfPositionsX[i], data.arrayOfPositionsY[i], 0});
  }
}

void StateSaverAndLoader::CheckDesign(std::vector<std::string>& problems) const {
  CheckList("arrayOfObjectStateToSave", arrayOfObjectStateToSave, problems);
  CheckList("arrayOfPlacingObjectsToRefresh", arrayOfPlacingObjectsToRefresh, problems);
  CheckList("arrayOfGeneratorsObjects", arrayOfGeneratorsObjects, problems);
  CheckList("arrayOfSwitcherObjects", arrayOfSwitcherObjects, problems);
  CheckList("arrayOfStateChangerObjects", arrayOfStateChangerObjects, problems);
  CheckList("arrayOfAllObjects", arrayOfAllObjects, problems, true);
  CheckList("arrayOfInteractableForInitStoringOrder", arrayOfInteractableForInitStoringOrder, problems);
}

void StateSaverAndLoader::CheckContent(ContentCheck& check) {
  auto savers = check.Components<StateSaverAndLoader>();
  if (savers.empty()) return;
  if (savers.size() > 1)
    check.Fault("a scene holds one StateSaverAndLoader; '" + check.sceneName() + "' holds " + std::to_string(savers.size()));
  const StateSaverAndLoader& saver = *savers.front();
  const GameObject* lastRoot = nullptr;
  for (const GameObject* object : check.Objects())
    if (!object->parent()) lastRoot = object;
  if (lastRoot != saver.gameObject())
    check.Fault(saver, "", "its object comes last in the scene file, so that everything else has started before its set-up");
  auto listed = [&](const GameObject* object) { return object && saver.FirstIndex(object) >= 0; };
  for (auto& item : saver.arrayOfObjectStateToSave)
    if (item && !listed(item->gameObject()))
      check.Fault(saver, "arrayOfAllObjects", "the saved object '" + item->gameObject()->path() + "' is not listed");
  // A restore gives every listed object its saved parent: the scene root for a parent not listed.
  for (auto& object : saver.arrayOfAllObjects)
    if (const GameObject* parent = object ? object->parent() : nullptr; parent && !listed(parent))
      check.Fault(saver, "arrayOfAllObjects",
                  "'" + object->path() + "' is listed without its parent '" + parent->path() +
                      "', so a restore would take it off it");

  // Every parent a saved object can be given: the points of the areas it may enter (the area
  // itself when it has none), and the standing points of the bar for the people.
  std::vector<const GameObject*> standingPoints;
  for (CharacterBarController* bar : check.Components<CharacterBarController>()) {
    if (bar->isAutoGetStandingPoints)
      for (Transform* child : bar->transform().children()) standingPoints.push_back(child->gameObject());
    for (auto& point : bar->arrayOfStandingPoints) standingPoints.push_back(point.get());
  }
  for (auto& item : saver.arrayOfObjectStateToSave) {
    if (!item) continue;
    std::vector<const GameObject*> parents;
    for (auto& collider : item->arrayOfAreasToCollideWith) {
      auto area = collider ? collider->GetComponent<PlacingObjectData>() : nullptr;
      if (!area) continue;
      if (area->arrayOfPoints.empty()) parents.push_back(area->gameObject());
      for (auto& point : area->arrayOfPoints) parents.push_back(point.get());
    }
    if (dynamic_cast<const CharacterManager*>(item.get()))
      parents.insert(parents.end(), standingPoints.begin(), standingPoints.end());
    for (const GameObject* parent : parents)
      if (parent && !listed(parent)) {
        check.Fault(saver, "arrayOfAllObjects",
                    "'" + item->gameObject()->path() + "' can be put on '" + parent->path() + "', which is not listed");
        break;
      }
  }

  // An area behind a locker's door is switched off while it is shut: a drop again there would
  // send what lies in it to the floor.
  for (LockerObject* locker : check.Components<LockerObject>())
    for (auto& collider : locker->arrayOfAreaUnderConsidration)
      for (auto& area : saver.arrayOfPlacingObjectsToRefresh)
        if (collider && area && collider->gameObject() == area->gameObject())
          check.Fault(saver, "arrayOfPlacingObjectsToRefresh",
                      "'" + area->gameObject()->path() + "' is closed by the locker '" + locker->gameObject()->path() +
                          "', so its things must not be dropped again");

  auto note = [&](const Component& c, const char* list) {
    check.Note(saver, list, "'" + c.gameObject()->path() + "' is not listed, so it comes back as designed");
  };
  auto has = [](const auto& list, const Component* c) {
    return std::any_of(list.begin(), list.end(), [c](const auto& entry) { return entry.get() == c; });
  };
  for (Interactable* c : check.Components<Interactable>())
    if (!has(saver.arrayOfObjectStateToSave, c)) note(*c, "arrayOfObjectStateToSave");
  for (ObjectGenerator* c : check.Components<ObjectGenerator>())
    if (!has(saver.arrayOfGeneratorsObjects, c)) note(*c, "arrayOfGeneratorsObjects");
  for (SwitcherObject* c : check.Components<SwitcherObject>())
    if (!has(saver.arrayOfSwitcherObjects, c)) note(*c, "arrayOfSwitcherObjects");
  for (StateChangerObject* c : check.Components<StateChangerObject>())
    if (!has(saver.arrayOfStateChangerObjects, c)) note(*c, "arrayOfStateChangerObjects");
}
