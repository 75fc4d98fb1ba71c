#pragma once
// A loopback listener for client tests: answers every connection with the same raw bytes (so a
// test can send a cut body, a redirect or a huge reply), or never answers at all.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/MainThreadQueue.h"

namespace testsupport {

class CannedHttpServer {
 public:
  // answer empty: connections are left waiting in the backlog and never read or answered.
  // kHang: each request is read, then never answered until the server goes.
  static inline const std::string kHang = "\x01hang";
  explicit CannedHttpServer(std::string answer) : answer_(std::move(answer)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 16);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    if (!answer_.empty()) thread_ = std::thread([this] { Serve(); });
  }
  ~CannedHttpServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    gotRequest_.notify_all();
    ::shutdown(listener_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    ::close(listener_);
  }
  CannedHttpServer(const CannedHttpServer&) = delete;
  CannedHttpServer& operator=(const CannedHttpServer&) = delete;

  int Port() const { return port_; }
  std::string Url(const std::string& path = "") const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/" + path;
  }
  std::string LastRequest() const {
    std::lock_guard lock(mutex_);
    return lastRequest_;
  }
  // Waits until a whole request has arrived; false after the time-out.
  bool WaitForRequest(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return gotRequest_.wait_for(lock, timeout, [this] { return !lastRequest_.empty(); });
  }

  static std::string Reply(int status, const std::string& body, const std::string& extra = "") {
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: application/json\r\n" +
           extra + "Content-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
  }

 private:
  void Serve() {
    while (!stopping_) {
      const int connection = ::accept(listener_, nullptr, nullptr);
      if (connection < 0) return;
      std::string request;
      char buffer[4096];
      for (;;) {
        const auto end = request.find("\r\n\r\n");
        if (end != std::string::npos) {
          const auto at = request.find("Content-Length: ");
          std::size_t length = 0;
          if (at != std::string::npos) length = std::stoul(request.substr(at + 16));
          if (request.size() >= end + 4 + length) break;
        }
        const auto got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        request.append(buffer, static_cast<std::size_t>(got));
      }
      {
        std::unique_lock lock(mutex_);
        lastRequest_ = request;
        gotRequest_.notify_all();
        if (answer_ == kHang) {
          gotRequest_.wait(lock, [this] { return stopping_.load(); });
          ::close(connection);
          return;
        }
      }
      ::send(connection, answer_.data(), answer_.size(), MSG_NOSIGNAL);
      ::shutdown(connection, SHUT_RDWR);
      ::close(connection);
    }
  }

  std::string answer_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  mutable std::condition_variable gotRequest_;
  std::string lastRequest_;
  std::thread thread_;
};

// A port with nothing listening on it (bound once, then released).
inline int ClosedPort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(s);
  return ntohs(address.sin_port);
}

// Runs posted work until done() holds, giving up after a bound far above any loopback answer.
inline bool PumpUntil(engine::MainThreadQueue& queue, const std::function<bool()>& done,
                      std::chrono::seconds bound = std::chrono::seconds(20)) {
  const auto giveUp = std::chrono::steady_clock::now() + bound;
  queue.Drain();
  while (!done()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        giveUp - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !queue.WaitForWork(left)) return false;
    queue.Drain();
  }
  return true;
}

}  // namespace testsupport
