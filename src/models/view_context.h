#pragma once

#include <QString>
#include <functional>
#include <memory>

// What the match engine asks of the view that called it: the two notices it opens
// while a turn is being scored, and closing whatever lies above the root page.
// The engine keeps no raw pointer beyond a turn's pauses without checking that the
// context is still alive (see ViewContextRef).
class ViewContext {
public:
    ViewContext() = default;
    ViewContext(const ViewContext&) = delete;
    ViewContext& operator=(const ViewContext&) = delete;
    virtual ~ViewContext() = default;

    // Opens the bust notice and returns at once; the engine closes it itself.
    virtual void showBustDialog(const QString& nextPlayerName, const QString& bustPlayerName) = 0;

    // Opens the leg-winner notice; onClosed runs once the user has closed it.
    virtual void showLegWinnerDialog(const QString& nextStarterName, bool isSetWon,
                                     const QString& winnerName, std::function<void()> onClosed) = 0;

    // Closes the topmost page or dialog above the root page; does nothing when none is open.
    virtual void closeTopmostAboveRoot() = 0;

    std::weak_ptr<const int> lifeToken() const { return _alive; }

private:
    std::shared_ptr<const int> _alive = std::make_shared<const int>(0);
};

// A handle on a ViewContext that knows whether the context still exists.
class ViewContextRef {
public:
    ViewContextRef() = default;
    ViewContextRef(ViewContext* context)
        : _context(context), _token(context ? context->lifeToken() : std::weak_ptr<const int>()) {}

    ViewContext* get() const { return _token.expired() ? nullptr : _context; }

private:
    ViewContext* _context = nullptr;
    std::weak_ptr<const int> _token;
};
