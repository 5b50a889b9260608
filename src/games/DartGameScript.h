#pragma once

#include <memory>
#include <string>
#include <vector>

#include "games/PopEffect.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/reflect/Fields.h"

// The darts game. A crosshair drifts about the board's middle, closing on random points of a
// disc of radius 2.5; the throw button (`hitBoard`) sends the dart in hand to where the
// crosshair stands, and it lands on the board (a hit) or beside it (a miss, which costs a life).
// When the darts or the lives run out the crosshair freezes and the reset button (`resetDart`)
// gives everything back. There is no score: only the darts and lives shown count.
//
// Frame by frame (Update):
//   game over (resetActive)         nothing
//   aiming (hitPressed clear)       the crosshair drifts; a new target once it is within 0.1
//   flying (throwDart clear)        the dart closes on the crosshair; within 0.1 it has arrived
//   arrived (throwDart set)         it lands: hit or miss, then the next dart or the game's end
class DartGameScript : public Component {
 public:
  Ref<GameObject> dartBoard;  // with a CircleCollider2D: the dart's tip inside its circle is a hit
  Ref<GameObject> crosshair;
  Ref<GameObject> circle;  // the middle the crosshair drifts about
  std::vector<Ref<GameObject>> arrow;      // darts still to throw, arrow[0] in hand
  std::vector<Ref<GameObject>> arrowList;  // their icons, arrowList[0] hidden while in hand
  std::vector<Ref<GameObject>> lives;
  std::vector<Ref<GameObject>> arrowR, arrowListR, livesR;  // the full sets, for the reset
  std::shared_ptr<AudioClip> dartHitSound;
  std::shared_ptr<AudioClip> dartMissedSound;
  std::shared_ptr<AudioClip> dartThrowSound;  // may be absent
  float speed = 1;       // fraction of the way to its target the crosshair covers per second
  float arrowSpeed = 5;  // fraction of the way to the crosshair the dart covers per second
  Ref<GameObject> hitButton;    // a Button with an Animator that runs while a throw is possible
  Ref<GameObject> resetButton;  // a Button with an Animator, hidden during a game
  Ref<PopEffect> hitEffect;     // shown at the tip of a dart that lands on the board; may be absent
  Ref<PopEffect> missEffect;    // and beside it

  Vector2 circlePosition;  // the crosshair's target, from circle's position
  Vector3 circlePreviousPosition;
  Vector3 previousPosition;  // where the dart in flight was thrown from
  bool hitPressed = false;
  bool throwDart = false;
  bool resetActive = false;

  void Start() override;
  void Update() override;
  // The throw button's click.
  void hitBoard();
  // The reset button's click.
  void resetDart();

  void CheckDesign(std::vector<std::string>& problems) const;
  static void Fields(FieldList<DartGameScript>& f);

 private:
  void Drift();
  void Fly();
  void Land();
  void NextDart();
  void EndGame();
  void SetThrowPossible(bool possible);
  bool OnBoard(Vector3 tip) const;

  bool working_ = false;
};
