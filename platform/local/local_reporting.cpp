/*
 * Records telemetry, attribution and crash reports as JSON objects, with a separate log in the
 * data folder for each class. Where a caller expects an answer, it gets a fixed one or a stored
 * identifier. Attribution depends on order: Initialize and SetCustomerUserId belong before Start,
 * and StartAdRevenue before LogAdRevenue.
 */
#include "platform/local/local_reporting.h"

#include "engine/app/app.h"
#include "platform/guid.h"
#include "platform/local/later.h"

namespace Platform {

namespace {

Json ObjectOf(const TextPairs& pairs) {
  Json object = Json::Object();
  for (const auto& [name, value] : pairs) object.Set(name, value);
  return object;
}

}  // namespace

LocalTelemetry::LocalTelemetry() : log_(App::DataFolder() / "analytics.jsonl") {}

void LocalTelemetry::CheckDependencies(std::function<void(bool available)> done) {
  Later([done] { done(true); });
}

void LocalTelemetry::LogEvent(std::string_view name, const std::vector<EventParameter>& parameters) {
  Json params = Json::Object();
  for (const EventParameter& parameter : parameters) {
    // The visit passes on each value in the type it holds, so this needs no case for each type.
    std::visit([&](const auto& value) { params.Set(parameter.name, value); }, parameter.value);
  }
  log_.Append(Json::Object({{"event", name}, {"params", params}}));
}

// An entry of its own: LogEvent does not repeat the identifier, so a reader of the log has to
// carry it forward.
void LocalTelemetry::SetUserId(std::string_view id) { log_.Append(Json::Object({{"user_id", id}})); }

void LocalTelemetry::SetUserProperty(std::string_view name, std::string_view value) {
  log_.Append(Json::Object({{"user_property", name}, {"value", value}}));
}

void LocalTelemetry::GetInstallationId(std::function<void(const std::string& id)> done) {
  // Its key differs from the one in InstallId, which keeps the two identifiers apart.
  Later([done] { done(StoredGuid("platform.installationId")); });
}

LocalAttribution::LocalAttribution() : log_(App::DataFolder() / "attribution.jsonl") {}

void LocalAttribution::Initialize(const std::string&, const std::string& appId,
                                  AttributionReceiver& receiver) {
  appId_ = appId;
  // Only the address is kept, so the receiver must outlive its use here.
  receiver_ = &receiver;
}

void LocalAttribution::Start() {
  // Takes the identifiers as they are now; a customer identifier set later does not reach the log.
  log_.Append(
      Json::Object({{"start", InstallId()}, {"app_id", appId_}, {"customer_user_id", customerUserId_}}));
  // Without Initialize the start is still logged, but nobody is told of a conversion.
  if (receiver_) Later([this] { receiver_->OnConversionData(R"({"status":"Organic"})"); });
}

std::string LocalAttribution::InstallId() { return StoredGuid("platform.attributionId"); }

void LocalAttribution::SendEvent(std::string_view name, const TextPairs& values) {
  log_.Append(Json::Object({{"event", name}, {"params", ObjectOf(values)}}));
}

void LocalAttribution::LogAdRevenue(const AdRevenue& revenue) {
  // The revenue is lost, not held back for later. The note about it appears only in debug mode.
  if (!adRevenueStarted_) return Log("LogAdRevenue", "dropped: the ad revenue module has not started");
  log_.Append(Json::Object({
      {"ad_revenue", revenue.revenue},
      {"currency", revenue.currency},
      {"network", revenue.network},
      {"mediation", revenue.source == RevenueSource::Mediation ? "mediation" : "second_network"},
      {"params", ObjectOf(revenue.parameters)},
  }));
}

void LocalAttribution::Log(std::string_view source, std::string_view text) {
  if (debug_) log_.Append(Json::Object({{"log", source}, {"text", text}}));
}

LocalCrashLog::LocalCrashLog() : log_(App::DataFolder() / "crashes.jsonl") {}

void LocalCrashLog::Log(std::string_view line) { log_.Append(Json::Object({{"log", line}})); }

void LocalCrashLog::ReportException(std::string_view message) {
  // The key "exception" sets these apart from the plain "log" lines in the same file.
  log_.Append(Json::Object({{"exception", message}}));
}

}  // namespace Platform
