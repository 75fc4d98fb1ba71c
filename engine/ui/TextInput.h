#pragma once
// A field the player types into. A tap gives it the keyboard: typed text goes into its label with
// a blinking caret and Erase takes the last character back. Return, or a tap anywhere else, ends
// the typing with onSubmit; Dismiss, or the field going away, ends it keeping the text it had.
// While it is not typing, the label is its owner's to fill.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Input;
class Label;

class TextInput : public PointerHandler {
 public:
  TextInput() = default;
  TextInput(const TextInput& other)
      : PointerHandler(other),
        characterLimit(other.characterLimit),
        interactable(other.interactable),
        text_(other.text_) {}

  // The field that has the keyboard, or none.
  static TextInput* typingField() { return typing_.Get(); }

  Label* label() const { return label_.Get(); }
  void SetLabel(Label* label) { label_ = label; }
  // The text typing starts from and onSubmit gives.
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  // Characters (not bytes) the text may hold; 0 for no limit.
  int characterLimit = 0;
  bool interactable = true;
  // Where typing comes from; Input::Instance() unless set.
  void SetInput(Input* input) { input_ = input; }

  bool typing() const { return typing_.Get() == this; }
  void StartTyping();
  void Submit();
  void Cancel();

  EventDelegate<const std::string&> onSubmit;

  void OnPointerClick(const PointerEvent& event) override;

 protected:
  void Update() override;
  void OnDisable() override { Cancel(); }

 private:
  Input& input() const;
  void EndTyping();
  void ShowTyped();

  inline static Handle<TextInput> typing_;
  Handle<Label> label_;
  Input* input_ = nullptr;
  std::string text_;
  std::string before_;  // the text when typing began, for Cancel
  float caretClock_ = 0.0f;
  bool caretShown_ = true;
};

}  // namespace engine
