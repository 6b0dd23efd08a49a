/*
 * Keeps a stored ticket count and joins it to the buttons that spend it and the label that shows
 * it. A spend runs the button's action and stores one ticket less, and TicketChanged then carries
 * the new count to the subscribed buttons and labels. The video button shares the action but
 * leaves the count alone.
 */
#include "minigames/shared/kovra/tickets.h"

#include <algorithm>

#include "engine/storage/store.h"
#include "services/ads/pelquin_ad_manager.h"
#include "services/analytics/analytics.h"

namespace Minigame::Kovra {

int TicketManager::Ticket() const { return std::max(Store::GetInt(kKey), 0); }

// Stores before it tells, so a listener that calls Ticket() already reads the new count.
void TicketManager::SetTicket(int value) {
  Store::SetInt(kKey, value);
  TicketChanged(value);
}

Object& AddTicketManager(Object& parent) {
  Object& manager = parent.Add("TicketManager");
  manager.With<TicketManager>();
  return manager;
}

void TicketButton::SetUp(std::function<void()> onSpent, std::string name) {
  action = std::move(onSpent);
  eventName = std::move(name);
}

void TicketButton::OnStart() {
  button->clicked.Add(*this, &TicketButton::Spend);
  TicketManager& tickets = *TicketManager::Instance();
  tickets.TicketChanged.Add(*this, &TicketButton::Refresh);
  // The event reports only later changes, so the state at start is read once by hand.
  Refresh(tickets.Ticket());
}

void TicketButton::Spend() {
  TicketManager& tickets = *TicketManager::Instance();
  if (tickets.Ticket() <= 0) return;
  if (action) action();
  // Reads the count again, so a change made by the action is kept: if it raises 3 tickets to 5, 4
  // are left.
  tickets.SetTicket(tickets.Ticket() - 1);
  Analytics::LogEventByName(eventName);
}

void TicketButton::Refresh(int tickets) { button->interactable = tickets > 0; }

void AdsButton::SetUp(std::function<void()> onRewarded, std::string placement) {
  action = std::move(onRewarded);
  eventName = std::move(placement);
}

void AdsButton::OnStart() {
  button->clicked.Add(*this, [this] {
    Pelquin::PelquinAdManager::ShowAdsReward(
        *this,
        [this] {
          // Looked up when the video pays, not at the click, so the action set last is the one
          // that runs.
          if (action) action();
        },
        eventName, true);
  });
}

void AdsTicketGroup::SetUp(const std::function<void()>& action, const std::string& eventName) {
  SetUp(action, "ticket_" + eventName, "video_" + eventName);
}

void AdsTicketGroup::SetUp(const std::function<void()>& action, std::string ticketEventName,
                           std::string videoEventName) {
  // Each button gets its own copy of the action, so state captured by value is not shared between
  // the two.
  ticketBtn->SetUp(action, std::move(ticketEventName));
  adsBtn->SetUp(action, std::move(videoEventName));
}

void TicketDisplay::OnStart() {
  TicketManager& tickets = *TicketManager::Instance();
  tickets.TicketChanged.Add(*this, [this](int count) { amountDisplay->text = std::to_string(count); });
  amountDisplay->text = std::to_string(tickets.Ticket());
}

}  // namespace Minigame::Kovra
