#include "screens/my_app.h"
#include "widgets/theme.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    theme::preloadFontConfiguration();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorlen Darts Scorer"));
    QApplication::setOrganizationName(QStringLiteral("Quorlen"));
    QApplication::setDesktopFileName(QStringLiteral("quorlen-darts-scorer"));
    theme::loadFonts();

    MyApp window;
    window.show();
    return QApplication::exec();
}
