#include "native/tray_icon.h"

#include "native/tray_status_text.h"

#include <QAction>
#include <QCursor>
#include <QFont>
#include <QFontMetricsF>
#include <QMenu>
#include <QPainter>
#include <QSvgRenderer>
#include <QSystemTrayIcon>
#include <atomic>

namespace qm {

namespace {

// The mascot's drawing box, in the flamingo's own coordinates: the icon shows
// it at full height, centred across.
constexpr double boxLeft = 300;
constexpr double boxTop = 140;
constexpr double boxWidth = 440;
constexpr double boxHeight = 740;

// Coral reads on both light and dark panels; Linux trays do not tint icons.
const QColor mascotColour(0xFF, 0x6B, 0x61);
const QColor pillColour(24, 24, 28, 235);

const QString mascotFile = QStringLiteral(":/quillmoth/icons/quillmoth.svg");
const QString flamingoId = QStringLiteral("flamingo");

void drawPause(QPainter& painter, const QRectF& pill) {
    const double barHeight = pill.height() * 0.56;
    const double barWidth = pill.height() * 0.16;
    const double gap = barWidth * 0.9;
    const QPointF centre = pill.center();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(
        QRectF(centre.x() - gap / 2 - barWidth, centre.y() - barHeight / 2, barWidth, barHeight));
    painter.drawRect(QRectF(centre.x() + gap / 2, centre.y() - barHeight / 2, barWidth, barHeight));
}

void drawText(QPainter& painter, const QRectF& pill, const QString& text) {
    QFont font;
    font.setBold(true);
    double pixelSize = pill.height() * 0.8;
    const double room = pill.width() * 0.92;
    font.setPixelSize(std::max(1, static_cast<int>(pixelSize)));
    // Shrink until the text fits across the icon.
    while (pixelSize > 4 && QFontMetricsF(font).horizontalAdvance(text) > room) {
        pixelSize *= 0.9;
        font.setPixelSize(static_cast<int>(pixelSize));
    }
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(pill, Qt::AlignCenter, text);
}

QString lookup(const MessageLookup& t, const char* key, const char* fallback) {
    if (t) {
        const std::string text = t(key, {});
        if (!text.empty() && text != key)
            return QString::fromStdString(text);
    }
    return QString::fromUtf8(fallback);
}

// Read once: the icon is drawn at seven sizes whenever its countdown changes.
QSvgRenderer& mascotDrawing() {
    static QSvgRenderer svg(mascotFile);
    return svg;
}

} // namespace

QImage drawMascotSilhouette(int size, const QColor& colour) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer& svg = mascotDrawing();
    if (!svg.isValid() || !svg.elementExists(flamingoId)) {
        qWarning("[quillmoth] the mascot drawing is missing; the tray icon stays empty");
        return image;
    }
    // Where the flamingo's own box lands in the icon; its drawn bounds go the same way.
    const double scale = size / boxHeight;
    const QPointF offset((size - boxWidth * scale) / 2 - boxLeft * scale, -boxTop * scale);
    const QRectF drawn = svg.boundsOnElement(flamingoId);
    const QRectF target(drawn.topLeft() * scale + offset, drawn.size() * scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter, flamingoId, target);
    // One colour for all of it: the cut lines of the drawing vanish into the silhouette.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), colour);
    return image;
}

QImage drawTrayIconImage(int size, const QString& text) {
    QImage image = drawMascotSilhouette(size, mascotColour);
    if (text.isEmpty())
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Small tray slots get a taller band so the digits stay legible.
    const double height = size * (size <= 24 ? 0.62 : 0.5);
    const QRectF pill(0, size - height, size, height);
    painter.setPen(Qt::NoPen);
    painter.setBrush(pillColour);
    painter.drawRoundedRect(pill, height * 0.3, height * 0.3);
    if (text == QStringLiteral("⏸"))
        drawPause(painter, pill);
    else
        drawText(painter, pill, text);
    return image;
}

TrayIcon::TrayIcon(const MessageLookup& t, QObject* parent)
    : QObject(parent), menu_(std::make_unique<QMenu>()),
      tray_(std::make_unique<QSystemTrayIcon>()) {
    const auto addItem = [this](const QString& text, const QString& id) {
        QAction* action = menu_->addAction(text);
        action->setObjectName(id);
        connect(action, &QAction::triggered, this, [this, id] { emit picked(id); });
    };
    addItem(lookup(t, "tray.open", "Open Quillmoth"), QStringLiteral("show"));
    menu_->addSeparator();
    addItem(lookup(t, "tray.startPause", "Start / pause block"), QStringLiteral("start_pause"));
    addItem(lookup(t, "tray.capture", "Quick capture…"), QStringLiteral("capture"));
    addItem(lookup(t, "tray.mini", "Show mini timer"), QStringLiteral("mini"));
    menu_->addSeparator();
    addItem(lookup(t, "tray.quit", "Quit Quillmoth"), QStringLiteral("quit"));

    tray_->setContextMenu(menu_.get());
    tray_->setToolTip(lookup(t, "app.name", "Quillmoth"));
    // A left click opens the same menu; nothing else on the icon does anything.
    connect(tray_.get(), &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger)
                    menu_->popup(QCursor::pos());
            });
    refreshIcon();

    if (!trayAvailable()) {
        static std::atomic<bool> warned{false};
        if (!warned.exchange(true))
            qWarning("[quillmoth] no system tray on this desktop; carrying on without a tray icon");
    }
    tray_->show();
}

TrayIcon::~TrayIcon() {
    tray_->hide();
    tray_->setContextMenu(nullptr);
}

bool TrayIcon::trayAvailable() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::setTooltip(const QString& tooltip) {
    tray_->setToolTip(tooltip);
}

QString TrayIcon::tooltip() const {
    return tray_->toolTip();
}

void TrayIcon::setTitle(const QString& title) {
    title_ = title;
    const QString text = QString::fromStdString(trayIconText(title.toStdString()));
    if (text == iconText_ && !tray_->icon().isNull())
        return;
    iconText_ = text;
    refreshIcon();
}

void TrayIcon::refreshIcon() {
    QIcon icon;
    // Drawn at each common tray size so the countdown stays crisp.
    for (const int size : {16, 22, 24, 32, 48, 64, trayIconSourceSize})
        icon.addPixmap(QPixmap::fromImage(drawTrayIconImage(size, iconText_)));
    tray_->setIcon(icon);
}

} // namespace qm
