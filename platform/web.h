#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

struct WebResponse {
  std::string body;
  std::string error;  // empty on success; an HTTP status from 400 up is an error
  int status = 0;     // 0 when no server answered
  bool Ok() const { return error.empty(); }
};

// Requests never hold up a frame, and always answer on a later one.
class Web {
 public:
  using Done = std::function<void(const WebResponse&)>;
  using Form = std::vector<std::pair<std::string, std::string>>;

  virtual ~Web() = default;

  // `address` is http(s)://... or the path of a file.
  virtual void Get(const std::string& address, Done done) = 0;
  virtual void PostForm(const std::string& address, const Form& fields, Done done) = 0;
};

}  // namespace Platform
