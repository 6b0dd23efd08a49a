#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// The services that the game reports to.
namespace Platform {

struct EventParameter {
  std::string name;
  std::variant<std::string, int64_t, double> value;
  bool operator==(const EventParameter&) const = default;
};

class Telemetry {
 public:
  virtual ~Telemetry() = default;

  // Nothing should be sent before this has answered true.
  virtual void CheckDependencies(std::function<void(bool available)> done) = 0;
  virtual void LogEvent(std::string_view name, const std::vector<EventParameter>& parameters = {}) = 0;
  virtual void SetUserId(std::string_view id) = 0;
  virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
  // Answers an empty text when the service has none to give.
  virtual void GetInstallationId(std::function<void(const std::string& id)> done) = 0;
};

using TextPairs = std::vector<std::pair<std::string, std::string>>;

enum class RevenueSource { Mediation, SecondNetwork };

struct AdRevenue {
  std::string network;
  RevenueSource source = RevenueSource::Mediation;
  double revenue = 0;
  std::string currency = "USD";
  TextPairs parameters;
};

// Hears where an install or a launch came from.
class AttributionReceiver {
 public:
  virtual void OnConversionData(const std::string& data) = 0;
  virtual void OnConversionDataFailed(const std::string& error) = 0;
  virtual void OnAppOpenAttribution(const std::string& data) = 0;
  virtual void OnAppOpenAttributionFailed(const std::string& error) = 0;

 protected:
  ~AttributionReceiver() = default;
};

class Attribution {
 public:
  virtual ~Attribution() = default;

  virtual void SetDebug(bool debug) = 0;
  // The receiver must last for the rest of the run.
  virtual void Initialize(const std::string& devKey, const std::string& appId,
                          AttributionReceiver& receiver) = 0;
  virtual void SetCustomerUserId(const std::string& id) = 0;
  virtual void Start() = 0;
  virtual void StartAdRevenue() = 0;
  virtual std::string InstallId() = 0;

  virtual void SendEvent(std::string_view name, const TextPairs& values) = 0;
  virtual void LogAdRevenue(const AdRevenue& revenue) = 0;
  // The service's own log, which is written in debug mode only.
  virtual void Log(std::string_view source, std::string_view text) = 0;
};

class CrashLog {
 public:
  virtual ~CrashLog() = default;

  virtual void Log(std::string_view line) = 0;
  virtual void ReportException(std::string_view message) = 0;  // one that the game survived
};

}  // namespace Platform
