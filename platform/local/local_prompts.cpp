/*
 * Puts consent, permissions and store reviews to the player as yes or no questions through Ask,
 * and keeps the answers in the store. Consent takes two steps: Update works out the status from
 * the settings and the stored answer, and ShowFormIfRequired asks only while that status is
 * Required. A review takes two steps as well, with a ticket from Request that Launch uses up.
 * Permissions hold no state in memory, so IsGranted reads the store each time.
 */
#include "platform/local/local_prompts.h"

#include "engine/app/app.h"
#include "engine/storage/store.h"
#include "platform/local/later.h"
#include "platform/local/system_ui.h"
#include "platform/platform.h"

namespace Platform {

namespace {

constexpr std::string_view kConsentKey = "platform.consent";
constexpr std::string_view kReviewedKey = "platform.reviewed";
constexpr int kAccepted = 1;
// For consent, a stored number other than these two counts as no answer yet.
constexpr int kRefused = 2;

// Shares its prefix with the two keys above, so no permission may be called "consent" or
// "reviewed".
std::string PermissionKey(std::string_view permission) { return fmt::format("platform.{}", permission); }

Question PermissionQuestion(std::string_view permission) {
  // This general wording stays for a permission that has no text of its own below; the name and
  // buttons are the same for all.
  Question question{.name = "PermissionPrompt",
                    .icon = "ui/lock",
                    .title = "Permission",
                    .text = fmt::format("Allow the game to use {}?", permission),
                    .yes = {"btnAllow", "ALLOW"},
                    .no = {"btnDeny", "DON'T ALLOW"}};
  const auto describe = [&](const char* icon, const char* title, const char* text) {
    question.icon = icon;
    question.title = title;
    question.text = text;
  };
  if (permission == kCameraPermission) {
    describe("ui/camera", "Camera", "Allow the game to use your camera? The picture stays on this device.");
  } else if (permission == kMicrophonePermission) {
    describe("ui/mic", "Microphone", "Allow the game to hear how loud you are? Nothing is kept or sent.");
  } else if (permission == kNotificationPermission) {
    describe("ui/clock", "Reminders", "Allow the game to send you a reminder now and then?");
  }
  return question;
}

}  // namespace

void LocalConsent::Update(Request request, Done done) {
  Later([this, request, done] {
    // The status keeps its earlier value here.
    if (!Get().device->IsReachable()) return done("The network is not reachable.");
    const int answer = Store::GetInt(kConsentKey);
    if (request.underAgeOfConsent || !Get().settings.consentRequired) {
      status_ = ConsentStatus::NotRequired;
    } else {
      // A refusal is an answer too: a stored 1 or 2 gives Obtained, a 0 gives Required.
      status_ = answer == kAccepted || answer == kRefused ? ConsentStatus::Obtained : ConsentStatus::Required;
    }
    done(std::nullopt);
  });
}

void LocalConsent::ShowFormIfRequired(Done done) {
  if (status_ != ConsentStatus::Required) return done(std::nullopt);
  const Question question{.name = "ConsentForm",
                          .icon = "ui/heart",
                          .title = "Welcome!",
                          .text = "Ads keep this game free.\nMay it choose ads that suit you?",
                          .yes = {"btnConsentAccept", "YES, SURE"},
                          .no = {"btnConsentRefuse", "NO, THANKS"}};
  Ask(question, [this, done](bool accepted) {
    Store::SetInt(kConsentKey, accepted ? kAccepted : kRefused);
    status_ = ConsentStatus::Obtained;
    done(std::nullopt);
  });
}

bool LocalConsent::CanRequestAds() const {
  // True after a refusal as well, since the status tells that the player answered, not what.
  return status_ == ConsentStatus::Obtained || status_ == ConsentStatus::NotRequired;
}

bool LocalPermissions::IsGranted(std::string_view permission) const {
  // Refused and never asked look the same here.
  return Store::GetInt(PermissionKey(permission)) == kAccepted;
}

void LocalPermissions::Request(std::string_view permission, std::function<void(bool granted)> done) {
  // The name is copied because the view may no longer be valid when the callback runs.
  Later([this, permission = std::string(permission), done] {
    // Only a grant skips the dialog; after a refusal the player is asked again.
    if (IsGranted(permission)) return Raise(done, true);
    App::Pause();
    Ask(PermissionQuestion(permission), [permission, done](bool granted) {
      // Stored before done is raised, so that IsGranted already agrees with the answer.
      Store::SetInt(PermissionKey(permission), granted ? kAccepted : kRefused);
      App::Resume();
      Raise(done, granted);
    });
  });
}

void LocalStoreReview::Request(std::function<void(ReviewError, Ticket)> done) {
  Later([this, done] {
    if (!Get().device->IsReachable()) return done(ReviewError::RequestFailed, 0);
    // A new ticket replaces the one before: after two requests, 1 fails in Launch and 2 works.
    ticketUnused_ = true;
    done(ReviewError::NoError, ++lastTicket_);
  });
}

void LocalStoreReview::Launch(Ticket ticket, std::function<void(ReviewError)> done) {
  Later([this, ticket, done] {
    // The number is compared first, so a stale ticket does not use up the current one. Before any
    // request, ticket 0 matches but still fails, as none is unused.
    if (ticket != lastTicket_ || !std::exchange(ticketUnused_, false)) return done(ReviewError::LaunchFailed);
    if (Store::GetInt(kReviewedKey) != 0) return done(ReviewError::NoError);
    const Question question{.name = "ReviewPrompt",
                            .icon = "ui/star",
                            .title = "Thank you!",
                            .text = "Would you like to give the game your five stars?",
                            .yes = {"btnReviewRate", "RATE"},
                            .no = {"btnReviewLater", "NOT NOW"}};
    Ask(question, [done](bool rated) {
      // A "NOT NOW" stores nothing, so a later launch asks again. The caller gets NoError either
      // way.
      if (rated) Store::SetInt(kReviewedKey, 1);
      done(ReviewError::NoError);
    });
  });
}

}  // namespace Platform
