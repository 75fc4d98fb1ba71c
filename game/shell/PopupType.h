#pragma once

namespace game {

// Kinds of common popup; 0 means none is shown.
enum class PopupType : int {
  None = 0,
  Message = 1,   // closes itself after 3 s
  Notice = 2,    // YES button with an optional label
  Question = 3,  // YES and NO
  Unused = 4,    // has no resource; never shown
  Offer = 5,     // with a title
  Result = 6,    // with an icon
};

}  // namespace game
