#pragma once

#include "models/view_context.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>

// A ViewContext for tests. It journals every call in order ("bust:Next|Bust",
// "legWinner:Next|set|Winner" or "...|leg|...", "close:bust", "close:none", "continue"),
// keeps a stack of the notices it has open, and holds the leg-winner notice's completion
// until the test presses Continue (or continues by itself when asked to).
//
// The journal may be shared with other recorders so that one list shows the order of
// dialogs and change notifications. A call that reaches a FakeViewContext after it was
// destroyed is a use after free, which the AddressSanitizer build reports.
class FakeViewContext final : public ViewContext {
public:
    enum class AutoContinue { off, synchronous, queued };

    explicit FakeViewContext(std::shared_ptr<QStringList> journal = std::make_shared<QStringList>())
        : _journal(std::move(journal)) {}

    void showBustDialog(const QString& nextPlayerName, const QString& bustPlayerName) override {
        _journal->append(QStringLiteral("bust:%1|%2").arg(nextPlayerName, bustPlayerName));
        _openDialogs.append(QStringLiteral("bust"));
    }

    void showLegWinnerDialog(const QString& nextStarterName, bool isSetWon,
                             const QString& winnerName, std::function<void()> onClosed) override {
        _journal->append(QStringLiteral("legWinner:%1|%2|%3")
                             .arg(nextStarterName,
                                  isSetWon ? QStringLiteral("set") : QStringLiteral("leg"),
                                  winnerName));
        _openDialogs.append(QStringLiteral("legWinner"));
        _onContinue = std::move(onClosed);
        if (autoContinue == AutoContinue::synchronous) {
            pressContinue();
        } else if (autoContinue == AutoContinue::queued) {
            QTimer::singleShot(0, &_timerContext, [this] { pressContinue(); });
        }
    }

    void closeTopmostAboveRoot() override {
        if (_openDialogs.isEmpty()) {
            _journal->append(QStringLiteral("close:none"));
            return;
        }
        _journal->append(QStringLiteral("close:") + _openDialogs.takeLast());
    }

    // Presses "Continue" on the open leg-winner notice; false when none is waiting.
    bool pressContinue() {
        if (!_onContinue) {
            return false;
        }
        _openDialogs.removeOne(QStringLiteral("legWinner"));
        _journal->append(QStringLiteral("continue"));
        auto onClosed = std::exchange(_onContinue, nullptr);
        onClosed();
        return true;
    }

    // Hands out the leg-winner completion without running it (to run it at a later moment).
    std::function<void()> takeContinuation() {
        _openDialogs.removeOne(QStringLiteral("legWinner"));
        return std::exchange(_onContinue, nullptr);
    }

    bool isWaitingForContinue() const { return static_cast<bool>(_onContinue); }
    const QStringList& journal() const { return *_journal; }
    std::shared_ptr<QStringList> sharedJournal() const { return _journal; }
    void clearJournal() { _journal->clear(); }
    const QStringList& openDialogs() const { return _openDialogs; }

    AutoContinue autoContinue = AutoContinue::off;

private:
    std::shared_ptr<QStringList> _journal;
    QStringList _openDialogs;
    std::function<void()> _onContinue;
    QObject _timerContext;
};
