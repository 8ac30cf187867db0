#pragma once

#include <QObject>
#include <QString>
#include <memory>

class GameScreen;
class GameState;
class MatchDatabase;
class MatchJournal;
class PageStack;

// The owner of the match history for a window: the database, the journal that keeps the
// match in it, the question to resume the match left in play, and the history page. It
// reaches the views it was given only while it is asked to do something, so it may outlive
// them; it must not outlive the match state.
class MatchHistoryKeeper : public QObject {
    Q_OBJECT
public:
    MatchHistoryKeeper(GameState& state, PageStack& pageStack, GameScreen& gameScreen,
                       QObject* parent = nullptr);
    ~MatchHistoryKeeper() override;

    // Opens the history at path, keeps the match in it from now on and, when the last match
    // was left in play, asks whether to resume it. False, with a notice, when the history
    // is not available; the match is then played without it.
    bool open(const QString& path);
    // Pushes the history page, or says that there is no history.
    void openHistoryPage();

    MatchJournal* journal() const { return _journal.get(); }
    MatchDatabase* database() const { return _database.get(); }

private:
    void _offerResume(qint64 matchId);

    GameState& _state;
    PageStack& _pageStack;
    GameScreen& _gameScreen;
    // Declared before the journal, which writes into it.
    std::unique_ptr<MatchDatabase> _database;
    std::unique_ptr<MatchJournal> _journal;
};
