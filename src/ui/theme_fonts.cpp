#include "ui/theme_fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QResource>

namespace qm {
namespace {

const QString emojiFamily = QStringLiteral("Noto Color Emoji");

struct Families {
    QString body = QStringLiteral("sans-serif");
    QString display = QStringLiteral("sans-serif");
};

Families& families() {
    static Families value;
    return value;
}

// The family of the first file that loads; the rest share it.
QString addFonts(std::initializer_list<const char*> files) {
    QString family;
    for (const char* file : files) {
        const QResource resource(QStringLiteral(":/qt/qml/Quillmoth/fonts/") + QLatin1String(file));
        // Stored uncompressed, the font is read where it lies in the program's image.
        const QByteArray data =
            resource.compressionAlgorithm() == QResource::NoCompression
                ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                          static_cast<qsizetype>(resource.size()))
                : resource.uncompressedData();
        const int id = data.isEmpty() ? -1 : QFontDatabase::addApplicationFontFromData(data);
        const QStringList names = QFontDatabase::applicationFontFamilies(id);
        if (id >= 0 && !names.isEmpty() && family.isEmpty()) {
            family = names.first();
        }
    }
    return family;
}

} // namespace

void registerFonts() {
    static bool done = false;
    if (done) {
        return;
    }
    // Set before loading, so a failed load is not tried again by a later call.
    done = true;
    const QString body = addFonts(
        {"Nunito-Regular.ttf", "Nunito-SemiBold.ttf", "Nunito-Bold.ttf", "Nunito-ExtraBold.ttf"});
    const QString display = addFonts({"Fredoka-Medium.ttf", "Fredoka-SemiBold.ttf"});
    if (!body.isEmpty()) {
        families().body = body;
    }
    // Without a display font the body family serves for both, itself "sans-serif" when no body
    // file loaded.
    families().display = display.isEmpty() ? families().body : display;

    // Anything that names only the family still finds colour emoji and the
    // body font for letters the display font lacks.
    QFont::insertSubstitutions(families().body, {emojiFamily});
    QFont::insertSubstitutions(families().display, {families().body, emojiFamily});

    QFont font;
    font.setFamilies(withEmoji(families().body));
    font.setPixelSize(15);
    font.setHintingPreference(QFont::PreferNoHinting);
    QGuiApplication::setFont(font);
}

QString bodyFontFamily() {
    return families().body;
}

QString displayFontFamily() {
    return families().display;
}

QStringList withEmoji(const QString& family) {
    return {family, emojiFamily};
}

} // namespace qm
