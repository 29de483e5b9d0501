#include "ui/supervisor_runner.h"

#include "native/audio_output.h"
#include "ui/messages.h"
#include "ui/router.h"

#include <charconv>

namespace qm {
namespace {

std::optional<double> numberIn(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::string supervisorText(const std::string& key,
                           const std::vector<std::pair<std::string, std::string>>& params) {
    MessageParams values;
    for (const auto& [name, value] : params) {
        const auto number = name == "count" ? numberIn(value) : std::nullopt;
        if (number) {
            values[name] = *number;
        } else {
            values[name] = value;
        }
    }
    return tr(key, values);
}

SupervisorRunner::SupervisorRunner(ApplicationStore& store, PlatformServices& platform, Clock now,
                                   Router& router, AudioOutput* audio, QWindow* mainWindow,
                                   QObject* parent)
    : QObject(parent), audio_(audio) {
    QPointer<Router> routerRef(&router);
    supervisor_ = std::make_unique<SessionSupervisor>(
        store, platform, std::move(now),
        [routerRef](const std::string& path) {
            if (routerRef) {
                routerRef->navigate(QString::fromStdString(path));
            }
        },
        [this](const FocusNoise& noise) {
            if (audio_) {
                audio_->setFocusNoise(noise.kind, noise.volume);
            }
        },
        supervisorText);

    connect(&interval_, &SecondTick::timeout, this, &SupervisorRunner::tick);
    if (mainWindow) {
        connect(mainWindow, &QWindow::visibleChanged, this, [this](bool visible) {
            if (visible) {
                tick();
            }
        });
        connect(mainWindow, &QWindow::activeChanged, this, [this, mainWindow] {
            if (mainWindow->isActive()) {
                tick();
            }
        });
    }
    supervisor_->start();
    interval_.start();
}

SupervisorRunner::~SupervisorRunner() {
    stop();
}

void SupervisorRunner::stop() {
    interval_.stop();
    if (supervisor_) {
        supervisor_->stop();
    }
}

void SupervisorRunner::tick() {
    if (supervisor_ && supervisor_->running()) {
        supervisor_->tick();
    }
}

} // namespace qm
