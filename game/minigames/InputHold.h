#pragma once
// A mini-game's share of the interface's input block. Holds are counted over every holder, so
// two sequences that overlap (a drop and the balls being laid) keep the input off until the last
// one lets go; a holder never releases more than it took.
namespace game {

class InputHold {
 public:
  InputHold() = default;
  InputHold(const InputHold&) = delete;
  InputHold& operator=(const InputHold&) = delete;
  ~InputHold() { ReleaseAll(); }

  void Take();
  // Gives back one hold of this holder; nothing when it holds none.
  void Release();
  void ReleaseAll();
  int held() const { return held_; }

  // Holds taken over all holders.
  static int TotalHeld();

 private:
  int held_ = 0;
};

}  // namespace game
