#pragma once
// A picture from an atlas: stretched over the widget (simple), with its borders kept at their size
// (9-sliced), or filled part way for gauges: from the left, from the bottom, or clockwise from
// the top (radial). It may be mirrored and drawn in grey.
#include "engine/render/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {

class UiSprite : public Widget {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillDirection { Horizontal, Vertical, Radial360 };
  enum class Flip { None, Horizontal, Vertical, Both };

  const Sprite* sprite() const { return sprite_; }
  // The sprite must outlive the widget (atlas sprites live as long as their atlas).
  void SetSprite(const Sprite* sprite);
  Type type() const { return type_; }
  void SetType(Type type);
  FillDirection fillDirection() const { return fillDirection_; }
  void SetFillDirection(FillDirection direction);
  // 0..1 of the picture shown when filled.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  Flip flip() const { return flip_; }
  void SetFlip(Flip flip);
  bool greyscale() const { return greyscale_; }
  void SetGreyscale(bool greyscale);
  // Sizes the widget to the sprite's art.
  void MakePixelPerfect();

 protected:
  void Fill(UiMesh& mesh) override;

 private:
  void FillSliced(UiMesh& mesh, const Rect& area) const;
  void FillRadial(UiMesh& mesh, const Rect& area, const Rect& uv) const;

  const Sprite* sprite_ = nullptr;
  Type type_ = Type::Simple;
  FillDirection fillDirection_ = FillDirection::Horizontal;
  float fillAmount_ = 1.0f;
  Flip flip_ = Flip::None;
  bool greyscale_ = false;
};

}  // namespace engine
