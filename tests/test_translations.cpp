// The German and Dutch texts: every one finished, none missing, and the files follow the
// sources, so that a text marked for translation and never translated fails here.

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// One entry of a .ts file. An entry with a count leaves translation empty and fills numerusForms,
// and the checks below tell the two kinds apart by that.
struct Message {
    QString context;
    QString source;
    QString comment;
    QString translation;
    QString type; // "unfinished", "vanished", "obsolete" or empty for a finished text
    // A text with a count ("%n Legs") has a form for each plural of the language.
    QStringList numerusForms;
};

// Streams through the file, filling one message at a time from its child elements. A file that
// cannot be opened or is malformed gives an empty list rather than the part read so far, so a
// caller has to treat an empty list as a failure.
QList<Message> readTs(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QList<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    bool numerus = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            // readElementText() consumes an element up to its end tag, so the end tags of source
            // or comment are not met here. At the end of the message its parts are complete.
            if (xml.isEndElement() && xml.name() == u"message") {
                messages.append(message);
            }
            continue;
        }
        const auto name = xml.name();
        if (name == u"name") {
            context = xml.readElementText();
        } else if (name == u"message") {
            // Starts from blank, so an entry without a comment or translation does not inherit the
            // previous one's. The context name read earlier holds until the next one.
            message = Message{context, {}, {}, {}, {}, {}};
            numerus = xml.attributes().value(QStringLiteral("numerus")) == u"yes";
        } else if (name == u"source") {
            message.source = xml.readElementText();
        } else if (name == u"comment") {
            message.comment = xml.readElementText();
        } else if (name == u"translation") {
            // Taken before the text is read, because reading moves the parser past the start tag
            // and its attributes.
            message.type = xml.attributes().value(QStringLiteral("type")).toString();
            // With a count, the translation holds numerusform elements, and readElementText()
            // raises an error on child elements by default. It is left alone here, and the loop
            // meets the forms one by one.
            if (!numerus) {
                message.translation = xml.readElementText();
            }
        } else if (name == u"numerusform") {
            message.numerusForms.append(xml.readElementText());
        }
    }
    // An error also makes atEnd() true and ends the loop early, so it has to be asked for
    // afterwards.
    return xml.hasError() ? QList<Message>{} : messages;
}

// The placeholders and line breaks a translation must keep: %1 twice is two.
QStringList markers(const QString& text) {
    QStringList found;
    // %L1 and %1 count as different markers. %n is not matched; the check of plural forms looks
    // for it separately.
    const QRegularExpression placeholder(QStringLiteral("%L?[1-9]|\\n"));
    for (const auto& match : placeholder.globalMatch(text)) {
        found.append(match.captured());
    }
    // Sorted so that a translation may change the order: "%2 of %1" matches "%1 of %2".
    found.sort();
    return found;
}

QString tsPath(const QString& language) {
    return QStringLiteral(QUORLEN_SOURCE_DIR "/translations/quorlen_%1.ts").arg(language);
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    void everyTextFinished_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("German") << QStringLiteral("de");
        QTest::newRow("Dutch") << QStringLiteral("nl");
    }

    void everyTextFinished() {
        QFETCH(QString, language);
        const QList<Message> messages = readTs(tsPath(language));
        // Without this, a file that could not be read would give no messages, hence no faults, and
        // pass.
        QVERIFY2(!messages.isEmpty(), qPrintable(tsPath(language) + " holds no text"));
        QStringList faults;
        for (const Message& message : messages) {
            const QString where = message.context + QStringLiteral(": \"") + message.source + '"';
            // Checked first, so an unfinished text is reported once under its type and not again
            // as missing.
            if (!message.type.isEmpty()) {
                faults.append(where + QStringLiteral(" is ") + message.type);
            } else if (!message.numerusForms.isEmpty()) {
                for (const QString& form : message.numerusForms) {
                    if (form.trimmed().isEmpty() || !form.contains(QStringLiteral("%n")) ||
                        markers(form) != markers(message.source)) {
                        faults.append(where +
                                      QStringLiteral(" has a plural form without its count"));
                    }
                }
            } else if (message.translation.trimmed().isEmpty()) {
                faults.append(where + QStringLiteral(" has no translation"));
            } else if (markers(message.translation) != markers(message.source)) {
                faults.append(where + QStringLiteral(" loses or adds a placeholder or line"));
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // lupdate run on the sources as they are now finds exactly the texts the files hold.
    void filesFollowTheSources_data() { everyTextFinished_data(); }

    void filesFollowTheSources() {
        QFETCH(QString, language);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString copy = dir.filePath(QStringLiteral("copy.ts"));
        // lupdate writes into the file it is given, so it works on a copy and the real
        // translations stay as they are.
        QVERIFY(QFile::copy(tsPath(language), copy));
        QProcess lupdate;
        // -no-obsolete drops entries whose text has left the sources; otherwise they would stay in
        // the copy and the second comparison below would not notice them.
        lupdate.start(QStringLiteral(QUORLEN_LUPDATE),
                      {QStringLiteral("-silent"), QStringLiteral("-locations"),
                       QStringLiteral("none"), QStringLiteral("-no-obsolete"),
                       QStringLiteral("-extensions"), QStringLiteral("cpp,h"),
                       QStringLiteral(QUORLEN_SOURCE_DIR "/src"), QStringLiteral("-ts"), copy});
        // False if the program cannot be started or runs for over 60 seconds.
        QVERIFY(lupdate.waitForFinished(60000));
        QCOMPARE(lupdate.exitCode(), 0);

        // An entry is identified by context, source and comment, as one word may need two
        // translations under different comments. The translation is left out: this test asks which
        // texts exist, not how they read.
        const auto keys = [](const QList<Message>& messages) {
            QSet<QString> result;
            for (const Message& message : messages) {
                result.insert(message.context + '|' + message.source + '|' + message.comment);
            }
            return result;
        };
        const QSet<QString> committed = keys(readTs(tsPath(language)));
        const QSet<QString> current = keys(readTs(copy));
        QStringList faults;
        // Both directions are needed: this one finds new texts, the other removed ones. A reworded
        // text shows up in both.
        for (const QString& key : current - committed) {
            faults.append(QStringLiteral("not in the file: ") + key);
        }
        for (const QString& key : committed - current) {
            faults.append(QStringLiteral("no longer in the sources: ") + key);
        }
        // A QSet has no fixed order; sorting keeps the report the same from run to run.
        faults.sort();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // The check itself: a file with an unfinished text, or a translation that drops a
    // placeholder, is caught.
    void faultsAreSeen() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("bad.ts"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The first entry keeps %1 and drops %2, so one marker stands against two. The second is
        // empty and of type "unfinished".
        file.write(R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS><TS version="2.1" language="de"><context><name>X</name>
<message><source>Sets %1–%2</source><translation>Sätze %1</translation></message>
<message><source>Cancel</source><translation type="unfinished"></translation></message>
</context></TS>)");
        // Closing flushes the text to disk before readTs() opens the file by its path.
        file.close();
        const QList<Message> messages = readTs(path);
        QCOMPARE(messages.size(), qsizetype{2});
        QVERIFY(markers(messages[0].translation) != markers(messages[0].source));
        QCOMPARE(messages[1].type, QStringLiteral("unfinished"));
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "test_translations.moc"
