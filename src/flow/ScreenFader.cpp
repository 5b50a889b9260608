/*
 * Fades a full-screen texture in and out by stepping its opacity in each GUI pass. FadingDirection
 * gives the sign of the step, so other code steers the fade through sceneLoaded and never draws
 * anything itself.
 */
#include "flow/ScreenFader.h"

#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/reflect/ContentCheck.h"
#include "platform/ui/GUI.h"
#include "platform/ui/UiActions.h"
#include "statics/SceneCatalogue.h"

REGISTER_COMPONENT(ScreenFader);
REGISTER_UI_ACTION(ScreenFader, Cover);

void ScreenFader::Fields(FieldList<ScreenFader>& f) {
  f.Add("FadingTexture", &ScreenFader::FadingTexture)
      .Add("FadingSpeed", &ScreenFader::FadingSpeed)
      .Add("a", &ScreenFader::a)
      .Add("Depth", &ScreenFader::Depth)
      .Add("FadingDirection", &ScreenFader::FadingDirection);
}

void ScreenFader::OnGUI() {
  // With speed 0.5, direction -1 and a 0.02 s frame, one pass lowers the opacity by 0.01. The
  // clamp holds it at 0 or 1 once the fade is over.
  a = Mathf::Clamp01(a + static_cast<float>(FadingDirection) * FadingSpeed * Time::deltaTime);
  Color color = GUI::color;
  color.a = a;
  GUI::color = color;
  GUI::depth = Depth;
  GUI::DrawTexture({0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)}, FadingTexture);
}

void ScreenFader::CheckContent(ContentCheck& check) {
  // Scenes outside the catalogue are not held to the rule.
  if (!SceneCatalogue::Contains(check.sceneName())) return;
  size_t faders = check.Components<ScreenFader>().size();
  if (faders != 1)
    check.Fault("a scene of the catalogue holds exactly one ScreenFader; '" + check.sceneName() + "' holds " +
                std::to_string(faders));
}
