#pragma once
// Plays the mixer through the default audio device with Qt Multimedia. The
// device runs only while something sounds (plus a short silent tail, or the
// sound server cuts the end off). The device is looked for at the first sound,
// not at start-up: connecting to the sound server costs a thread, shared memory
// and time that most runs never need. Without a device, or when the device
// cannot be opened, every operation quietly does nothing.

#include "native/sound_mixer.h"

#include <QAudioFormat>
#include <QObject>
#include <memory>
#include <optional>
#include <string>

class QAudioSink;

namespace qm {

inline constexpr double audioSilentTailSeconds = 0.3;

class AudioOutput : public QObject {
    Q_OBJECT

public:
    explicit AudioOutput(QObject* parent = nullptr);
    ~AudioOutput() override;

    // True once a sound found a device that can play it.
    bool available() const { return mixer_ != nullptr; }
    bool playing() const;

    void playCue(const std::string& name, double volume);
    void setFocusNoise(std::optional<NoiseKind> kind, double volume);

private:
    class Feed;

    bool open();
    void ensurePlaying();
    void onStateChanged();

    bool looked_ = false;
    QAudioFormat format_;
    std::unique_ptr<SoundMixer> mixer_;
    std::unique_ptr<Feed> feed_;
    std::unique_ptr<QAudioSink> sink_;
};

} // namespace qm
