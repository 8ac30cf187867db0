// A list of a few hundred favourites reads and writes in a few milliseconds, on this thread.

#include "screens/favorites_controller.h"

#include "models/preset_list_model.h"
#include "models/preset_naming.h"
#include "screens/load_favorite_dialog.h"
#include "screens/save_favorite_dialog.h"
#include "widgets/page_stack.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <utility>

namespace {

// Translated when shown, in the language of that moment.
const char* const kNoneStored =
    QT_TRANSLATE_NOOP("FavoritesController", "No saved favorites found.");
const char* const kLoadUnreadable =
    QT_TRANSLATE_NOOP("FavoritesController", "Saved favorites could not be read.");
const char* const kSaveUnreadable = QT_TRANSLATE_NOOP(
    "FavoritesController", "Favorite not saved: saved favorites could not be read.");
const char* const kSaveFailed =
    QT_TRANSLATE_NOOP("FavoritesController", "Favorite could not be saved.");
const char* const kUpdateFailed =
    QT_TRANSLATE_NOOP("FavoritesController", "Favorites could not be updated.");

} // namespace

FavoritesController::FavoritesController(const GameState& gameState, PageStack& stack,
                                         QObject* parent)
    : QObject(parent), _gameState(gameState), _stack(stack) {}

void FavoritesController::setStore(const PresetStore& store) {
    _presetStore = store;
}

// --- saving ---------------------------------------------------------------------------------

void FavoritesController::save() {
    auto* dialog = new SaveFavoriteDialog(generateDefaultPresetName(_gameState));
    connect(dialog, &SaveFavoriteDialog::saveRequested, this,
            [this](const QString& name) { _storePreset(name); });
    _stack.openDialog(dialog, true);
    dialog->nameField()->setFocus(Qt::OtherFocusReason);
}

// The favourite takes the set-up of this moment: the match may have moved on while the
// dialog was open.
void FavoritesController::_storePreset(const QString& name) {
    const GamePreset preset = makePresetFromState(name, _gameState);
    switch (_presetStore.append(preset)) {
    case PresetAppendResult::saved:
        //: The favourite's name stands between these two texts: Favorite "name" saved!
        emit namedNoticeRequested(tr("Favorite \""), preset.presetName, tr("\" saved!"));
        break;
    case PresetAppendResult::unreadable:
        emit noticeRequested(tr(kSaveUnreadable));
        break;
    case PresetAppendResult::writeFailed:
        emit noticeRequested(tr(kSaveFailed));
        break;
    }
}

// --- loading --------------------------------------------------------------------------------

void FavoritesController::load() {
    const StoredPresets stored = _presetStore.readEntries();
    if (!stored.ok) {
        emit noticeRequested(tr(kLoadUnreadable));
        return;
    }
    if (stored.entries.isEmpty()) {
        emit noticeRequested(tr(kNoneStored));
        return;
    }
    // The list is never put above a page or a notice of the match.
    if (_stack.layerCount() > 0) {
        return;
    }

    // The working copy outlives its dialog: the deletions are read from it once the dialog
    // has closed, however it closed.
    auto* model = new PresetListModel(stored.entries, this);
    auto* dialog = new LoadFavoriteDialog(model);
    auto chosen = std::make_shared<std::optional<GamePreset>>();
    connect(dialog, &LoadFavoriteDialog::favoriteChosen, this, [dialog, model, chosen](int row) {
        *chosen = model->preset(row);
        dialog->accept();
    });
    const QPointer<ModalOverlay> overlay = _stack.openDialog(dialog, true);
    connect(overlay, &ModalOverlay::closed, this, [this, model, chosen](int) {
        const QByteArrayList deleted = model->deletedEntries();
        model->deleteLater();
        if (!deleted.isEmpty()) {
            // Deleted favourites stay deleted, chosen one or not; a chosen one is applied
            // once they are.
            _storeDeletions(deleted, *chosen);
        } else if (*chosen) {
            emit presetChosen(**chosen);
        }
    });
    // Not a row: Enter right after opening must not start a match.
    dialog->cancelButton()->setFocus(Qt::OtherFocusReason);
}

void FavoritesController::_storeDeletions(const QByteArrayList& deleted,
                                          const std::optional<GamePreset>& thenApply) {
    if (_presetStore.remove(deleted) != PresetAppendResult::saved) {
        emit noticeRequested(tr(kUpdateFailed));
    } else if (thenApply) {
        emit presetChosen(*thenApply);
    }
}
