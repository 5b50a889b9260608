/*
 * Gives UI tests a fixed screen, helpers that build canvases and elements, and a pointer moved by
 * hand. Each pointer helper stores one sample and runs a frame; the source installed in SetUp
 * hands that sample to the EventSystem when asked for it. The element helpers build on one
 * another, so a button's object gets its RectTransform first, then its Image, then its Button.
 */
#pragma once
#include "platform/camera/Camera.h"
#include "platform/core/EngineTest.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

// A 1280 x 720 screen, canvases at that reference size, and a scripted primary pointer.
class UiTest : public EngineTest {
 public:
  void SetUp() override {
    EngineTest::SetUp();
    SetScreen(1280, 720);
    EventSystem::SetPointerSource([this] {
      PointerSample sample = next_;
      // The press and release edges last for one read while position and held stay, so further
      // frames after Press see a finger still down and not a second press.
      next_.wentDown = next_.wentUp = false;
      return sample;
    });
  }
  void TearDown() override {
    // The size is static and would outlast the test, so a test that resized the screen must not
    // pass its size on.
    SetScreen(1280, 720);
    EngineTest::TearDown();
  }
  static void SetScreen(int width, int height) {
    Screen::width = width;
    Screen::height = height;
  }

  static Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    auto* canvas = GameObject::Create(name)->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
  }
  // An element anchored at its parent's centre, pivot at its own centre.
  static RectTransform* MakeElement(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
    GameObject* o = GameObject::Create(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    return rt;
  }
  static Image* MakeImage(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
    return MakeElement(name, parent, position, size)->gameObject()->AddComponent<Image>();
  }
  static Button* MakeButton(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
    return MakeImage(name, parent, position, size)->gameObject()->AddComponent<Button>();
  }

  // The pointer for the next frame; then one frame runs.
  void Pointer(Vector2 position, bool wentDown, bool wentUp, bool held) {
    next_ = {position, wentDown, wentUp, held};
    Step();
  }
  void Press(Vector2 p) { Pointer(p, true, false, true); }
  void Hold(Vector2 p) { Pointer(p, false, false, true); }
  void Release(Vector2 p) { Pointer(p, false, true, false); }
  void Hover(Vector2 p) { Pointer(p, false, false, false); }
  // Takes two frames, so the press and the release arrive in separate samples.
  void Tap(Vector2 p) {
    Press(p);
    Release(p);
  }

 private:
  PointerSample next_;
};
