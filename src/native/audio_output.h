#pragma once
// Plays the mixer through the default audio device. The device is looked for
// at the first sound, not at start-up, and through a module loaded only then:
// Qt Multimedia, the sound server's client and the codecs it pulls in cost
// memory, a thread and time that most runs never need. Without the module (one
// warning), without a device, or when the device cannot be opened, every
// operation quietly does nothing.

#include "native/audio_device.h"
#include "native/sound_mixer.h"

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

// Where the audio module is looked for, in order: where the build put it, then
// beside the program.
std::vector<QString> audioModulePaths();

class AudioOutput : public QObject {
    Q_OBJECT

public:
    explicit AudioOutput(QObject* parent = nullptr);
    // Looks for the module at these paths only, in order.
    explicit AudioOutput(std::vector<QString> modulePaths, QObject* parent = nullptr);
    ~AudioOutput() override;

    // True once a sound found a device that can play it.
    bool available() const { return device_ != nullptr; }
    bool playing() const;

    void playCue(const std::string& name, double volume);
    void setFocusNoise(std::optional<NoiseKind> kind, double volume);

private:
    class MixerSource;

    bool open();

    std::optional<std::vector<QString>> modulePaths_;
    bool looked_ = false;
    std::unique_ptr<SoundMixer> mixer_;
    std::unique_ptr<MixerSource> source_;
    // Last, so it stops before the mixer it pulls from goes.
    std::unique_ptr<AudioDevice> device_;
};

} // namespace qm
