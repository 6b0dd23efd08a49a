/*
 * Declares reporting services that write to local logs instead of sending anything themselves.
 * Each class owns its log, and attribution alone keeps more state: two identifiers, a receiver and
 * two switches, which its setters store for later calls to use.
 */
#pragma once

#include "platform/local/json_lines.h"
#include "platform/reporting.h"

namespace Platform {

// analytics.jsonl in the data folder.
class LocalTelemetry : public Telemetry {
 public:
  LocalTelemetry();

  void CheckDependencies(std::function<void(bool available)> done) override;
  void LogEvent(std::string_view name, const std::vector<EventParameter>& parameters) override;
  void SetUserId(std::string_view id) override;
  void SetUserProperty(std::string_view name, std::string_view value) override;
  void GetInstallationId(std::function<void(const std::string& id)> done) override;

 private:
  JsonLines log_;
};

// attribution.jsonl in the data folder. Every install counts as organic, and the key is never written.
class LocalAttribution : public Attribution {
 public:
  LocalAttribution();

  // Affects Log alone; events and revenue are written either way.
  void SetDebug(bool debug) override { debug_ = debug; }
  void Initialize(const std::string& devKey, const std::string& appId,
                  AttributionReceiver& receiver) override;
  // Only remembered here; Start writes it.
  void SetCustomerUserId(const std::string& id) override { customerUserId_ = id; }
  void Start() override;
  // Nothing turns this off again, so one call lasts for the object's life.
  void StartAdRevenue() override { adRevenueStarted_ = true; }
  std::string InstallId() override;

  void SendEvent(std::string_view name, const TextPairs& values) override;
  void LogAdRevenue(const AdRevenue& revenue) override;
  void Log(std::string_view source, std::string_view text) override;

 private:
  JsonLines log_;
  // Not owned. Null until Initialize, which is why Start checks it.
  AttributionReceiver* receiver_ = nullptr;
  std::string appId_;
  std::string customerUserId_;
  bool debug_ = false;
  bool adRevenueStarted_ = false;
};

// crashes.jsonl in the data folder.
class LocalCrashLog : public CrashLog {
 public:
  LocalCrashLog();

  void Log(std::string_view line) override;
  void ReportException(std::string_view message) override;

 private:
  JsonLines log_;
};

}  // namespace Platform
