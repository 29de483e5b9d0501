/*
 * Puts the tray icon on the desktop through Qt's platform theme rather than a widget class. The
 * theme creates a service, which is initialised and given a menu built from the entries. A choice
 * in that menu, or in the popup window opened by a plain click, ends in the same pick callback.
 * Without a usable service the factory returns null, so callers must be ready to go on without a
 * tray.
 */
#include "native/tray_menu_window.h"
#include "native/tray_presence.h"

#include <QCursor>
#include <QGuiApplication>
#include <QObject>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformmenu.h>
#include <qpa/qplatformsystemtrayicon.h>
#include <qpa/qplatformtheme.h>

namespace qm {
namespace {

std::unique_ptr<QPlatformSystemTrayIcon> createTrayService() {
    const QPlatformTheme* theme = QGuiApplicationPrivate::platformTheme();
    // Null both when there is no platform theme and when the theme offers no tray icon, so callers
    // test the result before using it.
    return std::unique_ptr<QPlatformSystemTrayIcon>(theme ? theme->createPlatformSystemTrayIcon()
                                                          : nullptr);
}

// The tray service shows the icon and draws the menu itself; we hand it the
// entries once and hear back which was chosen. A plain click on the icon
// (which some services pass on instead of opening the menu) opens the same
// entries beside the pointer.
class PlatformTray final : public TrayPresence {
public:
    PlatformTray(std::unique_ptr<QPlatformSystemTrayIcon> service,
                 const std::vector<TrayMenuEntry>& entries, const TrayPick& pick)
        : service_(std::move(service)), clickMenu_(entries, pick) {
        // Connected before init(), so no activation is missed. The popup is the connection's
        // context object, so the connection ends with it.
        QObject::connect(service_.get(), &QPlatformSystemTrayIcon::activated, &clickMenu_,
                         [this](QPlatformSystemTrayIcon::ActivationReason reason) {
                             if (reason == QPlatformSystemTrayIcon::Trigger)
                                 clickMenu_.popup(QCursor::pos());
                         });
        service_->init();
        // The service may have no menu of its own to offer. The constructor then stops here,
        // leaving the icon with just the click popup.
        menu_.reset(service_->createMenu());
        if (!menu_)
            return;
        for (const TrayMenuEntry& entry : entries) {
            std::unique_ptr<QPlatformMenuItem> item(menu_->createMenuItem());
            if (!item)
                return;
            item->setText(entry.text);
            item->setIsSeparator(entry.separator());
            item->setEnabled(true);
            item->setVisible(true);
            // The item joins items_ only at the end of the pass, so the tags run 1, 2, 3 and so
            // on, separators included; none is 0.
            item->setTag(items_.size() + 1);
            if (!entry.separator()) {
                // Each item keeps its own copies of pick and the id, so neither has to outlive the
                // constructor's arguments.
                QObject::connect(item.get(), &QPlatformMenuItem::activated, item.get(),
                                 [pick, id = entry.id] { pick(id); });
            }
            // A null "before" item appends, which keeps the menu in the order of the entries.
            menu_->insertMenuItem(item.get(), nullptr);
            menu_->syncMenuItem(item.get());
            items_.push_back(std::move(item));
        }
        service_->updateMenu(menu_.get());
    }

    ~PlatformTray() override {
        // Unregister first, while the menu and its items are still whole. The items are then
        // detached, because the menu is destroyed before them.
        service_->cleanup();
        if (menu_) {
            for (const auto& item : items_)
                menu_->removeMenuItem(item.get());
        }
    }

    bool shown() const override { return service_->isSystemTrayAvailable(); }
    void setIcon(const QIcon& icon) override { service_->updateIcon(icon); }
    void setTooltip(const QString& tooltip) override { service_->updateToolTip(tooltip); }

private:
    // The service goes first: it may still point at the menu while it unregisters.
    std::vector<std::unique_ptr<QPlatformMenuItem>> items_;
    std::unique_ptr<QPlatformMenu> menu_;
    std::unique_ptr<QPlatformSystemTrayIcon> service_;
    // Declared last and so destroyed first, which cuts the click connection before the service
    // goes.
    TrayMenuWindow clickMenu_;
};

} // namespace

bool platformTrayAvailable() {
    // A throwaway service, never initialised, is enough to ask; it is gone again on return.
    const auto service = createTrayService();
    return service && service->isSystemTrayAvailable();
}

std::unique_ptr<TrayPresence> makePlatformTray(const std::vector<TrayMenuEntry>& entries,
                                               TrayPick pick) {
    auto service = createTrayService();
    if (!service || !service->isSystemTrayAvailable())
        return nullptr;
    return std::make_unique<PlatformTray>(std::move(service), entries, pick);
}

} // namespace qm
