#pragma once
// Form posts to a web address. Every completion runs on the game thread (through the world's
// main-thread queue), never on a worker, so callers may touch game state from it.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace services {

using FormFields = std::vector<std::pair<std::string, std::string>>;

struct HttpResult {
  bool ok = false;    // a 2xx status and the whole body, within the size limit
  int status = 0;     // the HTTP status, 0 when no reply came
  std::string body;   // empty unless ok
  std::string error;  // why it failed, for the log
};

using HttpDone = std::function<void(const HttpResult&)>;

class HttpClient {
 public:
  static constexpr std::size_t kMaxReplyBytes = 1 << 20;
  static constexpr int kDefaultTimeoutSeconds = 60;

  virtual ~HttpClient() = default;

  // Sends the fields as an application/x-www-form-urlencoded body. Redirects are not followed.
  // done runs exactly once, unless the client is destroyed first.
  virtual void PostForm(const std::string& url, const FormFields& fields, HttpDone done) = 0;
};

// Percent-encodes every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~), so a value can hold
// '&', '=', '+' or '%' without changing the form.
std::string PercentEncode(std::string_view text);
std::string EncodeForm(const FormFields& fields);

}  // namespace services
