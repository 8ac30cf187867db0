// The short notice at the bottom of a page: the whole sentence is always seen, a long name
// in it gives way with "…", and it never takes a tap meant for what lies beneath it.

#include "widgets/notice.h"
#include "widgets/theme.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class TestNotice : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { theme::loadFonts(); }

    void sentenceFitsWithTheNameShortened_data() {
        QTest::addColumn<int>("pageWidth");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("shortened");
        const QString longName = QString(200, QLatin1Char('W'));
        QTest::newRow("short name") << 1280 << "Doubles night" << false;
        QTest::newRow("long name, wide page") << 1280 << longName << true;
        QTest::newRow("long name, narrow page") << 800 << longName << true;
        QTest::newRow("long words, narrow page")
            << 800 << QString("Saturday league ").repeated(12).trimmed() << true;
    }
    void sentenceFitsWithTheNameShortened() {
        QFETCH(int, pageWidth);
        QFETCH(QString, name);
        QFETCH(bool, shortened);
        QWidget page;
        page.resize(pageWidth, 480);
        auto* notice = new Notice(&page);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        notice->showMessage(QStringLiteral("Favorite \""), name, QStringLiteral("\" saved!"), 2000);
        QVERIFY(notice->isVisible());
        const QString shown = notice->text();
        QVERIFY2(shown.startsWith(QStringLiteral("Favorite \"")), qPrintable(shown));
        QVERIFY2(shown.endsWith(QStringLiteral("\" saved!")), qPrintable(shown));
        QCOMPARE(shown.contains(QChar(0x2026)), shortened);
        if (!shortened) {
            QCOMPARE(shown, QStringLiteral("Favorite \"") + QChar(0x2068) + name + QChar(0x2069) +
                                QStringLiteral("\" saved!"));
        }
        // The whole text fits the notice, and the notice lies on the page, at its bottom.
        QVERIFY(notice->sizeHint().width() <= notice->width());
        QVERIFY(page.rect().contains(notice->geometry()));
        QVERIFY(notice->geometry().bottom() >= page.height() - 20);

        // A narrower page shortens it further when laid out again.
        page.resize(500, 480);
        notice->place();
        QVERIFY(notice->text().endsWith(QStringLiteral("\" saved!")));
        QVERIFY(notice->sizeHint().width() <= notice->width());
        QVERIFY(page.rect().contains(notice->geometry()));
    }

    void tapsReachTheControlBeneath() {
        QWidget page;
        page.resize(600, 300);
        auto* button = new QPushButton(QStringLiteral("Enter Score"), &page);
        button->setGeometry(0, 200, 600, 100);
        auto* notice = new Notice(&page);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        notice->showMessage(QStringLiteral("No saved favorites found."), 2000);
        QVERIFY(notice->geometry().intersects(button->geometry()));
        QSignalSpy clicked(button, &QPushButton::clicked);
        // Through the window, as a tap is delivered: to whatever lies at that point.
        QTest::mouseClick(page.windowHandle(), Qt::LeftButton, {}, notice->geometry().center());
        QCOMPARE(clicked.count(), 1);
        QVERIFY(notice->isVisible());
    }
};

QTEST_MAIN(TestNotice)
#include "test_notice.moc"
