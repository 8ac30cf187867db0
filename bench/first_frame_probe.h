#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

// Quits the application as soon as the watched window has painted its first frame: the
// paint event has run and the backing store has been flushed to the screen.
class FirstFrameProbe : public QObject {
public:
    explicit FirstFrameProbe(QWidget* window) : _window(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == _window && event->type() == QEvent::Paint && !_painted) {
            _painted = true;
            // The flush follows the paint within the same update; leave right after it.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    QWidget* _window;
    bool _painted = false;
};
