/*
 * Builds a playable world in code, so that a test can press, carry and drop objects without
 * loading a scene. SetUp puts the services on one Systems object and keeps plain pointers to them;
 * a test then adds its own grounds, areas and objects with the helpers and steps frames. Work that
 * joins several objects or components sits between BeginBatch and EndBatch, so the references are
 * filled in before the batch closes.
 */
#pragma once
#include <memory>
#include <string>

#include "audio/SoundManager.h"
#include "input/MainScript.h"
#include "interaction/Interactable.h"
#include "interaction/ItemMover.h"
#include "interaction/PlacingObjectData.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/core/EngineTest.h"

// A small play scene built in code: camera, a 9-unit-high background (so maxHeightFromCenter
// is 4.5), the hub, the sound service, the item mover and helpers to add ground, areas and
// draggable objects.
class InteractionScene : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    World::BeginBatch();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    camera = cam->AddComponent<Camera>();
    GameObject* bg = GameObject::Create("Background");
    auto* bgRenderer = bg->AddComponent<SpriteRenderer>();
    // Sprites here count 100 pixels to the unit: 900 pixels give the 9-unit height.
    bgRenderer->sprite = MakeSprite("background", 3000, 900, {0.5f, 0.5f});
    bgRenderer->sortingOrder = -1000;
    GameObject* systems = GameObject::Create("Systems");
    hub = systems->AddComponent<MainScript>();
    hub->bgTransform = bg;
    sound = systems->AddComponent<SoundManager>();
    sound->effectSource = systems->AddComponent<AudioSource>();
    sound->loopSource = systems->AddComponent<AudioSource>();
    sound->loopSource->loop = true;
    mover = systems->AddComponent<ItemMover>();
    mover->interactableLayer = LayerMask::GetMask({"InteractableObject"});
    World::EndBatch();
  }

  static std::shared_ptr<Sprite> MakeSprite(const std::string& name, float w, float h, Vector2 pivot = {0.5f, 0.5f}) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->pixelSize = {w, h};
    s->pivot = pivot;
    return s;
  }

  GameObject* AddGround(const std::string& name, Vector3 at, Vector2 size) {
    GameObject* g = GameObject::Create(name);
    g->tag = "Ground";
    g->transform.localPosition = at;
    g->AddComponent<BoxCollider2D>()->size = size;
    return g;
  }

  // An area with `points` points 1 unit apart along x, starting at its centre.
  PlacingObjectData* AddArea(const std::string& name, Vector3 at, Vector2 size, int points) {
    World::BeginBatch();
    GameObject* a = GameObject::Create(name);
    a->transform.localPosition = at;
    a->AddComponent<BoxCollider2D>()->size = size;
    auto* area = a->AddComponent<PlacingObjectData>();
    // The points are children of the area, so their offsets move with it. With points = 3 they sit
    // at local x 0, 1 and 2; with 0 the list stays empty.
    for (int i = 0; i < points; ++i) {
      GameObject* p = GameObject::Create("Point " + std::to_string(i + 1), a);
      p->transform.localPosition = {static_cast<float>(i), 0, 0};
      area->arrayOfPoints.push_back(p);
    }
    World::EndBatch();
    return area;
  }

  // A draggable object 1 unit wide with renderers of the given orders.
  Interactable* AddObject(const std::string& name, Vector3 at, std::initializer_list<int> orders = {0}) {
    World::BeginBatch();
    GameObject* o = GameObject::Create(name);
    o->transform.localPosition = at;
    o->AddComponent<BoxCollider2D>()->size = {1, 1};
    bool first = true;
    for (int order : orders) {
      // The first order goes on the object itself and later ones on child parts: {1, 8} gives
      // order 1 on the root and 8 on one child. An empty list leaves the object with no renderer.
      GameObject* holder = first ? o : GameObject::Create("Part", o);
      auto* r = holder->AddComponent<SpriteRenderer>();
      r->sprite = MakeSprite(name, 100, 100);
      r->sortingOrder = order;
      first = false;
    }
    // Added after the collider and the renderers, so they exist from the moment this component
    // does.
    auto* i = o->AddComponent<Interactable>();
    World::EndBatch();
    return i;
  }

  static std::vector<int> Orders(Interactable* i) {
    std::vector<int> out;
    for (auto* r : i->gameObject()->GetComponentsInChildren<SpriteRenderer>(true)) out.push_back(r->sortingOrder);
    return out;
  }

  // The fixture does not own these components. Calling SetUp again points these fields at new
  // ones, so a test that does so has to read them afresh.
  Camera* camera = nullptr;
  MainScript* hub = nullptr;
  SoundManager* sound = nullptr;
  ItemMover* mover = nullptr;
};
