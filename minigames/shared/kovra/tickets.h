#pragma once

#include <functional>
#include <string>

#include "core/singleton.h"
#include "engine/render/text.h"
#include "engine/ui/touchable.h"

namespace Minigame::Kovra {

// A small stored currency, with one manager for the run that outlives scene loads. Nothing in the game grants
// tickets: the count changes only as a ticket button spends one, or as whoever owns a scene sets it.
class TicketManager : public Singleton<TicketManager> {
 public:
  static constexpr SingletonAttribute kSingleton{"System/PfTicketManager", true};
  static constexpr const char* kKey = "TicketCount";

  Event<int> TicketChanged;

  static bool HaveInstance() { return Instantiated(); }
  int Ticket() const;  // a negative stored count reads as none
  void SetTicket(int value);
};

Object& AddTicketManager(Object& parent);

// Spends a ticket to run its action. It greys out while there is none to spend.
class TicketButton : public Component {
 public:
  Ref<Button> button;
  std::function<void()> action;
  std::string eventName;  // sent when a ticket is spent

  void SetUp(std::function<void()> onSpent, std::string name);

  void OnStart() override;

 private:
  void Spend();
  void Refresh(int tickets);
};

// Runs its action when a rewarded video pays.
class AdsButton : public Component {
 public:
  Ref<Button> button;
  std::function<void()> action;
  std::string eventName;  // the placement

  void SetUp(std::function<void()> onRewarded, std::string placement);

  void OnStart() override;
};

// A ticket and a video button that give the same thing.
class AdsTicketGroup : public Component {
 public:
  Ref<TicketButton> ticketBtn;
  Ref<AdsButton> adsBtn;

  // "ticket_" + name and "video_" + name.
  void SetUp(const std::function<void()>& action, const std::string& eventName);
  void SetUp(const std::function<void()>& action, std::string ticketEventName, std::string videoEventName);
};

// Writes the ticket count as it changes.
class TicketDisplay : public Component {
 public:
  Ref<Label> amountDisplay;

  void OnStart() override;
};

}  // namespace Minigame::Kovra
