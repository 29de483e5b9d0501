#pragma once
// The tray icon: the flamingo silhouette with its menu. Linux trays show no
// text beside an icon, so while a block runs the countdown is drawn onto the
// icon itself; idle, it is the plain mascot. The desktop's own tray service
// shows it where the platform offers one (StatusNotifierItem on most Linux
// desktops); a plain X11 tray gets an XEmbed window with our own menu.

#include "model/time.h"
#include "native/tray_presence.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

namespace qm {

inline constexpr int trayIconSourceSize = 88;

// The mascot standing on one leg, rendered from its drawing (the app icon's
// "flamingo") and filled with `colour` on transparency.
QImage drawMascotSilhouette(int size, const QColor& colour);

// The icon as shown: the silhouette, with `text` on a pill over its lower half
// when not empty ("⏸" is drawn as two bars, so no font needs the glyph).
QImage drawTrayIconImage(int size, const QString& text);

// The menu's entries in order, texts from `t` by key (tray.open,
// tray.startPause, tray.capture, tray.mini, tray.quit); a key the catalogue
// lacks falls back to the English text.
std::vector<TrayMenuEntry> trayMenuEntries(const MessageLookup& t);

class TrayIcon : public QObject {
    Q_OBJECT

public:
    explicit TrayIcon(const MessageLookup& t = {}, QObject* parent = nullptr);
    ~TrayIcon() override;

    // False on a desktop without a tray; the icon then stays unseen and the
    // program carries on (an X11 tray that appears later still gets it).
    static bool trayAvailable();
    // True while a tray shows the icon.
    bool shown() const;

    void setTooltip(const QString& tooltip);
    // The tray title of the running block; its countdown goes onto the icon.
    void setTitle(const QString& title);

    QString tooltip() const { return tooltip_; }
    QString title() const { return title_; }
    QString iconText() const { return iconText_; }
    QImage image() const { return drawTrayIconImage(trayIconSourceSize, iconText_); }
    const std::vector<TrayMenuEntry>& menuEntries() const { return entries_; }
    // What shows the icon, or null where nothing can (no tray service, not X11).
    TrayPresence* presence() const { return presence_.get(); }

    // As if the entry were chosen from the menu; an unknown id does nothing.
    void pick(const QString& id);

signals:
    // The id of the menu item picked: show, start_pause, capture, mini or quit.
    void picked(const QString& id);

private:
    void refreshIcon();

    std::vector<TrayMenuEntry> entries_;
    std::unique_ptr<TrayPresence> presence_;
    QString tooltip_;
    QString title_;
    QString iconText_;
    bool drawn_ = false;
};

} // namespace qm
