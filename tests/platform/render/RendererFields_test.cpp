/*
 * Feeds JSON values to renderer fields through the component registry and checks the typed
 * results, one value written back, and the errors for bad input. A field is looked up by name on
 * its component type; its read returns false and fills in the error text when it refuses a value.
 * Sprites are resolved by name against content written to a temporary folder first.
 */
#include <nlohmann/json.hpp>

#include "platform/core/EngineTest.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TempContent.h"

namespace {
// A field context with no scene behind it: every object lookup finds nothing, and a path is just
// the object's name. That is enough here because none of the fields refers to another object.
class NoScene : public FieldContext {
 public:
  GameObject* FindObject(const std::string&) const override { return nullptr; }
  std::string PathOf(const GameObject* object) const override { return object->name; }
};

}  // namespace

class RendererFields : public EngineTest {};

TEST_F(RendererFields, SpriteRendererReadsFromSceneJson) {
  TempContent content;
  // Has to be written before the sprite field is read. The JSON names the sprite "apple", without
  // folder or extension.
  content.Write("art/apple.svg", "<svg width=\"90\" height=\"95\">");
  const ComponentType* type = ComponentRegistry::Find("SpriteRenderer");
  ASSERT_NE(type, nullptr);
  auto* r = GameObject::Create("o")->AddComponent<SpriteRenderer>();
  NoScene scene;
  auto fields = nlohmann::json::parse(R"({"sprite": "apple", "color": "#ff000080", "flipX": true,
      "sortingLayerName": "Drag_Layer", "sortingOrder": 3, "drawMode": "Sliced", "size": [2, 1]})");
  for (auto& [name, value] : fields.items()) {
    std::string error;
    EXPECT_TRUE(type->Field(name)->read(*r, value, scene, error)) << name << ": " << error;
  }
  ASSERT_NE(r->sprite, nullptr);
  EXPECT_EQ(r->sprite->name, "apple");
  // The last two hex digits are the alpha: 80 is 128, and 128 / 255 is about 0.5.
  EXPECT_NEAR(r->color.a, 128 / 255.0f, 1e-6);
  EXPECT_TRUE(r->flipX);
  EXPECT_EQ(r->sortingLayerName, "Drag_Layer");
  EXPECT_EQ(r->sortingOrder, 3);
  EXPECT_EQ(r->drawMode, SpriteDrawMode::Sliced);
  EXPECT_EQ(r->size, (Vector2{2, 1}));
  EXPECT_EQ(type->Field("sprite")->write(*r, scene), "apple");

  std::string error;
  // A name with no matching content is refused, and the message must say which name it was.
  EXPECT_FALSE(type->Field("sprite")->read(*r, "ghost", scene, error));
  EXPECT_NE(error.find("ghost"), std::string::npos);
}

TEST_F(RendererFields, LineRendererReadsItsGradientAndPoints) {
  const ComponentType* type = ComponentRegistry::Find("LineRenderer");
  ASSERT_NE(type, nullptr);
  auto* line = GameObject::Create("o")->AddComponent<LineRenderer>();
  NoScene scene;
  std::string error;
  // Keys may come in any time order, and a colour may be a hex string or an array. The single
  // alpha key gives 0.5 at both ends.
  auto gradient = nlohmann::json::parse(R"({"colorKeys": [{"color": "#0000ff", "time": 1}, {"color": [1, 0, 0], "time": 0}],
      "alphaKeys": [{"alpha": 0.5, "time": 0}]})");
  ASSERT_TRUE(type->Field("colorGradient")->read(*line, gradient, scene, error)) << error;
  // Points of two and three numbers can be mixed, and the array's length sets the vertex count.
  ASSERT_TRUE(type->Field("positions")->read(*line, nlohmann::json::parse("[[0, 0], [1, 2, 3]]"), scene, error));
  EXPECT_EQ(line->colorGradient.Evaluate(0), (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(line->colorGradient.Evaluate(1), (Color{0, 0, 1, 0.5f}));
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->GetPosition(1), (Vector3{1, 2, 3}));

  // A key without a time is an error that names the field, not a key placed at 0.
  auto noTime = nlohmann::json::parse(R"({"colorKeys": [{"color": "#0000ff"}]})");
  EXPECT_FALSE(type->Field("colorGradient")->read(*line, noTime, scene, error));
  EXPECT_NE(error.find("time"), std::string::npos);
}
