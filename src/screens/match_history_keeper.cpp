/*
 * Ties a window's match to its stored history. open() brings up the database, sets a journal on
 * it, attaches the journal to the match state and then offers to resume a match left in play. The
 * answer arrives later through callbacks, which check that the keeper and its journal still exist.
 * When the database does not open, both pointers stay empty and the history page gives way to a
 * notice.
 */
#include "screens/match_history_keeper.h"

#include "models/game_state.h"
#include "screens/game_screen.h"
#include "screens/history_screen.h"
#include "screens/resume_prompt.h"
#include "storage/match_database.h"
#include "storage/match_journal.h"
#include "storage/match_log.h"
#include "widgets/page_stack.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// Translated when shown, in the language of that moment.
const char* const kHistoryUnavailable =
    QT_TRANSLATE_NOOP("MatchHistoryKeeper", "Match history is not available.");
const char* const kSaveFailed =
    QT_TRANSLATE_NOOP("MatchHistoryKeeper", "Match could not be saved.");

} // namespace

MatchHistoryKeeper::MatchHistoryKeeper(GameState& state, PageStack& pageStack,
                                       GameScreen& gameScreen, QObject* parent)
    : QObject(parent), _state(state), _pageStack(pageStack), _gameScreen(gameScreen) {}

// Defined here, where the database and journal types are complete, as their unique pointers need
// for deletion.
MatchHistoryKeeper::~MatchHistoryKeeper() = default;

bool MatchHistoryKeeper::open(const QString& path) {
    // The journal refers to the database, so it has to go before that is replaced.
    _journal.reset();
    _database = std::make_unique<MatchDatabase>(path);
    if (!_database->open()) {
        _database.reset();
        _gameScreen.showNotice(tr(kHistoryUnavailable));
        return false;
    }
    _journal = std::make_unique<MatchJournal>(*_database);
    // The game screen as the context: a failure reported while the views are torn down
    // goes nowhere.
    connect(_journal.get(), &MatchJournal::saveFailed, &_gameScreen,
            [screen = &_gameScreen] { screen->showNotice(tr(kSaveFailed)); });
    // Asked before attach(), so that the answer concerns the match left earlier and not the state
    // attached next.
    const std::optional<qint64> resumable = _journal->resumableMatch();
    _journal->attach(&_state);
    if (resumable) {
        _offerResume(*resumable);
    }
    return true;
}

void MatchHistoryKeeper::openHistoryPage() {
    if (!_database) {
        _gameScreen.showNotice(tr(kHistoryUnavailable));
        return;
    }
    auto* page = new HistoryScreen(*_database, &_pageStack);
    const QPointer<HistoryScreen> pointer(page);
    connect(page, &HistoryScreen::closeRequested, &_pageStack,
            [stack = &_pageStack, pointer] { stack->closeLayer(pointer); });
    _pageStack.pushPage(page);
}

void MatchHistoryKeeper::_offerResume(qint64 matchId) {
    const std::optional<MatchLog> log = MatchLog::load(_database->database(), matchId);
    // A match that cannot be loaded cannot be resumed, so it is marked unfinished without a
    // question.
    if (!log) {
        _journal->markUnfinished(matchId);
        return;
    }
    // A local replay for the prompt only: it is gone when this method returns, so the callbacks
    // carry the id instead.
    GameState left;
    log->replay(left);
    const QPointer<MatchHistoryKeeper> self(this);
    showResumePrompt(
        &_pageStack, left,
        [self, matchId] {
            if (self && self->_journal) {
                self->_journal->markUnfinished(matchId);
            }
        },
        [self, matchId] {
            if (self && self->_journal &&
                self->_journal->resume(matchId, &self->_state, &self->_gameScreen)) {
                self->_gameScreen.showRestoredMatch();
            }
        });
}
