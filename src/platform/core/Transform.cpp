#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Redraw.h"

namespace {
Matrix4x4 LocalMatrix(const Transform& t) {
  return Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
}

float SafeDivide(float a, float b) { return b == 0 ? 0 : a / b; }

// Never freed: transforms still alive at exit unlist themselves after other statics are gone.
std::vector<Transform*>& Record() {
  static auto& record = *new std::vector<Transform*>;
  return record;
}
}  // namespace

Transform::~Transform() {
  if (changeSlot_ < 0) return;
  auto& record = Record();
  Transform* last = record.back();
  record[static_cast<size_t>(changeSlot_)] = last;
  last->changeSlot_ = changeSlot_;
  record.pop_back();
}

void Transform::MarkChanged() {
  Redraw::Request();
  if (changeSlot_ >= 0 || gameObject_->isDetached()) return;
  changeSlot_ = static_cast<int32_t>(Record().size());
  Record().push_back(this);
}

const std::vector<Transform*>& Transform::Changes() { return Record(); }

void Transform::ClearChanges() {
  for (Transform* t : Record()) t->changeSlot_ = -1;
  Record().clear();
}

void Transform::SetLocalPosition(Vector3 local) {
  if (local == localPosition_) return;
  localPosition_ = local;
  MarkChanged();
}

void Transform::SetLocalRotation(Quaternion local) {
  if (local == localRotation_) return;
  localRotation_ = local;
  MarkChanged();
}

void Transform::SetLocalScale(Vector3 local) {
  if (local == localScale_) return;
  localScale_ = local;
  MarkChanged();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  if (newParent && newParent->gameObject()->isDetached() != gameObject_->isDetached()) return;
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  bool wasActive = gameObject_->activeInHierarchy();
  DetachFromParent();
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  MarkChanged();
  gameObject_->OnParentChanged(parent_ == nullptr);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
    SetLocalScale({SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                   SafeDivide(worldScale.z, parentScale.z)});
  }
  gameObject_->ActiveMayHaveChanged(wasActive);
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return gameObject_->RootIndex();
  auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 m = LocalMatrix(*this);
  for (const Transform* p = parent_; p; p = p->parent_) m = LocalMatrix(*p) * m;
  return m;
}

Vector3 Transform::position() const {
  return parent_ ? parent_->localToWorldMatrix().MultiplyPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
  SetLocalPosition(parent_ ? parent_->worldToLocalMatrix().MultiplyPoint(world) : world);
}

Quaternion Transform::rotation() const {
  Quaternion q = localRotation_;
  for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
  return q;
}

void Transform::SetRotation(Quaternion world) {
  SetLocalRotation(parent_ ? parent_->rotation().Inverse() * world : world);
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
  return s;
}
