#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

class GameObject;

// Position, rotation and scale of a game object, and its place in the hierarchy. World values
// are derived from the parents on every read, so they always reflect the current hierarchy.
//
// Every change that can move a subtree or change what it holds (local or world values, parent,
// activation, components added, enabled or destroyed) lists the changed transform once in a
// process-wide change record, at O(1) per write. Its reader (the physics broad phase) walks the
// subtrees of the listed transforms when it next synchronises, then clears the record.
class Transform {
 public:
  explicit Transform(GameObject* owner) : gameObject_(owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 local);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion local);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 local);

  GameObject* gameObject() const { return gameObject_; }
  Transform* parent() const { return parent_; }
  // Makes `newParent` (or the scene root for nullptr) the parent. With `worldPositionStays` the
  // world position, rotation and scale are kept; otherwise the local values are.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(index); }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  bool IsChildOf(const Transform* ancestor) const;  // true for itself too
  Transform* root();

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;
  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 localMatrix() const;  // to the parent's space
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().InverseAffine(); }
  Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
  Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocalMatrix().MultiplyPoint(world); }

  // Lists this transform in the change record (once; objects outside the world are never listed).
  void MarkChanged();
  bool isMarkedChanged() const;
  // The listed transforms, in no particular order; an ancestor listed too covers its descendants.
  static const std::vector<Transform*>& Changes();
  static void ClearChanges();

 private:
  friend class GameObject;
  void DetachFromParent();

  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  uint64_t changeEpoch_ = 0;  // the change record's epoch when this was listed in it
  uint32_t changeSlot_ = 0;   // index in the change record while listed
};
