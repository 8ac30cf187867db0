#include "widgets/theme.h"

#include <QApplication>
#include <QFontInfo>
#include <QtTest>

// The application's own start: the font configuration is read on a thread begun before the
// QApplication exists, and the embedded fonts are registered once it is done.
class TestFontPreload : public QObject {
    Q_OBJECT

private slots:
    void embeddedFontsAreDrawnAfterThePreload() {
        theme::preloadFontConfiguration(); // a second call starts nothing new
        theme::loadFonts();
        QCOMPARE(QFontInfo(theme::textFont(16)).family(), QStringLiteral("Quorlen Roboto"));
        QCOMPARE(QFontInfo(theme::textFont(32, true, true)).family(),
                 QStringLiteral("Quorlen Roboto"));
        QCOMPARE(QFontInfo(theme::iconFont(24)).family(), QStringLiteral("Quorlen Material Icons"));
        QVERIFY(QFontMetrics(theme::iconFont(24)).inFontUcs4(theme::kIconBackspace));
    }
};

int main(int argc, char* argv[]) {
    theme::preloadFontConfiguration();
    QApplication app(argc, argv);
    TestFontPreload test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_font_preload.moc"
