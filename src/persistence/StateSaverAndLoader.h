#pragma once

#include <string>
#include <vector>

#include "interaction/Interactable.h"
#include "interaction/PlacingObjectData.h"
#include "persistence/MyLevelData.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"
#include "platform/routine/Routine.h"
#include "props/ObjectGenerator.h"
#include "props/StateChangerObject.h"
#include "props/SwitcherObject.h"
#include "statics/StateSaverAndLoaderStatics.h"

class ContentCheck;

// Keeps a play scene as the child left it, in one save file per scene in the data folder
// ("<scene name>.dat"). Its lists, filled by the scene's designer, say what is kept; the index
// of an object in a list is its identity in the file, so the file is read with the lists it was
// written with.
//
// Before its first frame (its object comes last in the scene file, so every other component has
// started): without a file, the first-visit set-up (depth from height for
// arrayOfInteractableForInitStoringOrder, then a drop again of what lies in
// arrayOfPlacingObjectsToRefresh); with one, the restore 1 s of game time later, the screen kept
// covered until it is applied. A file that cannot be read, holds something else, or does not fit
// the lists is moved aside to "<file>.bad" with one log line, and the first-visit set-up runs.
//
// SaveTheState (leaving the scene) closes the character bar, locks the lockers and writes the
// file before it returns. The game's closing and its going to the background save too, unless
// the restore is still pending or the scene is being left.
class StateSaverAndLoader : public StateSaverAndLoaderStatics {
 public:
  std::vector<Ref<Interactable>> arrayOfObjectStateToSave;
  std::vector<Ref<PlacingObjectData>> arrayOfPlacingObjectsToRefresh;
  std::vector<Ref<ObjectGenerator>> arrayOfGeneratorsObjects;
  std::vector<Ref<SwitcherObject>> arrayOfSwitcherObjects;
  std::vector<Ref<StateChangerObject>> arrayOfStateChangerObjects;
  std::vector<Ref<GameObject>> arrayOfAllObjects;
  std::vector<Ref<GameObject>> arrayOfInteractableForInitStoringOrder;
  std::string savingFileName;
  std::string pathName;
  Ref<Camera> myCamera;

  void Awake() override { instance.Set(this); }
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  // Closes the bar, locks the lockers and writes the file, completely, before it returns; while
  // the restore is pending it writes nothing (the file still holds the play being restored).
  void SaveTheState() override;

  // True from the start of a visit with a file until its restore has been applied or given up.
  bool isRestorePending() const { return restorePending_; }
  // The record SaveTheState would write now, without the bar, the lockers or the file.
  MyLevelData CaptureState() const;
  // Applies a record that fits the lists (load steps 3 to 10).
  void ApplyState(const MyLevelData& data);
  // Why the record does not fit this scene's lists, or empty when it does.
  std::string WhyNotApplicable(const MyLevelData& data) const;

  void CheckDesign(std::vector<std::string>& problems) const;
  static void CheckContent(ContentCheck& check);
  static void Fields(FieldList<StateSaverAndLoader>& f);

 private:
  Routine LoadRoutine();
  void FirstVisitSetUp();
  void ChangeMySortingOrder(GameObject* item);
  void RefreshAreas();
  // The closing's and the background's save.
  void SaveBeforeLeavingTheGame();
  // `sceneGoesOn`: the lockers' contents are put back as they were once the file is written.
  void Save(bool sceneGoesOn);
  void PutAsideBadFile(const std::string& fault);
  void HoldTheCover(bool hold);
  int FirstIndex(const GameObject* object) const;

  bool working_ = false;
  bool restorePending_ = false;
  bool holdingCover_ = false;
};
