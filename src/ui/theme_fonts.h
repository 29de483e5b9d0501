#pragma once
// The embedded fonts: registered once per process, then asked for by the
// family names the font database gave them.

#include <QFont>
#include <QString>

namespace qm {

// Registers Nunito and Fredoka from the program's resources and makes the
// body font the application's default. Safe to call more than once.
void registerFonts();

QString bodyFontFamily();    // "Nunito", or the fallback when it did not load
QString displayFontFamily(); // "Fredoka", likewise

// The family list that keeps colour emoji in colour after the given family.
QStringList withEmoji(const QString& family);

} // namespace qm
