/*
 * Builds sound buffers in two independent chains. For cues, a name becomes a list of notes, and
 * each note is an oscillator multiplied by an envelope and added into one shared buffer. For
 * noise, random samples, filtered for pink, are crossfaded into a buffer that can repeat. Nothing
 * is kept between calls except the state of the caller's random generator, so equal cue arguments
 * give equal samples.
 */
#include "planning/sound_synthesis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qm {

namespace {

// The triangle is three straight pieces: 0 up to 1 over the first quarter cycle, down to -1 at
// three quarters, then back to 0. For example, p = 0.5 gives 2 - 4 * 0.5 = 0. Taking floor off
// first also maps a negative phase into the cycle.
double oscillator(Waveform waveform, double phase) {
    // phase in cycles; both waveforms start at 0 and rise.
    const double p = phase - std::floor(phase);
    if (waveform == Waveform::Sine)
        return std::sin(2.0 * std::numbers::pi * p);
    if (p < 0.25)
        return 4.0 * p;
    if (p < 0.75)
        return 2.0 - 4.0 * p;
    return 4.0 * p - 4.0;
}

double toneEnd(const Tone& tone) {
    return tone.start + tone.duration + toneTailSeconds;
}

} // namespace

std::vector<Tone> cueTones(const std::string& name, double volume) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative
    // volumes.
    if (!(volume > 0))
        return {};
    // Peaks below are fractions of g, so volume scales all notes alike. At volume 1, g is 0.35 and
    // the second chime note peaks at 0.7 * 0.35 = 0.245.
    const double g = std::min(volume, 1.0) * cueVolumeScale;
    using enum Waveform;
    if (name == "chime")
        return {{784, 0.0, 1.2, g, Sine}, {1175, 0.18, 1.4, 0.7 * g, Sine}};
    if (name == "success")
        return {{523, 0.0, 0.35, 0.8 * g, Triangle},
                {659, 0.09, 0.35, 0.8 * g, Triangle},
                {784, 0.18, 0.6, g, Triangle}};
    if (name == "soft")
        return {{660, 0.0, 0.5, 0.6 * g, Sine}};
    if (name == "pop")
        return {{880, 0.0, 0.12, 0.5 * g, Triangle}};
    return {};
}

// Three stages: a linear rise to the peak, an exponential fall to the floor level, then the floor
// held through the tail. The rise starts at zero, which avoids a click at the start of the note.
double toneEnvelope(const Tone& tone, double t) {
    if (t < 0 || t >= tone.duration + toneTailSeconds)
        return 0;
    if (t < toneAttackSeconds)
        return tone.peak * t / toneAttackSeconds;
    if (t >= tone.duration || tone.peak <= 0)
        return tone.peak > 0 ? toneFloorLevel : 0;
    // Exponential fall from the peak to the floor level at the end.
    const double x = (t - toneAttackSeconds) / (tone.duration - toneAttackSeconds);
    return tone.peak * std::pow(toneFloorLevel / tone.peak, x);
}

// The buffer is sized by the tone that ends last, not by the last in the list; no tones give an
// empty buffer.
std::vector<float> renderTones(const std::vector<Tone>& tones, int sampleRate) {
    double end = 0;
    for (const Tone& tone : tones)
        end = std::max(end, toneEnd(tone));
    std::vector<float> out(static_cast<std::size_t>(std::ceil(end * sampleRate)), 0.0f);
    for (const Tone& tone : tones) {
        // Rounding up picks the first sample at or after the start, so t does not begin negative
        // and the wave starts near phase 0.
        const auto first = static_cast<std::size_t>(std::ceil(tone.start * sampleRate));
        const auto last =
            std::min(out.size(), static_cast<std::size_t>(toneEnd(tone) * sampleRate));
        for (std::size_t i = first; i < last; ++i) {
            const double t = static_cast<double>(i) / sampleRate - tone.start;
            out[i] += static_cast<float>(toneEnvelope(tone, t) *
                                         oscillator(tone.waveform, tone.frequency * t));
        }
    }
    // Clamping waits until all tones are summed, since overlapping ones add up. The built-in cues
    // stay below the limit: the success peaks total at most 0.28 + 0.28 + 0.35 = 0.91.
    for (float& s : out)
        s = std::clamp(s, -1.0f, 1.0f);
    return out;
}

std::vector<float> renderCue(const std::string& name, double volume, int sampleRate) {
    return renderTones(cueTones(name, volume), sampleRate);
}

NoiseKind noiseKindFor(const std::string& focusSoundKind) {
    return focusSoundKind == "white" ? NoiseKind::White : NoiseKind::Pink;
}

std::vector<float> generateNoise(NoiseKind kind, std::size_t count, std::mt19937& random) {
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<float> out(count);
    // Paul Kellet's refined pink filter.
    double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0;
    for (float& sample : out) {
        const double w = uniform(random);
        if (kind == NoiseKind::White) {
            sample = static_cast<float>(w);
            continue;
        }
        // Each b value is a running state that decays at its own rate, and their sum shapes the
        // spectrum. The states must carry over from sample to sample, so they live outside the
        // loop.
        b0 = 0.99886 * b0 + 0.0555179 * w;
        b1 = 0.99332 * b1 + 0.0750759 * w;
        b2 = 0.969 * b2 + 0.153852 * w;
        b3 = 0.8665 * b3 + 0.3104856 * w;
        b4 = 0.55 * b4 + 0.5329522 * w;
        b5 = -0.7616 * b5 - 0.016898 * w;
        sample = static_cast<float>(0.11 * (b0 + b1 + b2 + b3 + b4 + b5 + b6 + 0.5362 * w));
        // Set after the output is computed, so b6 contributes the previous sample's noise, not the
        // current one's.
        b6 = 0.115926 * w;
    }
    return out;
}

std::vector<float> makeSeamlessLoop(const std::vector<float>& raw, std::size_t fade) {
    // Without this limit the unsigned subtraction below would wrap around to a huge length.
    if (fade > raw.size())
        fade = raw.size();
    const std::size_t length = raw.size() - fade;
    std::vector<float> out(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(length));
    for (std::size_t i = 0; i < fade && i < length; ++i) {
        // At i = 0 the output is raw[length], the sample that followed the last one kept, so the
        // wrap continues the original signal. With 10 samples and a fade of 4, out[0] is raw[6]
        // and out[1] is 0.25 * raw[1] + 0.75 * raw[7].
        const double in = static_cast<double>(i) / static_cast<double>(fade);
        out[i] = static_cast<float>(raw[i] * in + raw[length + i] * (1.0 - in));
    }
    return out;
}

std::vector<float> makeNoiseLoop(NoiseKind kind, int sampleRate, std::mt19937& random) {
    const auto fade = static_cast<std::size_t>(std::lround(sampleRate * noiseCrossfadeSeconds));
    const auto length = static_cast<std::size_t>(sampleRate * noiseLoopSeconds);
    // Generates the fade on top of the wanted length because folding removes it again. At 48000
    // Hz, 408000 samples go in and 384000 come out.
    return makeSeamlessLoop(generateNoise(kind, length + fade, random), fade);
}

} // namespace qm
