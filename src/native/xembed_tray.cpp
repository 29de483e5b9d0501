// The X11 tray: a small window that the tray swallows (XEmbed). Qt's xcb
// platform docks a window by its name, gives it the tray's visual and
// follows the tray's selection; this paints the icon, opens our menu on a
// click and shows the tooltip on hover.

#include "native/tray_menu_window.h"
#include "native/tray_presence.h"

#include <QEnterEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRasterWindow>
#include <QScreen>
#include <QSurfaceFormat>
#include <QTimer>
#include <qpa/qplatformnativeinterface.h>

namespace qm {
namespace {

constexpr int tooltipDelayMs = 700;
constexpr int tooltipShownMs = 10000;
constexpr int tooltipPadding = 6;

// Null on any platform other than xcb, so callers use the result both as the platform check and as
// the interface.
QPlatformNativeInterface* xcbInterface() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    return QGuiApplication::platformNativeInterface();
}

class TooltipWindow final : public QRasterWindow {
public:
    TooltipWindow() {
        // The pointer passes through to whatever lies beneath, and the keyboard focus stays where
        // it was.
        setFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                 Qt::WindowTransparentForInput);
    }

    void showText(const QString& text, const QRect& below) {
        text_ = text;
        const QFontMetrics metrics(QGuiApplication::font());
        const QSize size = metrics.size(0, text) + QSize(2 * tooltipPadding, 2 * tooltipPadding);
        // Centred under the icon with a gap. For an icon at x 100 to 121 and y 0 to 21 and a panel
        // 92 wide, the centre is 110, so the left edge is 64 and the top is 25.
        QRect placed(QPoint(below.center().x() - size.width() / 2, below.bottom() + 4), size);
        if (const QScreen* screen = QGuiApplication::screenAt(below.center())) {
            const QRect room = screen->availableGeometry();
            // With the tray at the bottom of the screen there is no room below, so the panel flips
            // above the icon.
            if (placed.bottom() > room.bottom())
                placed.moveBottom(below.top() - 4);
            placed.moveRight(std::min(placed.right(), room.right()));
            // The left edge is corrected last, so a text wider than the screen keeps its beginning
            // visible.
            placed.moveLeft(std::max(placed.left(), room.left()));
        }
        setGeometry(placed);
        show();
        // show() does nothing for a window that is already visible, so a changed text needs its
        // own repaint.
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paintTrayPanel(painter, size(), QPalette::ToolTipBase);
        painter.setPen(QGuiApplication::palette().color(QPalette::ToolTipText));
        const QRect all(QPoint(0, 0), size());
        painter.drawText(
            all.adjusted(tooltipPadding, tooltipPadding, -tooltipPadding, -tooltipPadding),
            Qt::AlignLeft | Qt::AlignVCenter, text_);
    }

private:
    QString text_;
};

// The window that sits in the tray. Presses go out through the callback, while hovering runs two
// one-shot timers: the first delays the tooltip, the second takes it down again.
class IconWindow final : public QRasterWindow {
public:
    explicit IconWindow(std::function<void(const QPoint&)> clicked) : clicked_(std::move(clicked)) {
        // The name the xcb platform docks into the tray when shown.
        setObjectName(QStringLiteral("QSystemTrayIconSysWindow"));
        setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
        QSurfaceFormat format;
        // Without an alpha channel the transparent fill in paintEvent could not let the tray show
        // through.
        format.setAlphaBufferSize(8);
        setFormat(format);
        setTitle(QStringLiteral("Quillmoth"));
        // Trays size their slots from the hints; 22 is the common slot.
        setMinimumSize(QSize(22, 22));
        resize(22, 22);
        tooltipDelay_.setSingleShot(true);
        tooltipDelay_.setInterval(tooltipDelayMs);
        QObject::connect(&tooltipDelay_, &QTimer::timeout, this, [this] { showTooltip(); });
        tooltipEnd_.setSingleShot(true);
        tooltipEnd_.setInterval(tooltipShownMs);
        QObject::connect(&tooltipEnd_, &QTimer::timeout, this, [this] { tooltipWindow_.hide(); });
    }

    void setIcon(const QIcon& icon) {
        icon_ = icon;
        update();
    }

    // While the tooltip is on screen, a non-empty text replaces it at once and its 10 seconds
    // start again.
    void setTooltip(const QString& tooltip) {
        tooltip_ = tooltip;
        if (tooltipWindow_.isVisible())
            showTooltip();
    }

    QRect globalGeometry() const { return QRect(mapToGlobal(QPoint(0, 0)), size()); }

protected:
    void paintEvent(QPaintEvent*) override {
        const QRect all(QPoint(0, 0), size());
        QPainter painter(this);
        // Source mode overwrites the old pixels, alpha included. Blending a transparent colour
        // over them would change nothing and leave the previous icon showing.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(all, Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        icon_.paint(&painter, all);
    }

    // The icon is scaled to the whole window, so a slot resized by the tray needs a full repaint.
    void resizeEvent(QResizeEvent*) override { update(); }

    // The tooltip and any pending delay go first, so neither gets in the way of the menu. The
    // position handed on is global because the menu is a window of its own.
    void mousePressEvent(QMouseEvent* event) override {
        hideTooltip();
        if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
            clicked_(event->globalPosition().toPoint());
    }

    bool event(QEvent* event) override {
        if (event->type() == QEvent::Enter)
            tooltipDelay_.start();
        else if (event->type() == QEvent::Leave)
            hideTooltip();
        // Enter and Leave are only observed; the base class must still get the event, or painting
        // and mouse handling would stop.
        return QRasterWindow::event(event);
    }

private:
    void showTooltip() {
        if (tooltip_.isEmpty())
            return;
        tooltipWindow_.showText(tooltip_, globalGeometry());
        tooltipEnd_.start();
    }

    void hideTooltip() {
        // Stopping the delay as well means a hover shorter than 700 ms shows nothing later.
        tooltipDelay_.stop();
        tooltipEnd_.stop();
        tooltipWindow_.hide();
    }

    std::function<void(const QPoint&)> clicked_;
    QIcon icon_;
    QString tooltip_;
    QTimer tooltipDelay_;
    QTimer tooltipEnd_;
    TooltipWindow tooltipWindow_;
};

// Keeps the menu, the icon and the tooltip across tray restarts, while the docked window is
// replaced by dock().
class XEmbedTray final : public QObject, public TrayPresence {
public:
    // Needs a non-null xcbInterface(), which makeXEmbedTray checks first. The signal covers trays
    // that change later; the direct dock() call covers one that is already there.
    XEmbedTray(const std::vector<TrayMenuEntry>& entries, TrayPick pick)
        : menu_(entries, std::move(pick)) {
        // The tray may come, go and come back (a panel restarting).
        QObject::connect(xcbInterface(), SIGNAL(systemTrayWindowChanged(QScreen*)), this,
                         SLOT(dock()));
        dock();
    }

    // False while there is no tray, since dock() then leaves window_ empty.
    bool shown() const override { return window_ && window_->isVisible(); }

    void setIcon(const QIcon& icon) override {
        icon_ = icon;
        if (window_)
            window_->setIcon(icon);
    }

    void setTooltip(const QString& tooltip) override {
        tooltip_ = tooltip;
        if (window_)
            window_->setTooltip(tooltip);
    }

private:
    Q_OBJECT

private slots:
    // A new tray gets a new window: the platform sets a tray window up for
    // the tray it is made for.
    void dock() {
        // The old window goes before the check, so losing the tray leaves no window behind, and a
        // menu opened from it does not stay up.
        menu_.hide();
        window_.reset();
        if (!xembedTrayAvailable())
            return;
        window_ = std::make_unique<IconWindow>([this](const QPoint& at) { menu_.popup(at); });
        // The kept icon and tooltip are applied before show(), so the first paint already has
        // them.
        window_->setIcon(icon_);
        window_->setTooltip(tooltip_);
        window_->show();
    }

private:
    // Declared before window_ and so destroyed after it: the window's click callback uses this
    // menu.
    TrayMenuWindow menu_;
    std::unique_ptr<IconWindow> window_;
    QIcon icon_;
    QString tooltip_;
};

} // namespace

bool xembedTrayAvailable() {
    QPlatformNativeInterface* xcb = xcbInterface();
    return xcb && xcb->nativeResourceForScreen(QByteArrayLiteral("traywindow"),
                                               QGuiApplication::primaryScreen()) != nullptr;
}

// Null off xcb. On xcb an object is returned even when no tray is running; it docks once one
// appears.
std::unique_ptr<TrayPresence> makeXEmbedTray(const std::vector<TrayMenuEntry>& entries,
                                             TrayPick pick) {
    if (!xcbInterface())
        return nullptr;
    return std::make_unique<XEmbedTray>(entries, std::move(pick));
}

} // namespace qm

#include "xembed_tray.moc"
