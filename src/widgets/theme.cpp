#include "widgets/theme.h"

#include <QFontDatabase>

namespace theme {

namespace {
QString gTextFamily = QStringLiteral("Roboto");
QString gIconFamily = QStringLiteral("Material Icons");
} // namespace

void loadFonts() {
    static bool loaded = false;
    if (loaded) {
        return;
    }
    loaded = true;
    for (const char* name : {"Roboto-Regular.ttf", "Roboto-Bold.ttf", "Roboto-Italic.ttf",
                             "Roboto-BoldItalic.ttf"}) {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/") +
                                                         QLatin1String(name));
        if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty()) {
            gTextFamily = QFontDatabase::applicationFontFamilies(id).first();
        }
    }
    const int icons = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/MaterialIcons-Regular.ttf"));
    if (icons >= 0 && !QFontDatabase::applicationFontFamilies(icons).isEmpty()) {
        gIconFamily = QFontDatabase::applicationFontFamilies(icons).first();
    }
}

QFont textFont(qreal pixelSize, bool bold, bool italic) {
    QFont font(gTextFamily);
    font.setPixelSize(qRound(pixelSize));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont iconFont(qreal pixelSize) {
    QFont font(gIconFamily);
    font.setPixelSize(qRound(pixelSize));
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

QString iconText(char16_t codePoint) { return QString(QChar(codePoint)); }

QString css(QRgb argb) {
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(qRed(argb))
        .arg(qGreen(argb))
        .arg(qBlue(argb))
        .arg(qAlpha(argb));
}

} // namespace theme
