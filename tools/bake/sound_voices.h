#pragma once

#include <string_view>

namespace Recipe {

// The voices that a line can name: the name, optionally the voice it starts from, and its options.
inline constexpr std::string_view kVoices = R"(
sine     tone=1 bright=1 slope=9
triangle tone=1 slope=2 even=0 bright=12
square   tone=1 even=0 bright=7 mix=.8
saw      tone=1 bright=7 mix=.8
lead     tone=1 even=.35 bright=7 dark=3.5 mellow=.15 vibrato=.12 chorus=.04 attack=.008 release=.08
flute    tone=1 slope=2.2 bright=4 noise=.07 band=2 focus=3 attack=.035 release=.09 vibrato=.15
whistle  sine pitch=1400 noise=.06 focus=12 attack=.02 vibrato=.2
organ    tone=1 slope=.8 even=1.2 bright=3 chorus=.05 attack=.01 tremolo=.15 mix=.7
brass    tone=1 slope=.9 bright=1.2 dark=5.5 mellow=.035 drop=-.7 chorus=.06 attack=.02 release=.1 vibrato=.08
strings  tone=1 bright=6 chorus=.12 attack=.08 release=.3 vibrato=.12 mix=.6
pad      tone=1 slope=1.3 bright=3 chorus=.11 attack=.18 release=.5 mix=.4
bass     tone=1 slope=1.1 bright=9 dark=2.6 mellow=.07 decay=2.5 release=.06 pitch=82 mix=.75
pluck    tone=1 even=.7 bright=10 dark=1.5 mellow=.07 attack=.002 decay=.9 release=.3
guitar   tone=1 slope=.9 bright=12 dark=3 mellow=.16 attack=.002 decay=1.8 release=.2 noise=.1 band=6 burst=.03
piano    tone=1 slope=1.2 bright=6 dark=2 mellow=.35 chorus=.015 attack=.002 decay=2.4 release=.25

marimba  ring=1 modes=1>3.98>9.2 hard=.35 attack=.002 decay=.7 release=1 noise=.08 band=3 burst=.02
bell     ring=1 modes=1>2>3.01>4.17>5.43 hard=.5 attack=.001 decay=1.4 release=2 pitch=1047
chime    ring=1 modes=1>2.76>5.4 hard=.25 attack=.001 decay=.8 release=1 pitch=1568
steel    ring=1 modes=1>2.003>3.01>4.02 hard=.65 attack=.006 decay=.9 release=1
sparkle  chime pitch=2093 step=.045 scatter=9 decay=.4 room=.3 mix=.45
wood     ring=1 modes=1>2.57>4.2 hard=.45 attack=.001 decay=.1 release=1 noise=.3 band=2 burst=.02 pitch=800
glass    ring=1 modes=1>2.32>3.1>4.25 hard=.6 attack=.001 decay=.45 release=1 pitch=2000
metal    ring=1 modes=1>1.48>2.13>2.9>3.67>5.2 hard=.8 attack=.001 decay=.6 release=1 noise=.5 band=4 burst=.04 pitch=620
gong     metal pitch=140 decay=2.8 release=4 attack=.004 hard=.85

kick     ring=1 pitch=55 drop=26 settle=.022 attack=.001 decay=.33 release=1 noise=.15 band=12 burst=.02 mix=.8
tom      ring=1 modes=1>1.6 hard=.3 pitch=140 drop=7 settle=.05 attack=.001 decay=.42 release=1 noise=.2 band=6 burst=.04 mix=.7
snare    ring=.7 modes=1>1.7 pitch=190 drop=4 attack=.001 decay=.24 release=1 noise=1 band=14 focus=.6 mix=.5
clap     noise=1 pitch=1300 focus=1.4 attack=.001 decay=.2 release=1 tremolo=.6 rate=85 mix=.45
hat      noise=1 pitch=8000 focus=1.6 attack=.001 decay=.07 release=1 mix=.16
shaker   noise=1 pitch=6000 focus=1.8 attack=.018 decay=.11 release=1 mix=.16
cymbal   noise=1 pitch=6500 focus=.9 ring=.12 modes=.47>.61>.83>1.09 hard=.9 attack=.002 decay=1.4 release=2 mix=.3

noise    noise=1 pitch=1200 step=.3 attack=.01
whoosh   noise=1 pitch=900 step=.3 focus=1.8 bend=-14>8>-2 fade=0>.5>1>.3>0
hiss     noise=1 pitch=5000 step=.5 attack=.02 release=.15 mix=.6
rumble   noise=1 pitch=110 step=1 low=600 attack=.08 release=.3
water    noise=1 pitch=900 step=.8 focus=5 rough=1 grain=220 vibrato=5 rate=11 attack=.04 release=.15
crunch   noise=1 pitch=1700 step=.2 focus=.8 grain=260 attack=.001 decay=.45
splash   noise=1 pitch=1500 step=.5 focus=1.1 bend=-6>5>9 grain=900 attack=.012 decay=.9 release=.2
boom     ring=.8 pitch=52 drop=22 settle=.07 noise=1 band=4 focus=.6 low=2200 attack=.002 decay=1.3 release=2
thud     ring=1 modes=1>1.9 pitch=95 drop=14 attack=.001 decay=.22 release=1 noise=.5 band=4 burst=.08
tick     wood pitch=1900 decay=.045
pop      ring=1 pitch=620 drop=-16 settle=.014 attack=.001 decay=.13 release=1 noise=.15 band=4 burst=.012
bubble   ring=1 pitch=520 step=.07 bend=-4>9 attack=.004 decay=.2 release=.03
boing    tone=1 slope=1.6 bright=6 dark=2 pitch=190 step=.4 bend=-3>7>9 vibrato=2.2 rate=17 decay=.8
zap      square pitch=500 step=.16 bend=20>-14 decay=.4
motor    tone=1 slope=.8 bright=9 pitch=70 step=1 tremolo=.4 rate=24 noise=.2 band=8 attack=.05 release=.12

voice    tone=1 slope=.8 bright=40 noise=.04 band=8 vowel=a size=.85 pitch=262 step=.3 attack=.025 release=.07 vibrato=.25
choir    voice vowel=o chorus=.14 attack=.1 release=.3 mix=.7
squeak   voice pitch=900 step=.14 bend=-3>4>1 vowel=ie size=.5 attack=.008 release=.03
monster  voice pitch=85 step=.7 bend=-3>3>2>-5 vowel=uaao size=1.3 rough=.8 noise=.3
cat      voice pitch=620 step=.65 bend=-4>1>2>0>-5 vowel=mieaou size=.6 attack=.05 vibrato=.1
dog      voice pitch=330 step=.15 bend=-5>3>-2>-9 vowel=uaou size=.9 rough=.5 noise=.35 band=4 attack=.008 release=.04
cow      voice pitch=135 step=1 bend=-5>0>1>0>-4 vowel=mmuoou size=1.15 rough=.15 attack=.12 release=.2 vibrato=.08
sheep    voice pitch=310 step=.7 bend=-1>1>0>-2 vowel=meeee size=.8 tremolo=.7 vibrato=.8 rate=10 rough=.2
horse    voice pitch=700 step=.9 bend=2>7>2>-5>-14 vowel=iiea size=.8 tremolo=.6 vibrato=1.8 rate=12 rough=.35
pig      voice pitch=130 step=.2 bend=-2>5>-3 vowel=oim size=.8 rough=1 noise=.3 tremolo=.6 rate=38 attack=.01
duck     voice pitch=260 step=.17 bend=1>1>-4 vowel=uaee size=.62 slope=.2 rough=.35 attack=.008 release=.03
hen      voice pitch=420 step=.11 bend=-4>5>-1 vowel=oao size=.62 rough=.4 attack=.005 release=.03 fade=1>1>.2
rooster  voice pitch=620 step=.16 bend=-3>1>1>0>-2 vowel=oaeo size=.6 slope=.5 rough=.3 attack=.012
frog     voice pitch=150 step=.2 bend=-2>4 vowel=oei size=.8 tremolo=1 rate=42 attack=.008 release=.03
lion     monster pitch=120 step=1.1 bend=-6>2>1>-3>-9 vowel=oaaou size=1.4 rough=1 noise=.7 attack=.08 release=.25
bird     sine pitch=2700 step=.09 bend=-5>5>-2 fade=.3>1>0 vibrato=.8 rate=45

say      who=woman
)";

}  // namespace Recipe
