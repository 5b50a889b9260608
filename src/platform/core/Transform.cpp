/*
 * Computes world values on demand by following the parent links, and turns world writes into local
 * ones. The local setters end in MarkChanged, which requests a redraw and enters the transform in
 * a shared change record. A reader takes the entries from Changes and then calls ClearChanges to
 * start over.
 */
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
// A transform is listed while its epoch is the record's: clearing the record starts a new epoch
// instead of visiting every transform it held.
struct ChangeRecord {
  std::vector<Transform*> listed;
  uint64_t epoch = 1;
};
ChangeRecord& Record() {
  static auto& record = *new ChangeRecord;
  return record;
}
}  // namespace

// Removes the entry in constant time by moving the last one into its place: with A, B, C listed,
// destroying A leaves C, B. The moved transform must learn its new slot, or its own removal would
// hit the wrong entry.
Transform::~Transform() {
  if (!isMarkedChanged()) return;
  auto& listed = Record().listed;
  Transform* last = listed.back();
  listed[changeSlot_] = last;
  last->changeSlot_ = changeSlot_;
  listed.pop_back();
}

bool Transform::isMarkedChanged() const { return changeEpoch_ == Record().epoch; }

void Transform::MarkChanged() {
  // Comes before the early return, because a transform that is already listed still needs a new
  // frame when it changes again.
  Redraw::Request();
  ChangeRecord& record = Record();
  if (changeEpoch_ == record.epoch || gameObject_->isDetached()) return;
  changeEpoch_ = record.epoch;
  changeSlot_ = static_cast<uint32_t>(record.listed.size());
  record.listed.push_back(this);
}

const std::vector<Transform*>& Transform::Changes() { return Record().listed; }

void Transform::ClearChanges() {
  Record().listed.clear();
  // Unlists the held transforms at once, since their stored epoch no longer matches. Epochs start
  // at 1, so a new transform, with epoch 0, counts as unlisted.
  ++Record().epoch;
}

void Transform::SetLocalPosition(Vector3 local) {
  // Writing the value already held stops here, so it causes neither a redraw nor an entry in the
  // change record.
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
  // IsChildOf is true for the transform itself, so this also refuses making it its own parent.
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  // A parent and its child must both be in the world or both be detached; a mixed pair is refused.
  if (newParent && newParent->gameObject()->isDetached() != gameObject_->isDetached()) return;
  // The world values come from the current parents, so they have to be read before the link is
  // cut.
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
    // Dividing by the new parent's scale keeps the world scale: 6 under a parent of 2 becomes 3.
    // An axis where the parent's scale is 0 gets 0 instead of a division by zero.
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

// Root first, each level's matrix times its child's, as the drawing and the broad phase walk the
// tree: the same sums in the same order, so the same bits.
Matrix4x4 Transform::localToWorldMatrix() const {
  return parent_ ? parent_->localToWorldMatrix() * localMatrix() : localMatrix();
}

Matrix4x4 Transform::localMatrix() const { return LocalMatrix(*this); }

Vector3 Transform::position() const {
  return parent_ ? parent_->localToWorldMatrix().MultiplyPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
  SetLocalPosition(parent_ ? parent_->worldToLocalMatrix().MultiplyPoint(world) : world);
}

Quaternion Transform::rotation() const {
  Quaternion q = localRotation_;
  // Each ancestor multiplies on the left, so the product runs from the root down to this
  // transform.
  for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
  return q;
}

void Transform::SetRotation(Quaternion world) {
  SetLocalRotation(parent_ ? parent_->rotation().Inverse() * world : world);
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  // Multiplies axis by axis and takes no account of rotations between the levels.
  for (const Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
  return s;
}
