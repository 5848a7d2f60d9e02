#pragma once
// Qt's own dialogs and menus (file, print, font, an edit field's menu) speak
// German like the rest of the program. The translation is loaded when the
// first of them opens: the start screen shows none of Qt's texts.

void useGermanQtTexts();
