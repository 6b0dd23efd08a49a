/*
 * Puts the medium rectangle's placement figures on a label that survives scene loads, and logs
 * native ad failures.
 */
#include "services/ads/ad_diagnostics.h"

#include "engine/base/log.h"
#include "engine/base/per_run.h"
#include "engine/scene/scene.h"

Ref<UIInfoMrec> UIInfoMrec::Instance() { return PerRun<Ref<UIInfoMrec>>(); }

void UIInfoMrec::OnCreate() {
  // The latest one created becomes the instance.
  PerRun<Ref<UIInfoMrec>>() = this;
  Scenes::KeepAcrossLoads(Owner());
}

// txt must be set by then, as it is used unchecked.
void UIInfoMrec::ShowInfo(float density, float posX, float posY, float screenW, float screenH) {
  txt->text = fmt::format("density {} posX {} posY {} screen with {} screen hieght {}", density, posX, posY,
                          screenW, screenH);
}

void Pelquin::NativeAdHandler::HandleNativeAdFailedToLoad(const std::string& error) {
  Log::Info("Native ad failed to load: {}", error);
}
