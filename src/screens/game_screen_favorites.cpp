// The "Favorites" menu of the game screen: saving the match set-up under a name, and the
// list from which a saved set-up is chosen (or deleted) to start a new match. A list of a few
// hundred favourites reads and writes in a few milliseconds, on this thread.

#include "models/preset_list_model.h"
#include "models/preset_naming.h"
#include "screens/game_screen.h"
#include "screens/load_favorite_dialog.h"
#include "screens/save_favorite_dialog.h"
#include "widgets/page_stack.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <utility>

namespace {

constexpr int kNoticeMs = 2000;

const QString kNoneStored = QStringLiteral("No saved favorites found.");
const QString kLoadUnreadable = QStringLiteral("Saved favorites could not be read.");
const QString kSaveUnreadable =
    QStringLiteral("Favorite not saved: saved favorites could not be read.");
const QString kSaveFailed = QStringLiteral("Favorite could not be saved.");
const QString kUpdateFailed = QStringLiteral("Favorites could not be updated.");

} // namespace

void GameScreen::setPresetStore(const PresetStore& store) {
    _presetStore = store;
}

// --- saving ---------------------------------------------------------------------------------

void GameScreen::_savePreset() {
    auto* dialog = new SaveFavoriteDialog(generateDefaultPresetName(_gameState));
    connect(dialog, &SaveFavoriteDialog::saveRequested, this,
            [this](const QString& name) { _storePreset(name); });
    _stack.openDialog(dialog, true);
    dialog->nameField()->setFocus(Qt::OtherFocusReason);
}

// The favourite takes the set-up of this moment: the match may have moved on while the
// dialog was open.
void GameScreen::_storePreset(const QString& name) {
    const GamePreset preset = makePresetFromState(name, _gameState);
    switch (_presetStore.append(preset)) {
    case PresetAppendResult::saved:
        _showNotice(QStringLiteral("Favorite \""), preset.presetName, QStringLiteral("\" saved!"),
                    kNoticeMs);
        break;
    case PresetAppendResult::unreadable:
        _showNotice(kSaveUnreadable, kNoticeMs);
        break;
    case PresetAppendResult::writeFailed:
        _showNotice(kSaveFailed, kNoticeMs);
        break;
    }
}

// --- loading --------------------------------------------------------------------------------

void GameScreen::_loadPresets() {
    const StoredPresets stored = _presetStore.readEntries();
    if (!stored.ok) {
        _showNotice(kLoadUnreadable, kNoticeMs);
        return;
    }
    if (stored.entries.isEmpty()) {
        _showNotice(kNoneStored, kNoticeMs);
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
            _applyPreset(**chosen);
        }
    });
    // Not a row: Enter right after opening must not start a match.
    dialog->cancelButton()->setFocus(Qt::OtherFocusReason);
}

void GameScreen::_storeDeletions(const QByteArrayList& deleted,
                                 const std::optional<GamePreset>& thenApply) {
    if (_presetStore.remove(deleted) != PresetAppendResult::saved) {
        _showNotice(kUpdateFailed, kNoticeMs);
    } else if (thenApply) {
        _applyPreset(*thenApply);
    }
}

void GameScreen::_applyPreset(const GamePreset& preset) {
    _gameState.loadGameFromPreset(preset);
    _enteredScore.clear();
    _showBotModeSelector = false;
    _selectedGameType = gameTypeForPresetScore(preset.startingScore);
    _selectedMatchFormat = matchFormatForTargets(preset.targetLegs, preset.targetSets);
    refresh();
}
