// Lernquirl: start-up of the real program over Qt.

#include "app/App.h"
#include "app/StartUp.h"
#include "ui/qt/QtServices.h"

#include <QApplication>

#include <memory>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QtServices services;
    auto app = std::make_unique<App>(services);
    return runProgram(*app);
}
