#pragma once
// The real HttpClient: cpp-httplib on one worker thread, requests served in the order posted.
// https checks the server against the system's certificate authorities, plus an extra one when set.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "services/http/HttpClient.h"

namespace engine {
class MainThreadQueue;
}
namespace httplib {
class Client;
}

namespace services {

class HttplibClient final : public HttpClient {
 public:
  struct Options {
    int timeoutSeconds = kDefaultTimeoutSeconds;
    std::string extraCaFile;  // a PEM file trusted besides the system's authorities
    FormFields headers;       // sent with every request
  };

  // The queue must outlive the client; completions are posted to it.
  explicit HttplibClient(engine::MainThreadQueue& mainThread);
  HttplibClient(engine::MainThreadQueue& mainThread, Options options);
  // Cuts the request in progress short and drops those not yet started; their callbacks never
  // run, so quitting never waits on a slow server.
  ~HttplibClient() override;
  HttplibClient(const HttplibClient&) = delete;
  HttplibClient& operator=(const HttplibClient&) = delete;

  void PostForm(const std::string& url, const FormFields& fields, HttpDone done) override;

  // Takes effect from the next request the worker starts.
  void SetTimeoutSeconds(int seconds);

 private:
  struct Job {
    std::string url;
    std::string body;
    HttpDone done;
  };

  void Run();
  HttpResult Send(const Job& job);

  engine::MainThreadQueue& mainThread_;
  Options options_;
  std::atomic<int> timeoutSeconds_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  httplib::Client* active_ = nullptr;  // the transfer under way, under mutex_
  std::thread worker_;
};

}  // namespace services
