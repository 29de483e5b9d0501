/*
 * Connects requests for sound to a device that is found on first use. open() loads a module, asks
 * it for a device, builds a mixer at the device's sample rate and gives the device a source to
 * pull from; later calls reuse the outcome, good or bad. A request changes the mixer first and
 * then starts the device.
 */
#include "native/audio_output.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

namespace qm {

// Lets the device pull samples without knowing the mixer. It holds only a reference, so the mixer
// must outlive it.
class AudioOutput::MixerSource : public AudioSource {
public:
    explicit MixerSource(SoundMixer& mixer) : mixer_(mixer) {}

    bool idle() const override { return mixer_.idle(); }
    void render(float* out, std::size_t frames) override { mixer_.render(out, frames); }
    void clear() override { mixer_.clear(); }

private:
    SoundMixer& mixer_;
};

std::vector<QString> audioModulePaths() {
    std::vector<QString> paths;
#ifdef QM_AUDIO_MODULE
    paths.emplace_back(QStringLiteral(QM_AUDIO_MODULE));
#endif
#ifdef QM_AUDIO_MODULE_NAME
    paths.push_back(QCoreApplication::applicationDirPath() + u'/' +
                    QStringLiteral(QM_AUDIO_MODULE_NAME));
#endif
    return paths;
}

namespace {

// The device opener of the first module that loads; without one, a warning
// naming every place tried. A loaded module stays for the rest of the run.
OpenAudioDevice loadModule(const std::vector<QString>& paths) {
    QStringList failures;
    for (const QString& path : paths) {
        if (!QFileInfo::exists(path)) {
            failures << path + QStringLiteral(": missing");
            continue;
        }
        // Destroying a QLibrary does not unload the module, so the returned function stays valid
        // after this local is gone.
        QLibrary library(path);
        if (const auto open =
                reinterpret_cast<OpenAudioDevice>(library.resolve(openAudioDeviceSymbol)))
            return open;
        failures << library.errorString();
    }
    if (failures.isEmpty())
        failures << QStringLiteral("no place to look");
    qWarning("[quillmoth] no audio module (%s); carrying on without sound",
             qPrintable(failures.join(QStringLiteral("; "))));
    return nullptr;
}

} // namespace

AudioOutput::AudioOutput(QObject* parent) : QObject(parent) {}

// An empty list is kept as given: no path is tried, and the default places are not used instead.
AudioOutput::AudioOutput(std::vector<QString> modulePaths, QObject* parent)
    : QObject(parent), modulePaths_(std::move(modulePaths)) {}

// Defined here because deleting source_ needs the complete MixerSource, which the header only
// declares.
AudioOutput::~AudioOutput() = default;

bool AudioOutput::open() {
    if (looked_)
        return available();
    // Set before the attempt, so a failed search is not repeated at the next sound.
    looked_ = true;
    const OpenAudioDevice openDevice =
        loadModule(modulePaths_ ? *modulePaths_ : audioModulePaths());
    if (!openDevice)
        return false;
    std::unique_ptr<AudioDevice> device(openDevice());
    if (!device)
        return false;
    mixer_ = std::make_unique<SoundMixer>(device->sampleRate());
    source_ = std::make_unique<MixerSource>(*mixer_);
    device->connect(*source_);
    // Stored last, so available() turns true only once the mixer and source are connected.
    device_ = std::move(device);
    return true;
}

bool AudioOutput::playing() const {
    return device_ && device_->playing();
}

void AudioOutput::playCue(const std::string& name, double volume) {
    if (!open())
        return;
    mixer_->playCue(name, volume);
    // Comes after the cue is in the mixer, since the device does not start on an idle source.
    device_->play();
}

void AudioOutput::setFocusNoise(std::optional<NoiseKind> kind, double volume) {
    // Silence asked of a device never opened needs no device.
    if (!kind && !looked_)
        return;
    if (!open())
        return;
    mixer_->setFocusNoise(kind, volume);
    device_->play();
}

} // namespace qm
