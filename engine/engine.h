#pragma once

// What nearly every game uses. Physics, 3D, animation, lines and the larger widgets have headers of their
// own.

#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/base/per_run.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_view.h"
#include "engine/render/text.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "engine/storage/store.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/touchable.h"
