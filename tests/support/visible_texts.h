#pragma once

// Every text a person can see or hear in the application's windows, collected the way a
// person meets it: labels and buttons, the entries and titles of every menu, window titles,
// tool tips, the names and descriptions a screen reader says, and the texts of painted
// widgets through their accessible interfaces (the lines of a list of turns, a level badge).
// The language tests walk the application with it.

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QWidget>

namespace visible_texts {

struct Seen {
    QString text;
    QString where; // the object names from the window down to the widget, and what it is
    bool operator==(const Seen&) const = default;
};

inline QString pathOf(const QObject* object) {
    QStringList names;
    for (const QObject* o = object; o != nullptr; o = o->parent()) {
        names.prepend(o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className())
                                                : o->objectName());
    }
    return names.join(QLatin1Char('/'));
}

class Collector {
public:
    // Adds what the windows show now. A text already seen at the same place is kept once.
    void collect() {
        const QList<QWidget*> windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows) {
            if (window->isVisible()) {
                _widget(window, true);
                const QList<QWidget*> children = window->findChildren<QWidget*>();
                for (QWidget* child : children) {
                    _widget(child, child->isVisible());
                }
            }
        }
    }

    const QList<Seen>& seen() const { return _seen; }

private:
    void _add(const QString& text, const QObject* object, const char* what) {
        if (text.trimmed().isEmpty()) {
            return;
        }
        const QString path = pathOf(object);
        const QString key = path + QChar(0) + text;
        if (!_keys.contains(key)) {
            _keys.insert(key);
            _seen.append({text, path + QStringLiteral(" (") + QLatin1String(what) + ')'});
        }
    }

    // A hidden widget still counts for its menus: a menu's entries are read without opening
    // it, as a person opening it would read them.
    void _widget(QWidget* widget, bool shown) {
        if (auto* menu = qobject_cast<QMenu*>(widget)) {
            _menu(menu);
            return;
        }
        if (!shown) {
            return;
        }
        if (widget->isWindow()) {
            _add(widget->windowTitle(), widget, "window title");
        }
        _add(widget->toolTip(), widget, "tool tip");
        _add(widget->accessibleName(), widget, "accessible name");
        _add(widget->accessibleDescription(), widget, "accessible description");
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            _add(label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text())
                     ? plain(label->text())
                     : label->text(),
                 widget, "label");
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            _add(button->text(), widget, "button");
        } else if (auto* field = qobject_cast<QLineEdit*>(widget)) {
            _add(field->placeholderText(), widget, "placeholder");
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            _add(combo->placeholderText(), widget, "placeholder");
            for (int i = 0; i < combo->count(); ++i) {
                _add(combo->itemText(i), widget, "item");
            }
        }
        _accessible(widget);
    }

    void _menu(QMenu* menu) {
        _add(menu->title(), menu, "menu title");
        const QList<QAction*> actions = menu->actions();
        for (QAction* action : actions) {
            if (action->isVisible() && !action->isSeparator()) {
                _add(action->text(),
                     action->menu() ? static_cast<QObject*>(action->menu())
                                    : static_cast<QObject*>(action),
                     "menu entry");
            }
        }
    }

    // The parts of a widget that are no widgets of their own: painted lines and items.
    void _accessible(QWidget* widget) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        if (face == nullptr || !face->isValid()) {
            return;
        }
        _add(face->text(QAccessible::Name), widget, "accessible text");
        _add(face->text(QAccessible::Description), widget, "accessible text");
        const int count = qMin(face->childCount(), 500);
        for (int i = 0; i < count; ++i) {
            QAccessibleInterface* child = face->child(i);
            if (child == nullptr || !child->isValid() || child->object() != nullptr) {
                continue; // a widget of its own is visited on its own
            }
            _add(child->text(QAccessible::Name), widget, "painted item");
            _add(child->text(QAccessible::Description), widget, "painted item");
        }
    }

    static QString plain(const QString& rich) {
        QString text = rich;
        text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        return text;
    }

    QList<Seen> _seen;
    QSet<QString> _keys;
};

} // namespace visible_texts
