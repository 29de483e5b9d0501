#include "native/audio_output.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <vector>

namespace qm {

// Pulled by the sink: the mixer's mono samples written into the device's
// format, then silence for the tail, then nothing, which idles the sink.
class AudioOutput::Feed : public QIODevice {
public:
    Feed(SoundMixer& mixer, const QAudioFormat& format) : mixer_(mixer), format_(format) {
        tailFrames_ = static_cast<qint64>(audioSilentTailSeconds * format.sampleRate());
    }

    bool isSequential() const override { return true; }
    void restart() { silentFrames_ = 0; }

protected:
    qint64 writeData(const char*, qint64) override { return -1; }

    qint64 readData(char* data, qint64 maxSize) override {
        const int bytesPerFrame = format_.bytesPerFrame();
        if (bytesPerFrame <= 0)
            return 0;
        qint64 frames = maxSize / bytesPerFrame;
        if (mixer_.idle()) {
            frames = std::min(frames, tailFrames_ - silentFrames_);
            if (frames <= 0)
                return 0;
            silentFrames_ += frames;
        } else {
            silentFrames_ = 0;
        }
        mono_.resize(static_cast<std::size_t>(frames));
        mixer_.render(mono_.data(), mono_.size());
        const int channels = format_.channelCount();
        const int bytesPerSample = format_.bytesPerSample();
        char* out = data;
        for (const float s : mono_)
            for (int c = 0; c < channels; ++c, out += bytesPerSample)
                writeSample(out, s);
        return frames * bytesPerFrame;
    }

private:
    void writeSample(char* out, float s) const {
        switch (format_.sampleFormat()) {
        case QAudioFormat::Float:
            std::memcpy(out, &s, sizeof s);
            break;
        case QAudioFormat::Int16: {
            const auto v = static_cast<qint16>(s * 32767.0f);
            std::memcpy(out, &v, sizeof v);
            break;
        }
        case QAudioFormat::Int32: {
            const auto v = static_cast<qint32>(static_cast<double>(s) * 2147483647.0);
            std::memcpy(out, &v, sizeof v);
            break;
        }
        case QAudioFormat::UInt8:
            *reinterpret_cast<quint8*>(out) = static_cast<quint8>(128 + s * 127.0f);
            break;
        default:
            std::memset(out, 0, static_cast<std::size_t>(format_.bytesPerSample()));
        }
    }

    SoundMixer& mixer_;
    QAudioFormat format_;
    std::vector<float> mono_;
    qint64 tailFrames_ = 0;
    qint64 silentFrames_ = 0;
};

AudioOutput::AudioOutput(QObject* parent) : QObject(parent) {}

bool AudioOutput::open() {
    if (looked_)
        return available();
    looked_ = true;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    QAudioFormat wanted;
    wanted.setSampleRate(48'000);
    wanted.setChannelCount(1);
    wanted.setSampleFormat(QAudioFormat::Float);
    format_ = device.isFormatSupported(wanted) ? wanted : device.preferredFormat();
    if (!format_.isValid() || format_.sampleRate() <= 0)
        return false;
    mixer_ = std::make_unique<SoundMixer>(format_.sampleRate());
    feed_ = std::make_unique<Feed>(*mixer_, format_);
    feed_->open(QIODevice::ReadOnly);
    sink_ = std::make_unique<QAudioSink>(device, format_);
    connect(sink_.get(), &QAudioSink::stateChanged, this, [this] { onStateChanged(); });
    return true;
}

AudioOutput::~AudioOutput() {
    if (sink_)
        sink_->stop();
}

bool AudioOutput::playing() const {
    return sink_ && (sink_->state() == QAudio::ActiveState);
}

void AudioOutput::playCue(const std::string& name, double volume) {
    if (!open())
        return;
    mixer_->playCue(name, volume);
    ensurePlaying();
}

void AudioOutput::setFocusNoise(std::optional<NoiseKind> kind, double volume) {
    // Silence asked of a device never opened needs no device.
    if (!kind && !looked_)
        return;
    if (!open())
        return;
    mixer_->setFocusNoise(kind, volume);
    ensurePlaying();
}

void AudioOutput::ensurePlaying() {
    if (mixer_->idle() || sink_->state() == QAudio::ActiveState)
        return;
    feed_->restart();
    sink_->start(feed_.get());
    if (sink_->error() != QAudio::NoError) {
        // No sound server or device: drop what was asked for and stay quiet.
        sink_->stop();
        mixer_->clear();
    }
}

void AudioOutput::onStateChanged() {
    // The feed ran dry after the silent tail: release the device until the
    // next sound. A sink that stopped on its own error drops its sounds.
    if (sink_->state() == QAudio::IdleState && mixer_->idle())
        QTimer::singleShot(0, this, [this] {
            if (sink_->state() == QAudio::IdleState && mixer_->idle())
                sink_->stop();
        });
    else if (sink_->state() == QAudio::StoppedState && sink_->error() != QAudio::NoError)
        mixer_->clear();
}

} // namespace qm
