#pragma once

#include "engine/render/text.h"

// The look that every screen and game shares, and with them the cards and dialogs of the local services.

inline constexpr Color kInk = Color::Hex(0x3b2a4d);
inline constexpr Color kCream = Color::Hex(0xfff7e8);
inline constexpr Color kRed = Color::Hex(0xff5d73);
inline constexpr Color kOrange = Color::Hex(0xffa62b);
inline constexpr Color kYellow = Color::Hex(0xffc93c);
inline constexpr Color kGreen = Color::Hex(0x5ccb5f);
inline constexpr Color kBlue = Color::Hex(0x3fb4ea);
inline constexpr Color kViolet = Color::Hex(0x8f6cf0);

// Overlay canvases, back to front.
namespace CanvasOrder {
inline constexpr int kHud = 10;  // a level's own
inline constexpr int kOverlay = 20;
inline constexpr int kPraise = 30;
inline constexpr int kEndScreen = 40;
inline constexpr int kMainScreen = 50;
inline constexpr int kPopup = 60;
inline constexpr int kCurtain = 70;
inline constexpr int kDialog = 75;
inline constexpr int kSplash = 80;
inline constexpr int kBanner = 90;  // from here on, what belongs to the device
inline constexpr int kPrompt = 92;
inline constexpr int kFullScreenAd = 94;
inline constexpr int kToast = 96;
}  // namespace CanvasOrder

// What ads take of the screen's bottom: the banner always, the rectangle on an end screen.
inline constexpr float kBannerHeight = 150;
inline constexpr float kRectangleAdHeight = 520;

// Text for any backdrop, and text for a cream panel. Both shrink to fit a box, where there is one.
constexpr TextStyle Outlined(float size, Color color = kWhite) {
  return {.size = size, .color = color, .outline = 0.115f, .outlineColor = kInk, .fit = true};
}
constexpr TextStyle Plain(float size, Color color = kInk) {
  return {.size = size, .color = color, .fit = true};
}
