/*
 * Starts the application: font configuration is preloaded before QApplication exists, and match
 * history is requested after showing the window.
 */
#include "screens/my_app.h"
#include "widgets/theme.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    theme::preloadFontConfiguration();
    QApplication app(argc, argv);
    MyApp::setUpApplication();

    MyApp window;
    window.showPlaced();
    window.openMatchHistoryAfterFirstFrame();
    return QApplication::exec();
}
