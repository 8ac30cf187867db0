/*
 * Supplies the fonts, colours, small widget builders and Qt style sheets that give the views one
 * look. Font set-up runs in two steps: a worker thread builds the fontconfig configuration, and
 * loadFonts waits for it, so that call belongs before the first use of a font. The two steps share
 * one future, which also records that the build has started. Colours travel as ARGB numbers and
 * become style sheet text in css, or palette entries for plain labels.
 */
#include "widgets/theme.h"

#include <QFontDatabase>
#include <QImageReader>
#include <QLabel>
#include <QPixmapCache>
#include <QPushButton>
#include <QScrollBar>
#include <fontconfig/fontconfig.h>
#include <future>

namespace theme {

namespace {
// Valid from the first preload on, which is how a second build is prevented. No lock guards it, so
// call preloadFontConfiguration and loadFonts from the same thread.
std::future<void> gFontConfiguration;

// The icon font's package installs it as TrueType and as WOFF and WOFF2. Left to itself,
// fontconfig may hand Qt the WOFF2 file, and decompressing it costs more at start-up than
// every other font the board draws. The views need none of the web formats.
constexpr char kFontConfigurationExtras[] = "<fontconfig><selectfont><rejectfont>"
                                            "<glob>*.woff2</glob><glob>*.woff</glob>"
                                            "</rejectfont></selectfont></fontconfig>";

// Runs on the worker thread. The configuration is loaded without scanning fonts, so the reject
// rules are in place before FcConfigBuildFonts looks at the font files.
void configureFonts() {
    FcConfig* config = FcInitLoadConfig();
    if (config == nullptr) {
        return; // Qt falls back to its own FcInit
    }
    // FcFalse keeps parse errors quiet. The result is not checked: if the rules are refused, the
    // build goes on without them.
    FcConfigParseAndLoadFromMemory(
        config, reinterpret_cast<const FcChar8*>(kFontConfigurationExtras), FcFalse);
    // Only a configuration whose fonts were built becomes the current one.
    if (FcConfigBuildFonts(config)) {
        FcConfigSetCurrent(config); // takes its own reference
    }
    // Gives up this function's own reference; after a successful build fontconfig still holds the
    // configuration.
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
    // wait() leaves the future valid where get() would not, so calling this again returns at once
    // instead of starting another build.
    gFontConfiguration.wait();
}

// The pixmap cache may drop the icon when it needs room; the next call then decodes it again.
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
    // Pixel sizes are whole numbers, so 43.2 becomes 43. They also keep text independent of the
    // screen's points-per-inch setting.
    font.setPixelSize(qRound(pixelSize));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont iconFont(qreal pixelSize) {
    QFont font(QString::fromLatin1(kIconFamily));
    font.setPixelSize(qRound(pixelSize));
    // Without this, Qt would take a glyph missing from the icon font from some other font.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

// One UTF-16 unit holds the symbol, so only code points up to U+FFFF fit.
QString iconText(char16_t codePoint) {
    return QString(QChar(codePoint));
}

// Changes a copy of the widget's palette, so its other roles stay. QLabel draws its text with
// WindowText.
void setTextColour(QWidget* widget, QRgb colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(colour));
    widget->setPalette(palette);
}

QLabel* makeLabel(const QString& text, const QFont& font, QRgb colour, QWidget* parent,
                  Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    // The default format guesses, and would render text that looks like HTML as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setAlignment(alignment);
    setTextColour(label, colour);
    return label;
}

namespace {

// Qt reads a whole-number alpha on a scale to 255, so 20 is about 8 % and 41 about 16 %.
QString accentTint(int alpha) {
    const QColor accent = QColor::fromRgba(kAccent);
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(accent.red())
        .arg(accent.green())
        .arg(accent.blue())
        .arg(alpha);
}

// A vertical scroll bar of the given thickness with a fully rounded handle and no arrows.
QString scrollBarRules(int thickness, const QString& margin) {
    // Each arg call fills the lowest markers left: the thickness, then margin and handle colour,
    // then the radius. Half the thickness rounds the ends fully: 6 gives 3.
    return QStringLiteral("QScrollBar:vertical { background: transparent; width: %1px;"
                          " margin: %2; }"
                          "QScrollBar::handle:vertical { background: %3; border-radius: %4px;"
                          " min-height: 24px; }"
                          "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical"
                          " { height: 0; }"
                          "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical"
                          " { background: none; }")
        .arg(thickness)
        .arg(margin, css(0x66FFFFFF))
        .arg(thickness / 2);
}

} // namespace

// The sheet is built once and shared by later buttons. Rules of equal weight are settled by order,
// so pressed must stay after hover and focus to show its stronger tint.
QPushButton* makeTextButton(const QString& text, QWidget* parent) {
    static const QString sheet =
        QStringLiteral("QPushButton { color: %1; background: transparent; border: none;"
                       " border-radius: 4px; padding: 8px 12px; min-width: 40px; }"
                       "QPushButton:hover { background: %2; }"
                       "QPushButton:focus { background: %3; }"
                       "QPushButton:pressed { background: %4; }"
                       "QPushButton:disabled { color: rgba(255, 255, 255, 97); }")
            .arg(css(kAccent), accentTint(20), accentTint(31), accentTint(41));
    auto* button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(textFont(16, true));
    button->setStyleSheet(sheet);
    // Enter on the focused button presses it, as Space does.
    button->setAutoDefault(true);
    return button;
}

void styleScrollBar(QScrollBar* bar) {
    static const QString sheet = scrollBarRules(4, QStringLiteral("0"));
    bar->setStyleSheet(sheet);
}

QString noticeStyle() {
    return QStringLiteral("QLabel { color: white; background: rgba(50, 50, 50, 255);"
                          "  border-radius: 4px; padding: 14px 16px; }");
}

// The two colours fill %1 and %2 together, so the outline width goes to %3 although that marker
// stands before %2. combobox-popup: 0 opens a scrolling list instead of a menu-like popup.
QString dropdownListStyle() {
    return QStringLiteral("QComboBox { combobox-popup: 0; }"
                          "QAbstractItemView { background: %1; border: %3px solid %2;"
                          "  border-radius: %4px; padding: 6px 0px; outline: 0px; color: white; }")
               .arg(css(kDialogBackground), css(kAccent))
               .arg(kDialogOutline)
               .arg(kDialogRadius) +
           scrollBarRules(6, QStringLiteral("12px 2px 12px 0px"));
}

// The radius of 24 makes a circle only on a button 48 pixels wide and high. Pressed and focus set
// different properties, so a focused button being pressed shows both.
QString roundIconButtonStyle() {
    return QStringLiteral("QAbstractButton { color: white; border: none; background: transparent;"
                          " border-radius: 24px; }"
                          "QAbstractButton:pressed { background: %1; }"
                          "QAbstractButton:focus { border: 2px solid %2; }")
        .arg(css(kBlueGrey600), css(kAccent));
}

QString actionButtonStyle() {
    constexpr QRgb kDisabledBackground = 0xFF1C1C1C;
    constexpr QRgb kDisabledBorder = 0xFF757575; // grey 600
    constexpr QRgb kDisabledText = 0x61FFFFFF;   // white at 38 %
    // %1 serves twice, as text colour and focus border. The disabled rule comes last so that its
    // colours win.
    return QStringLiteral("QPushButton { color: %1; background-color: %2; border: 1px solid %3;"
                          " border-radius: 8px; padding: 10px 8px; }"
                          "QPushButton:pressed { background-color: %4; }"
                          "QPushButton:focus { border-color: %1; }"
                          "QPushButton:disabled { color: %5; background-color: %6;"
                          " border: 1px solid %7; }")
        .arg(css(0xFFFFFFFF), css(kBlueGrey800), css(kAccent), css(kBlueGrey700),
             css(kDisabledText), css(kDisabledBackground), css(kDisabledBorder));
}

// Focus changes only the border's colour, not its width, so the text does not shift.
QString topBarButtonStyle() {
    return QStringLiteral("QPushButton { color: white; background: transparent; border: 1px solid"
                          " %1; border-radius: 8px; padding: 8px 12px; }"
                          "QPushButton:pressed { background: %2; }"
                          "QPushButton:focus { border-color: white; }")
        .arg(css(kAccent), css(kBlueGrey700));
}

// Pass the side of a square button: 40 gives a radius of 20, a full circle behind the symbol.
QString deleteButtonStyle(int size) {
    return QStringLiteral("QPushButton { color: %1; background: transparent; border: none;"
                          "  border-radius: %2px; }"
                          "QPushButton:hover, QPushButton:focus {"
                          "  background: rgba(255, 255, 255, 20); }"
                          "QPushButton:pressed { background: rgba(255, 255, 255, 41); }")
        .arg(css(kRedAccent))
        .arg(size / 2);
}

QString progressBarStyle() {
    return QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 4px; }"
                          "QProgressBar::chunk { background: %2; border-radius: 4px; }")
        .arg(css(kBlueGrey700), css(kAccent));
}

// On focus the line grows from 1 to 2 pixels while the padding stays, which takes a pixel from the
// text's height.
QString underlinedFieldStyle() {
    return QStringLiteral("QLineEdit { color: white; background: transparent;"
                          "  border: none; border-bottom: 1px solid %1;"
                          "  padding: 6px 0px; }"
                          "QLineEdit:focus { border-bottom: 2px solid white; }")
        .arg(css(kAccent));
}

// Splits an ARGB number into the form style sheets read, with alpha last: 0x66FFFFFF becomes
// rgba(255, 255, 255, 102).
QString css(QRgb argb) {
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(qRed(argb))
        .arg(qGreen(argb))
        .arg(qBlue(argb))
        .arg(qAlpha(argb));
}

} // namespace theme
