#pragma once
// A scriptable HttpClient for tests: records every post and answers it from a responder, or holds
// it until the test completes it. Completions go through the main-thread queue like the real one.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/http/HttpClient.h"

namespace engine {
class MainThreadQueue;
}

namespace services {

class FakeHttpClient final : public HttpClient {
 public:
  struct Request {
    std::string url;
    FormFields fields;
    std::string Field(const std::string& name) const;
  };
  using Responder = std::function<std::optional<HttpResult>(const Request&)>;

  explicit FakeHttpClient(engine::MainThreadQueue& mainThread) : mainThread_(mainThread) {}

  // Answers each post as it is made; a responder giving nullopt holds the post.
  void SetResponder(Responder responder) { responder_ = std::move(responder); }
  void PostForm(const std::string& url, const FormFields& fields, HttpDone done) override;

  const std::vector<Request>& Requests() const { return requests_; }
  std::size_t HeldCount() const { return held_.size(); }
  // Completes the oldest held post.
  void CompleteHeld(HttpResult result);

  static HttpResult Ok(std::string body);
  static HttpResult Failed(int status, std::string error);

 private:
  engine::MainThreadQueue& mainThread_;
  Responder responder_;
  std::vector<Request> requests_;
  std::vector<HttpDone> held_;
};

}  // namespace services
