#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"

// Something in the scene that answers a tap on its collider without being carried (the dog by its
// post): it plays `sound` through the sound service and its animator plays `stateToPlay`.
class TapReaction : public Component {
 public:
  std::shared_ptr<AudioClip> sound;
  std::string stateToPlay;

  void OnMouseDown() override;

  static void Fields(FieldList<TapReaction>& f);
};
