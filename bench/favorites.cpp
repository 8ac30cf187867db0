// The favourites with long lists: "Load Favorite" opened with 1,000 and 100,000 stored
// favourites (the menu's choice to the dialog's first painted rows), one row of 100,000
// deleted (the tap on its bin to the repainted list), a favourite saved into a list of
// 100,000 (the tap on "Save" to the notice, the whole list read, checked and written to disk
// on the store's thread meanwhile), and the process's peak memory above the idle window
// while the list of 100,000 is open, measured first, before any long list has been in this
// process. Each time is the median of five runs, but for that first opening of 100,000: the
// store checks every favourite then, where later readings of a rewritten list check only
// the texts it has not read before.
//
// The favourites live in a temporary configuration folder, never the user's.
#include "storage/preset_store.h"
#include "screens/game_screen.h"
#include "screens/my_app.h"
#include "widgets/favorite_delegate.h"
#include "widgets/page_stack.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Peak and current resident memory of this process, in KiB.
qint64 statusField(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return -1;
}

void resetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) {
        refs.write("5");
    }
}

// Spins the event loop until done() holds; the milliseconds it took.
double timeUntil(const std::function<void()>& start, const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    start();
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Counts the paints of the favourites list's rows, wherever the list is.
class PaintCounter : public QObject {
public:
    PaintCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->parent() != nullptr &&
            watched->parent()->objectName() == QLatin1String("favorite_list")) {
            ++paints;
        }
        return false;
    }
};

QByteArray listOf(int count) {
    QByteArrayList entries;
    entries.reserve(count);
    GamePreset preset;
    preset.player1Name = QStringLiteral("Ann");
    preset.player2Name = QStringLiteral("Bob");
    preset.targetLegs = 5;
    for (int index = 0; index < count; ++index) {
        preset.presetName = QStringLiteral("Ann vs. Bob (First to 5 Legs) %1").arg(index);
        entries.append(preset.toJsonText().toUtf8());
    }
    return PresetStore::formatFile(entries);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Bench {
    MyApp* app;
    QString listPath;

    ModalOverlay* overlay() const {
        return qobject_cast<ModalOverlay*>(app->pageStack()->topmost());
    }
    QListView* list() const {
        ModalOverlay* top = overlay();
        return top != nullptr ? top->panel()->findChild<QListView*>(QStringLiteral("favorite_list"))
                              : nullptr;
    }
    PresetStoreThread* thread() const { return app->gameScreen()->findChild<PresetStoreThread*>(); }
    void store(const QByteArray& bytes) const {
        QFile file(listPath);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
    }
    void closeDialog() const {
        if (ModalOverlay* top = overlay()) {
            top->panel()
                ->findChild<QPushButton*>(QStringLiteral("load_favorite_cancel_button"))
                ->click();
        }
        while (thread() != nullptr && thread()->pendingRequests() > 0) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }

    // The menu's choice to the first paint of the list's rows.
    double openLoad() const {
        PaintCounter counter;
        QAction* load = app->findChild<QAction*>(QStringLiteral("favorites_load"));
        return timeUntil([load] { load->trigger(); }, [&] { return counter.paints > 0; });
    }
};

} // namespace

int main(int argc, char* argv[]) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QTemporaryDir folder;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral("config"))));
    QApplication application(argc, argv);
    MyApp::setUpApplication();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       folder.filePath(QStringLiteral("config")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       folder.filePath(QStringLiteral("config")));

    MyApp window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "no window\n");
        return 1;
    }
    Bench bench{&window, PresetStore().filePath()};
    QDir().mkpath(QFileInfo(bench.listPath).absolutePath());
    constexpr int kRuns = 5;

    std::printf("%-44s %12s %12s\n", "favourites", "median ms", "target ms");

    // Warm up once: fonts, the store's thread, the dialog's first build.
    bench.store(listOf(10));
    bench.openLoad();
    bench.closeDialog();

    // Memory: the idle window, then the list of 100,000 opened and scrolled to its end.
    const QByteArray big = listOf(100000);
    bench.store(big);
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
    }
    const qint64 idle = statusField("VmRSS:");
    resetPeak();
    const double firstOpen = bench.openLoad();
    bench.list()->scrollToBottom();
    QCoreApplication::processEvents();
    const qint64 peak = statusField("VmHWM:");
    bench.closeDialog();
    std::printf("%-44s %12.1f %12s\n", "peak memory above idle, MiB (100,000 open)",
                static_cast<double>(peak - idle) / 1024.0,
                qPrintable(QString::number(3.0 * double(big.size()) / 1048576.0, 'f', 1)));
    std::printf("(list of 100,000 on disk: %.1f MiB; memory target 3x that)\n",
                static_cast<double>(big.size()) / 1048576.0);
    std::printf("%-44s %12.1f %12s\n", "open \"Load Favorite\", 100,000 first time", firstOpen,
                "2000");

    for (const int count : {1000, 100000}) {
        const QByteArray bytes = listOf(count);
        std::vector<double> times;
        for (int run = 0; run < kRuns; ++run) {
            bench.store(bytes);
            times.push_back(bench.openLoad());
            bench.closeDialog();
        }
        std::printf("%-44s %12.1f %12s\n",
                    qPrintable(QStringLiteral("open \"Load Favorite\", %L1 stored").arg(count)),
                    median(times), count == 1000 ? "100" : "2000");
    }

    {
        std::vector<double> times;
        for (int run = 0; run < kRuns; ++run) {
            bench.store(big);
            bench.openLoad();
            QListView* view = bench.list();
            PaintCounter counter;
            const QRect row = view->visualRect(view->model()->index(2, 0));
            times.push_back(timeUntil(
                [&] {
                    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                                      FavoriteDelegate::binRect(row).center());
                },
                [&] { return counter.paints > 0; }));
            bench.closeDialog();
        }
        std::printf("%-44s %12.1f %12s\n", "delete one row of 100,000", median(times), "50");
    }
    // Cold: the list was just written by someone else and is read and checked whole. Warm:
    // the list on disk is the one this window last read or wrote.
    for (const bool cold : {true, false}) {
        std::vector<double> times;
        bench.store(big);
        for (int run = 0; run < kRuns; ++run) {
            if (cold) {
                bench.store(big);
            }
            QLabel* notice = nullptr;
            times.push_back(timeUntil(
                [&] {
                    window.findChild<QAction*>(QStringLiteral("favorites_save"))->trigger();
                    bench.overlay()
                        ->panel()
                        ->findChild<QPushButton*>(QStringLiteral("save_favorite_button"))
                        ->click();
                },
                [&] {
                    notice = window.findChild<QLabel*>(QStringLiteral("notice"));
                    return notice != nullptr && notice->isVisible() &&
                           bench.thread()->pendingRequests() == 0;
                }));
            if (!notice->text().endsWith(QStringLiteral("saved!"))) {
                std::fprintf(stderr, "save failed: %s\n", qPrintable(notice->text()));
            }
            notice->hide();
        }
        std::printf("%-44s %12.1f %12s\n",
                    cold ? "save into 100,000 just written elsewhere"
                         : "save into 100,000 this window knows",
                    median(times), "500");
    }

    return 0;
}
