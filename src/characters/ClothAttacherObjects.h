#pragma once

#include <memory>
#include <string>
#include <vector>

#include "interaction/Interactable.h"
#include "platform/reflect/Fields.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

class ContentCheck;

// A folded garment. Dropped on a character (a collider tagged targetObjectTag) it swaps outfit
// numbers with it: the character puts on the outfit the cloth held, and the cloth shows the
// folded picture of the outfit taken off and falls to the nearest floor. Dropped elsewhere it
// behaves like an ordinary item: onto a listed placing area, else down to the floor; the first
// collider that decides wins, so a floor met before an area in the query's order takes it.
class ClothAttacherObjects : public Interactable {
 public:
  std::vector<std::shared_ptr<Sprite>> arrayOfFoldedTextures;  // by outfit number
  int currentIndexHolding = 0;
  std::string targetObjectTag;
  Ref<SpriteRenderer> mySpriteRenderer;

  void Start() override;
  void InteractedWith() override;
  // Down (or up) to the height of the scene's nearest floor object, then depth from there.
  void GoToGround();

  static void Fields(FieldList<ClothAttacherObjects>& f);
  static void CheckContent(ContentCheck& check);

 private:
  enum class Search { Around, Below };
  // True when the collider's placing area took the cloth (false also when it is not listed).
  bool TryArea(Collider2D* collider, PlacingObjectData& area, Search search);
  bool Dress(GameObject* character);
};
