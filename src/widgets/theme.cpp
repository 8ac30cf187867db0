#include "widgets/theme.h"

#include <QFontDatabase>
#include <QImageReader>
#include <QPixmapCache>
#include <fontconfig/fontconfig.h>
#include <future>

namespace theme {

namespace {
std::future<void> gFontConfiguration;

// The icon font's package installs it as TrueType and as WOFF and WOFF2. Left to itself,
// fontconfig may hand Qt the WOFF2 file, and decompressing it costs more at start-up than
// every other font the board draws. The views need none of the web formats.
constexpr char kFontConfigurationExtras[] = "<fontconfig><selectfont><rejectfont>"
                                            "<glob>*.woff2</glob><glob>*.woff</glob>"
                                            "</rejectfont></selectfont></fontconfig>";

void configureFonts() {
    FcConfig* config = FcInitLoadConfig();
    if (config == nullptr) {
        return; // Qt falls back to its own FcInit
    }
    FcConfigParseAndLoadFromMemory(
        config, reinterpret_cast<const FcChar8*>(kFontConfigurationExtras), FcFalse);
    if (FcConfigBuildFonts(config)) {
        FcConfigSetCurrent(config); // takes its own reference
    }
    FcConfigDestroy(config);
}
} // namespace

void preloadFontConfiguration() {
    if (!gFontConfiguration.valid()) {
        // Fontconfig builds its configuration once per process; Qt's font database finds it
        // made. Reading it takes some milliseconds, which overlap the display's connection.
        gFontConfiguration = std::async(std::launch::async, configureFonts);
    }
}

void loadFonts() {
    // Roboto and Material Icons come from the system's font packages; the configuration
    // must be in place before Qt's font database first asks fontconfig for anything.
    preloadFontConfiguration();
    gFontConfiguration.wait();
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
    QFont font(QString::fromLatin1(kTextFamily));
    font.setPixelSize(qRound(pixelSize));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont iconFont(qreal pixelSize) {
    QFont font(QString::fromLatin1(kIconFamily));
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
