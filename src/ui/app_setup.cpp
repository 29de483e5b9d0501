#include "ui/app_setup.h"

#include "ui/theme_appearance.h"
#include "ui/theme_fonts.h"

#include <QGuiApplication>
#include <QIcon>

namespace qm {

void initialiseUi() {
    registerFonts();
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/qt/qml/Quillmoth/icons/quillmoth.svg")));
    // Ask the desktop for its appearance now, so the answer is in before the first frame.
    Appearance::instance();
}

} // namespace qm
