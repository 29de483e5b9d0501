// The default output device through Qt Multimedia, built as a module of its
// own. The device runs only while something sounds, plus a short silent tail.

#include "native/audio_device.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

namespace qm {
namespace {

// Pulled by the sink: the source's mono samples written into the device's
// format, then silence for the tail, then nothing, which idles the sink.
class Feed : public QIODevice {
public:
    Feed(AudioSource& source, const QAudioFormat& format) : source_(source), format_(format) {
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
        if (source_.idle()) {
            frames = std::min(frames, tailFrames_ - silentFrames_);
            if (frames <= 0)
                return 0;
            silentFrames_ += frames;
        } else {
            silentFrames_ = 0;
        }
        mono_.resize(static_cast<std::size_t>(frames));
        source_.render(mono_.data(), mono_.size());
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

    AudioSource& source_;
    QAudioFormat format_;
    std::vector<float> mono_;
    qint64 tailFrames_ = 0;
    qint64 silentFrames_ = 0;
};

class QtAudioDevice : public QObject, public AudioDevice {
public:
    QtAudioDevice(const QAudioDevice& device, const QAudioFormat& format)
        : device_(device), format_(format) {}

    ~QtAudioDevice() override {
        if (sink_)
            sink_->stop();
    }

    int sampleRate() const override { return format_.sampleRate(); }

    void connect(AudioSource& source) override {
        source_ = &source;
        feed_ = std::make_unique<Feed>(source, format_);
        feed_->open(QIODevice::ReadOnly);
        sink_ = std::make_unique<QAudioSink>(device_, format_);
        QObject::connect(sink_.get(), &QAudioSink::stateChanged, this,
                         [this] { onStateChanged(); });
    }

    bool playing() const override { return sink_ && sink_->state() == QAudio::ActiveState; }

    void play() override {
        if (!sink_ || source_->idle() || sink_->state() == QAudio::ActiveState)
            return;
        feed_->restart();
        sink_->start(feed_.get());
        if (sink_->error() != QAudio::NoError) {
            // No sound server or device: drop what was asked for and stay quiet.
            sink_->stop();
            source_->clear();
        }
    }

private:
    void onStateChanged() {
        // The feed ran dry after the silent tail: release the device until the
        // next sound. A sink that stopped on its own error drops its sounds.
        if (sink_->state() == QAudio::IdleState && source_->idle())
            QTimer::singleShot(0, this, [this] {
                if (sink_->state() == QAudio::IdleState && source_->idle())
                    sink_->stop();
            });
        else if (sink_->state() == QAudio::StoppedState && sink_->error() != QAudio::NoError)
            source_->clear();
    }

    QAudioDevice device_;
    QAudioFormat format_;
    AudioSource* source_ = nullptr;
    std::unique_ptr<Feed> feed_;
    std::unique_ptr<QAudioSink> sink_;
};

std::unique_ptr<AudioDevice> openDefaultDevice() {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return nullptr;
    QAudioFormat wanted;
    wanted.setSampleRate(48'000);
    wanted.setChannelCount(1);
    wanted.setSampleFormat(QAudioFormat::Float);
    const QAudioFormat format =
        device.isFormatSupported(wanted) ? wanted : device.preferredFormat();
    if (!format.isValid() || format.sampleRate() <= 0)
        return nullptr;
    return std::make_unique<QtAudioDevice>(device, format);
}

} // namespace
} // namespace qm

// Ownership passes to the program, which deletes the device through its
// virtual destructor while the module stays loaded.
extern "C" Q_DECL_EXPORT qm::AudioDevice* qm_open_audio_device() {
    static_assert(std::is_same_v<decltype(&qm_open_audio_device), qm::OpenAudioDevice>);
    static_assert(std::string_view(qm::openAudioDeviceSymbol) == "qm_open_audio_device");
    try {
        return qm::openDefaultDevice().release();
    } catch (...) {
        return nullptr;
    }
}
