// A reference between the two: the empty window with one line of text in the system's
// default font. Its first text makes the process read the font configuration and load a
// font, the fixed price of any window that shows words.
#include "first_frame_probe.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1280, 800);
    window.setCentralWidget(new QLabel(QStringLiteral("Player 1  501")));
    FirstFrameProbe probe(&window);
    window.show();
    return QApplication::exec();
}
