/*
 * Drives a text field with injected touches, keys and typed text, then checks what its label
 * shows, what it submits and whether it holds the input's text entry. Tap, Press and Type each
 * inject events and step frames, so the checks after them see the result. Submissions gather in
 * submitted_ for the whole test, so a later check also proves that the steps in between submitted
 * nothing.
 */
#include "engine/ui/TextInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/FakeTextCache.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Key;

// A name field 400 x 80 at (540, 1000) showing its text in its own label.
class TextInputTest : public UiFixture {
 protected:
  TextInputTest() {
    engine::UiSystem::SetTextCache(&cache_);
    label_ = &Make<engine::Label>(nullptr, 540, 1000, 400, 80);
    label_->SetReceivesPointer(true);
    field_ = &label_->node().AddComponent<engine::TextInput>();
    field_->SetLabel(label_);
    field_->SetInput(&input_);
    field_->onSubmit.Add([this](const std::string& text) { submitted_.push_back(text); });
    Frame();
  }
  // UiSystem holds a plain pointer to cache_, which is destroyed right after this body while the
  // world in the base fixture still lives, so the pointer is cleared first.
  ~TextInputTest() override { engine::UiSystem::SetTextCache(nullptr); }

  void Tap(float x, float y) {
    inject_.TouchDown(0, x, y);
    Frame();
    inject_.TouchUp(0);
    Frame();
  }
  void Press(Key key) {
    inject_.KeyDown(key);
    Frame();
    inject_.KeyUp(key);
    Frame();
  }
  void Type(const std::string& text) {
    inject_.Type(text);
    Frame();
  }
  // The label without its caret.
  std::string Shown() const {
    std::string text = label_->text();
    // Drops one trailing bar at most, so a typed text that itself ends in a bar would lose it
    // while the caret is hidden.
    if (!text.empty() && text.back() == '|') text.pop_back();
    return text;
  }

  FakeTextCache cache_;
  engine::Label* label_ = nullptr;
  engine::TextInput* field_ = nullptr;
  std::vector<std::string> submitted_;
};

TEST_F(TextInputTest, ATapTakesTheKeyboardTypingFillsTheLabelAndReturnSubmitsOnce) {
  Type("ignored");  // nothing takes typing yet
  EXPECT_FALSE(input_.textEntry());
  Tap(540, 1000);
  ASSERT_TRUE(field_->typing());
  EXPECT_TRUE(input_.textEntry());
  Type("Mi");
  Type("l\xC3\xA9");  // "lé"
  EXPECT_EQ(Shown(), "Mil\xC3\xA9");
  EXPECT_EQ(label_->text().back(), '|') << "the caret shows after typing";
  // 31 frames are just over half a second, which reaches the hidden phase of the caret.
  Frame(31);
  EXPECT_EQ(label_->text(), "Mil\xC3\xA9") << "and blinks";
  Press(Key::Erase);  // the whole two-byte character goes
  Press(Key::Erase);
  EXPECT_EQ(Shown(), "Mi");
  Type("a");
  Press(Key::Return);
  EXPECT_EQ(submitted_, std::vector<std::string>{"Mia"});
  EXPECT_FALSE(field_->typing());
  EXPECT_FALSE(input_.textEntry());
  Press(Key::Return);
  EXPECT_EQ(submitted_.size(), 1u);
}

TEST_F(TextInputTest, TheLimitCountsCharactersNotBytes) {
  field_->characterLimit = 4;
  Tap(540, 1000);
  Type("Tigerlily");
  EXPECT_EQ(field_->text(), "Tige");
  Press(Key::Erase);
  Press(Key::Erase);
  Press(Key::Erase);
  Press(Key::Erase);
  Press(Key::Erase);                                                     // nothing left to erase
  // Each kana is three bytes: 15 bytes go in and 12 stay, which is four characters.
  Type("\xE3\x81\xAD\xE3\x81\x93\xE3\x81\xAD\xE3\x81\x93\xE3\x81\xAD");  // five kana
  EXPECT_EQ(field_->text(), "\xE3\x81\xAD\xE3\x81\x93\xE3\x81\xAD\xE3\x81\x93");
}

TEST_F(TextInputTest, ATapElsewhereSubmitsWhileDismissOrLeavingKeepsTheTextItHad) {
  field_->SetText("Tom");
  Tap(540, 1000);
  Type("my");
  // The field spans 340..740 by 960..1040, so this tap misses it.
  Tap(100, 100);
  EXPECT_EQ(submitted_, std::vector<std::string>{"Tommy"});
  EXPECT_FALSE(input_.textEntry());

  Tap(540, 1000);
  Tap(540, 1000);  // a second tap on the field keeps typing
  EXPECT_TRUE(field_->typing());
  Type("!!");
  // Goes back to the text held when typing began, so the two exclamation marks are lost.
  Press(Key::Dismiss);
  EXPECT_EQ(field_->text(), "Tommy");
  EXPECT_EQ(label_->text(), "Tommy");

  Tap(540, 1000);
  Type("?");
  // No frame follows: deactivating the node must give up text entry at once.
  label_->node().SetActive(false);  // its window closed
  EXPECT_FALSE(input_.textEntry());
  EXPECT_EQ(field_->text(), "Tommy");
  label_->node().SetActive(true);
  Tap(540, 1000);
  ASSERT_TRUE(input_.textEntry());
  engine::Destroy(label_->node());
  Frame();
  EXPECT_FALSE(input_.textEntry()) << "a field gone never keeps the keyboard";
  EXPECT_EQ(submitted_.size(), 1u);
}

}  // namespace
