#pragma once
// The tray icon: the flamingo silhouette with its menu. Linux trays show no
// text beside an icon, so while a block runs the countdown is drawn onto the
// icon itself; idle, it is the plain mascot.

#include "model/time.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QObject>
#include <QString>
#include <memory>

class QMenu;
class QSystemTrayIcon;

namespace qm {

inline constexpr int trayIconSourceSize = 88;

// The mascot standing on one leg, rendered from its drawing (the app icon's
// "flamingo") and filled with `colour` on transparency.
QImage drawMascotSilhouette(int size, const QColor& colour);

// The icon as shown: the silhouette, with `text` on a pill over its lower half
// when not empty ("⏸" is drawn as two bars, so no font needs the glyph).
QImage drawTrayIconImage(int size, const QString& text);

class TrayIcon : public QObject {
    Q_OBJECT

public:
    // Menu texts come from `t` by key (tray.open, tray.startPause,
    // tray.capture, tray.mini, tray.quit); a key the catalogue lacks falls
    // back to the English text. Needs a QApplication (the menu is a widget).
    explicit TrayIcon(const MessageLookup& t = {}, QObject* parent = nullptr);
    ~TrayIcon() override;

    // False on a desktop without a tray; the icon then stays unseen and the
    // program carries on.
    bool trayAvailable() const;

    void setTooltip(const QString& tooltip);
    // The tray title of the running block; its countdown goes onto the icon.
    void setTitle(const QString& title);

    QString tooltip() const;
    QString title() const { return title_; }
    QString iconText() const { return iconText_; }
    QImage image() const { return drawTrayIconImage(trayIconSourceSize, iconText_); }
    QMenu* menu() const { return menu_.get(); }
    QSystemTrayIcon* systemTrayIcon() const { return tray_.get(); }

signals:
    // The id of the menu item picked: show, start_pause, capture, mini or quit.
    void picked(const QString& id);

private:
    void refreshIcon();

    std::unique_ptr<QMenu> menu_;
    std::unique_ptr<QSystemTrayIcon> tray_;
    QString title_;
    QString iconText_;
};

} // namespace qm
