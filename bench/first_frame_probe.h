#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

// Quits the application as soon as the watched window has painted its first frame. A window
// paints all its widgets and flushes them to the screen in one pass, without returning to the
// event loop, so a zero-delay timer started at the first paint event of any of its widgets
// fires right after that frame is on the screen. (A window fully covered by its children gets
// no paint event of its own, hence the filter on the whole application.)
class FirstFrameProbe : public QObject {
public:
    explicit FirstFrameProbe(QWidget* window) : _window(window) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!_painted && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == _window) {
            _painted = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    QWidget* _window;
    bool _painted = false;
};
