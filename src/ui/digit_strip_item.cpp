#include "ui/digit_strip_item.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>
#include <algorithm>
#include <cmath>
#include <memory>

namespace qm {
namespace {

// The strip as the scene graph holds it: an image node per place, and a texture per
// character drawn so far, kept while the style they were drawn in lasts.
class StripNode : public QSGNode {
public:
    int style = -1;
    std::map<char16_t, std::unique_ptr<QSGTexture>> textures;
    std::vector<QSGImageNode*> places; // children of this node, which owns them
};

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

DigitStripItem::DigitStripItem(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
    refont();
}

void DigitStripItem::setText(const QString& text) {
    if (text == text_) {
        return;
    }
    const bool resized = text.size() != text_.size();
    text_ = text;
    layOut();
    emit textChanged();
    if (resized) {
        emit placesChanged();
    }
}

void DigitStripItem::setPixelSize(qreal size) {
    restyle(pixelSize_, size);
}

void DigitStripItem::setFamily(const QString& family) {
    restyle(family_, family);
}

void DigitStripItem::setWeight(int weight) {
    restyle(weight_, weight);
}

void DigitStripItem::setColour(const QColor& colour) {
    restyle(colour_, colour);
}

template <typename T> void DigitStripItem::restyle(T& field, const T& value) {
    if (field == value) {
        return;
    }
    field = value;
    refont();
    layOut();
    emit styleChanged();
}

void DigitStripItem::refont() {
    ++style_;
    glyphs_.clear();
    // From the application's font, as a text's is, so the hinting it asks for holds here too.
    font_ = QFont();
    font_.setFamily(family_);
    font_.setPixelSize(std::max(1, static_cast<int>(pixelSize_)));
    font_.setWeight(static_cast<QFont::Weight>(weight_));
    const QFontMetricsF metrics(font_);
    ascent_ = metrics.ascent();
    lineHeight_ = std::ceil(metrics.height());
    digitWidth_ = 0;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit) {
        digitWidth_ = std::max(digitWidth_, measured(digit).advance);
    }
}

const DigitStripItem::Glyph& DigitStripItem::measured(char16_t character) {
    auto found = glyphs_.find(character);
    if (found == glyphs_.end()) {
        Glyph glyph;
        glyph.advance = QFontMetricsF(font_).horizontalAdvance(QString(QChar(character)));
        found = glyphs_.emplace(character, std::move(glyph)).first;
    }
    return found->second;
}

// The character set at its point on the baseline, in an image a little larger than its ink
// (the soft edge), on whole device pixels.
void DigitStripItem::drawGlyph(char16_t character, Glyph& glyph) const {
    const QString text{QChar(character)};
    const QRectF ink = QFontMetricsF(font_).boundingRect(text);
    const qreal ratio = pixelRatio_;
    const int left = static_cast<int>(std::floor(ink.left() * ratio)) - 2;
    const int top = static_cast<int>(std::floor(ink.top() * ratio)) - 2;
    const int right = static_cast<int>(std::ceil(ink.right() * ratio)) + 2;
    const int bottom = static_cast<int>(std::ceil(ink.bottom() * ratio)) + 2;
    QImage image(std::max(1, right - left), std::max(1, bottom - top),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    if (!ink.isEmpty()) {
        QPainter painter(&image);
        painter.setFont(font_);
        painter.setPen(colour_);
        painter.drawText(QPointF(-left / ratio, -top / ratio), text);
    }
    glyph.image = std::move(image);
    glyph.corner = QPointF(left / ratio, top / ratio);
}

void DigitStripItem::layOut() {
    places_.clear();
    qreal left = 0;
    for (const QChar c : text_) {
        const char16_t character = c.unicode();
        const qreal width = isDigit(character) ? digitWidth_ : measured(character).advance;
        places_.push_back({character, left, width});
        left += width;
    }
    setImplicitSize(left, lineHeight_);
    redraw();
}

// Not while hidden (the numbers can be turned off): a change to a hidden item still asks the
// window for a frame. Shown again, it catches up.
void DigitStripItem::redraw() {
    if (isVisible()) {
        polish();
        update();
    }
}

// Drawn here, on the program's own thread, for the render side to pick up.
void DigitStripItem::updatePolish() {
    for (const Place& place : places_) {
        Glyph& glyph = glyphs_[place.character];
        if (glyph.image.isNull()) {
            drawGlyph(place.character, glyph);
        }
    }
}

QSGNode* DigitStripItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    const bool allDrawn = std::all_of(places_.begin(), places_.end(), [this](const Place& place) {
        const auto drawn = glyphs_.find(place.character);
        return drawn != glyphs_.end() && !drawn->second.image.isNull();
    });
    auto* node = static_cast<StripNode*>(old);
    // The software renderer sets a node added below a plain node that is already on screen
    // by the wrong transform, so a strip never gains places: a new style or length, or a
    // character the polish has yet to draw, builds it afresh (deleting it takes it off).
    if (node && (!allDrawn || node->style != style_ || node->places.size() != places_.size())) {
        std::unique_ptr<QSGNode> stale(node);
        node = nullptr;
    }
    if (!allDrawn || places_.empty()) {
        return nullptr;
    }
    std::unique_ptr<StripNode> made;
    if (!node) {
        made = std::make_unique<StripNode>();
        node = made.get();
        node->style = style_;
    }
    for (std::size_t i = 0; i < places_.size(); ++i) {
        const Place& place = places_[i];
        const Glyph& glyph = glyphs_.find(place.character)->second;
        std::unique_ptr<QSGTexture>& texture = node->textures[place.character];
        if (!texture) {
            texture.reset(window()->createTextureFromImage(glyph.image));
        }
        if (made) {
            QSGImageNode* added = window()->createImageNode();
            added->setOwnsTexture(false);
            added->setFiltering(QSGTexture::Nearest);
            node->appendChildNode(added);
            node->places.push_back(added);
        }
        QSGImageNode* shown = node->places[i];
        if (shown->texture() != texture.get()) {
            shown->setTexture(texture.get());
        }
        const QRectF source(QPointF(), texture->textureSize());
        if (shown->sourceRect() != source) {
            shown->setSourceRect(source);
        }
        // Where the renderer puts the image on the pixels, a text's glyphs would land too.
        const QPointF origin(place.left + (place.width - glyph.advance) / 2, ascent_);
        const QRectF rect(origin + glyph.corner, glyph.image.deviceIndependentSize());
        if (shown->rect() != rect) {
            shown->setRect(rect);
        }
    }
    made.release();
    return node;
}

void DigitStripItem::itemChange(ItemChange change, const ItemChangeData& data) {
    if (change == ItemVisibleHasChanged) {
        redraw();
    }
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged) {
        const QQuickWindow* shownIn = change == ItemSceneChange ? data.window : window();
        const qreal ratio = shownIn ? shownIn->effectiveDevicePixelRatio() : 1;
        if (ratio != pixelRatio_) {
            pixelRatio_ = ratio;
            ++style_;
            for (auto& [character, glyph] : glyphs_) {
                glyph.image = QImage();
            }
        }
        if (shownIn) {
            redraw();
        }
    }
    QQuickItem::itemChange(change, data);
}

} // namespace qm
