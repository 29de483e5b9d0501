/*
 * Drives the main window's life from loading to ready or failed, and maps screen names to QML
 * files and title keys. start() builds a Session and, one event-loop turn later, runs its boot,
 * which sets up the platform services and repositories and initialises the store. The router then
 * gets its first route, the status turns ready and the supervisor starts. Store changes come back
 * through syncFromStore(), which passes the onboarding flag to the router. reload() discards the
 * Session and goes through start() again.
 */
#include "ui/app_controller.h"

#include "native/desktop_store_ports.h"
#include "state/application_store.h"
#include "state/main_window_boot.h"
#include "storage/database_file.h"
#include "ui/frame_hover_gate.h"
#include "ui/supervisor_runner.h"

#include <QQmlEngine>
#include <QTimer>
#include <exception>

namespace qm {
namespace {

// Not owned. setInstance() must have run before QML first asks for the singleton, because create()
// asserts on it and returns it.
App* currentInstance = nullptr;

struct ScreenInfo {
    const char* file;
    const char* titleKey;
};

// Screens still to be built show their title on a placeholder.
const std::map<QString, ScreenInfo>& screens() {
    // Built on the first call and shared afterwards. Two names may share a file and differ in
    // title, as habitNew and habitEdit do.
    static const std::map<QString, ScreenInfo> table = {
        {QStringLiteral("onboarding"), {"OnboardingScreen.qml", "onboarding.welcomeTitle"}},
        {QStringLiteral("today"), {"TodayScreen.qml", "nav.today"}},
        {QStringLiteral("focus"), {"FocusScreen.qml", "focus.title"}},
        {QStringLiteral("plan"), {"PlanScreen.qml", "plan.title"}},
        {QStringLiteral("tasks"), {"TasksScreen.qml", "tasks.title"}},
        {QStringLiteral("projects"), {"ProjectsScreen.qml", "projects.title"}},
        {QStringLiteral("projectDetail"), {"ProjectPage.qml", "projects.title"}},
        {QStringLiteral("habits"), {"HabitsScreen.qml", "habits.title"}},
        {QStringLiteral("habitNew"), {"HabitEditorScreen.qml", "wizard.title"}},
        {QStringLiteral("habitEdit"), {"HabitEditorScreen.qml", "wizard.editTitle"}},
        {QStringLiteral("parking"), {"ParkingScreen.qml", "parking.title"}},
        {QStringLiteral("summary"), {"WinsScreen.qml", "summary.title"}},
        {QStringLiteral("summaryDay"), {"WinsScreen.qml", "summary.title"}},
        {QStringLiteral("history"), {"HistoryScreen.qml", "summary.history"}},
        {QStringLiteral("calendar"), {"CalendarScreen.qml", "calendar.title"}},
        {QStringLiteral("help"), {"HelpScreen.qml", "help.title"}},
        {QStringLiteral("shutdown"), {"CloseDayScreen.qml", "shutdown.title"}},
        {QStringLiteral("settings"), {"SettingsScreen.qml", "settings.title"}},
    };
    return table;
}

// Rethrows the stored exception so that its type can be examined; anything not derived from
// std::exception gets a fixed text.
QString messageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

} // namespace

// Everything one load of the user interface owns; Reload throws it away.
struct App::Session {
    ServiceRegistry registry;
    std::shared_ptr<ApplicationStore> store;
    MainWindowBoot boot;
    // Declared last so it stops before the store it listens to goes away.
    std::unique_ptr<SupervisorRunner> supervisor;

    // Null until boot has registered the services. The store's ports are built before that, so
    // they are given a call to this function instead of a pointer.
    PlatformServices* platform() const {
        return registry.isRegistered() ? registry.get().platform.get() : nullptr;
    }

    // The lambdas capture this, so a Session must stay at one address; App holds it through a
    // unique_ptr. The boot steps use the store and the registry, which are declared, and so
    // constructed, before boot.
    Session(const AppConfig& config, std::function<void()> onStoreChange)
        : store(std::make_shared<ApplicationStore>(
              config.now ? Clock(config.now) : Clock(systemNow),
              std::make_shared<DesktopStorePorts>([this] { return platform(); }, config.audio))),
          boot(BootSteps{config.createPlatform,
                         // Rows carry the store's time, so what they record agrees with it.
                         [path = config.databasePath.toStdString(),
                          now = config.now ? Clock(config.now) : Clock(systemNow),
                          openElsewhere = config.openRepositories] {
                             // A configured opener replaces the database path altogether; both
                             // routes receive the same clock.
                             return openElsewhere ? openElsewhere(now)
                                                  : openRepositories(path, true, {now, newId});
                         },
                         [this, onStoreChange](const Services& services) {
                             // Listening starts before init, so a change announced during init is
                             // already heard.
                             store->addListener(onStoreChange);
                             store->init(services.repos);
                         }},
               registry) {}
};

App::App(AppConfig config, QObject* parent) : QObject(parent), config_(std::move(config)) {}

App::~App() {
    // Another App may have been set since, and its registration must survive this one's end.
    if (currentInstance == this) {
        currentInstance = nullptr;
    }
}

App* App::create(QQmlEngine*, QJSEngine*) {
    Q_ASSERT(currentInstance);
    // The QML engine would otherwise take ownership of the singleton and delete an object that C++
    // code owns.
    QJSEngine::setObjectOwnership(currentInstance, QJSEngine::CppOwnership);
    return currentInstance;
}

void App::setInstance(App* app) {
    currentInstance = app;
}

void App::start() {
    if (!session_) {
        session_ = std::make_unique<Session>(config_, [this] { syncFromStore(); });
    }
    // Let the loading view reach the screen before the work starts.
    QTimer::singleShot(0, this, [this] {
        if (!session_) {
            return;
        }
        try {
            session_->boot.run();
            store_ = session_->store;
            // The router must hold the loaded onboarding flag before it is reset to the first
            // route.
            syncFromStore();
            router_.reset(QStringLiteral("/"));
        } catch (...) {
            fail(messageOf(std::current_exception()));
            return;
        }
        // A failure stays on screen until reload() puts the status back to loading; ready must not
        // replace it.
        if (status_ == QLatin1String("failed")) {
            return;
        }
        // A new load draws its screens afresh. Cleared only here, while no routed
        // area is shown, so nothing builds a screen for the load being discarded.
        if (!drawingError_.isEmpty()) {
            drawingError_.clear();
            emit drawingErrorChanged();
        }
        status_ = QStringLiteral("ready");
        try {
            emit statusChanged();
            startSupervisor();
        } catch (...) {
            // A view threw while the window's loader was still building it. Failing
            // here would change what that loader shows from inside its own update and
            // leave the window blank, so the error view follows once it is done.
            const QString message = messageOf(std::current_exception());
            QTimer::singleShot(0, this, [this, message] { fail(message); });
        }
    });
}

// The supervisor stops while its store and services still exist. App's own store reference goes
// before the session, and statusChanged is emitted after both, so its handlers already find no
// platform or supervisor.
void App::reload() {
    if (session_ && session_->supervisor) {
        session_->supervisor->stop();
    }
    status_ = QStringLiteral("loading");
    errorText_.clear();
    store_.reset();
    session_.reset();
    emit statusChanged();
    start();
}

void App::reportDrawingError(const QString& message) {
    qWarning().noquote() << "[quillmoth] a screen failed to draw:" << message;
    // Waits for the next event-loop turn, so the property does not change from inside the drawing
    // that failed.
    QTimer::singleShot(0, this, [this, message] {
        drawingError_ = message;
        emit drawingErrorChanged();
    });
}

// Can also follow ready, when a view threw during statusChanged. The session is kept until
// reload().
void App::fail(const QString& message) {
    qWarning().noquote() << "[quillmoth] start-up failed:" << message;
    status_ = QStringLiteral("failed");
    errorText_ = message;
    emit statusChanged();
}

void App::syncFromStore() {
    if (session_) {
        router_.setOnboardingDone(session_->store->state().settings->onboardingDone);
    }
}

PlatformServices* App::platform() const {
    return session_ ? session_->platform() : nullptr;
}

QString App::platformKind() const {
    const PlatformServices* services = platform();
    return services ? QString::fromStdString(services->kind()) : QString();
}

SupervisorRunner* App::supervisor() const {
    return session_ ? session_->supervisor.get() : nullptr;
}

// Does nothing when a supervisor already runs or no platform is registered. A failed construction
// is logged and leaves the pointer null while the window stays ready, so callers of supervisor()
// must expect null.
void App::startSupervisor() {
    PlatformServices* services = platform();
    if (!session_ || session_->supervisor || !services) {
        return;
    }
    try {
        session_->supervisor = std::make_unique<SupervisorRunner>(
            *session_->store, *services, config_.now ? Clock(config_.now) : Clock(systemNow),
            router_, config_.audio, config_.mainWindow ? config_.mainWindow() : nullptr);
    } catch (...) {
        qWarning().noquote() << "[quillmoth] the session supervisor did not start:"
                             << messageOf(std::current_exception());
    }
}

// An override wins over the table, and an unknown name falls back to the placeholder. Without an
// override, "today" gives qrc:/qt/qml/Quillmoth/TodayScreen.qml.
QUrl App::screenSource(const QString& screen) const {
    if (const auto over = screenOverrides_.find(screen); over != screenOverrides_.end()) {
        return over->second;
    }
    const auto it = screens().find(screen);
    const char* file = it != screens().end() ? it->second.file : "PlaceholderScreen.qml";
    return QUrl(QStringLiteral("qrc:/qt/qml/Quillmoth/") + QLatin1String(file));
}

// Overrides do not affect the title; an unknown screen gives an empty key.
QString App::screenTitleKey(const QString& screen) const {
    const auto it = screens().find(screen);
    return it != screens().end() ? QString::fromLatin1(it->second.titleKey) : QString();
}

// An empty URL removes the override, so the table's file applies again.
void App::overrideScreenSource(const QString& screen, const QUrl& source) {
    if (source.isEmpty()) {
        screenOverrides_.erase(screen);
    } else {
        screenOverrides_[screen] = source;
    }
}

} // namespace qm
