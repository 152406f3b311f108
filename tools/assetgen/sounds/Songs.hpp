#pragma once

#include "Sequencer.hpp"

// The radio's three pieces.
namespace velmor::assetgen::sounds::songs {

// D major, slow and warm: a night in, rain on the window.
Song calm();
// A minor, slow, with a long echo: looking out at the wet street.
Song wistful();
// C major, bouncing: out again, lights on.
Song upbeat();

}  // namespace velmor::assetgen::sounds::songs
