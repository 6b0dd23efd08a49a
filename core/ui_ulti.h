#pragma once

#include "engine/scene/object.h"
#include "engine/ui/touchable.h"

namespace Pelquin::Utilities::UIUlti {

// Gives the box that size about its pivot, also when it is anchored to a span.
inline void SetSize(Object& rectTransform, Vec2 newSize) {
  rectTransform.Size(rectTransform.SizeSet() + newSize - rectTransform.Size());
}

inline bool IsPointerOverUIObject() { return Ui::IsPointerOver(); }

}  // namespace Pelquin::Utilities::UIUlti
