#pragma once

#include "models/preset_store.h"

#include <QObject>
#include <QThread>

// Runs the favourites store on a thread of its own, so that no read or write of the list
// waits on the user-interface thread. Requests run one at a time in the order they were
// made; each result comes back as a signal on the thread that owns this object.
class PresetStoreThread : public QObject {
    Q_OBJECT
public:
    explicit PresetStoreThread(QObject* parent = nullptr);
    // Waits for every request already made: a save asked for just before the window closed
    // still reaches the disk.
    ~PresetStoreThread() override;

    // The store that later requests use.
    void setStore(const PresetStore& store) { _store = store; }
    const PresetStore& store() const { return _store; }

    // Requests whose result has not been delivered yet.
    int pendingRequests() const { return _pending; }

    void read();
    void append(const GamePreset& preset);
    void remove(const QByteArrayList& deletedEntries);

signals:
    void readFinished(const StoredPresets& stored);
    void appendFinished(PresetAppendResult result, const GamePreset& preset);
    void removeFinished(PresetAppendResult result);

private:
    template <typename Job> void _run(Job job);

    PresetStore _store;
    QThread* _thread = nullptr; // started at the first request
    QObject* _worker = nullptr; // lives in _thread
    int _pending = 0;
};
