/*
 * Checks generated cues and noise as plain sample buffers, with no sound device involved. A cue
 * name and a volume lead to a tone list through cueTones, or straight to samples through
 * renderCue, and some tests compare both paths. Single-tone tests probe the loudness curve that
 * shapes those samples. Noise tests hand in seeded generators, so their samples repeat from run to
 * run.
 */
#include "planning/sound_synthesis.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numeric>

namespace qm {
namespace {

constexpr int rate = 48'000;

double seconds(const std::vector<float>& samples) {
    return static_cast<double>(samples.size()) / rate;
}

// Takes absolute values, so negative swings count too; an empty buffer gives 0.
float peakOf(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::abs(s));
    return peak;
}

// A tone sounds for 0.05 s beyond its nominal length, so chime ends with its second tone at 0.18 +
// 1.4 + 0.05 = 1.63 s. The tolerance of one sample covers rounding to whole samples.
TEST(CueTest, LengthsRunToTheLastOscillatorStop) {
    const struct {
        const char* name;
        double seconds;
    } cases[] = {{"chime", 1.63}, {"success", 0.83}, {"soft", 0.55}, {"pop", 0.17}};
    for (const auto& c : cases)
        EXPECT_NEAR(seconds(renderCue(c.name, 1.0, rate)), c.seconds, 1.0 / rate) << c.name;
}

TEST(CueTest, NothingPlaysForNoVolumeOrAnUnknownName) {
    for (const double volume : {0.0, -0.5})
        EXPECT_TRUE(renderCue("chime", volume, rate).empty()) << volume;
    EXPECT_TRUE(renderCue("bell", 1.0, rate).empty());
    EXPECT_TRUE(renderCue("", 1.0, rate).empty());
}

TEST(CueTest, VolumeAboveOnePlaysAsOne) {
    EXPECT_EQ(renderCue("success", 3.0, rate), renderCue("success", 1.0, rate));
    EXPECT_EQ(cueTones("chime", 7.0), cueTones("chime", 1.0));
    EXPECT_DOUBLE_EQ(cueTones("chime", 1.0).front().peak, 0.35);
    // Half the volume is half the level.
    EXPECT_NEAR(peakOf(renderCue("soft", 0.5, rate)), peakOf(renderCue("soft", 1.0, rate)) / 2,
                1e-4);
}

TEST(CueTest, ChimeIsTwoSinesWithTheSecondLater) {
    const auto tones = cueTones("chime", 1.0);
    ASSERT_EQ(tones.size(), 2u);
    EXPECT_EQ(tones[1], (Tone{1175, 0.18, 1.4, 0.7 * 0.35, Waveform::Sine}));
    // Only the first tone sounds before 0.18 s.
    const auto samples = renderCue("chime", 1.0, rate);
    // At 48,000 samples a second this is sample 8640.
    const auto secondStart = static_cast<std::size_t>(0.18 * rate);
    const auto first = renderTones({tones[0]}, rate);
    EXPECT_TRUE(std::equal(samples.begin(), samples.begin() + secondStart, first.begin()));
    // The second tone rises from zero as well, so the comparison begins 100 samples, about 2 ms,
    // into it, where it is strong enough to change the sum.
    EXPECT_FALSE(std::equal(samples.begin() + secondStart + 100,
                            samples.begin() + secondStart + 200,
                            first.begin() + secondStart + 100));
}

// The rise lasts 0.015 s, so 0.0075 s gives half the peak. The fall runs from there to 1.0 s,
// which puts its middle at 0.5075 s. The floor is then held for a moment and cut to 0 at 1.05 s.
TEST(ToneEnvelopeTest, RisesLinearlyThenFallsExponentiallyToTheFloor) {
    const Tone tone{440, 0.0, 1.0, 0.2, Waveform::Sine};
    EXPECT_EQ(toneEnvelope(tone, -0.001), 0);
    EXPECT_DOUBLE_EQ(toneEnvelope(tone, 0.0), 0);
    EXPECT_NEAR(toneEnvelope(tone, 0.0075), 0.1, 1e-12);
    EXPECT_NEAR(toneEnvelope(tone, 0.015), 0.2, 1e-12);
    // Halfway down the exponential fall is the geometric mean of peak and floor.
    EXPECT_NEAR(toneEnvelope(tone, 0.5075), std::sqrt(0.2 * toneFloorLevel), 1e-9);
    EXPECT_NEAR(toneEnvelope(tone, 1.0), toneFloorLevel, 1e-12);
    EXPECT_NEAR(toneEnvelope(tone, 1.04), toneFloorLevel, 1e-12);
    EXPECT_EQ(toneEnvelope(tone, 1.05), 0);
}

TEST(CueTest, StartsSilentAndNeverClips) {
    for (const char* name : {"chime", "success", "soft", "pop"}) {
        const auto samples = renderCue(name, 1.0, rate);
        // front() needs at least one sample, so an empty cue has to end the test here.
        ASSERT_FALSE(samples.empty());
        EXPECT_EQ(samples.front(), 0.0f) << name;
        // The two chime peaks can add up to at most 0.35 + 0.7 * 0.35 = 0.35 * 1.7 = 0.595.
        EXPECT_LE(peakOf(samples), 0.35f * 1.7f) << name;
        EXPECT_GT(peakOf(samples), 0.1f) << name;
    }
}

TEST(NoiseTest, KindFromSettingsIsWhiteOnlyForWhite) {
    EXPECT_EQ(noiseKindFor("white"), NoiseKind::White);
    EXPECT_EQ(noiseKindFor("pink"), NoiseKind::Pink);
    EXPECT_EQ(noiseKindFor("brown"), NoiseKind::Pink);
    EXPECT_EQ(noiseKindFor(""), NoiseKind::Pink);
}

TEST(NoiseTest, LoopIsExactlyEightSeconds) {
    for (const int sampleRate : {44'100, 48'000}) {
        std::mt19937 random(7);
        EXPECT_EQ(makeNoiseLoop(NoiseKind::Pink, sampleRate, random).size(),
                  static_cast<std::size_t>(8 * sampleRate));
        EXPECT_EQ(makeNoiseLoop(NoiseKind::White, sampleRate, random).size(),
                  static_cast<std::size_t>(8 * sampleRate));
    }
}

TEST(NoiseTest, LoopEndJoinsItsStartLikeAnyTwoNeighbours) {
    // A ramp makes the join visible: after folding, the step from the last
    // sample back to the first is the ramp's ordinary step.
    std::vector<float> ramp(20);
    std::iota(ramp.begin(), ramp.end(), 0.0f);
    // Folding the last 4 of 20 samples over the first 4 leaves 16. Index 0 is purely the tail's
    // 16, which follows on from the closing 15; index 2 is an even mix of 2 and 18, which is 10.
    const auto loop = makeSeamlessLoop(ramp, 4);
    ASSERT_EQ(loop.size(), 16u);
    EXPECT_EQ(loop.front(), 16.0f);
    EXPECT_EQ(loop.back(), 15.0f);
    EXPECT_EQ(loop[2], 2.0f * 0.5f + 18.0f * 0.5f);
    EXPECT_EQ(loop[4], 4.0f); // past the fade the samples are untouched
}

TEST(NoiseTest, RealLoopJoinIsNoLouderThanItsInnerSteps) {
    std::mt19937 random(42);
    const auto loop = makeNoiseLoop(NoiseKind::Pink, rate, random);
    double largestStep = 0;
    for (std::size_t i = 1; i < loop.size(); ++i)
        largestStep = std::max(largestStep, double(std::abs(loop[i] - loop[i - 1])));
    EXPECT_LE(std::abs(loop.front() - loop.back()), largestStep);
}

TEST(NoiseTest, WhiteIsUniformAndPinkIsSmoother) {
    std::mt19937 a(1);
    std::mt19937 b(1);
    const auto white = generateNoise(NoiseKind::White, 100'000, a);
    const auto pink = generateNoise(NoiseKind::Pink, 100'000, b);
    EXPECT_TRUE(std::all_of(white.begin(), white.end(), [](float s) { return s >= -1 && s < 1; }));
    // Correlation between neighbouring samples: near 0 when they are independent, closer to 1 the
    // more each sample resembles the one before.
    const auto lagOne = [](const std::vector<float>& x) {
        double num = 0, den = 0;
        for (std::size_t i = 1; i < x.size(); ++i) {
            num += double(x[i]) * x[i - 1];
            den += double(x[i]) * x[i];
        }
        return num / den;
    };
    EXPECT_LT(std::abs(lagOne(white)), 0.05);
    EXPECT_GT(lagOne(pink), 0.5);
}

} // namespace
} // namespace qm
