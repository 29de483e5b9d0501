#pragma once
// Mixes the cues and the background noise into one mono stream, with the
// noise's fade-in, fade-out and level glides. Time is the number of frames
// rendered so far, so the mixer runs the same under a real audio device and
// in a test. Thread-safe: the audio side renders while the GUI side plays.

#include "planning/sound_synthesis.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace qm {

// Cues start this long after they are asked for, as the oscillators do.
inline constexpr double cueStartDelaySeconds = 0.01;

class SoundMixer {
public:
    explicit SoundMixer(int sampleRate, std::uint32_t seed = std::random_device{}());

    int sampleRate() const { return sampleRate_; }
    std::int64_t framesRendered() const;

    // A volume of 0 or below plays nothing.
    void playCue(const std::string& name, double volume);
    // No kind stops the noise; the same kind only glides to the new level.
    void setFocusNoise(std::optional<NoiseKind> kind, double volume);

    void render(float* out, std::size_t frames);
    bool idle() const;
    // Forgets everything playing, as if it had ended (the device went away).
    void clear();

    struct NoiseVoiceInfo {
        NoiseKind kind;
        double level;
        bool stopping;
    };
    // What plays now, the current kind first when there is one.
    std::vector<NoiseVoiceInfo> noiseVoices() const;
    std::optional<NoiseKind> noiseKind() const;

private:
    // The gain stage of one noise source: a linear ramp or an exponential
    // approach, starting from the level it had when it was set.
    struct Gain {
        bool exponential = false;
        double from = 0;
        std::int64_t fromFrame = 0;
        double to = 0;
        std::int64_t toFrame = 0; // end of a linear ramp
        double levelAt(std::int64_t frame, int sampleRate) const;
    };
    struct NoiseVoice {
        NoiseKind kind;
        std::shared_ptr<const std::vector<float>> loop;
        std::size_t position = 0;
        Gain gain;
        double target = 0;
        std::optional<std::int64_t> stopFrame;
    };
    struct CueVoice {
        std::vector<float> samples;
        std::int64_t startFrame = 0;
    };

    std::shared_ptr<const std::vector<float>> loopFor(NoiseKind kind);
    void stopCurrentNoise();

    const int sampleRate_;
    mutable std::mutex mutex_;
    std::mt19937 random_;
    std::int64_t now_ = 0;
    std::vector<CueVoice> cues_;
    std::optional<NoiseVoice> current_;
    std::vector<NoiseVoice> stopping_;
    std::map<NoiseKind, std::shared_ptr<const std::vector<float>>> loops_;
};

} // namespace qm
