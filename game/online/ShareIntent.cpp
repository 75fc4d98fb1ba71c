/*
 * Builds Android send intents through the interop object and starts them from the game's current
 * activity. ShareText starts its intent directly. ShareImage first writes the picture to disk,
 * then passes the path to ShareImageFile, which attaches the file and goes through the system
 * chooser. Both routes get their intent from MakeIntent.
 */
#include "game/online/ShareIntent.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Png.h"
#include "engine/render/Texture.h"
#include "services/share/PlatformInterop.h"

namespace game {

namespace {

constexpr const char* kIntentClass = "android.content.Intent";
constexpr const char* kActivityClass = "com.cattown.engine.GameActivity";
constexpr const char* kFileClass = "java.io.File";
constexpr const char* kAddressClass = "android.net.Uri";
constexpr const char* kTextMime = "text/plain";
constexpr const char* kImageMime = "image/png";
constexpr const char* kChooserTitle = "Share via";

using services::InteropObject;
using services::InteropValue;

// A value that holds no object becomes a default InteropObject instead of making std::get throw.
InteropObject AsObject(const InteropValue& value) {
  const auto* object = std::get_if<InteropObject>(&value);
  return object != nullptr ? *object : InteropObject{};
}

}  // namespace

// The title goes in twice, as subject and as title, because receiving apps differ in which extra
// they read. The extra names are read from the Intent class at run time.
InteropObject ShareIntent::MakeIntent(const std::string& mimeType, const std::string& title,
                                      const std::string& text) {
  const InteropObject intent = interop_.NewObject(kIntentClass, {});
  interop_.Call(intent, "setAction", {interop_.GetStatic(kIntentClass, "ACTION_SEND")});
  interop_.Call(intent, "setType", {std::string(mimeType)});
  interop_.Call(intent, "putExtra", {interop_.GetStatic(kIntentClass, "EXTRA_SUBJECT"), title});
  interop_.Call(intent, "putExtra", {interop_.GetStatic(kIntentClass, "EXTRA_TITLE"), title});
  interop_.Call(intent, "putExtra", {interop_.GetStatic(kIntentClass, "EXTRA_TEXT"), text});
  return intent;
}

void ShareIntent::ShareText(const std::string& title, const std::string& text) {
  const InteropObject intent = MakeIntent(kTextMime, title, text);
  // Fetched for each share and not kept, since Android can recreate an activity and leave an older
  // reference stale.
  const InteropObject activity = AsObject(interop_.GetStatic(kActivityClass, "currentActivity"));
  interop_.Call(activity, "startActivity", {intent});
}

void ShareIntent::ShareImage(const std::string& title, const std::string& text,
                             const engine::Texture* picture) {
  if (picture == nullptr || picture->width() <= 0 || picture->height() <= 0) {
    engine::LogDebug("share: no picture; nothing shared");
    return;
  }
  const auto path = engine::Application::DataFolder() / kImageFileName;
  // The file must be complete before ShareImageFile runs, which looks it up on disk by path; a
  // failed write ends the share here.
  if (!engine::Png::Write(path, picture->image())) {
    engine::LogWarning("share: cannot write ", path.string(), "; nothing shared");
    return;
  }
  engine::LogDebug("share: wrote ", path.string());
  ShareImageFile(path.string(), title, text);
}

void ShareIntent::ShareImageFile(const std::string& path, const std::string& title,
                                 const std::string& text) {
  const InteropObject intent = MakeIntent(kImageMime, title, text);
  const InteropObject file = interop_.NewObject(kFileClass, {path});
  const InteropValue address = interop_.CallStatic(kAddressClass, "fromFile", {file});
  const InteropValue exists = interop_.Call(file, "exists", {});
  // Anything but a bool holding true counts as missing. The chooser still opens then, with the
  // texts but without the picture.
  const auto* found = std::get_if<bool>(&exists);
  engine::LogDebug("share: ", path, found != nullptr && *found ? " exists" : " is missing");
  if (found != nullptr && *found)
    interop_.Call(intent, "putExtra", {interop_.GetStatic(kIntentClass, "EXTRA_STREAM"), address});
  // The explicit std::string settles which kind of InteropValue is passed; a bare const char* also
  // converts to bool, which InteropValue can hold.
  const InteropValue chooser =
      interop_.CallStatic(kIntentClass, "createChooser", {intent, std::string(kChooserTitle)});
  const InteropObject activity = AsObject(interop_.GetStatic(kActivityClass, "currentActivity"));
  interop_.Call(activity, "startActivity", {chooser});
}

}  // namespace game
