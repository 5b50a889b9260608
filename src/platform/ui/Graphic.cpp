/*
 * Lists the scene fields that concrete graphics such as Image inherit.
 */
#include "platform/ui/Graphic.h"

#include "platform/reflect/ComponentRegistry.h"

void Graphic::Fields(FieldList<Graphic>& f) {
  f.Add("color", &Graphic::color).Add("raycastTarget", &Graphic::raycastTarget);
}
