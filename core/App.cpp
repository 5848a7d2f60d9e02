/*
 * Binds both references, taking the canvas from the services handed in.
 */
#include "core/App.h"

App::App(ScreenServices& screenServices) : services(screenServices), canvas(screenServices.canvas()) {}
