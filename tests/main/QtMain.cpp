// Test runner for the real Qt backend.

#include "ui/qt/PrintingModule.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    // Printing loads the module as the program does, from where it was built.
    usePrintingModuleFile(QStringLiteral(LERNQUIRL_PRINTING_MODULE));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
