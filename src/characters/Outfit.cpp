#include "characters/Outfit.h"

#include "platform/content/SceneContract.h"
#include "platform/reflect/ComponentRegistry.h"

REGISTER_COMPONENT(Outfit);

void Outfit::Fields(FieldList<Outfit>& f) { f.Add("pieces", &Outfit::pieces); }

REGISTER_SCENE_CONTRACT(Outfit, CheckContract);

void Outfit::OnEnable() { Show(true); }

void Outfit::OnDisable() { Show(false); }

void Outfit::Show(bool shown) {
  for (auto& piece : pieces)
    if (GameObject* p = piece.get(); p && !p->isDestroying()) p->SetActive(shown);
}

void Outfit::CheckContract(const Outfit& c, SceneContract& scene) {
  for (auto& piece : c.pieces) {
    if (!piece) scene.Fault(*c.gameObject(), "an outfit's piece is missing");
    else if (piece->activeSelf()) scene.Fault(*piece, "an outfit's pieces are written inactive: the outfit shows them");
  }
}
