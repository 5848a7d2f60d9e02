#include "core/TextTables.h"

#include <string>

void fillTexts(TextTables& texts)
{
    auto info = [&](int i, const char* text) { texts.infoText[static_cast<std::size_t>(i)] = text; };
    auto message = [&](int i, const char* text) { texts.messageTable[static_cast<std::size_t>(i)] = text; };
    auto named = [&](Text name, const char* text) { texts.namedTexts[static_cast<std::size_t>(name)] = text; };

    info(0, "Lernquirl ist ein sehr universelles Lern- und Abfrageprogramm unter Windows 3.1.");
    info(1, "Das Programm kann zum Einüben aller Lernstoffe benutzt werden, die sich in 2 Feldern");
    info(2, "anordnen lassen, z.B. Vokabeln (deutsch-englisch), Geographie (Land-Hauptstadt),");
    info(3, "Geschichte (König-Regierungzeit), usw., usw.. Statt einzelnen Wörtern können auch");
    info(4, "kurze Sätze und/oder Zahlen abgefragt werden.");
    info(5, "Das Programm zeigt jeweils einen Begriff, und die dazugehörende Antwort muß dann");
    info(6, "in einer alphabetisch oder nummerisch sortierten Scrolltabelle gesucht und angeklickt");
    info(7, "werden. Nicht beherrschte Begriffe werden vom Programm zunehmend häufiger");
    info(8, "abgefragt und können in konzentrierten Dateien gespeichert werden. Durch dieses");
    info(9, "System wird auch ohne Eintippen eine hohe Konzentration und damit ein ungewöhlich");
    info(10, "großer Lernerfolg erzwungen!");
    info(36, (std::string(56, ' ') + "Textende").c_str());

    message(0, "Programm beenden ?");
    message(1, "    Ja    |  Nein  ");
    message(2, "Nicht genug Speicher zur Programmausführung");
    message(3, "Datei lernen");
    message(4, "Datei abfragen");
    message(5, "Datei editieren");
    message(6, "Ende");
    message(7, "Lernquirl");
    message(16, "Abbruch");
    message(17, "Hilfe nach 1 Versuch");
    message(18, "Hilfe nach 2 Versuchen");
    message(19, "Fragerichtung zufällig");
    message(20, "Immer Fragerichtung 1");
    message(21, "Immer Fragerichtung 2");
    message(22, "Zurück");
    message(23, "2 Dateien zusammenfassen ?");
    message(24, "Die aktuelle Datei zweiteilen ?");
    message(25, "Bitte erst eine Datei laden !");
    message(26, "Drucken");
    message(27, "Satz-Nr.:");
    message(28, "Laden");
    message(29, "C-Datei");
    message(30, "Richtung");
    message(31, "Zurück");
    message(32, "Weiter");
    message(33, "Zufall");
    message(34, " von ");
    message(35, "Diesen Datensatz löschen");
    message(36, "Neuen Datensatz anlegen");
    message(37, "Vorwärts suchen >>>");
    message(38, "<<< Rückwärts suchen");
    message(39, "Fertig");
    message(40, "Grunddefinition zu Feld 1  -  Autor dieser Lerndatei");
    message(41, "Grunddefinition zu Feld 2  -  Autor dieser Lerndatei");
    message(42, "Sonderzeichen durch:  Alt +  Folgende Zahl rechts auf Ziffernblock:");
    message(43, "Ä-142    Æ-146    ä-132    á-160    à-133    â-131    å-134    æ-145    ª-166");
    message(44, "Ç-128    ç-135    ¢-155");
    message(45, "É-144    ë-137    é-130    è-138   ê-136");
    message(46, "ï-139    í-161    ì-141    î-140");
    message(47, "Ñ-165    ñ-164");
    message(48, "Ö-153    ö-148    ó-162    ò-149    ô-147");
    message(49, "Ü-154    ü-129    ú-163    ù-151    û-150    µ-230");
    message(50, "ÿ-152    ¥-157    ß-225    £-156    ¿-168");
    message(51, "Für weitere Infos bitte Mausklick in dieses Textfeld ...");
    message(56, "Die aktuell geladene Datei ändern oder ergänzen ?");
    message(57, "Datei laden zum Ändern oder Ergänzen ?");
    message(58, "Neue Datei anlegen ?");
    message(59, "Ja");
    message(60, "Dateifelder tauschen ?");
    message(61, "Diese Datei gehört nicht zu diesem Programm !");
    message(62, "Falsche Datei oder Lesefehler !");
    message(63, "Kein Platz mehr auf diesem Laufwerk !");
    message(64, "Diese Datei besteht aus ");
    message(65, " Datensätzen.");
    message(66, "Nach welcher Datensatz-Nummer soll getrennt werden?");
    message(67, "Aktuell geladene Datei:  ");
    message(68, "  mit ");
    message(69, "Nun zuerst vorderen Dateiteil speichern.|Achtung: Dateinamen sollte geändert werden !");
    message(70, "Jetzt hinteren Dateiteil speichern.|Achtung: Dateinamen sollte nochmals geändert werden !");
    message(71, "|Datensätze gespeichert. Rest wird abgeschnitten.");
    message(72, "  Weiter  |  Abbruch  ");
    message(73, "Die Dateien passen offenbar nicht zusammen:|Einmal Zahlen, einmal Buchstaben !");
    message(74, "Jetzt die neue Datei unter|einem neuen Namen speichern.");
    message(75, "Übersicht");
    message(76, "Orginal");
    message(77, "Feld 1");
    message(78, "Feld 2");
    message(79, "Textsrollen: Mausklick links / rechts           Ende: Mausklick außerhalb Textbox");
    message(80, "Anzahl Fragen:             Davon erledigt:             Noch zu erledigen:");
    message(81, "Datei bearbeiten oder neu anlegen");
    message(82, "Nicht beherrschte Begriffe:                                Fehlversuche:");
    message(83, "Neustart");
    message(84, "Bravo: Alle Begriffe der Datei wurden beherrscht!");
    message(85, "Keine Hilfe");
    message(86, "Beginn des Abfragen mit Button <Neustart>");
    message(87, "Funktion nur sinnvoll bei <Fragerichtung zufällig> !");
    message(89, "Jetzt geänderte Datei speichern.");
    message(90, "Sortier-Richtung beim Drucken ?");
    message(91, "Orginal|Feld 1|Feld 2|Abbruch");

    // Files, tables and the command line.

    // The desktop: display, window, dialogs.

    // Unsaved records, files changed on disk, people's habits.

    // The review history and the progress picture.
    named(Text::DueToday, "Heute fällig: ");
    named(Text::NewToday, "   neu: ");
    named(Text::AskDueButton, "Fällige abfragen");
    named(Text::StepDueButton, "Nur fällige Karten");
    named(Text::ProgressButton, "Lernstand");
    named(Text::NothingDue, "Heute ist in dieser Datei nichts fällig.");
    named(Text::HistoryCannotCreate,
          "Der Lernverlauf kann nicht angelegt werden:|%1|Lernquirl merkt sich die Antworten nur bis zum Ende.");
    named(Text::HistoryLocked,
          "Der Lernverlauf ist gerade gesperrt.|Die Antworten werden nachgetragen, sobald er wieder frei ist.");
    named(Text::HistoryCorrupt,
          "Der Lernverlauf war beschädigt und wurde beiseitegelegt:|%1|Ein neuer Lernverlauf ist angelegt.");
    named(Text::HistoryFull,
          "Kein Platz mehr für den Lernverlauf.|Die Antworten werden nachgetragen, sobald wieder Platz ist.");
    named(Text::HistoryReadOnly,
          "Der Lernverlauf ist schreibgeschützt:|%1|Neue Antworten gelten nur bis zum Ende.");
    named(Text::HistoryFailed,
          "Der Lernverlauf kann gerade nicht geschrieben werden.|Die Antworten werden später nachgetragen.");
    named(Text::ProgressTitle, "Lernstand: ");
    named(Text::ProgressNew, "Neu: ");
    named(Text::ProgressLearning, "Im Lernen: ");
    named(Text::ProgressKnown, "Gekonnt: ");
    named(Text::ProgressForecast, "Fällig in den nächsten 14 Tagen");
    named(Text::ProgressToday, "heute");
    named(Text::ProgressCalendar, "Geübt in den letzten 12 Wochen");
    named(Text::WeekdayInitials, "Mo Di Mi Do Fr Sa So");
    named(Text::ProgressMissed, "Am häufigsten falsch");
    named(Text::ProgressNoMisses, "Noch nichts falsch beantwortet.");
    named(Text::ProgressTimes, "×");
    named(Text::ProgressPrintTitle, "Lernstand ");
    named(Text::HelpHistory,
          "Lernverlauf:\n"
          "  Lernquirl merkt sich jede Antwort in %1\n"
          "  (nur auf diesem Rechner). Löschen der Datei löscht den ganzen Lernverlauf;\n"
          "  die Lerndateien bleiben, wie sie sind.\n");

    // Keyboard focus and the accessibility tree.

    // Other programs' word lists.
    (void)named;
}
