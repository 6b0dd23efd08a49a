#pragma once

#include <functional>
#include <string>

#include "engine/scene/object.h"

// What the local services draw over the game. It lives in the system scene, so it works during a pause.
namespace Platform {

struct Question {
  struct Answer {
    std::string button;  // the object's name
    std::string text;
  };

  std::string name;  // of the dialog's object
  std::string icon;
  std::string title;
  std::string text;
  Answer yes;
  Answer no;
};

// A dialog that blocks the game until one of its two buttons is tapped. It is gone when `done` runs.
void Ask(const Question& question, std::function<void(bool yes)> done);

// A notification: it slides in at the top for a few seconds and lets taps through. `icon` may be empty.
void ShowToast(const std::string& title, const std::string& text, const std::string& icon);

Object& AddSystemCanvas(std::string name, int order);

}  // namespace Platform
