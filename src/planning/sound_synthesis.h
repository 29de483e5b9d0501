#pragma once
// The program's sounds, synthesised as mono float samples: four short cues and
// the looping background noise. Pure: the audio output only mixes and plays
// what these return.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace qm {

inline constexpr double cueVolumeScale = 0.35;
inline constexpr double noiseVolumeScale = 0.35;
inline constexpr double noiseLoopSeconds = 8.0;
inline constexpr double noiseCrossfadeSeconds = 0.5;
inline constexpr double noiseFadeInSeconds = 2.0;
inline constexpr double noiseFadeOutSeconds = 0.8;
inline constexpr double noiseStopAfterSeconds = 0.85;
inline constexpr double noiseLevelTimeConstant = 0.2;
// Oscillators run on this long after their envelope ends.
inline constexpr double toneTailSeconds = 0.05;
inline constexpr double toneAttackSeconds = 0.015;
inline constexpr double toneFloorLevel = 0.0001;

enum class Waveform { Sine, Triangle };

// One oscillator note; start is seconds after the cue begins.
struct Tone {
    double frequency = 0;
    double start = 0;
    double duration = 0;
    double peak = 0;
    Waveform waveform = Waveform::Sine;
    bool operator==(const Tone&) const = default;
};

// The notes of cue `chime`, `success`, `soft` or `pop` at volume 0..1 (clamped);
// empty for any other name or a volume of 0 or below.
std::vector<Tone> cueTones(const std::string& name, double volume);

// Level of a tone's envelope t seconds after the tone starts (0 outside it).
double toneEnvelope(const Tone& tone, double t);

// All tones mixed, from 0 to the end of the last oscillator.
std::vector<float> renderTones(const std::vector<Tone>& tones, int sampleRate);

// A cue ready to play; empty when it plays nothing.
std::vector<float> renderCue(const std::string& name, double volume, int sampleRate);

enum class NoiseKind { Pink, White };

// Settings' focusSoundKind: "white" is white, anything else pink.
NoiseKind noiseKindFor(const std::string& focusSoundKind);

// count uniform samples in [-1, 1), through the pink filter for Pink.
std::vector<float> generateNoise(NoiseKind kind, std::size_t count, std::mt19937& random);

// Folds the last `fade` samples over the first ones so the result, `fade`
// shorter than raw, ends exactly where it starts.
std::vector<float> makeSeamlessLoop(const std::vector<float>& raw, std::size_t fade);

// The 8-second loop of the given kind.
std::vector<float> makeNoiseLoop(NoiseKind kind, int sampleRate, std::mt19937& random);

} // namespace qm
