// Writes every sound of the game under the assets folder given on the command line.
#include <exception>
#include <filesystem>
#include <iostream>

#include "EffectSynth.hpp"
#include "Mp3Encoder.hpp"
#include "RainSynth.hpp"
#include "Sequencer.hpp"
#include "Songs.hpp"

using namespace velmor::assetgen::sounds;

// Returns 2 for a wrong call and 1 when a step throws a standard exception; files written before
// the error stay, as nothing here removes them.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: assetgen_sounds <assets folder>\n";
        return 2;
    }
    const std::filesystem::path assets = argv[1];
    try {
        // One generator inside RainSynth serves all four loops, so moving or dropping a call can
        // change the sound of those after it. The fixed seed is there to make runs repeatable.
        RainSynth rain(0x7261696eULL);
        writeMp3(rain.street(), assets / "sound/rain.mp3", 2);
        writeMp3(rain.softRain(), assets / "sound/rain_idle.mp3", 2);
        writeMp3(rain.awning(), assets / "sound/roof.mp3", 2);
        writeMp3(rain.throughGlass(), assets / "sound/rain_room.mp3", 2);

        EffectSynth effects(0x73667821ULL);
        writeMp3(effects.keyClick(), assets / "sound/Keyboard_typing.mp3", 2);
        writeMp3(effects.swordSwing(), assets / "sound/swing_sword.mp3", 2);
        writeMp3(effects.coinGain(), assets / "sound/get_coins.mp3", 2);
        writeMp3(effects.coinLoss(), assets / "sound/lose_coins.mp3", 2);
        writeMp3(effects.radioTuning(), assets / "radio/radio_noise.mp3", 2);

        // Each song has its own seed, so these calls do not affect one another. A part with the
        // wrong step count makes render throw and ends the run here.
        writeMp3(Sequencer::render(songs::calm(), 0x63616c6dULL), assets / "radio/bgm.mp3", 4);
        writeMp3(Sequencer::render(songs::wistful(), 0x77697374ULL), assets / "radio/bgm2.mp3", 4);
        writeMp3(Sequencer::render(songs::upbeat(), 0x75706274ULL), assets / "radio/bgm3.mp3", 4);
    } catch (const std::exception& error) {
        std::cerr << "assetgen_sounds: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
