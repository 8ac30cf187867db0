// Process start to the first painted frame of the real game screen; exits right after it.
#include "first_frame_probe.h"
#include "screens/my_app.h"
#include "widgets/theme.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    theme::preloadFontConfiguration();
    QApplication app(argc, argv);
    MyApp::setUpApplication();

    MyApp window;
    FirstFrameProbe probe(&window);
    window.show();
    return QApplication::exec();
}
