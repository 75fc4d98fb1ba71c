/*
 * Gives renderers a sprite cut from a bare texture and checks the quad and the material they build
 * from it. Setters rewrite the quad in place, so a reference taken once shows later changes, and
 * its revision tells that it was rewritten. Renderers share a material when their sprites share a
 * texture, while a quad belongs to one renderer, also after its node is copied.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace {

using engine::Color;
using engine::Node;
using engine::Sprite;
using engine::SpriteRenderer;
using engine::Texture;
using engine::Vec2;
using engine::Vec3;

class SpriteRendererTest : public ::testing::Test {
 protected:
  SpriteRendererTest() {
    fish.name = "fish";
    fish.texture = &atlas;
    fish.uv = {0.25f, 0.5f, 0.25f, 0.125f};
    fish.size = {200, 50};
  }

  engine::World world;
  // The images are empty because only the identity and the name of these textures matter here.
  Texture atlas{engine::Image{}, "icons"};
  Texture otherAtlas{engine::Image{}, "faces"};
  Sprite fish;
};

TEST_F(SpriteRendererTest, QuadHasTheSpritesSizeUvsAndColour) {
  SpriteRenderer& renderer = Node::Create("Fish").AddComponent<SpriteRenderer>();
  renderer.SetSprite(fish);
  renderer.SetPixelsPerUnit(50);
  renderer.SetColor(Color(250, 200, 100, 180));
  const engine::Mesh& quad = *renderer.mesh();
  ASSERT_EQ(quad.positions.size(), 4u);
  ASSERT_EQ(quad.triangleCount(), 2u);
  // 200 x 50 pixels at 50 per unit make 4 x 1 units, centred on the origin.
  EXPECT_EQ(quad.bounds().min, Vec3(-2, -0.5f, 0));
  EXPECT_EQ(quad.bounds().max, Vec3(2, 0.5f, 0));
  // Facing -z, counter-clockwise seen from there.
  const Vec3 face = glm::cross(quad.positions[quad.indices[2]] - quad.positions[quad.indices[0]],
                               quad.positions[quad.indices[1]] - quad.positions[quad.indices[0]]);
  EXPECT_LT(face.z, 0.0f);
  for (Color c : quad.colors) EXPECT_EQ(c, Color(250, 200, 100, 180));

  struct Case {
    bool flipX, flipY;
    Vec2 lowerLeft, upperRight;
  };
  // The sprite covers u 0.25 to 0.5 and v 0.5 to 0.625; a flip swaps the two ends of its own axis
  // and leaves the other axis alone.
  const Case cases[] = {
      {false, false, {0.25f, 0.5f}, {0.5f, 0.625f}},
      {true, false, {0.5f, 0.5f}, {0.25f, 0.625f}},
      {false, true, {0.25f, 0.625f}, {0.5f, 0.5f}},
      {true, true, {0.5f, 0.625f}, {0.25f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "flip x " << c.flipX << ", flip y " << c.flipY);
    const std::uint64_t revision = quad.revision();
    renderer.SetFlipX(c.flipX);
    renderer.SetFlipY(c.flipY);
    EXPECT_GT(quad.revision(), revision);
    for (std::size_t v = 0; v < 4; ++v) {
      // Corners are told apart by the sign of their position, so the check holds for any vertex
      // order.
      const bool right = quad.positions[v].x > 0, top = quad.positions[v].y > 0;
      EXPECT_EQ(quad.uvs[v].x, right ? c.upperRight.x : c.lowerLeft.x);
      EXPECT_EQ(quad.uvs[v].y, top ? c.upperRight.y : c.lowerLeft.y);
    }
  }

  engine::LogCapture log;
  // The quad's size is pixels divided by this value, so zero is refused and the last good value
  // stays.
  renderer.SetPixelsPerUnit(0);
  EXPECT_EQ(renderer.pixelsPerUnit(), 50);
  EXPECT_TRUE(log.Contains("pixels per unit"));
}

TEST_F(SpriteRendererTest, SpritesOfOneTextureShareOneTransparentSpriteMaterial) {
  SpriteRenderer& a = Node::Create("A").AddComponent<SpriteRenderer>();
  SpriteRenderer& b = Node::Create("B").AddComponent<SpriteRenderer>();
  SpriteRenderer& c = Node::Create("C").AddComponent<SpriteRenderer>();
  Sprite face = fish;
  face.texture = &otherAtlas;
  a.SetSprite(fish);
  b.SetSprite(fish);
  c.SetSprite(face);
  ASSERT_NE(a.material(), nullptr);
  EXPECT_EQ(a.material(), b.material());
  EXPECT_NE(a.material(), c.material());
  EXPECT_EQ(a.material()->shader, engine::ShaderKind::Sprite);
  EXPECT_TRUE(a.material()->transparent);
  EXPECT_EQ(a.material()->mainTexture.get(), &atlas);
  EXPECT_EQ(c.material()->mainTexture.get(), &otherAtlas);

  // The material does not own the texture: dropping every holder leaves the atlas alone.
  const std::weak_ptr<engine::Material> watched = c.material();
  // This takes the second material from its last renderer. It expires only if nothing else, such
  // as a lookup shared between renderers, holds a strong reference to it.
  c.SetSprite(fish);
  EXPECT_TRUE(watched.expired());
  EXPECT_EQ(otherAtlas.name(), "faces");
}

TEST_F(SpriteRendererTest, ACopyHasItsOwnQuad) {
  Node& original = Node::Create("Fish");
  SpriteRenderer& renderer = original.AddComponent<SpriteRenderer>();
  renderer.SetSprite(fish);
  SpriteRenderer* found = Node::Instantiate(original).GetComponent<SpriteRenderer>();
  ASSERT_NE(found, nullptr);
  SpriteRenderer& copy = *found;
  EXPECT_NE(copy.mesh(), renderer.mesh());
  EXPECT_EQ(copy.material(), renderer.material());
  // Recolouring the copy must touch only its own vertices; the original keeps white, the colour it
  // has without a SetColor call.
  copy.SetColor(Color(0, 0, 0, 255));
  EXPECT_EQ(renderer.mesh()->colors.front(), Color(255, 255, 255, 255));
  EXPECT_EQ(copy.mesh()->positions, renderer.mesh()->positions);
}

}  // namespace
