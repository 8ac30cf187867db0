#include "widgets/theme.h"

#include <QFontDatabase>
#include <QImageReader>
#include <QPixmapCache>
#include <QResource>
#include <fontconfig/fontconfig.h>
#include <future>

namespace theme {

namespace {
// The installed families until loadFonts registers the embedded copies.
QString gTextFamily = QStringLiteral("Roboto");
QString gIconFamily = QStringLiteral("Material Icons");
std::future<void> gFontConfiguration;

// Registers an embedded font and returns its family, or an empty string. The fonts are
// stored uncompressed, so Qt reads them where they lie in the executable, without a copy.
QString registerFont(const QString& name) {
    const QResource resource(QStringLiteral(":/fonts/") + name);
    const int id = QFontDatabase::addApplicationFontFromData(resource.uncompressedData());
    return id >= 0 ? QFontDatabase::applicationFontFamilies(id).value(0) : QString();
}
} // namespace

void preloadFontConfiguration() {
    if (!gFontConfiguration.valid()) {
        // Fontconfig builds its configuration once per process, under its own lock; Qt's
        // font database then finds it made.
        gFontConfiguration = std::async(std::launch::async, [] { FcInit(); });
    }
}

void loadFonts() {
    static bool loaded = false;
    if (loaded) {
        return;
    }
    loaded = true;
    if (gFontConfiguration.valid()) {
        gFontConfiguration.wait();
    }
    // The embedded copies have families of their own ("Quorlen Roboto", "Quorlen Material
    // Icons"), so an installed Roboto or Material Icons is never drawn in their place.
    for (const char* name : {"Roboto-Regular.ttf", "Roboto-Bold.ttf", "Roboto-BoldItalic.ttf"}) {
        if (const QString family = registerFont(QLatin1String(name)); !family.isEmpty()) {
            gTextFamily = family;
        }
    }
    if (const QString family = registerFont(QStringLiteral("MaterialIcons-Regular.ttf"));
        !family.isEmpty()) {
        gIconFamily = family;
    }
}

QPixmap appIcon() {
    QPixmap icon;
    if (!QPixmapCache::find(kIconPath, &icon)) {
        // Known to be a PNG: no image plugin need be loaded to find out.
        QImageReader reader(kIconPath, "png");
        reader.setAutoDetectImageFormat(false);
        icon = QPixmap::fromImageReader(&reader);
        QPixmapCache::insert(kIconPath, icon);
    }
    return icon;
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

QString iconText(char16_t codePoint) {
    return QString(QChar(codePoint));
}

QString underlinedFieldStyle() {
    return QStringLiteral("QLineEdit { color: white; background: transparent;"
                          "  border: none; border-bottom: 1px solid %1;"
                          "  padding: 6px 0px; }"
                          "QLineEdit:focus { border-bottom: 2px solid white; }")
        .arg(css(kAccent));
}

QString css(QRgb argb) {
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(qRed(argb))
        .arg(qGreen(argb))
        .arg(qBlue(argb))
        .arg(qAlpha(argb));
}

} // namespace theme
