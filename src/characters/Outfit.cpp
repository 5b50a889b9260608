/*
 * Passes the enabling and disabling of the outfit's own object on to its overlay pieces, and has
 * the content check report pieces that are missing or already active.
 */
#include "characters/Outfit.h"

#include "platform/reflect/ComponentRegistry.h"
#include "platform/reflect/ContentCheck.h"

REGISTER_COMPONENT(Outfit);

void Outfit::Fields(FieldList<Outfit>& f) { f.Add("pieces", &Outfit::pieces); }

void Outfit::OnEnable() { Show(true); }

void Outfit::OnDisable() { Show(false); }

void Outfit::Show(bool shown) {
  // Empty references and pieces already being destroyed are skipped, since an outfit can be
  // disabled during teardown.
  for (auto& piece : pieces)
    if (GameObject* p = piece.get(); p && !p->isDestroying()) p->SetActive(shown);
}

void Outfit::CheckContent(ContentCheck& check) {
  for (const Outfit* component : check.Components<Outfit>()) {
    const Outfit& c = *component;
    for (auto& piece : c.pieces) {
      if (!piece) check.Fault(*c.gameObject(), "an outfit's piece is missing");
      else if (piece->activeSelf()) check.Fault(*piece, "an outfit's pieces are written inactive: the outfit shows them");
    }
  }
}
