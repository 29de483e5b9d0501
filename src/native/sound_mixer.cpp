/*
 * Renders cues and looping noise into blocks of mono samples, counting time in frames. Playing a
 * cue or setting the noise only records voices with start frames and gain curves; render() later
 * turns them into sound, advances now_ and drops what has ended. At most one noise is current,
 * while replaced ones fade out beside it in stopping_. The public calls that touch this state take
 * the mutex; the private helpers expect it to be held already.
 */
#include "native/sound_mixer.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

// Rounds to the nearest frame: 0.01 s at 48000 Hz is 480 frames.
std::int64_t framesOf(double seconds, int sampleRate) {
    return static_cast<std::int64_t>(std::lround(seconds * sampleRate));
}

} // namespace

double SoundMixer::Gain::levelAt(std::int64_t frame, int sampleRate) const {
    if (exponential) {
        const double t = static_cast<double>(frame - fromFrame) / sampleRate;
        // Closes in on the target without a set end. From 0.2 to 0.6, one time constant brings it
        // to 0.6 - 0.4 * 0.368, about 0.45.
        return to + (from - to) * std::exp(-t / noiseLevelTimeConstant);
    }
    // Also keeps the division below from meeting a zero-length ramp, as long as frame is not
    // before fromFrame.
    if (frame >= toFrame)
        return to;
    const double x =
        static_cast<double>(frame - fromFrame) / static_cast<double>(toFrame - fromFrame);
    return from + (to - from) * x;
}

SoundMixer::SoundMixer(int sampleRate, std::uint32_t seed)
    : sampleRate_(sampleRate), random_(seed) {}

std::int64_t SoundMixer::framesRendered() const {
    const std::lock_guard lock(mutex_);
    return now_;
}

void SoundMixer::playCue(const std::string& name, double volume) {
    // Rendered before taking the lock, so the audio side is not held up by the synthesis.
    auto samples = renderCue(name, volume, sampleRate_);
    if (samples.empty())
        return;
    const std::lock_guard lock(mutex_);
    cues_.push_back({std::move(samples), now_ + framesOf(cueStartDelaySeconds, sampleRate_)});
}

std::shared_ptr<const std::vector<float>> SoundMixer::loopFor(NoiseKind kind) {
    // Each kind's loop is made once and then shared by its voices. The caller must hold the mutex,
    // since this changes loops_ and random_.
    auto& loop = loops_[kind];
    if (!loop)
        loop =
            std::make_shared<const std::vector<float>>(makeNoiseLoop(kind, sampleRate_, random_));
    return loop;
}

void SoundMixer::stopCurrentNoise() {
    if (!current_)
        return;
    NoiseVoice voice = std::move(*current_);
    current_.reset();
    // The fade starts from the level reached now, not from the target, so stopping halfway through
    // a fade-in makes no jump.
    const double level = voice.gain.levelAt(now_, sampleRate_);
    voice.gain = Gain{false, level, now_, 0.0, now_ + framesOf(noiseFadeOutSeconds, sampleRate_)};
    // The voice outlives its ramp or is cut by this frame, whichever the two constants give;
    // render() goes by stopFrame alone.
    voice.stopFrame = now_ + framesOf(noiseStopAfterSeconds, sampleRate_);
    stopping_.push_back(std::move(voice));
}

void SoundMixer::setFocusNoise(std::optional<NoiseKind> kind, double volume) {
    const std::lock_guard lock(mutex_);
    if (!kind) {
        stopCurrentNoise();
        return;
    }
    const double target = std::clamp(volume, 0.0, 1.0) * noiseVolumeScale;
    if (current_ && current_->kind == *kind) {
        // Asked again every second: only a new level changes anything, so a
        // fade-in in progress runs on.
        if (target != current_->target) {
            // Replaces whatever curve was running, again from the present level. The final 0 is
            // unused, as an exponential gain has no end frame.
            current_->gain = Gain{true, current_->gain.levelAt(now_, sampleRate_), now_, target, 0};
            current_->target = target;
        }
        return;
    }
    // The old noise moves to stopping_ and fades out while the new one fades in, so the two
    // overlap.
    stopCurrentNoise();
    NoiseVoice voice{*kind, loopFor(*kind), 0, {}, target, std::nullopt};
    voice.gain = Gain{false, 0.0, now_, target, now_ + framesOf(noiseFadeInSeconds, sampleRate_)};
    current_ = std::move(voice);
}

void SoundMixer::render(float* out, std::size_t frames) {
    const std::lock_guard lock(mutex_);
    std::fill(out, out + frames, 0.0f);
    const std::int64_t start = now_;
    const std::int64_t end = now_ + static_cast<std::int64_t>(frames);

    for (const CueVoice& cue : cues_) {
        // Only the overlap of block and cue is mixed. For a block of frames 0 to 511 and a cue
        // starting at 480, its first 32 samples land in out[480] to out[511]; a cue that starts
        // after the block gives an empty range.
        const std::int64_t from = std::max(start, cue.startFrame);
        const std::int64_t to =
            std::min(end, cue.startFrame + static_cast<std::int64_t>(cue.samples.size()));
        for (std::int64_t f = from; f < to; ++f)
            out[f - start] += cue.samples[static_cast<std::size_t>(f - cue.startFrame)];
    }
    std::erase_if(cues_, [end](const CueVoice& cue) {
        // end is the first frame of the next block, so a cue ending exactly there has nothing left
        // to play.
        return cue.startFrame + static_cast<std::int64_t>(cue.samples.size()) <= end;
    });

    const auto mixNoise = [&](NoiseVoice& voice) {
        const auto& loop = *voice.loop;
        const std::int64_t to = voice.stopFrame ? std::min(end, *voice.stopFrame) : end;
        for (std::int64_t f = start; f < to; ++f) {
            out[f - start] +=
                static_cast<float>(loop[voice.position] * voice.gain.levelAt(f, sampleRate_));
            // The position is kept in the voice, so the loop carries on seamlessly from block to
            // block.
            voice.position = (voice.position + 1) % loop.size();
        }
    };
    if (current_)
        mixNoise(*current_);
    for (NoiseVoice& voice : stopping_)
        mixNoise(voice);
    // stopFrame can be read unchecked: voices enter stopping_ only through stopCurrentNoise(),
    // which sets it.
    std::erase_if(stopping_, [end](const NoiseVoice& v) { return *v.stopFrame <= end; });

    // Clamped once after all voices are summed, since several together can exceed the range.
    for (std::size_t i = 0; i < frames; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    now_ = end;
}

bool SoundMixer::idle() const {
    const std::lock_guard lock(mutex_);
    return cues_.empty() && !current_ && stopping_.empty();
}

void SoundMixer::clear() {
    // now_ is left alone, so frame time keeps counting up across a clear, and the cached loops
    // stay for reuse.
    const std::lock_guard lock(mutex_);
    cues_.clear();
    current_.reset();
    stopping_.clear();
}

std::vector<SoundMixer::NoiseVoiceInfo> SoundMixer::noiseVoices() const {
    const std::lock_guard lock(mutex_);
    std::vector<NoiseVoiceInfo> voices;
    if (current_)
        voices.push_back({current_->kind, current_->gain.levelAt(now_, sampleRate_), false});
    for (const NoiseVoice& v : stopping_)
        voices.push_back({v.kind, v.gain.levelAt(now_, sampleRate_), true});
    return voices;
}

std::optional<NoiseKind> SoundMixer::noiseKind() const {
    const std::lock_guard lock(mutex_);
    return current_ ? std::optional(current_->kind) : std::nullopt;
}

} // namespace qm
