/*
 * Makes a label behave as a button. A mouse release, a key press and the accessibility action all
 * end in tap(), which emits tapped(). The first badge built also installs a factory that gives
 * Qt's accessibility a button interface for badges in place of the label's.
 */
#include "widgets/level_badge.h"

#include "widgets/theme.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kBadgePadding = 8;

bool pressesBadge(const QKeyEvent* event) {
    const int key = event->key();
    // Enter on the numeric pad arrives with KeypadModifier, so that one is masked out. With Shift,
    // Ctrl or another modifier the key does not press the badge.
    return (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) &&
           (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

class LevelBadgeAccessible : public QAccessibleWidget {
public:
    explicit LevelBadgeAccessible(LevelBadge* badge)
        : QAccessibleWidget(badge, QAccessible::Button), _badge(badge) {}

    QStringList actionNames() const override {
        // The base class's actions stay on offer, and doAction() hands them back to it.
        return QAccessibleWidget::actionNames() << pressAction();
    }
    void doAction(const QString& actionName) override {
        if (actionName == pressAction()) {
            _badge->tap();
        } else {
            QAccessibleWidget::doAction(actionName);
        }
    }

private:
    LevelBadge* _badge;
};

QAccessibleInterface* badgeAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("LevelBadge")) {
        if (auto* badge = qobject_cast<LevelBadge*>(object)) {
            return new LevelBadgeAccessible(badge);
        }
    }
    // Null tells Qt that this factory has nothing for the object, and it looks further.
    return nullptr;
}

} // namespace

LevelBadge::LevelBadge(QWidget* parent) : QLabel(parent) {
    // The static's initialiser runs once in the process, with the first badge, however many
    // follow.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(&badgeAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    setMargin(kBadgePadding);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void LevelBadge::setGrowth(qreal growth) {
    _growth = growth;
    setMargin(qRound(kBadgePadding * growth));
    // The outline depends on _growth even where the rounded margin stays the same: from 1.0 to
    // 1.05 the margin remains 8, but the corner radius goes from 4 to 4.2.
    update();
}

bool LevelBadge::event(QEvent* event) {
    // The keys that press the badge are its own, before any shortcut of the window.
    if (event->type() == QEvent::ShortcutOverride && pressesBadge(static_cast<QKeyEvent*>(event))) {
        // Accepting the override makes Qt deliver the key as an ordinary key press; the tap itself
        // comes in keyPressEvent().
        event->accept();
        return true;
    }
    return QLabel::event(event);
}

void LevelBadge::mousePressEvent(QMouseEvent* event) {
    // An ignored press would pass to the parent widget, and the release would follow it there.
    event->accept();
}

void LevelBadge::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // Sliding off the badge before letting go cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        tap();
    }
}

void LevelBadge::keyPressEvent(QKeyEvent* event) {
    if (pressesBadge(event)) {
        event->accept();
        tap();
        return;
    }
    QLabel::keyPressEvent(event);
}

void LevelBadge::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The pen is centred on its path, so the rectangle is drawn in by half the line to keep it
        // inside the badge. A growth of 1.6 gives a line of 2 and an inset of 1.
        const qreal line = qMax<qreal>(1, qRound(_growth));
        const qreal half = line / 2;
        painter.setPen(QPen(QColor::fromRgba(theme::kAccent), line));
        painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), 4 * _growth,
                                4 * _growth);
    }
}
