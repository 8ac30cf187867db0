#pragma once

#include "models/game_preset.h"
#include "storage/preset_store.h"

#include <QByteArrayList>
#include <QObject>
#include <optional>

class GameState;
class PageStack;

// The game screen's "Favorites" menu: saving the match set-up under a name, and the list from
// which a saved set-up is chosen (or deleted) to start a new match. It owns the favourites
// store and opens its dialogs on the page stack; what it has to say, and the favourite to
// start, it reports to the screen.
class FavoritesController : public QObject {
    Q_OBJECT
public:
    // Reads the set-up from gameState; both outlive the controller.
    FavoritesController(const GameState& gameState, PageStack& stack, QObject* parent = nullptr);

    // Where the list is kept; the application's preferences unless set.
    void setStore(const PresetStore& store);

    // "Save as Favorite": asks for a name, then keeps the set-up of that moment.
    void save();
    // "Load Favorite": the stored list, or a notice when there is none to show.
    void load();

signals:
    void noticeRequested(const QString& text);
    // A notice that names a favourite: only the name is shortened when it does not fit.
    void namedNoticeRequested(const QString& before, const QString& name, const QString& after);
    // A favourite was chosen (after any deletions were stored): the match starts from it.
    void presetChosen(const GamePreset& preset);

private:
    void _storePreset(const QString& name);
    void _storeDeletions(const QByteArrayList& deleted, const std::optional<GamePreset>& thenApply);

    const GameState& _gameState;
    PageStack& _stack;
    PresetStore _presetStore;
};
