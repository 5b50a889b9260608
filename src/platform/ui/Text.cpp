/*
 * Registers Text as a component and gives the names under which its fields and alignments are
 * known to reflection.
 */
#include "platform/ui/Text.h"

#include "platform/reflect/ComponentRegistry.h"

REGISTER_COMPONENT(Text);

void Text::Fields(FieldList<Text>& f) {
  // Graphic's fields come through Inherit. A new TextAlignment value needs its name in the table
  // below too.
  f.Inherit<Graphic>()
      .Add("text", &Text::text)
      .Add("fontSize", &Text::fontSize)
      .AddEnum("alignment", &Text::alignment,
               {{"UpperLeft", TextAlignment::UpperLeft}, {"UpperCenter", TextAlignment::UpperCenter},
                {"UpperRight", TextAlignment::UpperRight}, {"MiddleLeft", TextAlignment::MiddleLeft},
                {"MiddleCenter", TextAlignment::MiddleCenter}, {"MiddleRight", TextAlignment::MiddleRight},
                {"LowerLeft", TextAlignment::LowerLeft}, {"LowerCenter", TextAlignment::LowerCenter},
                {"LowerRight", TextAlignment::LowerRight}})
      .Add("bold", &Text::bold);
}
