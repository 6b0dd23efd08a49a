/*
 * Gives web tests a real HTTP peer on a port that the system picks. The constructor binds, listens
 * and starts a thread that takes clients one after another, reads each request whole, records it
 * under the mutex and answers. Tests reach it through Address() and see the record through
 * Requests(). Destruction wakes the thread, joins it and only then closes the sockets.
 */
#pragma once

#include <arpa/inet.h>
#include <fmt/core.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// An HTTP server on this machine that gives every request the same answer.
class LoopbackServer {
 public:
  static constexpr int kHang = 0;  // as the status: take the request and never answer

  LoopbackServer(int status, std::string body) : status_(status), body_(std::move(body)) {
    // Keeps a proxy named in the environment from taking these requests.
    setenv("no_proxy", "127.0.0.1", 1);
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    if (bind(socket_, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(socket_, 4) != 0 ||
        getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      throw std::runtime_error("cannot listen on the loopback interface");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] {
      for (int client; (client = accept(socket_, nullptr, nullptr)) >= 0;)
        Serve(clients_.emplace_back(client));
    });
  }

  ~LoopbackServer() {
    // Makes the blocked accept() fail, which ends the thread's loop; without it join() would wait
    // forever.
    shutdown(socket_, SHUT_RDWR);
    thread_.join();
    for (const int client : clients_) close(client);
    close(socket_);
  }

  std::string Address() const { return fmt::format("http://127.0.0.1:{}", port_); }

  std::vector<std::string> Requests() {
    const std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  static bool IsWhole(const std::string& request) {
    const size_t headEnd = request.find("\r\n\r\n");
    const size_t length = request.find("Content-Length:");
    if (headEnd == request.npos) return false;
    // The 4 skips the blank line after the headers, the 15 the text "Content-Length:".
    return length == request.npos || request.size() >= headEnd + 4 + std::stoul(request.substr(length + 15));
  }

  void Serve(int client) {
    std::string request;
    char bytes[1024];
    while (!IsWhole(request)) {
      const ssize_t count = read(client, bytes, sizeof bytes);
      if (count <= 0) return;
      request.append(bytes, count);
    }
    const std::lock_guard lock(mutex_);
    requests_.push_back(request);
    // The client's socket stays open until the destructor, so the other side sees silence and not
    // a closed connection.
    if (status_ == kHang) return;
    const std::string answer =
        fmt::format("HTTP/1.1 {} -\r\nContent-Length: {}\r\n\r\n{}", status_, body_.size(), body_);
    // If the client has already gone, this fails quietly where SIGPIPE would end the test process.
    send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
  }

  int status_;
  std::string body_;
  int socket_ = socket(AF_INET, SOCK_STREAM, 0);
  int port_ = 0;
  std::vector<int> clients_;
  std::mutex mutex_;  // guards requests_
  std::vector<std::string> requests_;
  std::thread thread_;
};
