/*
 * Lets one field at a time take typed text: a click starts it, Update applies each frame's keys,
 * and Submit or Cancel ends it. typing_ names the field in use, and Input's text entry is switched
 * on and off with it. Submit keeps the text and fires onSubmit; Cancel restores the text saved at
 * the start and fires nothing.
 */
#include "engine/ui/TextInput.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {

constexpr float kCaretBlink = 0.5f;  // seconds shown, then as long hidden

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Code points, counted by their lead bytes.
int CharacterCount(const std::string& text) {
  int count = 0;
  for (char c : text) count += IsContinuationByte(c) ? 0 : 1;
  return count;
}

// In UTF-8 the continuation bytes follow the lead byte, so they go first and the lead byte last:
// the two bytes 0xC3 0xA9 leave as one character.
void EraseLastCharacter(std::string& text) {
  while (!text.empty() && IsContinuationByte(text.back())) text.pop_back();
  if (!text.empty()) text.pop_back();
}

}  // namespace

Input& TextInput::input() const { return input_ ? *input_ : Input::Instance(); }

void TextInput::OnPointerClick(const PointerEvent& /*event*/) {
  if (interactable && !typing()) StartTyping();
}

void TextInput::StartTyping() {
  // Must come before typing_ is set, because the other field's Submit clears typing_ and turns
  // text entry off.
  if (TextInput* other = typing_.Get(); other && other != this) other->Submit();
  typing_ = this;
  before_ = text_;
  caretClock_ = 0.0f;
  caretShown_ = true;
  input().SetTextEntry(true);
  ShowTyped();
}

void TextInput::EndTyping() {
  typing_ = nullptr;
  input().SetTextEntry(false);
}

void TextInput::Submit() {
  if (!typing()) return;
  // Typing ends before the handlers run, so one that starts typing in another field is not undone
  // here.
  EndTyping();
  onSubmit.Fire(text_);
}

void TextInput::Cancel() {
  if (!typing()) return;
  EndTyping();
  text_ = before_;
  if (Label* shown = label_.Get()) shown->SetText(text_);
}

void TextInput::Update() {
  if (!typing()) return;
  const Input& in = input();
  if (in.GetKeyDown(Key::Dismiss)) {
    Cancel();
    return;
  }
  if (in.GetKeyDown(Key::Return)) {
    Submit();
    return;
  }
  // A touch that begins off the field ends the typing as a player expects.
  if (in.GetMouseButtonDown(0)) {
    const Widget* own = Widget::Find(node());
    if (!own || !own->ContainsPixel(in.MousePosition())) {
      Submit();
      return;
    }
  }
  bool changed = false;
  if (in.GetKeyDown(Key::Erase) && !text_.empty()) {
    EraseLastCharacter(text_);
    changed = true;
  }
  for (std::size_t i = 0; i < in.TypedText().size();) {
    // One whole character at a time, so the limit never cuts one in half.
    std::size_t end = i + 1;
    while (end < in.TypedText().size() && IsContinuationByte(in.TypedText()[end])) ++end;
    // At the limit the rest of this frame's text is dropped; a limit of 0 means none.
    if (characterLimit > 0 && CharacterCount(text_) >= characterLimit) break;
    text_.append(in.TypedText(), i, end - i);
    changed = true;
    i = end;
  }
  caretClock_ += Time::unscaledDeltaTime();
  // The caret shows in even steps: 0.7 s falls in step 1, hidden, and 1.2 s in step 2, shown.
  const bool caret = static_cast<int>(caretClock_ / kCaretBlink) % 2 == 0;
  if (changed || caret != caretShown_) {
    if (changed) caretClock_ = 0.0f;
    caretShown_ = changed || caret;
    ShowTyped();
  }
}

void TextInput::ShowTyped() {
  if (Label* shown = label_.Get()) shown->SetText(caretShown_ ? text_ + "|" : text_);
}

}  // namespace engine
