/*
 * Logs each post, then either queues the responder's answer for the main thread or parks the
 * completion in held_, from which CompleteHeld takes the oldest first.
 */
#include "services/http/FakeHttpClient.h"

#include "engine/core/MainThreadQueue.h"

namespace services {

// The first match wins when a name repeats; a missing name looks the same as an empty value.
std::string FakeHttpClient::Request::Field(const std::string& name) const {
  for (const auto& [key, value] : fields) {
    if (key == name) return value;
  }
  return {};
}

void FakeHttpClient::PostForm(const std::string& url, const FormFields& fields, HttpDone done) {
  requests_.push_back({url, fields});
  std::optional<HttpResult> result;
  if (responder_) result = responder_(requests_.back());
  // Having no responder leaves the result empty as well, so the post is held.
  if (!result) {
    held_.push_back(std::move(done));
    return;
  }
  mainThread_.Post([done = std::move(done), r = std::move(*result)] {
    if (done) done(r);
  });
}

void FakeHttpClient::CompleteHeld(HttpResult result) {
  // With nothing held, the result is silently dropped.
  if (held_.empty()) return;
  HttpDone done = std::move(held_.front());
  held_.erase(held_.begin());
  mainThread_.Post([done = std::move(done), r = std::move(result)] {
    if (done) done(r);
  });
}

HttpResult FakeHttpClient::Ok(std::string body) {
  HttpResult r;
  r.ok = true;
  r.status = 200;
  r.body = std::move(body);
  return r;
}

HttpResult FakeHttpClient::Failed(int status, std::string error) {
  HttpResult r;
  r.status = status;
  r.error = std::move(error);
  return r;
}

}  // namespace services
