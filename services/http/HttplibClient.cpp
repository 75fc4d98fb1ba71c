/*
 * Sends form posts one at a time from a single worker thread. PostForm queues the encoded body,
 * Run takes jobs in order, Send makes the blocking call, and the outcome goes to the main-thread
 * queue. The mutex guards the job queue, the stopping flag and the pointer to the client in use;
 * it is released during the network call, so posts can still be queued and the destructor can
 * interrupt the transfer.
 */
#include "services/http/HttplibClient.h"

#include <httplib.h>
#include <openssl/x509.h>

#include "engine/core/MainThreadQueue.h"

namespace services {

namespace {

// "scheme://host[:port]" and the path after it ("/" when none).
bool SplitUrl(const std::string& url, std::string& origin, std::string& path) {
  const auto scheme = url.find("://");
  if (scheme == std::string::npos) return false;
  const std::string kind = url.substr(0, scheme);
  if (kind != "http" && kind != "https") return false;
  // Searching past "://" keeps its own slashes from being taken for the path. With no later slash,
  // npos makes substr return the whole url as the origin.
  const auto slash = url.find('/', scheme + 3);
  origin = url.substr(0, slash);
  path = slash == std::string::npos ? "/" : url.substr(slash);
  // An empty host leaves an origin of just the scheme and "://", 7 characters for http, and is
  // refused.
  return origin.size() > scheme + 3;
}

}  // namespace

HttplibClient::HttplibClient(engine::MainThreadQueue& mainThread)
    : HttplibClient(mainThread, Options{}) {}

HttplibClient::HttplibClient(engine::MainThreadQueue& mainThread, Options options)
    : mainThread_(mainThread),
      options_(std::move(options)),
      timeoutSeconds_(options_.timeoutSeconds),
      worker_([this] { Run(); }) {}

// Send reads this once per job, so a change applies from the next job started, not the one in
// progress.
void HttplibClient::SetTimeoutSeconds(int seconds) { timeoutSeconds_ = seconds > 0 ? seconds : 1; }

HttplibClient::~HttplibClient() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex so the worker cannot test the flag, miss the change and then sleep
    // through the notify.
    stopping_ = true;
    if (active_ != nullptr) active_->stop();  // only shuts its socket: safe from this thread
    jobs_.clear();
  }
  wake_.notify_all();
  worker_.join();
}

void HttplibClient::PostForm(const std::string& url, const FormFields& fields, HttpDone done) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back({url, EncodeForm(fields), std::move(done)});
  }
  wake_.notify_one();
}

void HttplibClient::Run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    HttpResult result = Send(job);
    {
      std::lock_guard lock(mutex_);
      // A result that arrives after shutdown began is dropped, and its done never runs.
      if (stopping_) return;
    }
    mainThread_.Post([done = std::move(job.done), r = std::move(result)] {
      if (done) done(r);
    });
  }
}

HttpResult HttplibClient::Send(const Job& job) {
  const int timeoutSeconds = timeoutSeconds_.load();
  HttpResult result;
  std::string origin;
  std::string path;
  if (!SplitUrl(job.url, origin, path)) {
    result.error = "not an http or https address: " + job.url;
    return result;
  }
  httplib::Client client(origin);
  if (!client.is_valid()) {
    result.error = "cannot make a client for " + origin;
    return result;
  }
  const auto timeout = static_cast<time_t>(timeoutSeconds);
  client.set_connection_timeout(timeout);
  client.set_read_timeout(timeout);
  client.set_write_timeout(timeout);
  client.set_follow_location(false);
  client.set_keep_alive(false);
  client.set_tcp_nodelay(true);
  client.enable_server_certificate_verification(true);
  if (origin.starts_with("https") && !options_.extraCaFile.empty()) {
    // A CA file given to the library alone would replace the system's authorities; a store
    // holding both keeps real servers trusted while tests add their own.
    X509_STORE* store = X509_STORE_new();
    if (store == nullptr || X509_STORE_set_default_paths(store) != 1 ||
        X509_STORE_load_locations(store, options_.extraCaFile.c_str(), nullptr) != 1) {
      // The client has not taken the store yet, so a failure must free it here.
      if (store != nullptr) X509_STORE_free(store);
      result.error = "cannot read the extra certificate authority " + options_.extraCaFile;
      return result;
    }
    client.set_ca_cert_store(store);  // the client owns it from here
  }

  httplib::Request request;
  request.method = "POST";
  request.path = path;
  request.body = job.body;
  request.set_header("Content-Type", "application/x-www-form-urlencoded");
  for (const auto& [name, value] : options_.headers)
    request.set_header(name.c_str(), value.c_str());
  std::string body;
  bool tooBig = false;
  request.content_receiver = [&](const char* data, size_t length, uint64_t, uint64_t) {
    // Tested before appending, so the body never passes the limit: with 1,048,000 bytes held, 576
    // more fit and 577 cancel the transfer.
    if (body.size() + length > kMaxReplyBytes) {
      tooBig = true;
      return false;
    }
    body.append(data, length);
    return true;
  };
  {
    std::lock_guard lock(mutex_);
    // Checking the flag and publishing the client under one lock means the destructor either finds
    // this client to stop or has already kept the request from being sent.
    if (stopping_) {
      result.error = "client closing";
      return result;
    }
    active_ = &client;
  }
  httplib::Result reply = client.send(request);
  {
    std::lock_guard lock(mutex_);
    // Must be cleared before the client goes out of scope, or the destructor could call stop() on
    // a destroyed object.
    active_ = nullptr;
  }
  // Comes before the general failure test because the receiver's refusal makes httplib report a
  // cancelled request, which would hide the real reason.
  if (tooBig) {
    result.status = reply ? reply->status : 0;
    result.error = "reply larger than 1 MiB";
    return result;
  }
  if (!reply) {
    result.error = httplib::to_string(reply.error());
    return result;
  }
  result.status = reply->status;
  // Redirects end up here too, since following them is off; the body of such a reply is not passed
  // on.
  if (reply->status < 200 || reply->status > 299) {
    result.error = "HTTP status " + std::to_string(reply->status);
    return result;
  }
  result.ok = true;
  result.body = std::move(body);
  return result;
}

}  // namespace services
