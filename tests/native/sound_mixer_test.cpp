/*
 * Renders the mixer into memory at a low sample rate and checks cues and focus noise through
 * sample values and voice levels. Rendering is the only clock: run(0.4) advances the sound by
 * exactly 3200 samples, and between runs nothing moves, so results do not depend on real time.
 * Level checks are built on 0.35, the level of a fully faded-in voice at volume 1.
 */
#include "native/sound_mixer.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace qm {
namespace {

constexpr int rate = 8'000; // small, so seconds of sound render quickly

class SoundMixerTest : public ::testing::Test {
protected:
    // Rounds to the nearest sample, so that a product just under a whole number does not lose one.
    std::vector<float> run(double seconds) {
        std::vector<float> out(static_cast<std::size_t>(std::lround(seconds * rate)));
        mixer.render(out.data(), out.size());
        return out;
    }
    // Reports the first voice of the kind, so list order matters when an old and a new voice share
    // it; -1 means there is none.
    double levelOf(NoiseKind kind) const {
        for (const auto& v : mixer.noiseVoices())
            if (v.kind == kind)
                return v.level;
        return -1;
    }

    SoundMixer mixer{rate, 5};
};

TEST_F(SoundMixerTest, CueStartsTenMillisecondsLaterAndPlaysOnce) {
    mixer.playCue("pop", 1.0);
    EXPECT_FALSE(mixer.idle());
    const auto out = run(0.5);
    const auto cue = renderCue("pop", 1.0, rate);
    // 8000 / 100 = 80 samples, the ten milliseconds of silence before the cue.
    const std::size_t delay = rate / 100;
    for (std::size_t i = 0; i < delay; ++i)
        ASSERT_EQ(out[i], 0.0f);
    // The comparison is exact because a cue playing alone must come through unscaled and
    // unshifted.
    for (std::size_t i = 0; i < cue.size(); ++i)
        ASSERT_EQ(out[delay + i], cue[i]) << i;
    EXPECT_EQ(out[delay + cue.size()], 0.0f);
    EXPECT_TRUE(mixer.idle());
}

TEST_F(SoundMixerTest, SilentCueAddsNothing) {
    mixer.playCue("chime", 0.0);
    mixer.playCue("unknown", 1.0);
    EXPECT_TRUE(mixer.idle());
}

TEST_F(SoundMixerTest, NoiseFadesInOverTwoSecondsAndRepeatsDoNotRestartIt) {
    mixer.setFocusNoise(NoiseKind::Pink, 1.0);
    run(1.0);
    // One second is half of the fade: 0.35 / 2 = 0.175.
    EXPECT_NEAR(levelOf(NoiseKind::Pink), 0.35 / 2, 1e-3);
    // The supervisor repeats itself every second: the fade runs on.
    mixer.setFocusNoise(NoiseKind::Pink, 1.0);
    run(1.0);
    EXPECT_NEAR(levelOf(NoiseKind::Pink), 0.35, 1e-9);
    for (int i = 0; i < 3; ++i) {
        mixer.setFocusNoise(NoiseKind::Pink, 1.0);
        run(1.0);
    }
    ASSERT_EQ(mixer.noiseVoices().size(), 1u);
    EXPECT_NEAR(levelOf(NoiseKind::Pink), 0.35, 1e-9);
}

TEST_F(SoundMixerTest, LoopPlaysOnAcrossItsEnd) {
    mixer.setFocusNoise(NoiseKind::White, 1.0);
    run(2.0); // full level from here on
    const auto out = run(7.0);
    // Seeded with 5 like the fixture's mixer, so it yields the same loop to compare with.
    std::mt19937 same(5);
    const auto loop = makeNoiseLoop(NoiseKind::White, rate, same);
    // Seconds 2..9 of output are loop samples 2 s..8 s, then 0 s..1 s again.
    const std::size_t wrapAt = loop.size() - 2 * rate;
    // Rendering starts two seconds into the loop, so output sample i is loop sample 16000 + i
    // until the wrap.
    EXPECT_NEAR(out[wrapAt - 1], loop.back() * 0.35, 1e-6);
    EXPECT_NEAR(out[wrapAt], loop.front() * 0.35, 1e-6);
    EXPECT_NEAR(out[wrapAt + 1], loop[1] * 0.35, 1e-6);
}

TEST_F(SoundMixerTest, VolumeChangeGlidesWithATimeConstantOfAFifthOfASecond) {
    mixer.setFocusNoise(NoiseKind::Pink, 1.0);
    run(3.0);
    mixer.setFocusNoise(NoiseKind::Pink, 0.0);
    run(0.2);
    // After one time constant 1/e of the way is left: 0.35 / 2.718 is about 0.129.
    EXPECT_NEAR(levelOf(NoiseKind::Pink), 0.35 / std::exp(1.0), 1e-3);
    // Volume zero is not a stop: the voice stays and can be turned up again.
    ASSERT_EQ(mixer.noiseVoices().size(), 1u);
    mixer.setFocusNoise(NoiseKind::Pink, 7.0); // clamped to 1
    run(3.0);
    EXPECT_NEAR(levelOf(NoiseKind::Pink), 0.35, 1e-3);
}

TEST_F(SoundMixerTest, SwitchingKindFadesTheOldOutWhileTheNewFadesIn) {
    mixer.setFocusNoise(NoiseKind::Pink, 1.0);
    run(3.0);
    mixer.setFocusNoise(NoiseKind::White, 1.0);
    run(0.4);
    EXPECT_EQ(mixer.noiseKind(), NoiseKind::White);
    // The old voice falls linearly to zero in 0.8 s, so half is left after 0.4 s; the new one is a
    // fifth into its two seconds, at 0.07.
    EXPECT_NEAR(levelOf(NoiseKind::Pink), 0.35 / 2, 1e-3);
    EXPECT_NEAR(levelOf(NoiseKind::White), 0.35 * 0.4 / 2, 1e-3);
    run(0.5); // the old source is stopped 0.85 s after the switch
    ASSERT_EQ(mixer.noiseVoices().size(), 1u);
    EXPECT_EQ(mixer.noiseVoices().front().kind, NoiseKind::White);
}

TEST_F(SoundMixerTest, StoppingFadesOutAndTwiceIsHarmless) {
    mixer.setFocusNoise(std::nullopt, 1.0); // nothing playing: nothing happens
    EXPECT_TRUE(mixer.idle());
    mixer.setFocusNoise(NoiseKind::Pink, 0.5);
    run(2.5);
    mixer.setFocusNoise(std::nullopt, 0.5);
    // A repeated stop must neither cut the voice off nor begin another fade.
    mixer.setFocusNoise(std::nullopt, 0.5);
    EXPECT_EQ(mixer.noiseKind(), std::nullopt);
    ASSERT_EQ(mixer.noiseVoices().size(), 1u);
    EXPECT_TRUE(mixer.noiseVoices().front().stopping);
    run(0.8);
    // The level is zero after 0.8 s, but the voice is removed only at 0.85 s, so the mixer turns
    // idle in the next short run.
    EXPECT_NEAR(levelOf(NoiseKind::Pink), 0.0, 1e-9);
    run(0.05);
    EXPECT_TRUE(mixer.idle());
    const auto after = run(0.5);
    EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](float s) { return s == 0.0f; }));
}

TEST_F(SoundMixerTest, RestartingTheSameKindAfterAStopFadesInAgain) {
    mixer.setFocusNoise(NoiseKind::Pink, 1.0);
    run(3.0);
    mixer.setFocusNoise(std::nullopt, 1.0);
    run(0.1);
    mixer.setFocusNoise(NoiseKind::Pink, 1.0);
    run(0.5);
    // The stopped voice is 0.6 s into its fade-out and still listed, so the restart adds a second
    // voice and does not revive the first.
    EXPECT_EQ(mixer.noiseVoices().size(), 2u);
    EXPECT_NEAR(levelOf(NoiseKind::Pink), 0.35 * 0.25, 1e-3); // the new voice is listed first
}

} // namespace
} // namespace qm
