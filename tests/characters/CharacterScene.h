#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "characters/CharacterBarController.h"
#include "characters/CharacterManager.h"
#include "characters/Outfit.h"
#include "interaction/InteractionScene.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/render/SkinnedSpriteMesh.h"
#include "platform/render/SortingFollower.h"

// The interaction scene with people: characters built as the street's are (a collider 0.8 by 1.6
// from the feet, body pieces under "SpriteMeshes", hands found by name, three outfits), and the
// finger driven through the input feed.
class CharacterScene : public InteractionScene {
 protected:
  // A clip of no length that calls the operations `events` names at time 0, loaded as NAME.
  static std::shared_ptr<AnimationClip> Clip(const std::string& name, const std::string& events = "[]") {
    return AnimationClip::Parse(name, nlohmann::json::parse(R"({"loop": true, "length": 1, "events": )" + events + "}"),
                                "test");
  }

  // A person whose lowest piece (its left leg) is at `baseOrder`: legs base, torso base + 2, an
  // outfit's top base + 3, forearms base + 8, upper arms base + 10, sleeves base + 11; the hand
  // areas place items one above the upper arm. Its clips are "people/NAME/Rest" and ".../Sit".
  CharacterManager* AddCharacter(const std::string& name, Vector3 at, GameObject* parent = nullptr,
                                 int baseOrder = 0) {
    World::BeginBatch();
    GameObject* root = GameObject::Create(name, parent);
    root->tag = "Character";
    root->transform.SetLocalPosition(at);
    auto* box = root->AddComponent<BoxCollider2D>();
    box->SetSize({0.8f, 1.6f});
    box->SetOffset({0, 0.8f});
    auto* animator = root->AddComponent<Animator>();
    animator->clips = {Clip("people/" + name + "/Rest"), Clip("people/" + name + "/Sit")};
    GameObject* meshes = GameObject::Create("SpriteMeshes", root);
    Piece("LeftLeg", meshes, {-0.1f, 0.4f}, baseOrder);
    SkinnedSpriteMesh* torso = Piece("Torso", meshes, {0, 0.4f}, baseOrder + 2);
    GameObject* tops[3];
    for (int k = 0; k < 3; ++k) {
      tops[k] = Piece("Top " + std::to_string(k), torso->gameObject(), {}, baseOrder + 3)->gameObject();
      Follow(tops[k], torso, 1);
      tops[k]->SetActive(false);
    }
    for (const char* side : {"Left", "Right"}) {
      float x = side[0] == 'L' ? -0.3f : 0.3f;
      SkinnedSpriteMesh* upper = Piece(std::string(side) + "Arm_2", meshes, {x, 1.2f}, baseOrder + 10);
      SkinnedSpriteMesh* fore = Piece(std::string(side) + "Arm_3", upper->gameObject(), {0, -0.3f}, baseOrder + 8);
      Follow(fore->gameObject(), upper, -2);
      GameObject* hand = GameObject::Create(std::string(side) + "Hand", fore->gameObject());
      hand->transform.SetLocalPosition({0, -0.3f, 0});
      hand->AddComponent<BoxCollider2D>()->SetSize({0.4f, 0.4f});
      auto* area = hand->AddComponent<PlacingObjectData>();
      area->objectForReference_SMI = upper;
      area->arrayOfPoints.push_back(GameObject::Create("Point", hand));
      GameObject* sleeve = Piece("Sleeve 0", upper->gameObject(), {}, baseOrder + 11)->gameObject();
      Follow(sleeve, upper, 1);
    }
    auto* character = root->AddComponent<CharacterManager>();
    character->AutoGetParts = true;
    character->tappingSound = AudioClip::Load("person_pickup");
    character->arrayOfObjectPlacedSounds = {AudioClip::Load("person_place")};
    for (int k = 0; k < 3; ++k) {
      GameObject* outfit = GameObject::Create("Outfit " + std::to_string(k), root);
      outfit->AddComponent<Outfit>()->pieces = {tops[k]};
      outfit->SetActive(k == 0);
      character->arrayOfDress.push_back(outfit);
    }
    World::EndBatch();
    return character;
  }

  // A character bar hanging from the camera: a 6 x 1.8 strip with `points` standing points 1.5
  // apart from `firstX`, 0.6 below its centre, and a button; it starts closing before its first
  // frame.
  CharacterBarController* AddBar(int points, float firstX = -3) {
    World::BeginBatch();
    GameObject* strip = GameObject::Create("Bar", camera->gameObject());
    strip->transform.SetLocalPosition({0, 0, 10});
    auto* look = strip->AddComponent<SpriteRenderer>();
    look->sprite = MakeSprite("bar", 600, 180);
    look->sortingLayerName = "Character_Layer";
    auto* bar = strip->AddComponent<CharacterBarController>();
    for (int i = 0; i < points; ++i) {
      GameObject* point = GameObject::Create("Point " + std::to_string(i + 1), strip);
      point->transform.SetLocalPosition({firstX + 1.5f * static_cast<float>(i), -0.6f, 0});
      bar->arrayOfStandingPoints.push_back(point);
    }
    GameObject* button = GameObject::Create("Bar button");
    button->AddComponent<Button>();
    bar->characterPanelTransform = button;
    bar->ButtonYPositionWithHiddenPanel = 60;
    bar->ButtonYPositionWithShowingPanel = 190;
    World::EndBatch();
    return bar;
  }

  static SkinnedSpriteMesh* Piece(const std::string& name, GameObject* parent, Vector2 at, int order) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform.SetLocalPosition({at.x, at.y, 0});
    auto* mesh = o->AddComponent<SkinnedSpriteMesh>();
    mesh->sprite = MakeSprite(name, 40, 40);
    mesh->sortingOrder = order;
    return mesh;
  }
  static void Follow(GameObject* piece, Renderer* leader, int offset) {
    auto* f = piece->AddComponent<SortingFollower>();
    f->leader = leader;
    f->orderOffset = offset;
  }
  static SkinnedSpriteMesh* Mesh(CharacterManager* c, const std::string& path) {
    GameObject* o = c->gameObject();
    size_t start = 0;
    while (o && start < path.size()) {
      size_t slash = path.find('/', start);
      std::string step = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      GameObject* next = nullptr;
      for (Transform* child : o->transform.children())
        if (child->gameObject()->name == step) next = child->gameObject();
      o = next;
      start = slash == std::string::npos ? path.size() : slash + 1;
    }
    return o ? o->GetComponent<SkinnedSpriteMesh>().get() : nullptr;
  }
  static GameObject* HandPoint(CharacterManager* c, int side) {
    return CharacterManager::HoldingPoint(c->arrayOfHands[static_cast<size_t>(side)].get());
  }

  Vector2 ToScreen(Vector3 world) const {
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  void PressAt(Vector3 world) {
    Input::PointerDown(ToScreen(world));
    Step();
  }
  void MoveTo(Vector3 world) {
    Input::PointerMove(ToScreen(world));
    Step();
  }
  void Release() {
    Input::PointerUp(Input::mousePosition());
    Step();
  }
  // Presses the object at its collider's centre, carries it so that its position ends at `to`
  // and lets go; the drop runs 0.1 s later (kDrop frames).
  void Carry(GameObject* object, Vector3 to) {
    Vector3 grip = object->GetComponent<Collider2D>()->bounds().center;
    Vector3 offset = grip - object->transform.position();
    PressAt(grip);
    for (int i = 1; i <= 6; ++i) MoveTo(Vector3::Lerp(grip, to + offset, i / 6.0f));
    Release();
  }
  static constexpr int kDrop = 7;
};
