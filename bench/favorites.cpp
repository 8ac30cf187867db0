// The favourites on the window's thread: "Load Favorite" opened with 1,000 stored favourites
// (the menu's choice to the dialog's first painted rows) and a favourite saved into 1,000
// (the tap on "Save" to the first paint of its notice, the list read, checked and written to
// disk meanwhile); then the same at the largest list the store reads, as many favourites as
// fit in 16 MiB, with the process's peak memory above the idle window while that list is
// open. Each time is the median of its runs.
//
// The favourites live in a temporary configuration folder, never the user's.
#include "screens/game_screen.h"
#include "screens/my_app.h"
#include "storage/preset_store.h"
#include "storage/whole_file.h"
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
#include <utility>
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

// Counts the paints of the widgets with the given object name, or of their children.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QString name) : _name(std::move(name)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~PaintCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint &&
            (watched->objectName() == _name ||
             (watched->parent() != nullptr && watched->parent()->objectName() == _name))) {
            ++paints;
        }
        return false;
    }

private:
    QString _name;
};

QByteArray favouriteText(int index) {
    GamePreset preset;
    preset.presetName = QStringLiteral("Ann vs. Bob (First to 5 Legs) %1").arg(index);
    preset.player1Name = QStringLiteral("Ann");
    preset.player2Name = QStringLiteral("Bob");
    preset.targetLegs = 5;
    return preset.toJsonText().toUtf8();
}

QByteArray listOf(int count) {
    QByteArrayList entries;
    entries.reserve(count);
    for (int index = 0; index < count; ++index) {
        entries.append(favouriteText(index));
    }
    return PresetStore::formatFile(entries);
}

// The longest list whose file, with one more favourite saved, still fits the store's limit.
int largestCount() {
    const qint64 perFavourite = listOf(2).size() - listOf(1).size();
    int count = static_cast<int>(whole_file::kMaxBytes / perFavourite);
    while (listOf(count + 1).size() > whole_file::kMaxBytes) {
        count -= 100;
    }
    return count;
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
        QCoreApplication::processEvents();
    }

    // The menu's choice to the first paint of the list's rows.
    double openLoad() const {
        PaintCounter counter(QStringLiteral("favorite_list"));
        QAction* load = app->findChild<QAction*>(QStringLiteral("favorites_load"));
        return timeUntil([load] { load->trigger(); }, [&] { return counter.paints > 0; });
    }

    // The tap on "Save" to the first paint of the notice that says it is saved.
    double save() const {
        app->findChild<QAction*>(QStringLiteral("favorites_save"))->trigger();
        auto* button =
            overlay()->panel()->findChild<QPushButton*>(QStringLiteral("save_favorite_button"));
        PaintCounter counter(QStringLiteral("notice"));
        const double ms =
            timeUntil([button] { button->click(); }, [&] { return counter.paints > 0; });
        auto* notice = app->findChild<QLabel*>(QStringLiteral("notice"));
        if (!notice->text().endsWith(QStringLiteral("saved!"))) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(notice->text()));
        }
        notice->hide();
        return ms;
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

    std::printf("%-52s %12s %12s\n", "favourites, on the window's thread", "median ms",
                "target ms");

    // Warm up once: fonts and the dialogs' first build.
    bench.store(listOf(10));
    bench.openLoad();
    bench.closeDialog();
    bench.save();

    constexpr int kRuns = 21;
    const QByteArray thousand = listOf(1000);
    std::vector<double> opens;
    std::vector<double> saves;
    for (int run = 0; run < kRuns; ++run) {
        bench.store(thousand);
        opens.push_back(bench.openLoad());
        bench.closeDialog();
        bench.store(thousand);
        saves.push_back(bench.save());
    }
    std::printf("%-52s %12.1f %12s\n", "open \"Load Favorite\", 1,000 stored", median(opens),
                "100");
    std::printf("%-52s %12.1f %12s\n", "save into 1,000", median(saves), "50");

    // The worst a file can ask: the largest list the store reads.
    const int count = largestCount();
    const QByteArray largest = listOf(count);
    bench.store(largest);
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
    }
    const qint64 idle = statusField("VmRSS:");
    resetPeak();
    constexpr int kLargestRuns = 3;
    opens.clear();
    saves.clear();
    for (int run = 0; run < kLargestRuns; ++run) {
        bench.store(largest);
        opens.push_back(bench.openLoad());
        if (run == 0) {
            bench.list()->scrollToBottom();
            QCoreApplication::processEvents();
        }
        bench.closeDialog();
        bench.store(largest);
        saves.push_back(bench.save());
    }
    const qint64 peak = statusField("VmHWM:");
    const QString label = QStringLiteral("%L1 favourites (%2 MiB, the store's limit 16 MiB)")
                              .arg(count)
                              .arg(double(largest.size()) / 1048576.0, 0, 'f', 1);
    std::printf("%s\n", qPrintable(label));
    std::printf("%-52s %12.1f %12s\n", "  open \"Load Favorite\"", median(opens), "");
    std::printf("%-52s %12.1f %12s\n", "  save into it", median(saves), "");
    std::printf("%-52s %12.1f %12s\n", "  peak memory above idle, MiB, list open and saved",
                static_cast<double>(peak - idle) / 1024.0, "");
    return 0;
}
