#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/Guard.h"
#include "platform/core/Time.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/render/SkinnedSpriteMesh.h"
#include "platform/render/SpriteRenderer.h"

REGISTER_COMPONENT(Animator);
// A clip can go on into another state: an event {"function": "Play", "string": "Idle"}.
REGISTER_ANIMATION_EVENT(Animator, Play);

void Animator::Fields(FieldList<Animator>& f) {
  f.Add("clips", &Animator::clips);
}

namespace {
// Every animator in creation order. Animators leave it only when freed, which never happens
// while the list is being walked (destruction is deferred to the end of the frame). Never freed
// itself: objects still alive at exit are destroyed after function statics are.
std::vector<Animator*>& All() {
  static auto* all = new std::vector<Animator*>;
  return *all;
}
}  // namespace

void Animator::EvaluateAll() {
  auto& all = All();
  for (size_t i = 0; i < all.size(); ++i) {
    Animator* a = all[i];
    if (a->awoken() && !a->isDestroying() && a->isActiveAndEnabled()) {
      Guarded(a, "animation", [a] { a->Evaluate(Time::deltaTime); });
    }
  }
}

namespace {
// The object at `path` below `root`, inactive ones included; "" is the root itself.
GameObject* Resolve(GameObject* root, const std::string& path) {
  GameObject* at = root;
  size_t start = 0;
  while (at && start < path.size()) {
    size_t slash = path.find('/', start);
    std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    GameObject* next = nullptr;
    for (Transform* child : at->transform.children())
      if (!child->gameObject()->isDestroying() && child->gameObject()->name == name) {
        next = child->gameObject();
        break;
      }
    at = next;
    start = slash == std::string::npos ? path.size() : slash + 1;
  }
  return at;
}

bool NeedsSprite(AnimatedProperty p) { return p == AnimatedProperty::Sprite || p == AnimatedProperty::Color; }
}  // namespace

Animator::Animator() { All().push_back(this); }

Animator::~Animator() {
  auto& all = All();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Animator::OnEnable() {
  if (state_ < 0) PlayFirst();
}

void Animator::Play(const std::string& name) {
  // A copy: the name may be that of a clip known by name alone, which reading it whole replaces.
  const std::string stateName = name;
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i] && clips[i]->stateName == stateName) {
      if (!clips[i]->parsed && !(clips[i] = AnimationClip::Parsed(clips[i]->name))) break;
      state_ = static_cast<int>(i);
      current_ = stateName;
      time_ = 0;
      fresh_ = true;
      bound_ = false;
      ++playCount_;
      return;
    }
  if (std::find(warnedStates_.begin(), warnedStates_.end(), stateName) != warnedStates_.end()) return;
  warnedStates_.push_back(stateName);
  Debug::Log("Animator on '" + gameObject()->path() + "': no state '" + stateName + "'");
}

void Animator::PlayFirst() {
  if (!clips.empty() && clips.front()) Play(clips.front()->stateName);
}

bool Animator::IsInState(const std::string& stateName) const { return state_ >= 0 && current_ == stateName; }

const AnimationClip* Animator::currentClip() const {
  return state_ >= 0 && static_cast<size_t>(state_) < clips.size() ? clips[static_cast<size_t>(state_)].get() : nullptr;
}

const AnimationClip* Animator::FindClip(const std::string& stateName) const {
  for (auto& clip : clips)
    if (clip && clip->stateName == stateName) return clip.get();
  return nullptr;
}

float Animator::normalizedTime() const {
  const AnimationClip* clip = currentClip();
  if (!clip) return 0;
  return clip->length > 0 ? static_cast<float>(time_ / clip->length) : 1.0f;
}

void Animator::Evaluate(float seconds) {
  if (state_ < 0) OnEnable();
  // Held by a copy so an event that edits `clips` cannot free the clip being played.
  std::shared_ptr<AnimationClip> clip =
      state_ >= 0 && static_cast<size_t>(state_) < clips.size() ? clips[static_cast<size_t>(state_)] : nullptr;
  if (!clip || clip->stateName != current_) return;
  if (!bound_) Bind();
  double from = time_;
  bool start = fresh_;
  if (fresh_) fresh_ = false;
  else time_ += std::max(seconds, 0.0f);
  bool loops = clip->loop && clip->length > 1e-4f;
  double t = loops ? std::fmod(time_, static_cast<double>(clip->length)) : std::min(time_, static_cast<double>(clip->length));
  ApplyPose(static_cast<float>(t));
  FireEvents(from, time_, start);
}

void Animator::Bind() {
  const AnimationClip& clip = *clips[static_cast<size_t>(state_)];
  bool warn = std::find(warnedClips_.begin(), warnedClips_.end(), &clip) == warnedClips_.end();
  if (warn) warnedClips_.push_back(&clip);
  bindings_.assign(clip.tracks.size(), {});
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    const AnimationTrack& track = clip.tracks[i];
    const std::string what = "Animator on '" + gameObject()->path() + "': clip '" + clip.name + "' animates " +
                             track.propertyName + " of '" + track.path + "'";
    GameObject* object = Resolve(gameObject(), track.path);
    if (!object) {
      if (warn) Debug::Log(what + ", which is not there");
      continue;
    }
    Binding& b = bindings_[i];
    b.object = object;
    if (!NeedsSprite(track.property)) continue;
    b.spriteRenderer = object->GetComponent<SpriteRenderer>();
    if (!b.spriteRenderer) b.mesh = object->GetComponent<SkinnedSpriteMesh>();
    if (!b.spriteRenderer && !b.mesh && warn) Debug::Log(what + ", which has no SpriteRenderer or SkinnedSpriteMesh");
  }
  bound_ = true;
}

void Animator::ApplyPose(float t) {
  const AnimationClip& clip = *clips[static_cast<size_t>(state_)];
  for (size_t i = 0; i < clip.tracks.size() && i < bindings_.size(); ++i) {
    const AnimationTrack& track = clip.tracks[i];
    GameObject* object = bindings_[i].object.get();
    if (!object) continue;
    Transform& tr = object->transform;
    switch (track.property) {
      case AnimatedProperty::LocalPosition: tr.SetLocalPosition(track.VectorAt(t)); break;
      case AnimatedProperty::LocalScale: tr.SetLocalScale(track.VectorAt(t)); break;
      case AnimatedProperty::LocalEuler: tr.SetLocalEulerAngles(track.VectorAt(t)); break;
      case AnimatedProperty::LocalRotationZ: {
        Vector3 e = tr.localEulerAngles();
        e.z = track.VectorAt(t).z;
        tr.SetLocalEulerAngles(e);
        break;
      }
      case AnimatedProperty::Active: object->SetActive(track.StepAt(t).active); break;
      case AnimatedProperty::Sprite:
        if (auto* s = bindings_[i].spriteRenderer.get()) s->sprite = track.StepAt(t).sprite;
        else if (auto* m = bindings_[i].mesh.get()) m->sprite = track.StepAt(t).sprite;
        break;
      case AnimatedProperty::Color:
        if (auto* s = bindings_[i].spriteRenderer.get()) s->color = track.ColorAt(t);
        else if (auto* m = bindings_[i].mesh.get()) m->color = track.ColorAt(t);
        break;
    }
  }
}

void Animator::FireEvents(double from, double to, bool includeStart) {
  std::shared_ptr<AnimationClip> clip = clips[static_cast<size_t>(state_)];
  // The pose may have switched off the animator's own object.
  if (clip->events.empty() || !isActiveAndEnabled()) return;
  const double length = clip->length;
  const bool loops = clip->loop && length > 1e-4;
  // Pass k of the clip covers [k * length, (k + 1) * length]; an event fires when its time in
  // some pass lies in (from, to], or at 0 on the evaluation right after Play.
  long first = loops ? std::max(0L, static_cast<long>(std::floor(from / length)) - 1) : 0;
  long last = loops ? static_cast<long>(std::floor(to / length)) : 0;
  const uint64_t play = playCount_;
  for (long k = first; k <= last; ++k)
    for (const AnimationEvent& e : clip->events) {
      double at = e.time + static_cast<double>(k) * length;
      bool due = includeStart ? (k == 0 && e.time == 0) : (at > from && at <= to);
      if (!due) continue;
      AnimationEvents::Call(gameObject(), e.functionName, e.argument);
      // A handler may have started another state, or disabled or destroyed this animator.
      if (playCount_ != play || isDestroying() || !isActiveAndEnabled()) return;
    }
}
