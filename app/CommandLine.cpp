/*
 * Turns the program's arguments into Options in one pass from left to right, and holds the help
 * text. A bad argument ends the pass with a message in error, while the options read before it
 * stay set, so callers check error first. A repeated option overwrites the earlier value. Rules
 * that join several options are checked after the pass, so their order on the command line does
 * not matter.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <limits>

namespace app {

const char* UsageText() {
  return "Usage: cattown [options]\n"
         "  --headless        run without a window or sound (tests, benchmarks, servers)\n"
         "  --frames N        stop after N frames (headless runs use a fixed 1/60 s step)\n"
         "  --data-dir DIR    keep the save file and settings in DIR\n"
         "                    (default: $CATTOWN_DATA_DIR, else $XDG_DATA_HOME/cattown,\n"
         "                    else ~/.local/share/cattown)\n"
         "  --capture FILE    with --headless and --frames N: draw off screen at 540 x 960\n"
         "                    and write the last frame to FILE as PNG (a test tool)\n"
         "  --server URL      talk to the account server at URL, such as http://127.0.0.1:8080/\n"
         "                    (default: $CATTOWN_SERVER, else play offline)\n"
         "  --cloud-dir DIR   keep the cloud save slot in DIR (default: $CATTOWN_CLOUD_DIR,\n"
         "                    else cloud/ in the data folder)\n"
         "  --help            show this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  Options& options = result.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Steps i onto the following argument, so the loop does not read the value again as an option.
    // The pointer refers into args. On null the error is already set and the caller only has to
    // return.
    auto value = [&](const char* name) -> const std::string* {
      if (i + 1 >= args.size()) {
        result.error = std::string(name) + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--frames") {
      const std::string* text = value("--frames");
      if (!text) return result;
      long frames = 0;
      auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), frames);
      // from_chars stops at the first character that does not fit, so "12x" parses as 12 and only
      // the end check rejects it. The upper limit lets the headless run cast the count to int
      // without loss.
      if (ec != std::errc() || end != text->data() + text->size() || frames < 0 ||
          frames > std::numeric_limits<int>::max()) {
        result.error = "--frames wants a whole number of frames, 0 to " +
                       std::to_string(std::numeric_limits<int>::max()) + ", not '" + *text + "'";
        return result;
      }
      options.frames = frames;
    } else if (arg == "--data-dir") {
      const std::string* text = value("--data-dir");
      if (!text) return result;
      if (text->empty()) {
        result.error = "--data-dir wants a folder";
        return result;
      }
      options.dataDir = *text;
    } else if (arg == "--capture") {
      const std::string* text = value("--capture");
      if (!text) return result;
      if (text->empty()) {
        result.error = "--capture wants a file to write, such as frame.png";
        return result;
      }
      options.capture = *text;
    } else if (arg == "--cloud-dir") {
      const std::string* text = value("--cloud-dir");
      if (!text) return result;
      if (text->empty()) {
        result.error = "--cloud-dir wants a folder";
        return result;
      }
      options.cloudDir = *text;
    } else if (arg == "--server") {
      const std::string* text = value("--server");
      if (!text) return result;
      // rfind with position 0 can match only at the start, which makes this a prefix test. It is
      // case-sensitive, and an empty value fails it too.
      if (text->rfind("http://", 0) != 0 && text->rfind("https://", 0) != 0) {
        result.error =
            "--server wants an address that starts with http:// or https://, not '" + *text + "'";
        return result;
      }
      options.server = *text;
    } else {
      result.error = "unknown option '" + arg + "'";
      return result;
    }
  }
  // With --help the program prints the usage and draws nothing, so an incomplete --capture is let
  // through.
  if (options.capture && !options.help) {
    if (!options.headless) {
      result.error = "--capture draws off screen: add --headless";
    } else if (!options.frames || *options.frames < 1) {
      // Zero frames is valid for --frames alone, but leaves no last frame to write.
      result.error = "--capture writes the last frame: add --frames N with N of 1 or more";
    }
  }
  return result;
}

}  // namespace app
