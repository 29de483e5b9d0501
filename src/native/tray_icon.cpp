#include "native/tray_icon.h"

#include "native/tray_status_text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <algorithm>
#include <atomic>
#include <map>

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

// Kept for the program's life: a font that lives on keeps its loaded face, and loading one
// afresh through fontconfig cost more than all of a minute's frames (the icon is redrawn at
// seven sizes, each trying a few, every minute).
const QFont& iconFont(int pixelSize, const QPaintDevice& device) {
    static std::map<int, QFont> fonts;
    auto found = fonts.find(pixelSize);
    if (found == fonts.end()) {
        QFont font;
        font.setBold(true);
        font.setPixelSize(pixelSize);
        // Made for the image's resolution, so the painter shares it rather than copying.
        found = fonts.emplace(pixelSize, QFont(font, &device)).first;
    }
    return found->second;
}

void drawText(QPainter& painter, const QRectF& pill, const QString& text) {
    double pixelSize = pill.height() * 0.8;
    const double room = pill.width() * 0.92;
    const QPaintDevice& device = *painter.device();
    const QFont* font = &iconFont(std::max(1, static_cast<int>(pixelSize)), device);
    // Shrink until the text fits across the icon.
    while (pixelSize > 4 && QFontMetricsF(*font, &device).horizontalAdvance(text) > room) {
        pixelSize *= 0.9;
        font = &iconFont(static_cast<int>(pixelSize), device);
    }
    painter.setFont(*font);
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
    // The flamingo never changes, only the countdown on it: each size's silhouette is drawn
    // once (the icon is redrawn at seven sizes every minute while a block runs).
    static std::map<int, QImage> silhouettes;
    auto drawn = silhouettes.find(size);
    if (drawn == silhouettes.end())
        drawn = silhouettes.emplace(size, drawMascotSilhouette(size, mascotColour)).first;
    QImage image = drawn->second;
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

std::vector<TrayMenuEntry> trayMenuEntries(const MessageLookup& t) {
    return {
        {QStringLiteral("show"), lookup(t, "tray.open", "Open Quillmoth")},
        {},
        {QStringLiteral("start_pause"), lookup(t, "tray.startPause", "Start / pause block")},
        {QStringLiteral("capture"), lookup(t, "tray.capture", "Quick capture…")},
        {QStringLiteral("mini"), lookup(t, "tray.mini", "Show mini timer")},
        {},
        {QStringLiteral("quit"), lookup(t, "tray.quit", "Quit Quillmoth")},
    };
}

TrayIcon::TrayIcon(const MessageLookup& t, QObject* parent)
    : QObject(parent), entries_(trayMenuEntries(t)), tooltip_(lookup(t, "app.name", "Quillmoth")) {
    const TrayPick pick = [this](const QString& id) { this->pick(id); };
    presence_ = makePlatformTray(entries_, pick);
    if (!presence_)
        presence_ = makeXEmbedTray(entries_, pick);
    // What was just made already knows; asking the desktop again costs a D-Bus round trip.
    if (!shown()) {
        static std::atomic<bool> warned{false};
        if (!warned.exchange(true))
            qWarning("[quillmoth] no system tray on this desktop; carrying on without a tray icon");
    }
    if (presence_)
        presence_->setTooltip(tooltip_);
    refreshIcon();
}

TrayIcon::~TrayIcon() = default;

bool TrayIcon::trayAvailable() {
    return platformTrayAvailable() || xembedTrayAvailable();
}

bool TrayIcon::shown() const {
    return presence_ && presence_->shown();
}

void TrayIcon::pick(const QString& id) {
    const bool known = std::any_of(entries_.begin(), entries_.end(), [&id](const TrayMenuEntry& e) {
        return !e.separator() && e.id == id;
    });
    if (known)
        emit picked(id);
}

void TrayIcon::setTooltip(const QString& tooltip) {
    tooltip_ = tooltip;
    if (presence_)
        presence_->setTooltip(tooltip);
}

void TrayIcon::setTitle(const QString& title) {
    title_ = title;
    const QString text = QString::fromStdString(trayIconText(title.toStdString()));
    if (text == iconText_ && drawn_)
        return;
    iconText_ = text;
    refreshIcon();
}

void TrayIcon::refreshIcon() {
    drawn_ = true;
    if (!presence_)
        return;
    QIcon icon;
    // Drawn at each common tray size so the countdown stays crisp.
    for (const int size : {16, 22, 24, 32, 48, 64, trayIconSourceSize})
        icon.addPixmap(QPixmap::fromImage(drawTrayIconImage(size, iconText_)));
    presence_->setIcon(icon);
}

} // namespace qm
