#include "widgets/theme.h"

#include <QApplication>
#include <QFontInfo>
#include <QtTest>
#include <fontconfig/fontconfig.h>

namespace {

// Every file the font configuration in force lists for a family: what Qt's font database
// registers, and so what it may draw from.
QStringList filesOf(const char* family) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    FcObjectSet* fields = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, fields);
    QStringList files;
    for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &path) == FcResultMatch) {
            files.append(QString::fromUtf8(reinterpret_cast<const char*>(path)));
        }
    }
    if (fonts != nullptr) {
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(fields);
    FcPatternDestroy(pattern);
    return files;
}

} // namespace

// The application's own start: the font configuration is read on a thread begun before the
// QApplication exists, and the fonts of the system's packages are drawn once it is done.
class TestFontPreload : public QObject {
    Q_OBJECT

private slots:
    void installedFontsAreDrawnAfterThePreload() {
        theme::preloadFontConfiguration(); // a second call starts nothing new
        theme::loadFonts();
        QCOMPARE(QFontInfo(theme::textFont(16)).family(), QStringLiteral("Roboto"));
        const QFontInfo boldItalic(theme::textFont(32, true, true));
        QCOMPARE(boldItalic.family(), QStringLiteral("Roboto"));
        QVERIFY(boldItalic.bold());
        QVERIFY(boldItalic.italic());
        QCOMPARE(QFontInfo(theme::iconFont(24)).family(), QStringLiteral("Material Icons"));
        QVERIFY(QFontMetrics(theme::iconFont(24)).inFontUcs4(theme::kIconBackspace));
    }

    // The icon font is installed as TrueType, WOFF and WOFF2, and Qt may draw from any file
    // listed for its family; decoding WOFF2 at start-up costs more than all the board's other
    // fonts, so only the TrueType file may be listed.
    void iconFontIsListedOnlyAsTrueType() {
        theme::loadFonts();
        for (const char* family : {"Material Icons", "Roboto"}) {
            const QStringList files = filesOf(family);
            QVERIFY2(!files.isEmpty(), family);
            for (const QString& file : files) {
                QVERIFY2(file.endsWith(QLatin1String(".ttf")), qPrintable(file));
            }
        }
    }
};

int main(int argc, char* argv[]) {
    theme::preloadFontConfiguration();
    QApplication app(argc, argv);
    TestFontPreload test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_font_preload.moc"
