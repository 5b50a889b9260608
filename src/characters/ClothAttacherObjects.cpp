/*
 * Settles a drop in two passes: first over the colliders in a small circle around the cloth, then,
 * if none of them decides it, over those hit by a downward ray. A character swaps outfit numbers
 * with the cloth and sends it to the floor, an area takes it as a child or seats it on a point,
 * and a floor fixes its depth or starts a fall. Both passes share one area routine, which is told
 * which pass is asking. Because outfit numbers travel between cloths and characters, the content
 * check compares the arrays of both sides.
 */
#include "characters/ClothAttacherObjects.h"

#include <set>

#include "characters/CharacterManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Debug.h"
#include "platform/physics/Physics2D.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/reflect/ContentCheck.h"
#include "platform/tween/Tween.h"

REGISTER_COMPONENT(ClothAttacherObjects);

void ClothAttacherObjects::Fields(FieldList<ClothAttacherObjects>& f) {
  f.Inherit<Interactable>()
      .Add("arrayOfFoldedTextures", &ClothAttacherObjects::arrayOfFoldedTextures)
      .Add("currentIndexHolding", &ClothAttacherObjects::currentIndexHolding)
      .Add("targetObjectTag", &ClothAttacherObjects::targetObjectTag);
}


void ClothAttacherObjects::Start() {
  StartUp();
  // InteractedWith and Dress both use the renderer cached here, so Start has to run before the
  // first drop.
  mySpriteRenderer = GetComponent<SpriteRenderer>();
}

void ClothAttacherObjects::InteractedWith() {
  Vector3 here = transform().position();
  // A quarter of the drawn width: a picture 2 units wide is searched within 0.5 units of its
  // position.
  float radius = mySpriteRenderer->bounds().size().x * 0.25f;
  for (Collider2D* c : Physics2D::OverlapCircleAll({here.x, here.y}, radius)) {
    GameObject* hit = c->gameObject();
    if (hit->CompareTag(targetObjectTag)) {
      // When dressing is refused the search moves on to the next collider; this one is not tried
      // as an area or a floor.
      if (Dress(hit)) return;
      continue;
    }
    if (auto area = hit->GetComponent<PlacingObjectData>()) {
      if (TryArea(c, *area, Search::Around)) return;
      continue;
    }
    // A floor already within the circle needs no fall, only a new depth, and it ends the drop
    // before the ray is cast.
    if (hit->CompareTag("Ground")) {
      Interactable::ChangeMySortingOrderAccordingToWorld();
      return;
    }
  }
  // This pass does not look at targetObjectTag, so a character that is merely below the cloth is
  // not dressed. An area that refuses the cloth lets the search continue to the next hit.
  for (const RaycastHit2D& h : Physics2D::RaycastAll({here.x, here.y}, {0, -1})) {
    GameObject* hit = h.collider->gameObject();
    if (auto area = hit->GetComponent<PlacingObjectData>()) {
      if (TryArea(h.collider, *area, Search::Below)) return;
    } else if (hit->CompareTag("Ground")) {
      GoToGround();
      return;
    }
  }
}

bool ClothAttacherObjects::Dress(GameObject* hit) {
  auto character = hit->GetComponent<CharacterManager>();
  int wearing = character ? character->currentDressNumber : -1;
  // The checks are crossed because the numbers are about to change hands: the held number must
  // exist among the character's outfits, and the worn one among this cloth's folded pictures.
  // Nothing has been changed yet when this fails.
  bool valid = character && currentIndexHolding >= 0 &&
               static_cast<size_t>(currentIndexHolding) < character->arrayOfDress.size() && wearing >= 0 &&
               static_cast<size_t>(wearing) < arrayOfFoldedTextures.size();
  if (!valid) {
    Debug::Log("Cloth '" + gameObject()->path() + "' cannot dress '" + hit->path() +
               (character ? "': no outfit for one of the numbers " + std::to_string(currentIndexHolding) + " and " +
                                std::to_string(wearing)
                          : "': it has no CharacterManager"));
    return false;
  }
  // With the cloth holding 3 and the character wearing 1, the character ends with 3 and the cloth
  // with 1. The swap comes first because the next two lines read the exchanged numbers: outfit 3
  // is shown and folded picture 1 is drawn.
  std::swap(character->currentDressNumber, currentIndexHolding);
  character->ChangeMyDressTo(character->currentDressNumber);
  mySpriteRenderer->sprite = arrayOfFoldedTextures[static_cast<size_t>(currentIndexHolding)];
  // The collider is replaced after the sprite has changed, so the new one is added with the new
  // picture in place.
  if (auto old = GetComponent<BoxCollider2D>()) GameObject::Destroy(old.get());
  gameObject()->AddComponent<BoxCollider2D>();
  // Putting clothes on is heard, as every placement is.
  PlayARandomPlaceOrItemSound({}, false, nullptr);
  GoToGround();
  return true;
}

bool ClothAttacherObjects::TryArea(Collider2D* collider, PlacingObjectData& area, Search search) {
  for (size_t i = 0; i < arrayOfAreasToCollideWith.size(); ++i) {
    if (arrayOfAreasToCollideWith[i].get() != collider) continue;
    Debug::Log(search == Search::Around ? "Object is dragged inside an area"
                                        : "We raycasted and get an area with points or nor..");
    // An area without points takes the cloth wherever it was dropped. After a downward hit the
    // cloth keeps the x read before the parent changed and slides to the height of the collider.
    if (area.arrayOfPoints.empty()) {
      float x = transform().position().x;
      transform().SetParent(&area.transform());
      transform().SetLocalScale(originalScale);
      ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), "Default");
      if (search == Search::Below) Tween::Move(gameObject(), {x, collider->transform().position().y, 0}, 0.5f);
      return true;
    }
    int p = FindNearestAvailableChildPointInArea(static_cast<int>(i));
    // No point is available, so the area does not take the cloth; unless it is listed again, the
    // caller gets false and tries its next collider.
    if (p == -1) continue;
    if (search == Search::Around)
      PlayARandomPlaceOrItemSound(area.arrayOfObjectPlacedSounds, area.isLoopType, area.myAudioSource);
    GameObject* point = area.arrayOfPoints[static_cast<size_t>(p)].get();
    SettleOnPoint(area, *point);
    // A downward hit ends here, playing the area's clip on the cloth's own animator. The reset and
    // the clip on the point's root object further down belong to the search around.
    if (search == Search::Below) {
      if (area.clipToPlay)
        if (auto animator = GetComponent<Animator>()) animator->Play(area.clipToPlay->stateName);
      return true;
    }
    // The cloth shrinks away in 0.25 s, and only then is it detached and moved, so the jump to
    // originalPosition happens at zero scale before it grows back over 1 s.
    if (area.isTouchedObjectReset)
      Tween::Scale(gameObject(), 0.0f, 0.25f).OnComplete(this, [this] {
        transform().SetParent(nullptr);
        transform().SetPosition(originalPosition);
        Tween::Scale(gameObject(), originalScale, 1.0f);
      });
    if (area.clipToPlay)
      if (auto animator = point->transform.root()->gameObject()->GetComponent<Animator>())
        animator->Play(area.clipToPlay->stateName);
    return true;
  }
  return false;
}

void ClothAttacherObjects::GoToGround() {
  Vector3 here = transform().position();
  GameObject* nearest = nullptr;
  float best = 0;
  for (GameObject* ground : GameObject::FindGameObjectsWithTag("Ground")) {
    // Nearest is measured between object positions in full, not by height alone: from (0, 5), a
    // floor at (1, 0) is about 5.1 away and beats one at (8, 4), about 8.1 away. On a tie the
    // first one found stays.
    float d = Vector3::Distance(ground->transform.position(), here);
    if (!nearest || d < best) {
      best = d;
      nearest = ground;
    }
  }
  if (!nearest) {
    Debug::Log("Cloth '" + gameObject()->path() + "' finds no object tagged \"Ground\" to fall to");
    return;
  }
  // Depth is set once the fall has ended, so it is worked out from the resting place and not from
  // a height on the way.
  Tween::MoveY(gameObject(), nearest->transform.position().y, 0.5f).OnComplete(this, [this] {
    Interactable::ChangeMySortingOrderAccordingToWorld();
  });
}

void ClothAttacherObjects::CheckContent(ContentCheck& check) {
  for (const ClothAttacherObjects* component : check.Components<ClothAttacherObjects>()) {
    const ClothAttacherObjects& c = *component;
    GameObject& o = *c.gameObject();
    if (!o.GetComponent<SpriteRenderer>() || !o.GetComponent<BoxCollider2D>())
      check.Fault(o, "a cloth has a sprite renderer and a box collider on its own object");
    for (size_t i = 0; i < c.arrayOfFoldedTextures.size(); ++i)
      if (!c.arrayOfFoldedTextures[i]) check.Fault(o, "arrayOfFoldedTextures[" + std::to_string(i) + "] has no picture");
    bool floor = false;
    for (GameObject* ground : check.Tagged("Ground")) floor = floor || ground->activeInHierarchy();
    if (!floor) check.Fault(o, "no active object tagged \"Ground\" for the cloth to fall to");

    // Every outfit number worn or held in the scene can reach this cloth and every character it
    // dresses, so each must name an outfit of each.
    std::set<int> numbers;
    // This cloth's own number is included. Cloths holding 0 and 2 and a character showing 1 give
    // {0, 1, 2}, so each array needs at least three entries.
    for (ClothAttacherObjects* cloth : check.Components<ClothAttacherObjects>())
      if (cloth->targetObjectTag == c.targetObjectTag) numbers.insert(cloth->currentIndexHolding);
    std::vector<CharacterManager*> characters;
    for (GameObject* target : check.Tagged(c.targetObjectTag)) {
      // A target without a collider cannot be found by the drop's physics queries, so nothing is
      // asked of it.
      if (!target->GetComponent<Collider2D>()) continue;
      auto character = target->GetComponent<CharacterManager>();
      if (!character) {
        check.Fault(*target, "tagged \"" + c.targetObjectTag + "\" for clothes, so it carries a CharacterManager");
        continue;
      }
      characters.push_back(character.get());
      for (size_t i = 0; i < character->arrayOfDress.size(); ++i)
        if (character->arrayOfDress[i] && character->arrayOfDress[i]->activeSelf()) numbers.insert(static_cast<int>(i));
    }
    for (int n : numbers) {
      if (n < 0 || static_cast<size_t>(n) >= c.arrayOfFoldedTextures.size())
        check.Fault(o, "no folded picture for outfit " + std::to_string(n) + ", which is worn or held in the scene");
      for (CharacterManager* character : characters)
        if (n < 0 || static_cast<size_t>(n) >= character->arrayOfDress.size())
          check.Fault(*character->gameObject(),
                      "no outfit " + std::to_string(n) + " in arrayOfDress, which a cloth of the scene can bring");
    }
  }
}
