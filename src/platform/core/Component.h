#pragma once
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

class GameObject;
class Transform;
class Routine;

// Base of every behaviour attached to a game object. The engine calls the hooks; every call is
// guarded, so an exception is logged with the object, component and hook and the frame goes on.
class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  // Runs OnEnable / OnDisable when the component is awake and its object active; disabling stops
  // the component's routines.
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

  template <class T>
  Ref<T> GetComponent() const;

  // Runs the routine now up to its first wait; it then belongs to this component. Both are
  // defined by the routine module (routine/Routine.cpp), which includes this header.
  void StartCoroutine(Routine routine);
  void StopAllCoroutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDestroy() {}
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}

  // Readable class name, used by logs and the content tools.
  std::string TypeName() const;

 private:
  friend class GameObject;
  friend class World;
  friend class WorldHooks;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableHooksRan_ = false;  // OnEnable ran and OnDisable has not yet
  uint64_t createdFrame_ = 0;
  size_t worldIndex_ = 0;
};
