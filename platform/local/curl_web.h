#pragma once

#include <memory>
#include <optional>

#include "platform/web.h"

namespace Platform {

bool IsWebAddress(std::string_view address);

// Each request runs on a thread of its own; destroying this abandons those that are still under way.
class CurlWeb : public Web {
 public:
  CurlWeb();
  ~CurlWeb() override;

  void Get(const std::string& address, Done done) override;
  void PostForm(const std::string& address, const Form& fields, Done done) override;

 private:
  struct Transfer;

  void Start(const std::string& address, std::optional<std::string> postBody, Done done);
  void DeliverFinished();

  std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace Platform
