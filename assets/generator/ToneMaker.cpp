/*
 * Synthesizes short tones and simple tunes as 16-bit mono samples and packs such samples as WAV or
 * MP3. Both synthesizers mix notes with addNote into a buffer of doubles and convert it once at
 * the end with toSamples. Synthesis and encoding share kSampleRate, so pitch and length carry over
 * into the file. Nothing is random: the same arguments give the same samples.
 */
#include "assets/generator/ToneMaker.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>

namespace assetgen {
namespace {

constexpr size_t kPitches = 40;
constexpr size_t kLengths = 10;

// A note with a quick attack and a fading tail, added into the buffer.
void addNote(std::vector<double>& mix, size_t start, size_t length, double hertz, double level) {
    const size_t attack = kSampleRate / 120;
    for (size_t i = 0; i < length && start + i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The level climbs in a straight line for 1/120 s, then falls as a square: halfway through
        // the tail a quarter is left. Starting and ending near zero avoids clicks.
        const double envelope = i < attack ? static_cast<double>(i) / attack
                                           : std::pow(1.0 - static_cast<double>(i - attack) / (length - attack), 2);
        const double phase = 2 * std::numbers::pi * hertz * t;
        mix[start + i] += level * envelope * (std::sin(phase) + 0.3 * std::sin(2 * phase));
    }
}

std::vector<int16_t> toSamples(const std::vector<double>& mix) {
    std::vector<int16_t> samples(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        // Clamping keeps a loud mix from wrapping round in 16 bits; -1.0 becomes -32767.
        samples[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i], -1.0, 1.0) * 32767));
    }
    return samples;
}

void appendLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

struct LameDeleter {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

}  // namespace

// Runs through the pitches first, then the lengths: index 0 is 220 Hz for 0.12 s, 12 is 440 Hz,
// and 40 is 220 Hz again for 0.16 s. After 40 x 10 tones they repeat.
Tone toneFor(size_t index) {
    const double semitone = static_cast<double>(index % kPitches);
    return {220.0 * std::pow(2.0, semitone / 12.0), 0.12 + 0.04 * static_cast<double>((index / kPitches) % kLengths)};
}

std::vector<int16_t> synthesizeTone(const Tone& tone) {
    std::vector<double> mix(static_cast<size_t>(tone.seconds * kSampleRate), 0.0);
    addNote(mix, 0, mix.size(), tone.hertz, 0.45);
    return toSamples(mix);
}

std::vector<int16_t> synthesizeMusic(int piece, double seconds) {
    // A major pentatonic tune over a bass note each bar; every piece has its
    // own key, tempo and walk through the scale.
    static constexpr int kScale[] = {0, 2, 4, 7, 9, 12, 14, 16};
    // The root rises three semitones with each piece and comes round again at piece 4, while the
    // tempo keeps rising by 14 beats a minute from 96.
    const double root = 196.0 * std::pow(2.0, (piece * 3 % 12) / 12.0);
    const double beat = 60.0 / (96 + 14 * piece);
    std::vector<double> mix(static_cast<size_t>(seconds * kSampleRate), 0.0);
    uint32_t state = 12345u + 977u * static_cast<uint32_t>(piece);
    int degree = 2;
    const int beats = static_cast<int>(seconds / beat);
    for (int b = 0; b < beats; ++b) {
        const size_t start = static_cast<size_t>(b * beat * kSampleRate);
        state = state * 1664525u + 1013904223u;
        // Takes the top bits, as the low bits of such a generator repeat quickly. The step is -2
        // to 2, and the clamp keeps it within the eight entries of kScale.
        degree = std::clamp(degree + static_cast<int>((state >> 24) % 5) - 2, 0, 7);
        const bool lastBeat = b == beats - 1;
        // The last beat returns to the root, which closes the tune; a tenth of the beat stays free
        // as a gap.
        addNote(mix, start, static_cast<size_t>(beat * kSampleRate * 0.9), root * std::pow(2.0, kScale[lastBeat ? 0 : degree] / 12.0), 0.28);
        // In an unfinished last bar addNote cuts the bass note at the end of the buffer.
        if (b % 4 == 0) addNote(mix, start, static_cast<size_t>(beat * 4 * kSampleRate * 0.95), root / 2, 0.22);
    }
    return toSamples(mix);
}

std::string encodeWav(const std::vector<int16_t>& samples) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: a header of 44 less 8, plus the samples.
    appendLittleEndian(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    appendLittleEndian(out, 16, 4);
    appendLittleEndian(out, 1, 2);  // PCM
    appendLittleEndian(out, 1, 2);  // mono
    appendLittleEndian(out, kSampleRate, 4);
    appendLittleEndian(out, kSampleRate * 2, 4);
    appendLittleEndian(out, 2, 2);
    appendLittleEndian(out, 16, 2);
    out += "data";
    appendLittleEndian(out, dataBytes, 4);
    for (int16_t sample : samples) appendLittleEndian(out, static_cast<uint16_t>(sample), 2);
    return out;
}

std::string encodeMp3(const std::vector<int16_t>& samples, int kilobitsPerSecond) {
    std::unique_ptr<lame_global_flags, LameDeleter> lame(lame_init());
    if (!lame) throw std::runtime_error("LAME cannot start");
    lame_set_in_samplerate(lame.get(), kSampleRate);
    lame_set_out_samplerate(lame.get(), kSampleRate);
    lame_set_num_channels(lame.get(), 1);
    lame_set_mode(lame.get(), MONO);
    lame_set_brate(lame.get(), kilobitsPerSecond);
    lame_set_quality(lame.get(), 7);
    // With neither the info frame nor ID3 tags, the output is just audio frames.
    lame_set_bWriteVbrTag(lame.get(), 0);
    lame_set_write_id3tag_automatic(lame.get(), 0);
    if (lame_init_params(lame.get()) < 0) throw std::runtime_error("LAME refuses its settings");
    // The worst case LAME documents: 1.25 bytes a sample plus 7200.
    std::vector<unsigned char> buffer(samples.size() * 5 / 4 + 7200);
    // LAME takes a mutable buffer though it only reads it.
    std::vector<int16_t> input(samples);
    const int encoded = lame_encode_buffer(lame.get(), input.data(), input.data(), static_cast<int>(input.size()),
                                           buffer.data(), static_cast<int>(buffer.size()));
    if (encoded < 0) throw std::runtime_error("LAME cannot encode");
    // The encoder holds back its last samples until flushed; they go right behind the bytes
    // already written.
    const int flushed = lame_encode_flush(lame.get(), buffer.data() + encoded, static_cast<int>(buffer.size()) - encoded);
    if (flushed < 0) throw std::runtime_error("LAME cannot finish");
    return std::string(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(encoded + flushed));
}

}  // namespace assetgen
