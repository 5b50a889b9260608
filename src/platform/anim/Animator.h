#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"

class SpriteRenderer;
class SkinnedSpriteMesh;

// Plays one clip at a time by state name (a state is named like its clip without the clip's
// folders: "people/mia/Sit" plays as "Sit"). The first clip is the idle state, started when the
// animator is first enabled. A clip may hand over to another state at its end with the
// animation event "Play" and the state's name as its string. Animators are evaluated once a
// frame after Update, routines, tweens, LateUpdate and the GUI passes (the engine's LateFrame
// phase), in creation order, so the drawn frame shows this frame's pose and game code sees it
// from the next Update on. Time is game time (scaled). A clip goes on into another state with an
// animation event calling "Play" with the state's name (for example at the end of a one-off move,
// into the loop that follows it). A disabled animator (or one on an inactive object) holds its
// last pose and keeps its state; enabled again it carries on from there.
class Animator : public Component {
 public:
  std::vector<std::shared_ptr<AnimationClip>> clips;  // the controller's clips, in order
  Animator();
  ~Animator() override;
  // Restarts the named state from time 0 (also when it is already playing); its first pose and
  // its events at time 0 come at the next evaluation. Works while disabled. An unknown name
  // logs one line (once per animator and name) and changes nothing.
  void Play(const std::string& stateName);
  // Plays the state of the first clip, the idle state; nothing without clips.
  void PlayFirst();
  bool IsInState(const std::string& stateName) const;
  const std::string& currentStateName() const { return current_; }
  const AnimationClip* currentClip() const;
  // The clip of that name among `clips`, or nullptr.
  const AnimationClip* FindClip(const std::string& stateName) const;
  // Seconds played in the current state; keeps counting past the end and across loops.
  double stateTime() const { return time_; }
  // stateTime over the clip's length: the whole part counts completed loops.
  float normalizedTime() const;

  // Moves the current state on by `seconds`, applies its pose and fires the events whose times
  // it passed, each once per pass (also across a loop wrap); the frame loop calls this.
  void Evaluate(float seconds);
  // Evaluate of every awake, active and enabled animator by game time, in creation order: the
  // frame's animation step, after LateUpdate (engine/Engine.h).
  static void EvaluateAll();

  void OnEnable() override;

  static void Fields(FieldList<Animator>& f);

 protected:
  std::string current_;

 private:
  struct Binding {
    Ref<GameObject> object;
    Ref<SpriteRenderer> spriteRenderer;
    Ref<SkinnedSpriteMesh> mesh;
  };
  void Bind();
  void ApplyPose(float t);
  void FireEvents(double from, double to, bool includeStart);

  int state_ = -1;  // index in clips
  double time_ = 0;
  bool fresh_ = false;  // played, not yet evaluated
  bool bound_ = false;
  uint64_t playCount_ = 0;
  std::vector<Binding> bindings_;  // one per track of the current clip
  std::vector<const AnimationClip*> warnedClips_;
  std::vector<std::string> warnedStates_;
};
