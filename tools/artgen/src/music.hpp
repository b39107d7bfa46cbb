#pragma once
// The three tunes, written as data (tempo, key, chords, voices) and composed
// into tracks by a fixed-seed melody writer.
#include "synth.hpp"

namespace artgen {

enum class Tune { Field, Tall, Ending };

Track Compose(Tune tune);

}  // namespace artgen
