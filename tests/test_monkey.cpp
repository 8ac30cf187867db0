// A monkey on the real application window: thousands of random taps and key presses, each
// one a person could make at that moment (only the top layer of the page stack is within
// reach), with the match rules and the screen's enabling rules checked after every one. The
// window keeps its matches in a history file of its own; the monkey opens the history, taps
// rows, deletes matches and comes back, and whenever no turn is pending the match journal,
// replayed, must give the match on the screen.
//
// Every run is fixed by its seed: the monkey's choices and the computer's dice come from
// seeded generators, and the engine's pauses are zero, so the bust notice and the
// computer's turn end exactly when the monkey lets time pass (an event-loop turn), never by
// the clock. A seed that once broke a rule stays in the table of seeds below.
//
// For a longer soak: QUORLEN_MONKEY_SEEDS=11,12,13 QUORLEN_MONKEY_ACTIONS=20000.

#include "models/game_preset.h"
#include "models/preset_naming.h"
#include "models/random_source.h"
#include "models/whole_number.h"
#include "screens/game_screen.h"
#include "screens/history_screen.h"
#include "screens/my_app.h"
#include "storage/match_database.h"
#include "storage/match_journal.h"
#include "storage/match_log.h"
#include "storage/preset_store.h"
#include "support/match_digest.h"
#include "support/name_samples.h"
#include "support/seeded_draws.h"
#include "widgets/favorite_delegate.h"
#include "widgets/keypad.h"
#include "widgets/page_stack.h"
#include "widgets/player_card.h"
#include "widgets/theme.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <utility>

using namespace std::chrono_literals;

namespace {

// What a person types into a text field: numbers of every kind, words, blanks, quotes and
// letters outside ASCII.
const QStringList kTypedTexts = {
    QStringLiteral("0"),      QStringLiteral("1"),
    QStringLiteral("2"),      QStringLiteral("3"),
    QStringLiteral("4"),      QStringLiteral("5"),
    QStringLiteral("7"),      QStringLiteral("12"),
    QStringLiteral("-1"),     QStringLiteral("x"),
    QStringLiteral(""),       QStringLiteral("   "),
    QStringLiteral(" 2 "),    QStringLiteral("99999999999999999999"),
    QStringLiteral("Ann"),    QStringLiteral("  Bob  "),
    QStringLiteral("BOT"),    QStringLiteral("Zoë \"Z\" \\o/"),
    QStringLiteral("Player"), QStringLiteral("A very long name that will not fit on one row"),
};

// The keypad labels, digits first.
const QStringList kKeyLabels = {QStringLiteral("0"), QStringLiteral("1"),   QStringLiteral("2"),
                                QStringLiteral("3"), QStringLiteral("4"),   QStringLiteral("5"),
                                QStringLiteral("6"), QStringLiteral("7"),   QStringLiteral("8"),
                                QStringLiteral("9"), QStringLiteral("CLR"), QStringLiteral("<-")};

// Menu entries of the top bar with how often a person picks them, against a weight of
// about 1000 for all the choices on the bare game screen together. Entries that start a
// new match are rare, so that matches get played to their end.
struct MenuEntry {
    const char* action;
    int weight;
};
const MenuEntry kMenuEntries[] = {
    {"game_type_game101", 2},
    {"game_type_game301", 1},
    {"game_type_game501", 1},
    {"game_type_game701", 1},
    {"game_type_game1001", 1},
    {"match_format_continuous", 1},
    {"match_format_bestOf1Set", 4},
    {"match_format_bestOf3Sets", 2},
    {"match_format_bestOf5Sets", 1},
    {"match_format_firstTo5Legs", 3},
    {"match_format_firstTo7Legs", 1},
    {"match_format_customize", 5},
    {"throw_rule_alternate", 4},
    {"throw_rule_quorlen", 4},
    {"favorites_save", 8},
    {"favorites_load", 8},
    {"match_actions_stats", 4},
    {"match_actions_stop", 4},
    {"more_options_about", 3},
    {"more_options_history", 7},
};

QString describe(const GameState& game) {
    QString text;
    for (int index : {0, 1}) {
        const Player& p = game.player(index);
        QStringList history;
        for (qint64 total : p.scoreHistory) {
            history.append(QString::number(total));
        }
        text += QStringLiteral("%1[%2] score %3/%4 legs %5 sets %6 darts %7 history {%8}; ")
                    .arg(p.name)
                    .arg(index)
                    .arg(p.score)
                    .arg(p.startingScore)
                    .arg(p.legsWon)
                    .arg(p.setsWon)
                    .arg(p.dartsThrown)
                    .arg(history.join(QLatin1Char(',')));
    }
    text += QStringLiteral("to throw %1, targets %2/%3, bot %4 (%5), over %6, pending %7")
                .arg(game.currentPlayerIndex())
                .arg(game.targetLegs())
                .arg(game.targetSets())
                .arg(game.isBotGame())
                .arg(game.botMode() ? valueName(*game.botMode()) : QStringLiteral("none"))
                .arg(game.isGameOver())
                .arg(game.isTurnPending());
    return text;
}

struct RunResult {
    int actions = 0;
    std::map<QString, int> reached; // dialogs and pages opened, by object name
    int matchesDeleted = 0;
    int journalChecks = 0; // steps at which the replayed journal was compared with the screen
};

// One monkey on one freshly opened application window.
class Monkey {
public:
    // A monkey that corrects also taps "Correct" on the notices and puts past turns right; one
    // that does not leaves those buttons alone, so that its seed plays as it always did.
    Monkey(quint64 seed, QSize windowSize, bool corrects = false)
        : _rng(seed), _corrects(corrects) {
        _app = std::make_unique<MyApp>();
        _game = _app->gameState();
        _stack = _app->pageStack();
        _game->setBustPause(0ms);
        _game->setBotPause(0ms);
        // The computer's dice come from a generator of the run's own seed.
        _game->setRandomSourceFactory(seededDice(seed ^ 0x9E3779B97F4A7C15ULL));
        _storePath = _storeDir.filePath(QStringLiteral("presets.ini"));
        _app->gameScreen()->setPresetStore(PresetStore(_storePath));
        _app->resize(windowSize);
        QObject::connect(_stack, &PageStack::layersChanged, _stack, [this] { _noteNewLayer(); });
        QObject::connect(_game, &GameState::changed, _app.get(), [this] { _matchChanged = true; });
    }

    bool open() {
        _app->show();
        _app->activateWindow();
        _topLevelsAtStart = QApplication::topLevelWidgets().size();
        return QTest::qWaitForWindowActive(_app.get()) && _storeDir.isValid() &&
               _app->openMatchHistory(_storeDir.filePath(QStringLiteral("matches.sqlite")));
    }

    // Runs the given number of actions; stops at the first broken rule, with the story so far.
    void run(int actions) {
        for (_step = 1; _step <= actions; ++_step) {
            _act();
            if (!QTest::currentTestFailed()) {
                _checkAll();
            }
            if (QTest::currentTestFailed()) {
                _tellStory();
                return;
            }
            // A person takes a moment between most taps: queued work (the end of a bust
            // notice, the computer's turn, closed dialogs going away) happens then.
            if (_chance(0.6)) {
                _letTimePass();
            }
        }
        _result.actions = actions;
    }

    const RunResult& result() const { return _result; }

private:
    // --- randomness ---------------------------------------------------------------------------

    int _below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(_rng); }
    bool _chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(_rng) < p; }
    template <typename T> const T& _pick(const QList<T>& list) {
        return list.at(_below(list.size()));
    }

    struct Choice {
        int weight;
        std::function<void()> run;
    };
    void _runOne(const std::vector<Choice>& choices) {
        const int total = std::accumulate(choices.begin(), choices.end(), 0,
                                          [](int sum, const Choice& c) { return sum + c.weight; });
        QVERIFY(total > 0);
        int roll = _below(total);
        for (const Choice& choice : choices) {
            if (roll < choice.weight) {
                choice.run();
                return;
            }
            roll -= choice.weight;
        }
    }

    void _say(const QString& what) {
        _story.append(QStringLiteral("#%1 %2").arg(_step).arg(what));
        if (_story.size() > 40) {
            _story.removeFirst();
        }
    }

    void _tellStory() const {
        qWarning().noquote() << "monkey broke a rule at action" << _step << "; the last actions:";
        for (const QString& line : _story) {
            qWarning().noquote() << "  " << line;
        }
        qWarning().noquote() << "  state:" << describe(*_game);
    }

    // --- what a person sees ---------------------------------------------------------------------

    template <typename T = QWidget> T* _find(const QString& name) const {
        return _app->findChild<T*>(name);
    }
    Keypad* _keypad() const { return _find<Keypad>(QStringLiteral("keypad")); }
    QPushButton* _undo() const { return _find<QPushButton>(QStringLiteral("undo_button")); }
    QPushButton* _enter() const { return _find<QPushButton>(QStringLiteral("enter_score_button")); }
    PlayerCard* _card(int index) const {
        return _find<PlayerCard>(QStringLiteral("player_card_%1").arg(index + 1));
    }
    QComboBox* _selector() const { return _find<QComboBox>(QStringLiteral("bot_mode_selector")); }
    bool _selectorShown() const {
        QComboBox* selector = _selector();
        return selector != nullptr && selector->isVisibleTo(_app.get());
    }
    ModalOverlay* _overlay() const { return qobject_cast<ModalOverlay*>(_stack->topmost()); }
    QString _topName() const {
        QWidget* top = _stack->topmost();
        if (top == nullptr) {
            return {};
        }
        if (ModalOverlay* overlay = qobject_cast<ModalOverlay*>(top)) {
            return overlay->panel() != nullptr ? overlay->panel()->objectName() : QString();
        }
        return top->objectName();
    }
    QString _noticeText() const {
        auto* notice = _find<QLabel>(QStringLiteral("notice"));
        // As read: the isolate marks around a favourite's name are not seen.
        return notice != nullptr && notice->isVisible()
                   ? name_samples::withoutIsolates(notice->text())
                   : QString();
    }

    // The buttons of a layer that can be pressed now, in the order they were built.
    static QList<QAbstractButton*> _pressable(QWidget* layer) {
        QList<QAbstractButton*> buttons;
        for (QAbstractButton* button : layer->findChildren<QAbstractButton*>()) {
            if (button->isVisible() && button->isEnabled()) {
                buttons.append(button);
            }
        }
        return buttons;
    }

    // Types text key by key; a letter outside ASCII comes as a key with just its text, as an
    // input method would deliver it.
    static void _typeText(QWidget* widget, const QString& text) {
        for (const QChar ch : text) {
            if (ch.unicode() < 0x80) {
                QTest::keyClick(widget, static_cast<char>(ch.unicode()));
            } else {
                QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch),
                                    Qt::NoModifier);
            }
        }
    }

    void _click(QWidget* widget, QPoint at = {}) {
        QVERIFY(widget != nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
    }

    void _letTimePass() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Closed dialogs and pages are gone once their deletion has come round, and no window
        // is left behind: nothing piles up over thousands of actions.
        qsizetype layers = 0;
        for (QObject* child : _stack->children()) {
            if (child->isWidgetType() && child != _stack->root()) {
                ++layers;
            }
        }
        QVERIFY2(layers == _stack->layerCount(),
                 qPrintable(QStringLiteral("%1 layers kept for %2 open")
                                .arg(layers)
                                .arg(_stack->layerCount())));
        // The level list is the one window that comes into being on first use.
        QVERIFY2(
            QApplication::topLevelWidgets().size() <= _topLevelsAtStart + 1,
            qPrintable(QStringLiteral("%1 windows").arg(QApplication::topLevelWidgets().size())));
    }

    void _noteNewLayer() {
        QWidget* top = _stack->topmost();
        if (top != nullptr && !_seenLayers.contains(top)) {
            _seenLayers.append(top);
            ++_result.reached[_topName()];
        }
        _seenLayers.removeAll(nullptr);
    }

    // --- choosing an action -------------------------------------------------------------------

    void _act() {
        if (_stack->topmost() == nullptr) {
            _actOnGameScreen();
        } else if (ModalOverlay* overlay = _overlay()) {
            _plan.clear();
            _actOnDialog(overlay);
        } else {
            _plan.clear();
            _actOnPage(_stack->topmost());
        }
    }

    // Digits of a total a person means to key in, then usually "Enter Score"; on the keypad
    // and the button, or now and then on the keyboard.
    void _planTotal() {
        _planOnKeyboard = _chance(0.25);
        const Player& thrower = _game->player(_game->currentPlayerIndex());
        QString digits;
        const qint64 score = thrower.score;
        const int kind = _below(100);
        if (kind < (score <= 170 ? 50 : 3)) {
            digits = QString::number(score); // a finish, when it can be one
        } else if (kind < 60 && score >= 3 && score <= 180) {
            digits = QString::number(score - 1 - _below(2)); // to 1 or 2
        } else if (kind < 75) {
            digits = QString::number(_below(181));
        } else if (kind < 91) {
            digits = QString::number(60 + _below(121)); // a good turn
        } else if (kind < 95) {
            digits = QString::number(181 + _below(819)); // refused
        } else if (kind < 98) {
            digits = QStringLiteral("0") + QString::number(_below(100)); // a leading zero
        } else {
            for (int n = _below(5); n >= 0; --n) {
                digits += QString::number(_below(10)); // more than three keys
            }
        }
        for (const QChar digit : digits) {
            _plan.append(QString(digit));
        }
        if (_chance(0.15)) {
            _plan.append(QStringLiteral("<-"));
        }
        if (_chance(0.85)) {
            _plan.append(QStringLiteral("enter"));
        }
    }

    void _actOnGameScreen() {
        // A planned total goes on unless something came in between.
        if (!_plan.isEmpty() && _chance(0.92)) {
            const QString next = _plan.takeFirst();
            if (next == QLatin1String("enter")) {
                _pressEnterScore(_planOnKeyboard);
            } else {
                _pressKey(next, _planOnKeyboard);
            }
            return;
        }
        _plan.clear();

        const bool keysEnabled = _keypad()->isEnabled();
        std::vector<Choice> choices;
        if (keysEnabled) {
            choices.push_back({400, [this] {
                                   _planTotal();
                                   _pressKey(_plan.takeFirst(), _planOnKeyboard);
                               }});
        }
        choices.push_back({keysEnabled ? 30 : 8, [this] { _pressKey(_pick(kKeyLabels), false); }});
        choices.push_back({keysEnabled ? 10 : 4, [this] { _pressKey(_pick(kKeyLabels), true); }});
        choices.push_back({_enter()->isEnabled() ? 40 : 8, [this] { _pressEnterScore(false); }});
        choices.push_back({_enter()->isEnabled() ? 10 : 4, [this] { _pressEnterScore(true); }});
        choices.push_back({_undo()->isEnabled() ? 25 : 8, [this] { _pressUndo(false); }});
        choices.push_back({_undo()->isEnabled() ? 5 : 3, [this] { _pressUndo(true); }});
        for (const MenuEntry& entry : kMenuEntries) {
            const QString name = QString::fromLatin1(entry.action);
            choices.push_back({entry.weight, [this, name] { _chooseMenuEntry(name); }});
        }
        choices.push_back({25, [this] { _pressToggleBot(); }});
        if (_corrects) {
            choices.push_back({15, [this] { _beginCorrection(); }});
        }
        if (_selectorShown()) {
            choices.push_back({150, [this] { _chooseLevel(); }});
            choices.push_back({15, [this] { _openAndCloseLevelList(); }});
        }
        auto* badge = _card(1)->findChild<QLabel*>(QStringLiteral("player_level_badge"));
        if (badge != nullptr && badge->isVisible()) {
            choices.push_back({10, [this, badge] { _tapLevelBadge(badge); }});
        }
        for (int index : {0, 1}) {
            auto* field = _card(index)->findChild<QLineEdit*>(QStringLiteral("player_name_field"));
            if (field != nullptr && field->isVisible()) {
                choices.push_back({6, [this, index, field] { _renamePlayer(index, field); }});
            }
        }
        choices.push_back({8, [this] { _tapBackground(); }});
        choices.push_back({100, [this] {
                               _say(QStringLiteral("waits"));
                               _letTimePass();
                           }});
        _runOne(choices);
    }

    void _actOnDialog(ModalOverlay* overlay) {
        QWidget* panel = overlay->panel();
        QVERIFY(panel != nullptr);
        std::vector<Choice> choices;
        const QList<QAbstractButton*> buttons = _pressable(panel);
        // Putting the winning turn right now and then, so that matches still get won.
        const auto corrects = [](QAbstractButton* button) {
            return button->objectName().endsWith(QLatin1String("_correct_button"));
        };
        const int others =
            int(buttons.size() - std::count_if(buttons.cbegin(), buttons.cend(), corrects));
        for (QAbstractButton* button : buttons) {
            if (corrects(button) && !_corrects) {
                continue;
            }
            choices.push_back(
                {corrects(button) ? 6 : qMax(1, 120 / qMax(1, others)), [this, button] {
                     _say(QStringLiteral("clicks %1 in %2").arg(button->objectName(), _topName()));
                     _beforePress(button);
                     _click(button);
                     _afterPress();
                 }});
        }
        for (QLineEdit* field : panel->findChildren<QLineEdit*>()) {
            if (field->isVisible() && field->isEnabled()) {
                choices.push_back({25, [this, field] { _typeInto(field); }});
            }
        }
        if (panel->objectName() == QLatin1String("load_favorite_dialog") &&
            !_workingCopy.isEmpty()) {
            choices.push_back(
                {12, [this] { _tapFavorite(_below(int(_workingCopy.size())), true); }});
            choices.push_back(
                {6, [this] { _tapFavorite(_below(int(_workingCopy.size())), false); }});
        }
        choices.push_back({25, [this, overlay] { _tapOutside(overlay); }});
        choices.push_back({8, [this, overlay] { _pressKeyInDialog(overlay, Qt::Key_Escape); }});
        choices.push_back({8, [this, overlay] { _pressKeyInDialog(overlay, Qt::Key_Return); }});
        choices.push_back({8, [this, overlay] { _pressKeyInDialog(overlay, Qt::Key_Tab); }});
        choices.push_back({40, [this] {
                               _say(QStringLiteral("waits in %1").arg(_topName()));
                               _letTimePass();
                           }});
        _runOne(choices);
    }

    void _actOnPage(QWidget* page) {
        std::vector<Choice> choices;
        QList<QAbstractButton*> buttons = _pressable(page);
        // "Export CSV…" opens the platform's file dialog, a window of its own outside the page
        // stack; the history page's own tests drive it.
        buttons.removeIf([](const QAbstractButton* button) {
            return button->objectName() == QLatin1String("history_export_button");
        });
        if (auto* history = qobject_cast<HistoryScreen*>(page);
            history != nullptr && history->model()->rowCount() > 0) {
            choices.push_back({50, [this, history] { _tapHistoryRow(history, true); }});
            choices.push_back({15, [this, history] { _tapHistoryRow(history, false); }});
        }
        for (QAbstractButton* button : buttons) {
            choices.push_back(
                {qMax(1, 100 / static_cast<int>(buttons.size())), [this, button] {
                     _say(QStringLiteral("clicks %1 on %2").arg(button->objectName(), _topName()));
                     _beforePress(button);
                     _click(button);
                     _afterPress();
                 }});
        }
        choices.push_back({20, [this] {
                               _say(QStringLiteral("waits on %1").arg(_topName()));
                               _letTimePass();
                           }});
        _runOne(choices);
    }

    // --- actions on the game screen -----------------------------------------------------------

    // The window takes the keyboard; a person would click into it first. A key comes through the
    // event loop, where dialogs closed just before are deleted first.
    QWidget* _keyboardTarget() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        _activate();
        QWidget* focus = QApplication::focusWidget();
        return focus != nullptr ? focus : _app.get();
    }

    // A key typed on the keyboard goes where the keyboard focus is. In a player's name field
    // it edits the name (Enter submits it) and reaches neither the entry nor the match;
    // returns false then. Otherwise the key is the screen's.
    bool _typeOnKeyboard(Qt::Key code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = _keyboardTarget();
        const QString key = QKeySequence(code | modifiers).toString();
        for (int index : {0, 1}) {
            auto* field = _card(index)->findChild<QLineEdit*>(QStringLiteral("player_name_field"));
            if (target != field) {
                continue;
            }
            _say(QStringLiteral("types %1 into player %2's name field, which has the focus")
                     .arg(key)
                     .arg(index + 1));
            const QString before = _game->player(index).name;
            const QString typed = field->text().trimmed();
            const int turnsBefore = _turnsBooked();
            QTest::keyClick(field, code, modifiers);
            const bool submits = code == Qt::Key_Return || code == Qt::Key_Enter;
            [&] {
                QCOMPARE(_game->player(index).name, submits && !typed.isEmpty() ? typed : before);
                QCOMPARE(_turnsBooked(), turnsBefore);
            }();
            return false;
        }
        _say(QStringLiteral("types %1 on the keyboard (focus on %2 %3)")
                 .arg(key, target->metaObject()->className(), target->objectName()));
        QTest::keyClick(target, code, modifiers);
        return true;
    }

    void _pressKey(const QString& label, bool onKeyboard) {
        QPushButton* key = _keypad()->key(label);
        QVERIFY2(key != nullptr, qPrintable(label));
        const bool enabled = key->isEnabled();
        if (onKeyboard) {
            const Qt::Key code = label == QLatin1String("<-") ? Qt::Key_Backspace
                                 : label == QLatin1String("CLR")
                                     ? (_chance(0.5) ? Qt::Key_Escape : Qt::Key_Delete)
                                     : Qt::Key(Qt::Key_0 + label.toInt());
            if (!_typeOnKeyboard(code)) {
                return;
            }
        } else {
            _say(
                QStringLiteral("presses key %1%2").arg(label, enabled ? QString() : " (disabled)"));
            _click(key);
        }
        if (!enabled) {
            return; // a disabled key does nothing, and neither does its keyboard key
        }
        if (label == QLatin1String("CLR")) {
            _entry.clear();
        } else if (label == QLatin1String("<-")) {
            _entry.chop(1);
        } else if (_entry.size() < 3) {
            _entry.append(label);
        }
    }

    void _pressEnterScore(bool onKeyboard) {
        const bool enabled = _enter()->isEnabled();
        const QString entry = _entry;
        const int turnsBefore = _turnsBooked();
        const int thrower = _game->currentPlayerIndex();
        const bool correcting = _app->gameScreen()->isCorrecting();
        if (onKeyboard) {
            if (!_typeOnKeyboard(_chance(0.5) ? Qt::Key_Return : Qt::Key_Enter)) {
                return;
            }
        } else {
            _say(QStringLiteral("presses Enter Score with \"%1\"%2")
                     .arg(entry, enabled ? QString() : " (disabled)"));
            _click(_enter());
        }
        if (!enabled) {
            QCOMPARE(_turnsBooked(), turnsBefore);
            return;
        }
        _entry.clear();
        if (!entry.isEmpty() && entry.toLongLong() > 180) {
            QCOMPARE(_topName(), QStringLiteral("invalid_score_dialog"));
            QCOMPARE(_turnsBooked(), turnsBefore);
            QCOMPARE(_game->currentPlayerIndex(), thrower);
        } else if (correcting) {
            // Booked, or asked about first when it would remove later turns (the total stays
            // keyed behind the question).
            if (_topName() == QLatin1String("remove_turns_dialog")) {
                _entry = entry;
            } else {
                QVERIFY2(!_app->gameScreen()->isCorrecting(), qPrintable(describe(*_game)));
            }
        } else {
            // The turn is scored, or waits behind its notice.
            QVERIFY2(_turnsBooked() == turnsBefore + 1 || _game->isTurnPending(),
                     qPrintable(describe(*_game)));
        }
    }

    // A past turn chosen to be put right, as a tap on the leg's list of turns chooses it.
    void _beginCorrection() {
        const int player = _below(2);
        const int turns = int(_game->matchTurns(player).size());
        if (turns == 0) {
            return;
        }
        const int turn = _below(turns);
        const bool began = _app->gameScreen()->beginCorrection(player, turn);
        _say(QStringLiteral("corrects turn %1 of player %2%3")
                 .arg(turn)
                 .arg(player + 1)
                 .arg(began ? QString() : QStringLiteral(" (refused)")));
        if (began) {
            _entry.clear();
        }
    }

    int _turnsBooked() const {
        return static_cast<int>(_game->player1().scoreHistory.size() +
                                _game->player2().scoreHistory.size());
    }

    void _pressUndo(bool onKeyboard) {
        const bool enabled = _undo()->isEnabled();
        const int turnsBefore = _turnsBooked();
        if (onKeyboard) {
            if (!_typeOnKeyboard(Qt::Key_Z, Qt::ControlModifier)) {
                return;
            }
        } else {
            _say(QStringLiteral("presses Undo%1").arg(enabled ? QString() : " (disabled)"));
            _click(_undo());
        }
        if (!enabled) {
            QCOMPARE(_turnsBooked(), turnsBefore);
        }
    }

    void _chooseMenuEntry(const QString& name) {
        auto* entry = _app->findChild<QAction*>(name);
        QVERIFY2(entry != nullptr, qPrintable(name));
        // The menu hangs from a top-bar button that stays usable at all times.
        auto* menu = qobject_cast<QMenu*>(entry->parent());
        QVERIFY2(menu != nullptr, qPrintable(name));
        auto* button = qobject_cast<QToolButton*>(menu->parent());
        QVERIFY2(button != nullptr && button->isVisible() && button->isEnabled(), qPrintable(name));
        QVERIFY2(entry->isEnabled(), qPrintable(name));
        _say(QStringLiteral("chooses %1").arg(name));

        const PresetReadResult stored = PresetStore(_storePath).read();
        entry->trigger();

        if (name == QLatin1String("favorites_load")) {
            QVERIFY(stored.ok);
            if (stored.presets.isEmpty()) {
                QCOMPARE(_noticeText(), QStringLiteral("No saved favorites found."));
            } else if (_stack->layerCount() > 0 && _topName() != "load_favorite_dialog") {
                // A computer turn won a leg while the list was read: its notice is on top,
                // and the list is not put above it.
                _say(QStringLiteral("sees %1 open before the list").arg(_topName()));
            } else {
                QCOMPARE(_topName(), QStringLiteral("load_favorite_dialog"));
                _readList = stored.presets;
                _workingCopy = stored.presets;
                _checkFavoriteRows();
            }
        } else if (name == QLatin1String("favorites_save")) {
            QCOMPARE(_topName(), QStringLiteral("save_favorite_dialog"));
            auto* field =
                _overlay()->panel()->findChild<QLineEdit*>(QStringLiteral("favorite_name_field"));
            QVERIFY(field != nullptr);
            QCOMPARE(field->text(), generateDefaultPresetName(*_game));
        } else if (name.startsWith(QLatin1String("game_type_"))) {
            QCOMPARE(_game->targetLegs(), qint64{0});
            QCOMPARE(_game->targetSets(), qint64{0});
            QCOMPARE(QStringLiteral("game_type_") +
                         valueName(*gameTypeForScore(_game->startingScore())),
                     name);
        } else if (name == QLatin1String("match_format_customize")) {
            QCOMPARE(_topName(), QStringLiteral("customize_match_dialog"));
        } else if (name.startsWith(QLatin1String("match_format_"))) {
            for (MatchFormatOptions format : kAllMatchFormats) {
                if (name == QStringLiteral("match_format_") + valueName(format)) {
                    QCOMPARE(_game->targetLegs(), targetsOf(format).targetLegs);
                    QCOMPARE(_game->targetSets(), targetsOf(format).targetSets);
                }
            }
        }
    }

    void _pressToggleBot() {
        const bool wasOn = _game->isBotGame();
        _say(QStringLiteral("presses Toggle Bot Game (bot %1)").arg(wasOn ? "on" : "off"));
        _click(_find<QToolButton>(QStringLiteral("toggle_bot_button")));
        _selectorRequested = !wasOn;
        QVERIFY(!_game->isBotGame());
    }

    // Opens the level list and picks a row of it.
    void _chooseLevel() {
        const BotMode mode = kAllBotModes[_below(5)];
        _say(QStringLiteral("chooses level %1").arg(valueName(mode)));
        QComboBox* combo = _selector();
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        QVERIFY(list->isVisible());
        const QModelIndex row = list->model()->index(botModeIndex(mode), 0);
        list->scrollTo(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
        QVERIFY(!list->isVisible());
        _waitForListGone();
        _selectorRequested = false;
        QVERIFY(_game->isBotGame());
        QCOMPARE(_game->botMode(), std::optional<BotMode>(mode));
        QCOMPARE(_game->player2().name, QStringLiteral("BOT"));
    }

    // The list is a window of its own. The offscreen platform activates it through the
    // event queue, even when it has closed by then, so the keyboard comes back to the
    // application window only after that has gone through: a moment passes.
    void _waitForListGone() {
        _letTimePass();
        _activate();
    }

    void _activate() {
        if (QApplication::activeWindow() != _app.get()) {
            _app->activateWindow();
            QTRY_VERIFY(QApplication::activeWindow() == _app.get());
        }
    }

    void _openAndCloseLevelList() {
        _say(QStringLiteral("opens the level list and closes it with Escape"));
        QComboBox* combo = _selector();
        const bool wasOn = _game->isBotGame();
        const std::optional<BotMode> level = _game->botMode();
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        QVERIFY(list->isVisible());
        QTest::keyClick(list, Qt::Key_Escape);
        QVERIFY(!list->isVisible());
        _waitForListGone();
        QCOMPARE(_game->isBotGame(), wasOn);
        QCOMPARE(_game->botMode(), level);
    }

    // A tap on the empty part of the top bar: the screen takes the keyboard back.
    void _tapBackground() {
        auto* bar = _find<QWidget>(QStringLiteral("top_bar"));
        QVERIFY(bar != nullptr);
        _say(QStringLiteral("taps the empty top bar"));
        _click(bar, QPoint(4, bar->height() / 2));
        const QWidget* focus = QApplication::focusWidget();
        QVERIFY2(focus == nullptr || focus == _app->gameScreen(),
                 focus != nullptr ? focus->metaObject()->className() : "");
    }

    void _tapLevelBadge(QLabel* badge) {
        _say(QStringLiteral("taps the level badge"));
        _click(badge);
        _selectorRequested = true;
    }

    void _renamePlayer(int index, QLineEdit* field) {
        const QString text = _pick(kTypedTexts);
        _say(QStringLiteral("renames player %1 to \"%2\"").arg(index + 1).arg(text));
        const QString before = _game->player(index).name;
        _click(field);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        _typeText(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        const QString trimmed = text.trimmed();
        QCOMPARE(_game->player(index).name, trimmed.isEmpty() ? before : trimmed);
        QCOMPARE(field->text(), _game->player(index).name);
    }

    // A tap on a row of the match history, or where its bin is drawn. The bin asks before it
    // deletes; the match in play has none, and a tap at its place opens the match like a tap
    // anywhere else on the row.
    void _tapHistoryRow(HistoryScreen* page, bool onBin) {
        const int row = _below(page->model()->rowCount());
        const QModelIndex index = page->model()->index(row);
        page->list()->scrollTo(index);
        const qint64 id = index.data(MatchListModel::MatchIdRole).toLongLong();
        const bool deletable = index.data(MatchListModel::DeletableRole).toBool();
        const bool inPlay =
            index.data(MatchListModel::StatusRole).toInt() == int(MatchLog::Status::inPlay);
        _say(QStringLiteral("taps %1 of match %2 (row %3%4)")
                 .arg(onBin ? "the bin" : "the row")
                 .arg(id)
                 .arg(row)
                 .arg(deletable ? QString() : QStringLiteral(", no bin")));
        QCOMPARE(deletable, !inPlay);
        if (_app->matchJournal()->currentMatch() == id && !_game->isGameOver()) {
            QVERIFY2(!deletable, "the match in play has a bin");
        }
        const QRect rect = page->list()->visualRect(index);
        const QPoint at = onBin ? page->deleteButtonRect(row).center()
                                : QPoint(rect.left() + 20, rect.center().y());
        QTest::mouseClick(page->list()->viewport(), Qt::LeftButton, {}, at);
        if (onBin && deletable) {
            QCOMPARE(_topName(), QStringLiteral("delete_match_dialog"));
            _deleting = id;
        } else {
            QCOMPARE(_topName(), QStringLiteral("statistics_screen"));
        }
    }

    HistoryScreen* _historyPage() const {
        return _app->findChild<HistoryScreen*>(QStringLiteral("history_screen"));
    }

    // --- actions in dialogs and on pages ------------------------------------------------------

    void _typeInto(QLineEdit* field) {
        const QString text = _pick(kTypedTexts);
        _say(QStringLiteral("types \"%1\" into %2").arg(text, field->objectName()));
        _click(field);
        if (_chance(0.8)) {
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(field, Qt::Key_Backspace);
        }
        _typeText(field, text);
    }

    void _tapOutside(ModalOverlay* overlay) {
        const QRect panel = overlay->panel()->geometry();
        const QRect all = overlay->rect();
        // Anywhere on the barrier: above, below, left or right of the panel.
        QList<QPoint> spots;
        if (panel.top() > all.top() + 1) {
            spots.append({all.left() + _below(all.width()), _below(panel.top())});
        }
        if (panel.bottom() < all.bottom() - 1) {
            spots.append({all.left() + _below(all.width()),
                          panel.bottom() + 1 + _below(all.bottom() - panel.bottom())});
        }
        if (panel.left() > all.left() + 1) {
            spots.append({_below(panel.left()), all.top() + _below(all.height())});
        }
        QVERIFY2(!spots.isEmpty(), "the panel covers the whole window");
        const QPoint spot = _pick(spots);
        const QString name = _topName();
        _say(QStringLiteral("taps outside %1 at %2,%3").arg(name).arg(spot.x()).arg(spot.y()));
        const bool closes = overlay->closesOnBarrierTap();
        const QPointer<ModalOverlay> guard(overlay);
        QTest::mouseClick(overlay, Qt::LeftButton, {}, spot);
        // Closed, or still there when taps outside do not close it. (Whatever the tap did
        // ends with this dialog gone or on top; a new notice may come above it later.)
        if (closes) {
            QVERIFY2(!guard || !guard->isVisible(), qPrintable(name));
        } else {
            QCOMPARE(_stack->topmost(), static_cast<QWidget*>(overlay));
        }
    }

    void _pressKeyInDialog(ModalOverlay* overlay, Qt::Key key) {
        QWidget* focus = QApplication::focusWidget();
        QWidget* target = focus != nullptr && overlay->isAncestorOf(focus) ? focus : overlay;
        _say(QStringLiteral("presses key %1 in %2 on %3")
                 .arg(QKeySequence(key).toString(), _topName(), target->objectName()));
        auto* button = qobject_cast<QAbstractButton*>(target);
        auto* list = qobject_cast<QListView*>(target);
        const bool choosesFavorite =
            key == Qt::Key_Return && list != nullptr && list->currentIndex().isValid();
        const bool pressesButton = (key == Qt::Key_Return && button != nullptr) || choosesFavorite;
        if (choosesFavorite) {
            _expectChoice(list->currentIndex().row());
        } else if (pressesButton) {
            _beforePress(button);
        }
        QTest::keyClick(target, key);
        if (pressesButton) {
            _afterPress();
        }
    }

    // What pressing a dialog's or a page's button is expected to do, worked out before the
    // press; _afterPress checks it.
    void _beforePress(QAbstractButton* button) {
        const QString name = button->objectName();
        _afterChecks.clear();
        if (name == QLatin1String("remove_turns_confirm_button")) {
            _entry.clear(); // the correction is booked
            _afterChecks.push_back([this] { QVERIFY(!_app->gameScreen()->isCorrecting()); });
        } else if (name == QLatin1String("save_favorite_button")) {
            auto* field =
                _overlay()->panel()->findChild<QLineEdit*>(QStringLiteral("favorite_name_field"));
            QVERIFY(field != nullptr);
            const QString trimmed = field->text().trimmed();
            if (trimmed.isEmpty()) {
                const QWidget* dialog = _stack->topmost();
                _afterChecks.push_back([this, dialog] {
                    QCOMPARE(_stack->topmost(), dialog); // nothing happens
                });
                return;
            }
            const GamePreset expected = makePresetFromState(trimmed, *_game);
            _afterChecks.push_back([this, expected] {
                const PresetReadResult stored = PresetStore(_storePath).read();
                QVERIFY(stored.ok);
                QVERIFY(!stored.presets.isEmpty());
                QCOMPARE(stored.presets.last().toJsonText(), expected.toJsonText());
                QCOMPARE(_noticeText(),
                         QStringLiteral("Favorite \"%1\" saved!").arg(expected.presetName));
            });
        } else if (name == QLatin1String("delete_match_confirm_button")) {
            HistoryScreen* page = _historyPage();
            QVERIFY(page != nullptr);
            const qint64 id = _deleting;
            const int rows = page->model()->rowCount();
            _afterChecks.push_back([this, page, id, rows] {
                QVERIFY(!MatchLog::load(_app->matchDatabase()->database(), id));
                QCOMPARE(page->model()->rowCount(), rows - 1);
                QCOMPARE(page->model()->rowOf(id), -1);
                ++_result.matchesDeleted;
                _matchChanged = true; // the match in play must have kept its row
            });
        } else if (name == QLatin1String("delete_match_cancel_button")) {
            const qint64 id = _deleting;
            _afterChecks.push_back([this, id] {
                QVERIFY(MatchLog::load(_app->matchDatabase()->database(), id).has_value());
            });
        } else if (name == QLatin1String("load_favorite_cancel_button")) {
            // Deleted favourites stay deleted.
            _afterChecks.push_back(
                [this] { QCOMPARE(PresetStore(_storePath).read().presets, _workingCopy); });
        } else if (name == QLatin1String("customize_start_button")) {
            QWidget* panel = _overlay()->panel();
            auto* legs = panel->findChild<QLineEdit*>(QStringLiteral("customize_legs_field"));
            auto* sets = panel->findChild<QLineEdit*>(QStringLiteral("customize_sets_field"));
            QVERIFY(legs != nullptr && sets != nullptr);
            const qint64 setsAsked = readWholeNumber(sets->text());
            const qint64 targetSets = setsAsked >= 1 ? setsAsked / 2 + setsAsked % 2 : 0;
            const qint64 targetLegs = targetSets >= 1 ? 0 : readWholeNumber(legs->text());
            const qint64 startingScore = _game->startingScore();
            _afterChecks.push_back([this, targetLegs, targetSets, startingScore] {
                QCOMPARE(_game->targetLegs(), targetLegs);
                QCOMPARE(_game->targetSets(), targetSets);
                QCOMPARE(_game->startingScore(), startingScore);
                QCOMPARE(_game->currentPlayerIndex(), 0);
            });
        } else if (name == QLatin1String("match_over_new_game_button") ||
                   name == QLatin1String("stats_new_game_button")) {
            _selectorRequested = false;
            _afterChecks.push_back([this] {
                QVERIFY(!_game->isBotGame());
                QCOMPARE(_game->player1().name, QStringLiteral("Player 1"));
                QCOMPARE(_game->player2().name, QStringLiteral("Player 2"));
            });
        } else if (name == QLatin1String("match_over_rematch_button") ||
                   name == QLatin1String("stats_rematch_button")) {
            const bool bot = _game->isBotGame();
            const std::optional<BotMode> level = _game->botMode();
            _afterChecks.push_back([this, bot, level] {
                QCOMPARE(_game->isBotGame(), bot);
                QCOMPARE(_game->botMode(), level);
                QVERIFY(!_game->isGameOver());
                QCOMPARE(_game->currentPlayerIndex(), 0);
            });
        }
    }

    void _afterPress() {
        std::vector<std::function<void()>> checks;
        checks.swap(_afterChecks);
        for (const std::function<void()>& check : checks) {
            check();
            if (QTest::currentTestFailed()) {
                return;
            }
        }
    }

    void _checkFavoriteRows() {
        QListView* list = _favoriteList();
        QVERIFY(list != nullptr);
        QStringList shown;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            shown.append(list->model()->index(row, 0).data().toString());
        }
        QStringList expected;
        for (const GamePreset& preset : std::as_const(_workingCopy)) {
            expected.append(preset.presetName);
        }
        QCOMPARE(shown, expected);
    }

    QListView* _favoriteList() const {
        ModalOverlay* overlay = _overlay();
        return overlay != nullptr
                   ? overlay->panel()->findChild<QListView*>(QStringLiteral("favorite_list"))
                   : nullptr;
    }

    // A tap on a row of the load list, or on its bin.
    void _tapFavorite(int row, bool onBin) {
        QListView* list = _favoriteList();
        QVERIFY(list != nullptr && row >= 0 && row < _workingCopy.size());
        const QModelIndex index = list->model()->index(row, 0);
        list->scrollTo(index);
        const QRect rect = list->visualRect(index);
        _say(QStringLiteral("taps %1 of favourite %2").arg(onBin ? "the bin" : "the row").arg(row));
        const QPoint at = onBin ? FavoriteDelegate::binRect(rect).center()
                                : QPoint(rect.left() + 20, rect.center().y());
        if (onBin) {
            _workingCopy.removeAt(row);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            _checkFavoriteRows();
            // Nothing is written while the dialog is open.
            QCOMPARE(PresetStore(_storePath).read().presets, _readList);
            return;
        }
        _expectChoice(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        _afterPress();
    }

    // A favourite of the working copy is chosen: the shortened list is stored, then it is
    // applied.
    void _expectChoice(int row) {
        const GamePreset chosen = _workingCopy.at(row);
        const QList<GamePreset> kept = _workingCopy;
        _afterChecks.push_back([this, chosen, kept] {
            QCOMPARE(PresetStore(_storePath).read().presets, kept);
            QCOMPARE(_game->startingScore(), chosen.startingScore);
            QCOMPARE(_game->targetLegs(), chosen.targetLegs);
            QCOMPARE(_game->targetSets(), chosen.targetSets);
            QCOMPARE(_game->isBotGame(), chosen.isBotGame);
            QCOMPARE(_game->botMode(), chosen.botMode);
            QCOMPARE(_game->player1().name, chosen.player1Name);
            QCOMPARE(_game->player2().name,
                     chosen.isBotGame ? QStringLiteral("BOT") : chosen.player2Name);
            QCOMPARE(_game->player2().savedName, chosen.player2Name);
        });
        _entry.clear();
        _selectorRequested = false;
    }

    // --- the rules ------------------------------------------------------------------------------

    void _checkAll() {
        _checkEngine();
        if (QTest::currentTestFailed()) {
            return;
        }
        if (!_game->isTurnPending()) {
            _checkScreen();
            if (!QTest::currentTestFailed()) {
                _checkJournal();
            }
        }
    }

    // A new match keeps the index of the last leg's winner from the match before; nothing
    // reads it before the new match's first leg is won, which sets it again. Until then it is
    // no part of this match, and its journal does not hold it.
    static QString _digestOfThisMatch(const GameState& game) {
        QString digest = matchDigest(game);
        const auto wonLeg = [](const TurnRecord& turn) { return turn.wonLeg; };
        if (std::none_of(game.matchTurns(0).begin(), game.matchTurns(0).end(), wonLeg) &&
            std::none_of(game.matchTurns(1).begin(), game.matchTurns(1).end(), wonLeg)) {
            digest.replace(QRegularExpression(QStringLiteral(" last=\\d")), QString());
        }
        return digest;
    }

    // The match journal replayed gives the match on the screen: what a resume after a crash
    // at this moment would bring back.
    void _checkJournal() {
        const MatchJournal* journal = _app->matchJournal();
        QVERIFY(journal != nullptr);
        QVERIFY2(!journal->isBehind(), "a change of the match could not be written");
        // The journal writes only as the match changes; a replay of an unchanged match and an
        // unchanged file would tell nothing new.
        if (!std::exchange(_matchChanged, false)) {
            return;
        }
        const std::optional<qint64> id = journal->currentMatch();
        if (!id) {
            // A match gets its row with the first thing the players give it.
            QVERIFY2(_game->matchTurns(0).isEmpty() && _game->matchTurns(1).isEmpty(),
                     qPrintable(describe(*_game)));
            return;
        }
        const std::optional<MatchLog> log = MatchLog::load(_app->matchDatabase()->database(), *id);
        QVERIFY2(log.has_value(),
                 qPrintable(QStringLiteral("match %1 is not in the history").arg(*id)));
        GameState replayed;
        log->replay(replayed);
        const QString shown = _digestOfThisMatch(*_game);
        const QString kept = _digestOfThisMatch(replayed);
        QVERIFY2(kept == shown,
                 qPrintable(QStringLiteral("match %1 replayed:\n%2\non the screen:\n%3")
                                .arg(*id)
                                .arg(kept, shown)));
        ++_result.journalChecks;
    }

    void _checkEngine() {
        const GameState& game = *_game;
        const QString state = describe(game);
        QVERIFY2(game.currentPlayerIndex() == 0 || game.currentPlayerIndex() == 1,
                 qPrintable(state));
        QVERIFY2(game.isBotGame() || !game.botMode(), qPrintable(state));
        QVERIFY2(!game.isBotGame() || game.player2().name == QLatin1String("BOT"),
                 qPrintable(state));
        // A decided match is on view with its winner at 0; a match won is announced.
        const bool matchOverShown = _matchOverDialogOpen();
        QVERIFY2(game.gameWonEvent().value().has_value() == matchOverShown, qPrintable(state));
        if (game.isGameOver()) {
            QVERIFY2(game.player(game.lastLegWinnerIndex()).score == 0, qPrintable(state));
        }
        for (int index : {0, 1}) {
            const Player& p = game.player(index);
            QVERIFY2(p.score >= 0 && p.score != 1, qPrintable(state));
            QVERIFY2(p.legsWon >= 0 && p.setsWon >= 0, qPrintable(state));
            if (game.targetSets() <= 0) {
                QVERIFY2(p.setsWon == 0, qPrintable(state));
            }
            for (qint64 total : p.scoreHistory) {
                QVERIFY2(total >= 0 && total <= 180, qPrintable(state));
            }
            if (p.score == 0) {
                QVERIFY2(index == game.lastLegWinnerIndex() &&
                             (game.isGameOver() || game.isTurnPending()),
                         qPrintable(state));
            }
            if (game.isTurnPending()) {
                continue; // the turn is booked when its notice ends
            }
            const qint64 sum =
                std::accumulate(p.scoreHistory.begin(), p.scoreHistory.end(), qint64{0});
            QVERIFY2(p.startingScore == game.startingScore(), qPrintable(state));
            QVERIFY2(p.score == p.startingScore - sum, qPrintable(state));
            QVERIFY2(p.dartsThrown == 3 * p.scoreHistory.size(), qPrintable(state));
            QVERIFY2(!p.scoreHistory.isEmpty() || !p.lastScore, qPrintable(state));
            if (!game.isGameOver()) {
                // Still to be decided: nobody has reached a target yet.
                if (game.targetSets() > 0) {
                    QVERIFY2(p.setsWon < game.targetSets(), qPrintable(state));
                    QVERIFY2(p.legsWon < qMax<qint64>(1, game.targetLegs()), qPrintable(state));
                } else if (game.targetLegs() > 0) {
                    QVERIFY2(p.legsWon < game.targetLegs(), qPrintable(state));
                }
            }
        }
    }

    bool _matchOverDialogOpen() const {
        for (QWidget* panel : _app->findChildren<QWidget*>(QStringLiteral("match_over_dialog"))) {
            if (panel->isVisible()) {
                return true;
            }
        }
        return false;
    }

    void _checkScreen() {
        const GameState& game = *_game;
        const QString state =
            describe(game) +
            QStringLiteral("; entry \"%1\", selector asked %2").arg(_entry).arg(_selectorRequested);
        const bool botToThrow = game.isBotGame() && game.currentPlayerIndex() == 1;
        const bool levelChosen = game.botMode().has_value();
        const bool selectorShown = _selectorRequested || (game.isBotGame() && !levelChosen);
        const bool correcting = _app->gameScreen()->isCorrecting();
        const bool keypadDisabled = !correcting && (selectorShown || botToThrow);
        const bool turnButtonsDisabled =
            !correcting && (game.isGameOver() || selectorShown || botToThrow);

        QVERIFY2(_selectorShown() == selectorShown, qPrintable(state));
        QVERIFY2(!_keypad()->isEnabled() == keypadDisabled, qPrintable(state));
        for (const QString& label : kKeyLabels) {
            QVERIFY2(_keypad()->key(label)->isEnabled() == !keypadDisabled, qPrintable(state));
        }
        QVERIFY2(_undo()->isEnabled() == (!turnButtonsDisabled && !correcting), qPrintable(state));
        QVERIFY2(_enter()->isEnabled() == !turnButtonsDisabled, qPrintable(state));

        const QString display = _find<QLabel>(QStringLiteral("entry_display"))->text();
        const QString expected = botToThrow && levelChosen ? QStringLiteral("Bot is throwing...")
                                 : _entry.isEmpty()        ? QStringLiteral("Enter Score")
                                                           : _entry;
        if (correcting) {
            // "Correct turn 2 of Ann: 41", and the total keyed after an arrow.
            QVERIFY2(display.startsWith(QStringLiteral("Correct turn ")) &&
                         display.endsWith(_entry.isEmpty() ? QString()
                                                           : QStringLiteral(" \u2192 ") + _entry),
                     qPrintable(state + QStringLiteral("; display ") + display));
        } else {
            QVERIFY2(display == expected,
                     qPrintable(state + QStringLiteral("; display ") + display));
        }

        for (int index : {0, 1}) {
            const Player& p = game.player(index);
            const PlayerCard* card = _card(index);
            const PlayerCardParams& params = card->params();
            QVERIFY2(params.score == p.score && params.playerName == p.name &&
                         params.isCurrentPlayer == (game.currentPlayerIndex() == index) &&
                         params.legsWon == p.legsWon && params.setsWon == p.setsWon,
                     qPrintable(state));
            const QString shownScore =
                card->findChild<QLabel*>(QStringLiteral("player_score"))->text();
            QVERIFY2(shownScore == QString::number(p.score),
                     qPrintable(state + QStringLiteral("; card shows ") + shownScore));
            // The route under the score is the one for that score, shown only when there is one.
            const QString route = PlayerCard::_getCheckout(p.score);
            auto* checkout = card->findChild<QLabel*>(QStringLiteral("player_checkout"));
            QVERIFY2(checkout->text() == route && checkout->isVisibleTo(card) == !route.isEmpty(),
                     qPrintable(state + QStringLiteral("; route shown ") + checkout->text()));
            QVERIFY2(params.average == game.getPlayerAverage(index), qPrintable(state));
        }
    }

    std::mt19937_64 _rng;
    bool _corrects = false;
    QTemporaryDir _storeDir;
    QString _storePath;
    std::unique_ptr<MyApp> _app;
    GameState* _game = nullptr;
    PageStack* _stack = nullptr;

    int _step = 0;
    QStringList _story;
    qsizetype _topLevelsAtStart = 0;
    QStringList _plan;
    bool _planOnKeyboard = false;
    RunResult _result;
    QList<QPointer<QWidget>> _seenLayers;

    // What the screen should be showing, followed from the person's own actions.
    QString _entry;
    bool _selectorRequested = false;
    QList<GamePreset> _readList;    // the favourites when the load dialog opened
    QList<GamePreset> _workingCopy; // ... less the ones deleted since
    std::vector<std::function<void()>> _afterChecks;
    qint64 _deleting = 0;      // the match whose bin was tapped last
    bool _matchChanged = true; // since the journal was last replayed, or a match was deleted
};

} // namespace

class TestMonkey : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void randomActions_data();
    void randomActions();
};

// The offscreen platform says, for every opening of the level list, that it cannot raise,
// mask or grab a popup; thousands of those lines would bury anything worth reading.
namespace {
QtMessageHandler previousMessageHandler = nullptr;
void dropOffscreenPopupNotes(QtMsgType type, const QMessageLogContext& context,
                             const QString& message) {
    if (type == QtWarningMsg &&
        (message == QLatin1String("This plugin does not support raise()") ||
         message == QLatin1String("This plugin does not support grabbing the keyboard") ||
         message == QLatin1String("This plugin does not support setting window masks"))) {
        return;
    }
    previousMessageHandler(type, context, message);
}
} // namespace

void TestMonkey::initTestCase() {
    // The application's own preferences stay out of reach; every run has a store of its own.
    QStandardPaths::setTestModeEnabled(true);
    theme::loadFonts();
    previousMessageHandler = qInstallMessageHandler(&dropOffscreenPopupNotes);
}

// Every dialog and page of the game screen, each of which a fixed seed must have reached:
// a monkey that no longer gets somewhere tests nothing there.
const QStringList kEverywhere = {
    QStringLiteral("about_dialog"),           QStringLiteral("bust_dialog"),
    QStringLiteral("customize_match_dialog"), QStringLiteral("end_match_dialog"),
    QStringLiteral("invalid_score_dialog"),   QStringLiteral("leg_winner_dialog"),
    QStringLiteral("load_favorite_dialog"),   QStringLiteral("match_over_dialog"),
    QStringLiteral("save_favorite_dialog"),   QStringLiteral("statistics_screen"),
    QStringLiteral("history_screen"),         QStringLiteral("delete_match_dialog"),
};

void TestMonkey::randomActions_data() {
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("actions");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QStringList>("mustReach");
    QTest::addColumn<bool>("corrects");

    const QByteArray seeds = qgetenv("QUORLEN_MONKEY_SEEDS");
    if (!seeds.isEmpty()) {
        const int actions = qEnvironmentVariableIntValue("QUORLEN_MONKEY_ACTIONS");
        for (const QByteArray& seed : seeds.split(',')) {
            QTest::newRow(("seed " + seed.trimmed()).constData())
                << seed.trimmed().toULongLong() << (actions > 0 ? actions : 3000)
                << QSize(1280, 800) << QStringList() << true;
        }
        return;
    }
    // Seeds 2 and 5 once found keys typed on the keyboard landing in player 1's name field
    // once the window had the focus back after a rename; they stay, as every seed that
    // breaks a rule does.
    QTest::newRow("seed 1") << quint64{1} << 2500 << QSize(1280, 800) << kEverywhere << false;
    QTest::newRow("seed 2") << quint64{2} << 6000 << QSize(800, 480) << kEverywhere << false;
    QTest::newRow("seed 3") << quint64{3} << 3000 << QSize(1280, 800) << kEverywhere << false;
    QTest::newRow("seed 4") << quint64{4} << 2500 << QSize(1024, 600) << kEverywhere << false;
    QTest::newRow("seed 5") << quint64{5} << 2500 << QSize(1280, 800) << kEverywhere << false;
    // Typed a digit right after a tap outside had closed "Customize Match", while the focus
    // still sat in the closed dialog's field.
    QTest::newRow("seed 251") << quint64{251} << 1200 << QSize(1280, 800) << QStringList() << false;
    // Seeds that put turns right; 251 once found a fresh window's match without its set-up.
    const QStringList corrected{QStringLiteral("remove_turns_dialog"),
                                QStringLiteral("leg_winner_dialog"),
                                QStringLiteral("match_over_dialog")};
    QTest::newRow("seed 251, correcting")
        << quint64{251} << 1200 << QSize(1280, 800) << QStringList() << true;
    QTest::newRow("seed 6, correcting")
        << quint64{6} << 3000 << QSize(1280, 800) << corrected << true;
    QTest::newRow("seed 7, correcting")
        << quint64{7} << 3000 << QSize(800, 480) << corrected << true;
}

void TestMonkey::randomActions() {
    QFETCH(quint64, seed);
    QFETCH(int, actions);
    QFETCH(QSize, window);
    QFETCH(QStringList, mustReach);
    QFETCH(bool, corrects);

    QElapsedTimer clock;
    clock.start();
    Monkey monkey(seed, window, corrects);
    QVERIFY(monkey.open());
    monkey.run(actions);
    if (QTest::currentTestFailed()) {
        qWarning().noquote() << "seed" << seed << "broke a rule; it belongs in the fixed table";
        return;
    }
    QStringList reached;
    for (const auto& [name, count] : monkey.result().reached) {
        reached.append(QStringLiteral("%1 %2").arg(name).arg(count));
    }
    qInfo().noquote() << QStringLiteral("seed %1: %2 actions in %3 ms; reached %4; %5 matches "
                                        "deleted; the journal replayed %6 times")
                             .arg(seed)
                             .arg(monkey.result().actions)
                             .arg(clock.elapsed())
                             .arg(reached.join(QStringLiteral(", ")))
                             .arg(monkey.result().matchesDeleted)
                             .arg(monkey.result().journalChecks);
    for (const QString& name : mustReach) {
        QVERIFY2(monkey.result().reached.count(name) > 0, qPrintable(name));
    }
    if (!mustReach.isEmpty()) {
        QVERIFY(monkey.result().matchesDeleted > 0);
    }
}

QTEST_MAIN(TestMonkey)
#include "test_monkey.moc"
