// The "Favorites" menu of the game screen: saving the match set-up under a name, and the
// list from which a saved set-up is chosen (or deleted) to start a new match.
//
// Object names: save_favorite_dialog with favorite_name_label, favorite_name_field,
// save_favorite_cancel_button, save_favorite_button; load_favorite_dialog with
// favorite_list, favorite_row_<i>, favorite_name_<i>, favorite_delete_<i> (i = 0 … in
// list order, renumbered after each deletion), load_favorite_cancel_button.

#include "models/preset_naming.h"
#include "screens/game_screen.h"
#include "widgets/dialog_panel.h"
#include "widgets/elided_label.h"
#include "widgets/name_field.h"
#include "widgets/page_stack.h"
#include "widgets/theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <utility>

namespace {

constexpr int kNoticeMs = 2000;
constexpr int kRowHeight = 56;
constexpr int kRowInsetLeft = 16;
constexpr int kRowInsetRight = 4;
constexpr int kDeleteButtonSize = 48;
constexpr int kDeleteIconSize = 24;
// More than any dialog is given: the list asks for the whole width its dialog may take.
constexpr int kListWidthHint = 10000;

const QString kNoneStored = QStringLiteral("No saved favorites found.");
const QString kLoadUnreadable = QStringLiteral("Saved favorites could not be read.");
const QString kSaveUnreadable =
    QStringLiteral("Favorite not saved: saved favorites could not be read.");
const QString kSaveFailed = QStringLiteral("Favorite could not be saved.");
const QString kUpdateFailed = QStringLiteral("Favorites could not be updated.");

// One favourite of the load list: its name and, at the end, a red bin. A tap anywhere but
// on the bin chooses the favourite.
class FavoriteRow : public QAbstractButton {
public:
    FavoriteRow(const QString& name, int index) {
        setObjectName(QStringLiteral("favorite_row_%1").arg(index));
        setAccessibleName(name);
        setToolTip(name);
        setFocusPolicy(Qt::TabFocus);
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(kRowInsetLeft, 0, kRowInsetRight, 0);
        row->setSpacing(8);

        auto* label = new ElidedLabel(name);
        label->setObjectName(QStringLiteral("favorite_name_%1").arg(index));
        label->setFont(theme::textFont(16));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        theme::setTextColour(label, 0xFFFFFFFF);
        row->addWidget(label, 1);

        _delete = new QPushButton(theme::iconText(theme::kIconDelete));
        _delete->setObjectName(QStringLiteral("favorite_delete_%1").arg(index));
        _delete->setToolTip(QStringLiteral("Delete"));
        _delete->setAccessibleName(QStringLiteral("Delete"));
        _delete->setFont(theme::iconFont(kDeleteIconSize));
        _delete->setFixedSize(kDeleteButtonSize, kDeleteButtonSize);
        _delete->setFocusPolicy(Qt::TabFocus);
        _delete->setCursor(Qt::PointingHandCursor);
        _delete->setFlat(true);
        // Enter on the focused bin presses it, as on the dialog's buttons.
        _delete->setAutoDefault(true);
        _delete->setStyleSheet(theme::deleteButtonStyle(kDeleteButtonSize));
        row->addWidget(_delete);
    }

    QPushButton* deleteButton() const { return _delete; }

    QSize sizeHint() const override { return {kListWidthHint, kRowHeight}; }
    QSize minimumSizeHint() const override {
        return {kRowInsetLeft + kDeleteButtonSize, kRowHeight};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        int alpha = 0;
        if (isDown()) {
            alpha = 41;
        } else if (underMouse() || hasFocus()) {
            alpha = 20;
        }
        if (alpha > 0) {
            QPainter painter(this);
            painter.fillRect(rect(), QColor(255, 255, 255, alpha));
        }
    }

    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            event->modifiers() == Qt::NoModifier) {
            click();
            return;
        }
        QAbstractButton::keyPressEvent(event);
    }

private:
    QPushButton* _delete = nullptr;
};

// The scrolling list of the load dialog, drawn from a working copy of the stored favourites.
// A bin takes its favourite out of the copy and the list is drawn again at once; nothing is
// written to the store from here.
class FavoriteList : public QScrollArea {
public:
    // onChosen gets the chosen favourite and the working copy as it is at that moment.
    using ChosenHandler =
        std::function<void(const GamePreset& chosen, const QList<GamePreset>& kept)>;

    FavoriteList(QList<GamePreset> presets, ChosenHandler onChosen)
        : _presets(std::move(presets)), _onChosen(std::move(onChosen)) {
        setObjectName(QStringLiteral("favorite_list"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setFocusPolicy(Qt::NoFocus);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Transparent, so that the dialog's panel shows through.
        viewport()->setAutoFillBackground(false);
        theme::styleScrollBar(verticalScrollBar());
        auto* body = new QWidget();
        _rows = new QVBoxLayout(body);
        _rows->setContentsMargins(0, 0, 0, 0);
        _rows->setSpacing(0);
        _rows->setAlignment(Qt::AlignTop);
        setWidget(body);
        body->setAutoFillBackground(false); // which setWidget turned on
        _draw();
    }

    const QList<GamePreset>& presets() const { return _presets; }

    // Where the keyboard focus goes when the last row is deleted under it.
    void setFallbackFocus(QWidget* widget) { _fallbackFocus = widget; }

    QSize sizeHint() const override {
        return {kListWidthHint, static_cast<int>(_presets.size()) * kRowHeight};
    }
    QSize minimumSizeHint() const override { return {0, _presets.isEmpty() ? 0 : kRowHeight}; }

private:
    void _draw() {
        while (QLayoutItem* item = _rows->takeAt(0)) {
            if (QWidget* row = item->widget()) {
                // The bin being pressed belongs to one of these rows: it goes once its
                // click has finished.
                row->hide();
                row->setParent(nullptr);
                row->deleteLater();
            }
            delete item;
        }
        for (int index = 0; index < _presets.size(); ++index) {
            auto* row = new FavoriteRow(_presets.at(index).presetName, index);
            QObject::connect(row, &QAbstractButton::clicked, this, [this, index] {
                if (_onChosen && index < _presets.size()) {
                    _onChosen(_presets.at(index), _presets);
                }
            });
            QObject::connect(row->deleteButton(), &QPushButton::clicked, this,
                             [this, index] { _remove(index); });
            _rows->addWidget(row);
            // At once, not at the next turn of the event loop as a layout would.
            row->show();
        }
        updateGeometry();
    }

    void _remove(int index) {
        if (index < 0 || index >= _presets.size()) {
            return;
        }
        QWidget* focused = QApplication::focusWidget();
        const bool focusInList = focused != nullptr && widget()->isAncestorOf(focused);
        _presets.removeAt(index);
        _draw();
        if (!focusInList) {
            return;
        }
        // Keyboard use goes on at the bin that moved into the deleted one's place.
        const int next = std::min(index, static_cast<int>(_presets.size()) - 1);
        if (next >= 0) {
            widget()
                ->findChild<QPushButton*>(QStringLiteral("favorite_delete_%1").arg(next))
                ->setFocus(Qt::OtherFocusReason);
        } else if (_fallbackFocus) {
            _fallbackFocus->setFocus(Qt::OtherFocusReason);
        }
    }

    QList<GamePreset> _presets;
    ChosenHandler _onChosen;
    QVBoxLayout* _rows = nullptr;
    QPointer<QWidget> _fallbackFocus;
};

} // namespace

void GameScreen::setPresetStore(const PresetStore& store) {
    _presetStore = store;
}

// --- saving ---------------------------------------------------------------------------------

void GameScreen::_savePreset() {
    auto* panel = new DialogPanel();
    panel->setObjectName(QStringLiteral("save_favorite_dialog"));
    panel->setTitle(QStringLiteral("Save Favorite"));

    QLabel* caption = theme::makeLabel(QStringLiteral("Favorite Name"), theme::textFont(12),
                                       theme::kDimWhite, nullptr, Qt::AlignLeft | Qt::AlignVCenter);
    caption->setObjectName(QStringLiteral("favorite_name_label"));
    panel->addWidget(caption);
    auto* field = new NameField(generateDefaultPresetName(_gameState));
    field->setObjectName(QStringLiteral("favorite_name_field"));
    field->setFont(theme::textFont(16));
    field->setMinimumWidth(320);
    caption->setBuddy(field); // its caption names it for a screen reader
    field->setStyleSheet(theme::underlinedFieldStyle());
    panel->addWidget(field);

    panel->addButton(QStringLiteral("Cancel"), QStringLiteral("save_favorite_cancel_button"),
                     DialogPanel::Rejected);
    QPushButton* save =
        panel->addButton(QStringLiteral("Save"), QStringLiteral("save_favorite_button"));
    connect(save, &QPushButton::clicked, this, [this, panel, field] {
        const QString name = field->text().trimmed();
        if (name.isEmpty()) {
            return;
        }
        panel->accept();
        _storePreset(name);
    });
    _stack.openDialog(panel, true);
    field->setFocus(Qt::OtherFocusReason);
}

// The favourite takes the set-up of this moment: the match may have moved on while the
// dialog was open.
void GameScreen::_storePreset(const QString& name) {
    switch (_presetStore.append(makePresetFromState(name, _gameState))) {
    case PresetAppendResult::saved:
        _showNotice(QStringLiteral("Favorite \""), name, QStringLiteral("\" saved!"), kNoticeMs);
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
    const PresetReadResult stored = _presetStore.read();
    if (!stored.ok) {
        _showNotice(kLoadUnreadable, kNoticeMs);
        return;
    }
    if (stored.presets.isEmpty()) {
        _showNotice(kNoneStored, kNoticeMs);
        return;
    }

    auto* panel = new DialogPanel();
    panel->setObjectName(QStringLiteral("load_favorite_dialog"));
    panel->setTitle(QStringLiteral("Load Favorite"));

    const QPointer<GameScreen> screen(this);
    const qsizetype readCount = stored.presets.size();
    auto* list =
        new FavoriteList(stored.presets, [screen, panel, readCount](const GamePreset& chosen,
                                                                    const QList<GamePreset>& kept) {
            // Copies: the list goes with its dialog.
            const GamePreset preset = chosen;
            const QList<GamePreset> remaining = kept;
            panel->accept();
            if (screen) {
                screen->_applyPreset(preset, remaining, readCount);
            }
        });
    panel->addWidget(list, 1);
    // Deletions made before a cancel are dropped with the working copy.
    QPushButton* cancel =
        panel->addButton(QStringLiteral("Cancel"), QStringLiteral("load_favorite_cancel_button"),
                         DialogPanel::Rejected);
    list->setFallbackFocus(cancel);
    _stack.openDialog(panel, true);
    // Not a row: Enter right after opening must not start a match.
    cancel->setFocus(Qt::OtherFocusReason);
}

// The deletions are stored only now that a favourite was chosen, and the favourite is
// applied only once they are stored.
void GameScreen::_applyPreset(const GamePreset& preset, const QList<GamePreset>& kept,
                              qsizetype readCount) {
    if (kept.size() < readCount && !_presetStore.write(kept)) {
        _showNotice(kUpdateFailed, kNoticeMs);
        return;
    }
    _gameState.loadGameFromPreset(preset);
    _enteredScore.clear();
    _showBotModeSelector = false;
    _selectedGameType = gameTypeForPresetScore(preset.startingScore);
    _selectedMatchFormat = matchFormatForTargets(preset.targetLegs, preset.targetSets);
    refresh();
}
