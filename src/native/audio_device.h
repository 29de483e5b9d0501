#pragma once
// What the program and its audio module share. The module alone links Qt
// Multimedia, and with it the sound server's and the codecs' libraries; it is
// loaded at the first sound, which most runs never reach, so nothing here may
// need Qt Multimedia.

#include <cstddef>

namespace qm {

// Silence played after the last sound before the device is released: the
// sound server cuts off the end of a stream stopped at once.
inline constexpr double audioSilentTailSeconds = 0.3;

// The samples to play, one mono stream, pulled by the device.
class AudioSource {
public:
    virtual ~AudioSource() = default;

    virtual bool idle() const = 0;
    virtual void render(float* out, std::size_t frames) = 0;
    // The device stopped on an error: what was playing is dropped.
    virtual void clear() = 0;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual int sampleRate() const = 0;
    // The source must outlive the device; it is connected once, before play().
    virtual void connect(AudioSource& source) = 0;
    virtual bool playing() const = 0;
    // Plays the source (from its silent tail's start) unless it plays already.
    // A device that cannot start drops what the source holds and stays quiet.
    virtual void play() = 0;
};

// The module's one exported function: the default output device, or null
// when there is none that can play. The caller owns what it returns.
using OpenAudioDevice = AudioDevice* (*)();
inline constexpr char openAudioDeviceSymbol[] = "qm_open_audio_device";

} // namespace qm
