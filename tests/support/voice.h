#pragma once

inline constexpr float kVoiceGlideSeconds = 0.03f;  // to get most of the way to a new loudness

// Plugs in a microphone that hears a person in a room: a waveform with overtones, a wavering pitch and a
// loudness that trembles by a sixth, over a little noise. `loudness` is the root mean square that they aim
// for from now on; 0 leaves only the room.
void Speak(float loudness);
