#pragma once

#include "engine/base/json.h"
#include "platform/remote_config.h"
#include "platform/web.h"

namespace Platform {

// A flat JSON object at the "remoteConfig" setting, or else in remote-config.json in the data folder.
class LocalRemoteConfig : public RemoteConfig {
 public:
  void SetDefaults(Values defaults, std::function<void()> done) override;
  void Fetch(std::chrono::seconds cacheAge, std::function<void(Outcome)> done) override;
  FetchInfo LastFetch() const override;
  void Activate(std::function<void()> done) override;
  std::optional<std::string> Text(std::string_view key) const override;

 private:
  struct Cache {
    std::string source;
    int64_t fetchTime = 0;  // Unix seconds, as is the next
    int64_t throttledUntil = 0;
    Values fetched;
    Values active;
    JSON_FIELDS(source, fetchTime, throttledUntil, fetched, active)
  };

  FetchStatus Receive(const WebResponse& response);
  FetchStatus Accept(Values values);
  void Save() const;

  Values defaults_;
  Cache cache_;
  FetchStatus status_ = FetchStatus::Pending;
};

}  // namespace Platform
