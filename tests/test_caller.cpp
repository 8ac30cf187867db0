// The caller fed from real matches: what is said, in order, through a fake speaker after
// turns, busts, an undo, a correction, the computer's turns and each kind of finish; its switch,
// voice and volume in the overflow menu, kept between runs; the notice when it cannot speak; and
// the real speech engine, loaded only once the caller speaks; the language chosen, spoken when
// there is a voice for it.

#include "models/caller_words.h"
#include "screens/app_language.h"
#include "screens/caller.h"
#include "screens/caller_settings.h"
#include "screens/game_screen.h"
#include "screens/qt_speaker.h"
#include "support/screen_harness.h"
#include "widgets/leg_winner_dialog.h"

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using screen_harness::Harness;

namespace {

// Keeps what it was asked to say, and how often it was stopped. Says it cannot speak at the
// first call when told to.
class FakeSpeaker : public Speaker {
public:
    QStringList said;
    int stops = 0;
    QStringList voiceNames{QStringLiteral("slt"), QStringLiteral("rms")};
    QString currentVoice = QStringLiteral("slt");
    double currentVolume = -1;
    bool failing = false;
    // What the first player's card showed as the remaining score at each call.
    std::function<QString()> board;
    QStringList boardAtCall;

    void say(const QString& text) override {
        if (failing) {
            emit unavailable();
            return;
        }
        said.append(text);
        if (board) {
            boardAtCall.append(board());
        }
    }
    void stop() override { ++stops; }
    QStringList voices() override { return voiceNames; }
    QString voice() override { return currentVoice; }
    void setVoice(const QString& name) override { currentVoice = name; }
    void setVolume(double volume) override { currentVolume = volume; }
    // The languages it has a voice for, and the one it was last told to speak.
    QList<QLocale> offered{QLocale(QLocale::English, QLocale::UnitedStates)};
    QLocale currentLocale{QLocale::C};
    QStringList boardAtLocales;
    QList<QLocale> locales() override {
        if (board) {
            boardAtLocales.append(board());
        }
        return offered;
    }
    void setLocale(const QLocale& locale) override { currentLocale = locale; }
};

// The text a label had when it was last painted.
class PaintedText : public QObject {
public:
    explicit PaintedText(QLabel* label) : _label(label) { label->installEventFilter(this); }
    QString text;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            text = _label->text();
        }
        return false;
    }

private:
    QLabel* _label;
};

bool mapped(const QString& part) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(part.toUtf8());
}

} // namespace

class TestCaller : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Harness> h;
    FakeSpeaker* speaker = nullptr;

    // The window with the caller switched on from the overflow menu, speaking to a fake.
    void startWithFakeSpeaker() {
        h = std::make_unique<Harness>();
        QVERIFY(h->exposed);
        auto fake = std::make_unique<FakeSpeaker>();
        speaker = fake.get();
        h->app->caller()->setSpeaker(std::move(fake));
        h->choose(QStringLiteral("more_options_caller"));
        QVERIFY(h->app->caller()->isOn());
        h->game->setPlayerName(0, QStringLiteral("Anna"));
        h->game->setPlayerName(1, QStringLiteral("Ben"));
    }
    // Keys in a turn and waits until the caller has had its chance to speak.
    void turn(const QString& digits) {
        h->enterScore(digits);
        QTest::qWait(0);
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase() { theme::loadFonts(); }
    void cleanup() {
        h.reset();
        speaker = nullptr;
        QVERIFY(app_language::apply(app_language::Language::english));
    }

    void turnsBustsUndoAndAFinishAreCalledInOrder() {
        startWithFakeSpeaker();
        turn(QStringLiteral("180"));
        turn(QStringLiteral("60"));
        turn(QStringLiteral("180")); // Anna 141
        QCOMPARE(speaker->said,
                 QStringList({"One hundred and eighty!", "Sixty", "One hundred and eighty!"}));
        turn(QStringLiteral("0"));
        QCOMPARE(speaker->said.last(), "No score. Anna, you require one hundred and forty-one");

        // A bust is called as its notice goes up; once it is booked nothing is left to say
        // for Ben's 441.
        h->enterScore(QStringLiteral("150"));
        QCOMPARE(h->dialogName(), QStringLiteral("bust_dialog"));
        QTRY_COMPARE(speaker->said.last(), "No score");
        const qsizetype afterBust = speaker->said.size();
        QTRY_VERIFY(!h->game->isTurnPending());
        QTest::qWait(0);
        QCOMPARE(speaker->said.size(), afterBust);

        turn(QStringLiteral("100"));
        QCOMPARE(speaker->said.last(), "One hundred. Anna, you require one hundred and forty-one");
        turn(QStringLiteral("101")); // Anna 40
        QCOMPARE(speaker->said.last(), "One hundred and one");

        // Undone: what was being said stops, and only what holds now is said.
        const int stopsBefore = speaker->stops;
        const qsizetype before = speaker->said.size();
        h->click(h->undoButton());
        QTest::qWait(0);
        QCOMPARE(speaker->stops, stopsBefore + 1);
        QCOMPARE(speaker->said.mid(before),
                 QStringList({"Anna, you require one hundred and forty-one"}));

        turn(QStringLiteral("141"));
        QCOMPARE(speaker->said.last(), "Game shot, and the first leg");
        QCOMPARE(h->dialogName(), QStringLiteral("leg_winner_dialog"));
        h->clickDialogButton(QStringLiteral("leg_winner_continue_button"));
        QTest::qWait(0);
        // Ben starts the second leg from 501: nothing to require.
        QCOMPARE(speaker->said.last(), "Game shot, and the first leg");
        QCOMPARE(speaker->said.count(QStringLiteral("One hundred and one")), 1);
    }

    // The language chosen in the menu is spoken when the speaker has a voice for it, and
    // English otherwise; English again once it is chosen again.
    void theCallsAreInTheLanguageChosenWhenAVoiceSpeaksIt_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QList<QLocale>>("offered");
        QTest::addColumn<QLocale>("spokenIn");
        QTest::addColumn<QStringList>("expected");
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        const QLocale german(QLocale::German, QLocale::Germany);
        const QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
        const QStringList inEnglish = {"One hundred and eighty!", "Sixty",
                                       "One hundred and eighty!",
                                       "No score. Anna, you require one hundred and forty-one"};
        const QStringList inGerman = {"Einhundertachtzig!", "Sechzig", "Einhundertachtzig!",
                                      "No Score. Anna, du brauchst einhunderteinundvierzig"};
        QTest::newRow("German with a German voice")
            << QStringLiteral("language_de") << QList<QLocale>{english, german} << german
            << inGerman;
        QTest::newRow("German with an Austrian voice")
            << QStringLiteral("language_de")
            << QList<QLocale>{english, QLocale(QLocale::German, QLocale::Austria)} << german
            << inGerman;
        QTest::newRow("German without a German voice")
            << QStringLiteral("language_de") << QList<QLocale>{english, dutch} << english
            << inEnglish;
        QTest::newRow("Dutch with a Dutch voice")
            << QStringLiteral("language_nl") << QList<QLocale>{dutch} << dutch
            << QStringList{"Honderdtachtig!", "Zestig", "Honderdtachtig!",
                           "No score. Anna, je hebt honderdeenenveertig nodig"};
        QTest::newRow("Dutch without a Dutch voice")
            << QStringLiteral("language_nl") << QList<QLocale>{english, german} << english
            << inEnglish;
    }
    void theCallsAreInTheLanguageChosenWhenAVoiceSpeaksIt() {
        QFETCH(QString, entry);
        QFETCH(QList<QLocale>, offered);
        QFETCH(QLocale, spokenIn);
        QFETCH(QStringList, expected);
        startWithFakeSpeaker();
        speaker->offered = offered;
        h->choose(entry);
        turn(QStringLiteral("180"));
        turn(QStringLiteral("60"));
        turn(QStringLiteral("180"));
        turn(QStringLiteral("0"));
        QCOMPARE(speaker->said, expected);
        QCOMPARE(speaker->currentLocale, spokenIn);

        h->choose(QStringLiteral("language_en"));
        turn(QStringLiteral("141"));
        QCOMPARE(speaker->said.last(), "Game shot, and the first leg");
        QCOMPARE(speaker->currentLocale, QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // The call is made once the new score is painted, never before.
    // A correction cuts short what is being said and says only what holds after it: never
    // the corrected total or the turns played again.
    void aCorrectionSaysOnlyWhatHoldsNow() {
        startWithFakeSpeaker();
        h->choose(QStringLiteral("game_type_game101"));
        h->game->setPlayerName(0, QStringLiteral("Anna"));
        h->game->setPlayerName(1, QStringLiteral("Ben"));
        turn(QStringLiteral("60"));
        turn(QStringLiteral("0"));
        QCOMPARE(speaker->said, QStringList({"Sixty. Ben, you require one hundred and one",
                                             "No score. Anna, you require forty-one"}));

        // Ben's 0 was 20: Anna is still to throw from 41.
        int stops = speaker->stops;
        QVERIFY(h->game->correctTurn(h->app->gameScreen(), 1, 0, 20));
        QTest::qWait(0);
        QCOMPARE(h->game->player2().score, 81);
        QCOMPARE(speaker->stops, stops + 1);
        QCOMPARE(speaker->said.size(), 3);
        QCOMPARE(speaker->said.last(), "Anna, you require forty-one");

        // Anna's 60 was 101: the leg is hers, Ben's turn after it goes, and its notice opens.
        stops = speaker->stops;
        QVERIFY(h->game->correctTurn(h->app->gameScreen(), 0, 0, 101));
        QTest::qWait(0);
        QCOMPARE(h->dialogName(), QStringLiteral("leg_winner_dialog"));
        QCOMPARE(speaker->stops, stops + 1);
        QCOMPARE(speaker->said.size(), 4);
        QCOMPARE(speaker->said.last(), "Game shot, and the first leg");
    }

    // Neither the call nor the question which languages the speaker has a voice for (which
    // loads the speech engine) comes before the board shows the turn.
    void theCallComesAfterTheBoardShowsTheTurn_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("askedAt");
        QTest::newRow("English") << QStringLiteral("language_en") << QStringList();
        QTest::newRow("German") << QStringLiteral("language_de") << QStringList{"361"};
    }
    void theCallComesAfterTheBoardShowsTheTurn() {
        QFETCH(QString, entry);
        QFETCH(QStringList, askedAt);
        startWithFakeSpeaker();
        h->choose(entry);
        QLabel* score = h->card(0)->findChild<QLabel*>(QStringLiteral("player_score"));
        QVERIFY(score != nullptr);
        PaintedText painted(score);
        speaker->board = [&painted] { return painted.text; };
        turn(QStringLiteral("140"));
        QCOMPARE(speaker->boardAtCall, QStringList({"361"}));
        QCOMPARE(speaker->boardAtLocales, askedAt);
    }

    void theComputersTurnsAreCalled() {
        startWithFakeSpeaker();
        h->click(h->find<QWidget>(QStringLiteral("toggle_bot_button")));
        h->chooseLevel(BotMode::beginner);
        QVERIFY(h->game->isBotGame());
        turn(QStringLiteral("26"));
        QCOMPARE(speaker->said.size(), 1);
        QCOMPARE(speaker->said.last(), "Twenty-six");
        QTRY_COMPARE(h->game->currentPlayerIndex(), 0);
        QTest::qWait(0);
        QCOMPARE(speaker->said.size(), 2);
        const qint64 thrown = *h->game->player2().lastScore;
        QVERIFY(thrown > 0);
        QCOMPARE(speaker->said.last(), turnCall(thrown));
        QCOMPARE(h->card(1)->findChild<QLabel*>(QStringLiteral("player_score"))->text(),
                 QString::number(501 - thrown));

        // The computer's turn is taken back with Anna's: only what Anna requires again is
        // said, and she requires nothing from 501.
        const qsizetype before = speaker->said.size();
        h->click(h->undoButton());
        QTest::qWait(0);
        QCOMPARE(speaker->said.size(), before);
        QVERIFY(speaker->stops > 0);
    }

    // Without a view each leg follows its game shot at once: the call names the leg or set
    // won, then what the next leg's starter requires.
    void legsSetsAndTheMatch() {
        GameState state;
        auto fake = std::make_unique<FakeSpeaker>();
        FakeSpeaker* said = fake.get();
        Caller caller(state, std::move(fake));
        caller.setOn(true);
        state.setPlayerName(0, QStringLiteral("Anna"));
        state.setPlayerName(1, QStringLiteral("Ben"));
        state.setStartingScore(101, 2, 2); // first to two sets of first to two legs
        const QStringList expected = {
            "Game shot, and the first leg. Ben, you require one hundred and one",
            "Game shot, and the second leg. Anna, you require one hundred and one",
            "Game shot, and the set. Ben, you require one hundred and one",
            "Game shot, and the first leg. Anna, you require one hundred and one",
            "Game shot, and the second leg. Ben, you require one hundred and one",
            "Game shot, and the set. Anna, you require one hundred and one",
            "Game shot, and the first leg. Ben, you require one hundred and one",
            "Game shot, and the second leg. Anna, you require one hundred and one",
            "Game shot, and the match!",
        };
        for (qsizetype leg = 0; leg < expected.size(); ++leg) {
            state.recordThrow(nullptr, 101);
            QTRY_COMPARE(said->said.size(), leg + 1);
            QCOMPARE(said->said.last(), expected[leg]);
        }
        QVERIFY(state.isGameOver());
    }

    void aCallOnlyWhileSwitchedOn() {
        GameState state;
        auto fake = std::make_unique<FakeSpeaker>();
        FakeSpeaker* said = fake.get();
        Caller caller(state, std::move(fake));
        state.recordThrow(nullptr, 60);
        QTest::qWait(0);
        QVERIFY(said->said.isEmpty());
        QCOMPARE(said->currentVolume, -1.0); // nothing was asked of the speaker
        caller.setVolume(50);
        caller.setOn(true);
        QCOMPARE(said->currentVolume, 0.5);
        state.recordThrow(nullptr, 45);
        // A turn booked and switched off before the call is made: nothing is said.
        caller.setOn(false);
        QTest::qWait(0);
        QVERIFY(said->said.isEmpty());
    }

    void withoutSpeechTheNoticeSaysSoOnce() {
        startWithFakeSpeaker();
        speaker->failing = true;
        QSignalSpy notices(h->app->caller(), &Caller::noticeRequested);
        turn(QStringLiteral("60"));
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().first().toString(),
                 QStringLiteral("The caller is not available."));
        auto* notice = h->find<QLabel>(QStringLiteral("notice"));
        QVERIFY(notice->isVisible());
        QVERIFY(notice->text().contains(QStringLiteral("The caller is not available.")));
        turn(QStringLiteral("60"));
        turn(QStringLiteral("45"));
        QCOMPARE(notices.size(), 1);
        // The match plays on.
        QCOMPARE(h->game->player1().score, 396);
        QCOMPARE(h->game->player2().score, 441);
        QCOMPARE(h->game->currentPlayerIndex(), 1);
    }

    void switchVoiceAndVolumeAreKeptBetweenRuns() {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("preferences.ini"));
        const auto preferences = [&] {
            return std::make_unique<QSettings>(file, QSettings::IniFormat);
        };
        {
            h = std::make_unique<Harness>();
            h->app->showPlaced(preferences());
            // Off at the first start.
            QVERIFY(!h->app->caller()->isOn());
            QVERIFY(!h->marked(QStringLiteral("more_options_caller")));
            QVERIFY(h->marked(QStringLiteral("caller_volume_100")));
            auto* voices = h->find<QMenu>(QStringLiteral("more_options_caller_voice_menu"));
            QVERIFY(!voices->menuAction()->isEnabled());

            auto fake = std::make_unique<FakeSpeaker>();
            speaker = fake.get();
            h->app->caller()->setSpeaker(std::move(fake));
            h->choose(QStringLiteral("more_options_caller"));
            h->choose(QStringLiteral("caller_volume_50"));
            QCOMPARE(speaker->currentVolume, 0.5);
            QVERIFY(h->marked(QStringLiteral("caller_volume_50")));
            QVERIFY(!h->marked(QStringLiteral("caller_volume_100")));
            QVERIFY(voices->menuAction()->isEnabled());
            emit voices->aboutToShow();
            QVERIFY(h->marked(QStringLiteral("caller_voice_slt"))); // the engine's own
            h->choose(QStringLiteral("caller_voice_rms"));
            QCOMPARE(speaker->currentVoice, QStringLiteral("rms"));
            emit voices->aboutToShow();
            QVERIFY(h->marked(QStringLiteral("caller_voice_rms")));
            QVERIFY(!h->marked(QStringLiteral("caller_voice_slt")));
            h.reset();
        }
        {
            h = std::make_unique<Harness>();
            h->app->showPlaced(preferences());
            QVERIFY(h->app->caller()->isOn());
            QVERIFY(h->marked(QStringLiteral("more_options_caller")));
            QVERIFY(h->marked(QStringLiteral("caller_volume_50")));
            QCOMPARE(h->app->caller()->voice(), QStringLiteral("rms"));
            // Switched off, and kept off.
            h->choose(QStringLiteral("more_options_caller"));
            QVERIFY(!h->app->caller()->isOn());
            h.reset();
        }
        QSettings kept(file, QSettings::IniFormat);
        QCOMPARE(readCallerSettings(kept), (CallerSettings{false, QStringLiteral("rms"), 50}));
    }

    void unreadableSettingsAreTheDefaults_data() {
        QTest::addColumn<QVariant>("on");
        QTest::addColumn<QVariant>("voice");
        QTest::addColumn<QVariant>("volume");
        QTest::addColumn<bool>("expectedOn");
        QTest::addColumn<int>("expectedVolume");
        QTest::newRow("text as the store gives it back")
            << QVariant(QStringLiteral("true")) << QVariant(QStringLiteral("awb"))
            << QVariant(QStringLiteral("75")) << true << 75;
        QTest::newRow("a word for on") << QVariant(QStringLiteral("yes")) << QVariant()
                                       << QVariant(QStringLiteral("75")) << false << 75;
        QTest::newRow("volume out of range")
            << QVariant(true) << QVariant() << QVariant(QStringLiteral("101")) << true << 100;
        QTest::newRow("volume not a number")
            << QVariant(true) << QVariant() << QVariant(QStringLiteral("loud")) << true << 100;
        QTest::newRow("a list for a volume")
            << QVariant(true) << QVariant() << QVariant(QStringList{"5"}) << true << 100;
    }
    void unreadableSettingsAreTheDefaults() {
        QFETCH(QVariant, on);
        QFETCH(QVariant, voice);
        QFETCH(QVariant, volume);
        QFETCH(bool, expectedOn);
        QFETCH(int, expectedVolume);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("preferences.ini"));
        {
            QSettings settings(file, QSettings::IniFormat);
            settings.setValue(QStringLiteral("caller/on"), on);
            if (voice.isValid()) {
                settings.setValue(QStringLiteral("caller/voice"), voice);
            }
            settings.setValue(QStringLiteral("caller/volume"), volume);
        }
        const QSettings settings(file, QSettings::IniFormat);
        const CallerSettings read = readCallerSettings(settings);
        QCOMPARE(read.on, expectedOn);
        QCOMPARE(read.volume, expectedVolume);
        QCOMPARE(read.voice, voice.isValid() ? voice.toString() : QString());
    }

    // Runs last: once loaded, the speech libraries stay in the process.
    void theSpeechEngineLoadsOnlyOnceTheCallerSpeaks() {
        h = std::make_unique<Harness>();
        QVERIFY(h->exposed);
        h->enterScore(QStringLiteral("60"));
        QTest::qWait(0);
        QVERIFY(!mapped(QStringLiteral("libQt6TextToSpeech")));
        QVERIFY(!mapped(QStringLiteral("quorlen_speech")));

        QSignalSpy notices(h->app->caller(), &Caller::noticeRequested);
        h->choose(QStringLiteral("more_options_caller"));
        QVERIFY(!mapped(QStringLiteral("libQt6TextToSpeech")));
        h->enterScore(QStringLiteral("180"));
        QTRY_VERIFY(mapped(QStringLiteral("quorlen_speech")));
        QVERIFY(mapped(QStringLiteral("libQt6TextToSpeech")));
        // With no audio device the caller says so once; with one it speaks. Either way the
        // match goes on.
        auto& real = static_cast<QtSpeaker&>(h->app->caller()->speaker());
        QTRY_VERIFY_WITH_TIMEOUT(notices.size() == 1 || real.finishedCalls() == 1, 20000);
        h->enterScore(QStringLiteral("45"));
        QCOMPARE(h->game->player1().score, 396);
        QCOMPARE(h->game->player2().score, 321);
    }

    // The real engine, outside the window: a phrase is said to its end or the speaker reports
    // it cannot speak, within a bounded wait and without a crash, audio device or none.
    void theRealEngineSpeaksOrSaysItCannot() {
        QtSpeaker real;
        QSignalSpy unavailable(&real, &Speaker::unavailable);
        QVERIFY(!real.isLoaded());
        QVERIFY(!real.voices().isEmpty()); // flite's voices
        // Flite speaks English alone: a language it has no voice for keeps the voice there is.
        const QList<QLocale> locales = real.locales();
        QVERIFY(std::any_of(locales.cbegin(), locales.cend(), [](const QLocale& locale) {
            return locale.language() == QLocale::English;
        }));
        const QString englishVoice = real.voice();
        real.setLocale(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(real.voice(), englishVoice);
        real.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(real.voice(), englishVoice);
        real.setVolume(0.5);
        real.say(gameShotCall(GameShot::match, 1));
        QTRY_VERIFY_WITH_TIMEOUT(unavailable.size() == 1 || real.finishedCalls() == 1, 20000);
        real.stop();
        QVERIFY(unavailable.size() <= 1);
        qInfo("the real engine %s", unavailable.isEmpty() ? "spoke" : "reported it cannot speak");
    }
};

QTEST_MAIN(TestCaller)
#include "test_caller.moc"
