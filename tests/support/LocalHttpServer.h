#pragma once
// A small HTTP server on 127.0.0.1 with an ephemeral port for the tests of the services' web
// requests. It serves one connection after another, answering each with `response` after
// `delaySeconds` (or holding the connection open without answering, until the client gives up,
// when `response` is empty); a gated server answers only after Release(). The requests it took
// and the connections that ended are counted.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

namespace fr::test {

class LocalHttpServer {
 public:
  explicit LocalHttpServer(std::string response, bool gated = false, double delaySeconds = 0.0)
      : response_(std::move(response)), delay_(delaySeconds) {
    std::shared_future<void> gate = gate_.get_future().share();
    if (!gated) gate_.set_value();
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd_, 4);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this, gate] {
      for (;;) {
        int client = ::accept(fd_, nullptr, nullptr);
        if (client < 0) return;
        ++requests_;
        gate.wait();
        Serve(client);
        ::close(client);
        ++ended_;
      }
    });
  }
  void Release() { gate_.set_value(); }
  ~LocalHttpServer() {
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }
  std::string Url(const std::string& path = "/config.json") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Connections accepted so far.
  int requests() const { return requests_; }
  // Connections that ended (answered, or given up by the client).
  int ended() const { return ended_; }

 private:
  void Serve(int client) {
    char buf[4096];
    std::string request;
    while (request.find("\r\n\r\n") == std::string::npos) {
      ssize_t n = ::recv(client, buf, sizeof buf, 0);
      if (n <= 0) return;
      request.append(buf, static_cast<size_t>(n));
    }
    if (response_.empty()) {
      while (::recv(client, buf, sizeof buf, 0) > 0) {
      }  // until the client gives up
      return;
    }
    if (delay_ > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(delay_));
    size_t sent = 0;
    while (sent < response_.size()) {
      ssize_t n = ::send(client, response_.data() + sent, response_.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
  }

  std::string response_;
  double delay_;
  std::promise<void> gate_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<int> requests_{0};
  std::atomic<int> ended_{0};
  std::thread thread_;
};

// A complete HTTP/1.1 answer with a JSON body.
inline std::string HttpResponse(int status, const std::string& body) {
  return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: application/json\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace fr::test
