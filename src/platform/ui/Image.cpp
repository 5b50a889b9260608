/*
 * Registers the image component and maps its scene keys to members, taking over those of Graphic.
 */
#include "platform/ui/Image.h"

#include "platform/reflect/ComponentRegistry.h"

REGISTER_COMPONENT(Image);

void Image::Fields(FieldList<Image>& f) {
  // The quoted names are the scene format: changing one breaks existing scenes, while a member can
  // be renamed freely.
  f.Inherit<Graphic>()
      .Add("sprite", &Image::sprite)
      // Not "type": in a scene file that key names the component.
      .AddEnum("imageType", &Image::type, {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}})
      .AddEnum("fillMethod", &Image::fillMethod,
               {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}})
      .Add("fillOrigin", &Image::fillOrigin)
      .Add("fillAmount", &Image::fillAmount_)
      .Add("preserveAspect", &Image::preserveAspect);
}
