#pragma once

#include "platform/prompts.h"

// Each asks through a small dialog and keeps the answer in the store.
namespace Platform {

class LocalConsent : public Consent {
 public:
  ConsentStatus Status() const override { return status_; }
  void Update(Request request, Done done) override;
  void ShowFormIfRequired(Done done) override;
  bool CanRequestAds() const override;

 private:
  ConsentStatus status_ = ConsentStatus::Unknown;
};

class LocalPermissions : public Permissions {
 public:
  bool IsGranted(std::string_view permission) const override;
  void Request(std::string_view permission, std::function<void(bool granted)> done) override;
};

// Shows its dialog until the player has rated once.
class LocalStoreReview : public StoreReview {
 public:
  void Request(std::function<void(ReviewError, Ticket)> done) override;
  void Launch(Ticket ticket, std::function<void(ReviewError)> done) override;

 private:
  Ticket lastTicket_ = 0;
  bool ticketUnused_ = false;
};

}  // namespace Platform
