// The baseline: an empty QMainWindow of the application's size, to its first painted frame.
#include "first_frame_probe.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1280, 800);
    FirstFrameProbe probe(&window);
    window.show();
    return QApplication::exec();
}
