#pragma once
// What puts the tray icon on screen. The platform's tray service where there
// is one, else (X11) a window docked in the tray; both show the same menu.

#include <QIcon>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace qm {

// One line of the tray menu; a separator has no id.
struct TrayMenuEntry {
    QString id;
    QString text;

    bool separator() const { return id.isEmpty(); }
    friend bool operator==(const TrayMenuEntry&, const TrayMenuEntry&) = default;
};

using TrayPick = std::function<void(const QString& id)>;

class TrayPresence {
public:
    virtual ~TrayPresence() = default;

    // True while a tray shows the icon.
    virtual bool shown() const = 0;
    virtual void setIcon(const QIcon& icon) = 0;
    virtual void setTooltip(const QString& tooltip) = 0;
};

// Whether each kind of tray is there right now.
bool platformTrayAvailable();
bool xembedTrayAvailable();

// The platform's own tray service (StatusNotifierItem over D-Bus on Linux
// desktops that host one); null when the platform has none running.
std::unique_ptr<TrayPresence> makePlatformTray(const std::vector<TrayMenuEntry>& entries,
                                               TrayPick pick);

// A window docked in an X11 system tray (XEmbed), with our own menu and
// tooltip; null when the program is not on X11.
std::unique_ptr<TrayPresence> makeXEmbedTray(const std::vector<TrayMenuEntry>& entries,
                                             TrayPick pick);

} // namespace qm
