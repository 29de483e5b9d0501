#pragma once
// A line of large characters such as a countdown ("24:59", "+0:05") whose digits keep their
// places as they change: every digit gets the width of the widest. Each character is drawn
// once into an image and shown as one image node per place, so a tick swaps a texture
// instead of laying out, building and drawing text again; the strip does it in C++ so that a
// tick runs no binding per place either.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <map>
#include <vector>

namespace qm {

class DigitStripItem : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(DigitStrip)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    // The text's length, told apart so that what follows it does not wake at every tick.
    Q_PROPERTY(int places READ places NOTIFY placesChanged)
    // In pixels, whole ones as a font takes them.
    Q_PROPERTY(qreal pixelSize READ pixelSize WRITE setPixelSize NOTIFY styleChanged)
    Q_PROPERTY(QString family READ family WRITE setFamily NOTIFY styleChanged)
    Q_PROPERTY(int weight READ weight WRITE setWeight NOTIFY styleChanged)
    Q_PROPERTY(QColor colour READ colour WRITE setColour NOTIFY styleChanged)

public:
    explicit DigitStripItem(QQuickItem* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    int places() const { return static_cast<int>(places_.size()); }
    qreal pixelSize() const { return pixelSize_; }
    void setPixelSize(qreal size);
    QString family() const { return family_; }
    void setFamily(const QString& family);
    int weight() const { return weight_; }
    void setWeight(int weight);
    QColor colour() const { return colour_; }
    void setColour(const QColor& colour);

signals:
    void textChanged();
    void placesChanged();
    void styleChanged();

protected:
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    // A character as drawn: its image, and where the image's corner lies from the point
    // the character is set at (its advance's left end, on the baseline).
    struct Glyph {
        qreal advance = 0;
        QImage image;
        QPointF corner;
    };
    struct Place {
        char16_t character = 0;
        qreal left = 0;  // of the character's cell
        qreal width = 0; // of the cell
    };

    template <typename T> void restyle(T& field, const T& value);
    void refont();
    const Glyph& measured(char16_t character);
    void drawGlyph(char16_t character, Glyph& glyph) const;
    void layOut();
    void redraw();

    QString text_;
    qreal pixelSize_ = 48;
    QString family_;
    int weight_ = QFont::DemiBold;
    QColor colour_ = Qt::black;
    qreal pixelRatio_ = 1;
    // Kept while the style lasts: a font that lives on keeps its loaded face.
    QFont font_;
    qreal ascent_ = 0;
    qreal lineHeight_ = 0;
    // Bumped whenever the drawings go stale, so the render side drops its textures too.
    int style_ = 0;
    qreal digitWidth_ = 0;
    std::map<char16_t, Glyph> glyphs_;
    std::vector<Place> places_;
};

} // namespace qm
