#include "models/preset_store_thread.h"

#include <QMetaObject>
#include <utility>

PresetStoreThread::PresetStoreThread(QObject* parent) : QObject(parent) {}

PresetStoreThread::~PresetStoreThread() {
    if (_thread == nullptr) {
        return;
    }
    // Queued behind the requests already made, so that they all run before the thread ends.
    QThread* thread = _thread;
    QMetaObject::invokeMethod(
        _worker, [thread] { thread->quit(); }, Qt::QueuedConnection);
    _thread->wait();
    delete _worker;
    delete _thread;
}

template <typename Job> void PresetStoreThread::_run(Job job) {
    if (_thread == nullptr) {
        _thread = new QThread();
        _thread->setObjectName(QStringLiteral("favorites store"));
        _worker = new QObject();
        _worker->moveToThread(_thread);
        _thread->start();
    }
    ++_pending;
    QMetaObject::invokeMethod(_worker, std::move(job), Qt::QueuedConnection);
}

// Each job works on its own copy of the store and hands its result back to this object's
// thread; a result for an object already gone is dropped there.
void PresetStoreThread::read() {
    _run([this, store = _store] {
        StoredPresets stored = store.readEntries();
        QMetaObject::invokeMethod(
            this,
            [this, stored = std::move(stored)] {
                --_pending;
                emit readFinished(stored);
            },
            Qt::QueuedConnection);
    });
}

void PresetStoreThread::append(const GamePreset& preset) {
    _run([this, store = _store, preset]() mutable {
        const PresetAppendResult result = store.append(preset);
        QMetaObject::invokeMethod(
            this,
            [this, result, preset] {
                --_pending;
                emit appendFinished(result, preset);
            },
            Qt::QueuedConnection);
    });
}

void PresetStoreThread::remove(const QByteArrayList& deletedEntries) {
    _run([this, store = _store, deletedEntries]() mutable {
        const PresetAppendResult result = store.remove(deletedEntries);
        QMetaObject::invokeMethod(
            this,
            [this, result] {
                --_pending;
                emit removeFinished(result);
            },
            Qt::QueuedConnection);
    });
}
