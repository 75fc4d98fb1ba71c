/*
 * Turns a sprite and its display settings into quads or triangles in the widget's own units. The
 * setters here mark the mesh stale when a value really differs, so assigning the same value every
 * frame costs no rebuild. Fill then chooses the geometry by type, hands nine-part and radial
 * shapes to their helpers, and at the end mirrors the texture coordinates of whatever was added.
 * Screen position, colour and clipping come afterwards, in Widget::PlacedMesh.
 */
#include "engine/ui/UiSprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void UiSprite::SetSprite(const Sprite* sprite) {
  if (sprite == sprite_) return;
  sprite_ = sprite;
  MarkChanged();
}

void UiSprite::SetType(Type type) {
  if (type == type_) return;
  type_ = type;
  MarkChanged();
}

void UiSprite::SetFillDirection(FillDirection direction) {
  if (direction == fillDirection_) return;
  fillDirection_ = direction;
  MarkChanged();
}

void UiSprite::SetFillAmount(float amount) {
  // Clamped before the comparison, so a full gauge given 1.2 compares 1.0 with 1.0 and stays as it
  // is.
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount == fillAmount_) return;
  fillAmount_ = amount;
  MarkChanged();
}

void UiSprite::SetFlip(Flip flip) {
  if (flip == flip_) return;
  flip_ = flip;
  MarkChanged();
}

void UiSprite::SetGreyscale(bool greyscale) {
  if (greyscale == greyscale_) return;
  greyscale_ = greyscale;
  MarkChanged();
}

void UiSprite::MakePixelPerfect() {
  if (sprite_) SetSize(sprite_->size);
}

void UiSprite::Fill(UiMesh& mesh) {
  // PlacedMesh has cleared the mesh, so returning here leaves the widget without geometry.
  if (!sprite_) return;
  mesh.texture = sprite_->texture;
  mesh.greyscale = greyscale_;
  const Rect area = LocalRect();
  const Rect& uv = sprite_->uv;
  switch (type_) {
    case Type::Simple:
      mesh.AddRect(area, uv);
      break;
    case Type::Sliced:
      FillSliced(mesh, area);
      break;
    case Type::Filled:
      if (fillDirection_ == FillDirection::Horizontal) {
        // Rectangle and texture shrink by the same fraction, which cuts the picture instead of
        // squeezing it: 200 units at 0.25 show the left quarter of the art on the left 50 units.
        mesh.AddRect({area.x, area.y, area.width * fillAmount_, area.height},
                     {uv.x, uv.y, uv.width * fillAmount_, uv.height});
      } else if (fillDirection_ == FillDirection::Vertical) {
        mesh.AddRect({area.x, area.y, area.width, area.height * fillAmount_},
                     {uv.x, uv.y, uv.width, uv.height * fillAmount_});
      } else {
        FillRadial(mesh, area, uv);
      }
      break;
  }
  // Mirroring swaps texture coordinates within the sprite's own rectangle.
  const bool flipX = flip_ == Flip::Horizontal || flip_ == Flip::Both;
  const bool flipY = flip_ == Flip::Vertical || flip_ == Flip::Both;
  // Positions stay put, so a mirrored gauge still fills from the same side and the triangles keep
  // their winding. With uv.x 0.2 and width 0.4, a coordinate of 0.2 becomes 0.6 and 0.6 becomes
  // 0.2.
  for (Vertex2D& vertex : mesh.vertices) {
    if (flipX) vertex.uv.x = uv.x + uv.x + uv.width - vertex.uv.x;
    if (flipY) vertex.uv.y = uv.y + uv.y + uv.height - vertex.uv.y;
  }
}

void UiSprite::FillSliced(UiMesh& mesh, const Rect& area) const {
  const Sprite& s = *sprite_;
  const SpriteBorder& b = s.border;
  // The size check also guards the divisions by s.size below.
  if (b.IsZero() || s.size.x <= 0.0f || s.size.y <= 0.0f) {
    mesh.AddRect(area, s.uv);
    return;
  }
  // Borders keep their art size in canvas units, shrunk together when the widget is too small.
  const float fitX = b.left + b.right > area.width ? area.width / (b.left + b.right) : 1.0f;
  // Each axis shrinks on its own. Borders of 30 and 30 on a height of 40 get the factor 40 / 60,
  // so both become 20 and the middle row has no height.
  const float fitY = b.bottom + b.top > area.height ? area.height / (b.bottom + b.top) : 1.0f;
  const float xs[4] = {area.x, area.x + b.left * fitX, area.x + area.width - b.right * fitX,
                       area.x + area.width};
  const float ys[4] = {area.y, area.y + b.bottom * fitY, area.y + area.height - b.top * fitY,
                       area.y + area.height};
  // The texture cuts ignore the shrinking: a 16 unit border on art 64 wide is a quarter of the uv
  // width at any widget size, so a shrunk corner still shows its whole art.
  const float us[4] = {s.uv.x, s.uv.x + s.uv.width * b.left / s.size.x,
                       s.uv.x + s.uv.width * (1.0f - b.right / s.size.x), s.uv.x + s.uv.width};
  const float vs[4] = {s.uv.y, s.uv.y + s.uv.height * b.bottom / s.size.y,
                       s.uv.y + s.uv.height * (1.0f - b.top / s.size.y), s.uv.y + s.uv.height};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      mesh.AddRect({xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]},
                   {us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]});
    }
  }
}

void UiSprite::FillRadial(UiMesh& mesh, const Rect& area, const Rect& uv) const {
  // Both ends are settled here: empty adds nothing, and full needs one quad instead of a fan.
  if (fillAmount_ <= 0.0f) return;
  if (fillAmount_ >= 1.0f) {
    mesh.AddRect(area, uv);
    return;
  }
  // Points on the edge of the square [-1, 1]^2 seen at an angle clockwise from straight up; the
  // square then maps onto the widget and the sprite.
  auto vertexAt = [&](Vec2 square) {
    const Vec2 unit = (square + 1.0f) * 0.5f;
    // Vertices are white because the widget's colour is applied when the mesh is placed.
    return Vertex2D{{area.x + unit.x * area.width, area.y + unit.y * area.height},
                    {uv.x + unit.x * uv.width, uv.y + unit.y * uv.height},
                    {255, 255, 255, 255}};
  };
  // Dividing by the larger component pushes the direction out to the square's edge: 45 degrees,
  // about (0.71, 0.71), becomes (1, 1). That component is at least about 0.71, so it is no zero
  // divisor.
  auto edgeAt = [](float angle) {
    const Vec2 direction{std::sin(angle), std::cos(angle)};
    return direction / std::max(std::abs(direction.x), std::abs(direction.y));
  };
  constexpr float kQuarter = std::numbers::pi_v<float> / 2.0f;
  const float sweep = fillAmount_ * 4.0f * kQuarter;
  std::vector<float> angles{0.0f};
  // The fan needs a vertex at each corner it passes, or a triangle would cut that corner off. At
  // 0.5 the angles are 0, 45, 135 and 180 degrees, giving three triangles.
  for (float corner = kQuarter / 2.0f; corner < sweep; corner += kQuarter) angles.push_back(corner);
  angles.push_back(sweep);
  const Vertex2D centre = vertexAt({0.0f, 0.0f});
  for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
    // Counter-clockwise on the screen, like every other quad.
    mesh.AddTriangle(centre, vertexAt(edgeAt(angles[i + 1])), vertexAt(edgeAt(angles[i])));
  }
}

}  // namespace engine
