#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The sounds of the stand-in set: each effect a short tone of its own pitch
// and length, each piece of music a few bars of a looping tune; encoded as
// MP3 (LAME, constant bit rate, no tags) or as 16-bit PCM WAV.
namespace assetgen {

constexpr int kSampleRate = 22050;

struct Tone {
    double hertz = 0;
    double seconds = 0;
};

// The tone of the n-th sound file: 40 pitches by 10 lengths, so the first
// 400 files all differ.
Tone toneFor(size_t index);
std::vector<int16_t> synthesizeTone(const Tone& tone);
// Piece n (from 0) of the music, `seconds` long.
std::vector<int16_t> synthesizeMusic(int piece, double seconds);

std::string encodeWav(const std::vector<int16_t>& samples);
std::string encodeMp3(const std::vector<int16_t>& samples, int kilobitsPerSecond);

}  // namespace assetgen
