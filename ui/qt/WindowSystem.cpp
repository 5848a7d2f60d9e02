/*
 * Goes by Qt's platform name: any starting with wayland, such as wayland-egl, makes bringForward()
 * do nothing.
 */
#include "ui/qt/WindowSystem.h"

#include <QGuiApplication>
#include <QWidget>

bool clientControlsWindows()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void bringForward(QWidget& window)
{
    if (!clientControlsWindows()) return;
    window.raise();
    window.activateWindow();
}
