/*
 * Puts the program's German texts into the three string arrays of TextTables and fills values into
 * those that hold placeholders. fillTexts writes two arrays by plain number and the third by Text
 * enumerator, and the accessors message(), info() and text() read the same slots back. Until it
 * has run on a table, those accessors return empty strings. fillIn touches no table: it takes a
 * template, usually one read from there, and returns a new string with the values in place.
 */
#include "core/TextTables.h"

#include <string>

void fillTexts(TextTables& texts)
{
    // The index is not checked here, unlike in the at() accessors, so a number must stay below the
    // array's size of 41. The assignment copies the characters, so the pointer need only be valid
    // during the call.
    auto info = [&](int i, const char* text) { texts.infoText[static_cast<std::size_t>(i)] = text; };
    // Unchecked as well: the highest number that fits is 100. Other code asks for these texts by
    // bare number, so moving a text to another number changes what a screen shows without a
    // compile error.
    auto message = [&](int i, const char* text) { texts.messageTable[static_cast<std::size_t>(i)] = text; };
    // The enumerator's position is the index, and Text::Count sets the array's size, so a new
    // enumerator placed before Count gets its slot without further change. If its line is
    // forgotten here, text() returns an empty string and nothing reports it.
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
    // The 56 blanks push the word to the right, making 64 characters in all. The temporary string
    // lives until the end of this statement, so c_str() is still valid while the lambda copies it.
    info(36, (std::string(56, ' ') + "Textende").c_str());

    message(0, "Programm beenden ?");
    // One text holds both button labels, divided by the bar; the blanks around the words belong to
    // the labels.
    message(1, "    Ja    |  Nein  ");
    message(2, "Nicht genug Speicher zur Programmausführung");
    // The edit screen labels its mode buttons with messages 3, 4 and 22. It pairs 4 with mode 1
    // and 3 with mode 2, so the order of the numbers is not the order of the modes.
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
    // Messages 23, 24, 56, 57, 58 and 60 are the questions beside the edit screen's six rows. They
    // also describe the row buttons, which all carry message 59 as their label, so each question
    // must make sense on its own.
    message(23, "2 Dateien zusammenfassen ?");
    message(24, "Die aktuelle Datei zweiteilen ?");
    // Shown by the edit screen when a row that works on the loaded file is pressed while the first
    // field's definition is empty.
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
    // The numbers are positions in code page 437, not the encoding of this source: Ä is 142 there,
    // but the two bytes C3 84 in UTF-8. They must not be adapted to the encoding of the texts.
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
    // Messages 64 and 65 form one sentence around a count, and each brings the blank on its own
    // side of the number.
    message(64, "Diese Datei besteht aus ");
    message(65, " Datensätzen.");
    message(66, "Nach welcher Datensatz-Nummer soll getrennt werden?");
    message(67, "Aktuell geladene Datei:  ");
    message(68, "  mit ");
    // Here the bar parts two sentences of a notice, not two buttons; what it means depends on
    // where the text is used.
    message(69, "Nun zuerst vorderen Dateiteil speichern.|Achtung: Dateinamen sollte geändert werden !");
    message(70, "Jetzt hinteren Dateiteil speichern.|Achtung: Dateinamen sollte nochmals geändert werden !");
    // Starts with a bar because it is the tail of a longer notice: SecondFileNotice, then the
    // record limit, then this text.
    message(71, "|Datensätze gespeichert. Rest wird abgeschnitten.");
    message(72, "  Weiter  |  Abbruch  ");
    message(73, "Die Dateien passen offenbar nicht zusammen:|Einmal Zahlen, einmal Buchstaben !");
    message(74, "Jetzt die neue Datei unter|einem neuen Namen speichern.");
    message(75, "Übersicht");
    message(76, "Orginal");
    message(77, "Feld 1");
    message(78, "Feld 2");
    message(79, "Textsrollen: Mausklick links / rechts           Ende: Mausklick außerhalb Textbox");
    // Three labels share one text with runs of blanks between them. There is no %1 in it, so
    // fillIn cannot insert the counts, and new wording shifts the gaps.
    message(80, "Anzahl Fragen:             Davon erledigt:             Noch zu erledigen:");
    message(81, "Datei bearbeiten oder neu anlegen");
    message(82, "Nicht beherrschte Begriffe:                                Fehlversuche:");
    message(83, "Neustart");
    message(84, "Bravo: Alle Begriffe der Datei wurden beherrscht!");
    message(85, "Keine Hilfe");
    // Messages 86 and 87 quote button labels in angle brackets, namely messages 83 and 19.
    // Renaming one of those buttons means changing the quote too.
    message(86, "Beginn des Abfragen mit Button <Neustart>");
    message(87, "Funktion nur sinnvoll bei <Fragerichtung zufällig> !");
    message(89, "Jetzt geänderte Datei speichern.");
    message(90, "Sortier-Richtung beim Drucken ?");
    // Four labels in one text, repeating messages 76, 77, 78 and 16 word for word.
    message(91, "Orginal|Feld 1|Feld 2|Abbruch");

    // Files, tables and the command line.
    named(Text::FileExistsQuestion, "Die Datei %1 gibt es schon.|Soll sie überschrieben werden?");
    // The bar at the end puts the reason on a line of its own, as in "Die Datei wurde nicht
    // gespeichert !|Die Datei ist schreibgeschützt."
    named(Text::FileNotSaved, "Die Datei wurde nicht gespeichert !|");
    named(Text::WriteLinkLeadsNowhere, "Die Verknüpfung führt zu keiner Datei.");
    named(Text::WriteReadOnly, "Die Datei ist schreibgeschützt.");
    named(Text::WriteCannotCreate, "Die Datei konnte nicht angelegt werden.");
    named(Text::WriteNoSpace, "Auf dem Laufwerk ist nicht genug Platz.");
    named(Text::WriteIncomplete, "Die Datei konnte nicht vollständig geschrieben werden.");
    named(Text::WriteCannotRename, "Die Datei konnte nicht unter ihrem Namen abgelegt werden.");
    named(Text::TableNotText, "Diese Datei ist keine lesbare Tabelle !");
    named(Text::TableWithoutRecords, "Diese Tabelle enthält keine Zeile mit zwei Feldern !");
    named(Text::TableRowsOverLimit, "Nur die ersten %1 Zeilen wurden übernommen:|");
    // One and many need separate texts because the verb changes along with the noun, "wurde"
    // against "wurden". The singular has its 1 written out and takes no value; for 5 rows the next
    // text gives "5 weitere Zeilen wurden weggelassen."
    named(Text::TableOneRowBeyond, "1 weitere Zeile wurde weggelassen.");
    named(Text::TableRowsBeyond, "%1 weitere Zeilen wurden weggelassen.");
    named(Text::TableOneOneFieldRow, "1 Zeile mit nur einem Feld wurde weggelassen.");
    named(Text::TableOneFieldRows, "%1 Zeilen mit nur einem Feld wurden weggelassen.");
    named(Text::ConvertUnreadable, "%1: Die Datei kann nicht gelesen werden.");
    named(Text::ConvertNeitherKind, "%1: Diese Datei ist weder eine Lernquirl-Datei noch eine Tabelle.");
    named(Text::ConvertBroken, "%1: Falsche Datei oder Lesefehler.");
    named(Text::ConvertProblem, "%1: %2");
    // The first and third values are whole phrases such as those made from OneRecord, Records,
    // OneRow and Rows, not bare numbers: "Umgewandelt: 12 Datensätze nach neu.csv geschrieben, 1
    // Zeile weggelassen."
    named(Text::ConvertDone, "Umgewandelt: %1 nach %2 geschrieben, %3 weggelassen.");
    named(Text::OneRecord, "1 Datensatz");
    named(Text::Records, "%1 Datensätze");
    named(Text::OneRow, "1 Zeile");
    named(Text::Rows, "%1 Zeilen");
    named(Text::UnknownOption, "Unbekannte Option: %1");
    named(Text::SecondStartFile, "Nur eine Lerndatei kann geöffnet werden: %1");
    named(Text::ConvertNeedsTwoFiles, "--convert braucht eine Eingabe- und eine Ausgabedatei.");
    // The adjacent literals join into one string, so each line needs its own \n. The file endings
    // are listed again in ConvertUnknownExtension and many of the keys in HelpKeys, so a change
    // here usually has to be made there too.
    named(Text::CommandLineUsage,
          "Aufruf: lernquirl [DATEI]\n"
          "        lernquirl --convert EINGABE AUSGABE\n"
          "        lernquirl --help | --version\n"
          "\n"
          "Lernquirl übt Lernstoffe in zwei Feldern: Vokabeln, Länder und Hauptstädte,\n"
          "Herrscher und Regierungszeiten, Jahreszahlen.\n"
          "\n"
          "  DATEI          öffnet diese Lerndatei (.LQO, .LQC, .LQM), Tabelle\n"
          "                 (.csv, .tsv, .txt) oder Wortliste eines anderen\n"
          "                 Lernprogramms (.kvtml, .pau, .pau.gz, .xml.gz, .cards,\n"
          "                 .apkg, .colpkg) im Lernmodus\n"
          "  --convert EINGABE AUSGABE\n"
          "                 wandelt ohne Fenster zwischen Lernquirl-Datei, Tabelle mit\n"
          "                 Tabulatoren (.tsv, .txt) und Tabelle CSV (.csv); die Endung\n"
          "                 von AUSGABE bestimmt das Format; EINGABE darf auch eine\n"
          "                 Wortliste eines anderen Lernprogramms sein\n"
          "  -h, --help     zeigt diese Hilfe\n"
          "  -v, --version  zeigt die Version\n"
          "\n"
          "Tasten:\n"
          "  Abfragen:   Mausrad, Pfeil auf/ab und Bild auf/ab blättern die Antworttabelle,\n"
          "              1 bis 4 wählen die Antwort in dieser Zeile\n"
          "  Lernen:     Pfeil links/auf = vorige Karte, Pfeil rechts/ab = nächste Karte,\n"
          "              Leertaste = Richtung wechseln, Mausrad blättert die Karten\n"
          "  Übersicht:  Mausrad, Pfeil auf/ab und Bild auf/ab blättern\n"
          "  Escape:     zurück zum Startbildschirm; dort: Programm beenden\n"
          "\n"
          "Beispieldateien: %1\n");
    // Broken with \n instead of bars, and closed with one. The single quotes in the example keep
    // "-screen 0 1024x768x24" together as one argument for the virtual X server.
    named(Text::NoDisplay,
          "Lernquirl braucht eine grafische Oberfläche: kein Bildschirm gefunden (DISPLAY ist nicht gesetzt).\n"
          "Auf einem virtuellen Bildschirm: xvfb-run -s '-screen 0 1024x768x24' lernquirl\n");
    named(
        Text::ScreenTooSmall,
        "Lernquirl braucht einen Bildschirm von mindestens %1 × %2 Bildpunkten.|Dieser Bildschirm ist zu klein.");
    named(Text::UnexpectedFailure, "Unerwarteter Fehler Nr. %1 – das Programm wird beendet.");
    named(Text::PrintCouldNotStart, "Der Druck konnte nicht begonnen werden.");
    named(Text::PrintingUnavailable,
          "Drucken ist nicht möglich: Die Druckunterstützung des Programms fehlt.|Bitte installieren Sie Lernquirl neu.");
    named(Text::SaveTypeLearnFile, "Lernquirl-Datei");
    named(Text::SaveTypeTabTable, "Tabelle mit Tabulatoren");
    named(Text::SaveTypeCsvTable, "Tabelle CSV");
    // The unit is part of the sentence, so the value is the bare number of megabytes.
    named(Text::FileTooLarge,
          "Diese Datei ist zu groß !|Eine Lerndatei oder Tabelle darf höchstens %1 MB groß sein.");
    // Ends in a blank and in mid-sentence; the number and message 71 complete it.
    named(Text::SecondFileNotice,
          "Jetzt bitte die zweite Datei laden !|Achtung: In der neuen Datei werden maximal ");
    named(Text::ConvertSameFile, "%1: Eingabe und Ausgabe sind dieselbe Datei; es wurde nichts geschrieben.");
    named(Text::ConvertNoFolder, "%1: Den Ordner %2 gibt es nicht.");
    named(Text::ConvertUnknownExtension,
          "%1: Unbekannte Dateiendung. Bekannt sind .LQO, .LQC und .LQM (Lernquirl-Dateien), .tsv und .txt "
          "(Tabellen mit Tabulatoren) und .csv (Tabellen CSV).");
    named(Text::TooManyRecords,
          "Die Datei nennt %1 Datensätze.|Eine Lernquirl-Datei hält höchstens %2 Datensätze.");
    named(Text::TableEmptyCellRow, "1 Zeile mit einem leeren Feld wurde weggelassen.");
    named(Text::TableEmptyCellRows, "%1 Zeilen mit einem leeren Feld wurden weggelassen.");
    named(Text::TableOneTextCut, "1 Text war zu lang und wurde gekürzt.");
    named(Text::TableTextsCut, "%1 Texte waren zu lang und wurden gekürzt.");
    named(Text::TableUnclosedQuote,
          "Diese Tabelle ist nicht lesbar:|In Zeile %1 wird ein Anführungszeichen nicht geschlossen.");
    // The blank after "Trotzdem" at the end of the first literal is needed, because joined
    // literals get nothing between them.
    named(Text::TableHasMore,
          "Die Tabelle %1 hat weitere Spalten oder Kommentare.|Beim Speichern gehen sie verloren. Trotzdem "
          "speichern?");

    // The desktop: display, window, dialogs.
    named(Text::DisplayUnusable,
          "Lernquirl braucht eine grafische Oberfläche: der Bildschirm %1 lässt sich nicht öffnen.\n"
          "Auf einem virtuellen Bildschirm: xvfb-run -s '-screen 0 1024x768x24' lernquirl\n");

    // Unsaved records, files changed on disk, people's habits.
    named(Text::UnsavedQuestion, "Die Änderungen an %1 sind nicht gespeichert.|Jetzt speichern?");
    named(Text::UnsavedNewQuestion, "Die neuen Datensätze sind nicht gespeichert.|Jetzt speichern?");
    // The first two labels match message 1, padding included; the third adds the way to cancel.
    named(Text::SaveDiscardCancel, "    Ja    |  Nein  |  Abbruch  ");
    named(Text::FileChangedQuestion, "Die Datei %1 wurde inzwischen geändert.|Trotzdem überschreiben?");
    named(Text::BackPartNotSaved,
          "Der hintere Dateiteil wurde nicht gespeichert.|Er bleibt ungespeichert geladen.");

    // The review history and the progress picture.
    named(Text::DueToday, "Heute fällig: ");
    // The leading blanks set it off from the number before it: "Heute fällig: 12   neu: 3".
    named(Text::NewToday, "   neu: ");
    named(Text::AskDueButton, "Fällige abfragen");
    named(Text::StepDueButton, "Nur fällige Karten");
    named(Text::ProgressButton, "Lernstand");
    named(Text::NothingDue, "Heute ist in dieser Datei nichts fällig.");
    named(Text::HistoryCannotCreate,
          "Der Lernverlauf kann nicht angelegt werden:|%1|Lernquirl merkt sich die Antworten nur bis zum Ende.");
    // This text, HistoryFull and HistoryFailed promise that the answers will be added later, while
    // HistoryCannotCreate and HistoryReadOnly say they last only until the program ends. The
    // choice of text therefore tells the user whether answers will be kept.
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
    // The 14 days here and the 12 weeks in ProgressCalendar are fixed words without a placeholder,
    // so they must be changed by hand if the charts cover another span.
    named(Text::ProgressForecast, "Fällig in den nächsten 14 Tagen");
    named(Text::ProgressToday, "heute");
    named(Text::ProgressCalendar, "Geübt in den letzten 12 Wochen");
    // Each name with its blank takes three characters, so the name of day n, counted from 0,
    // starts at 3 * n: "Fr" is day 4 and starts at 12.
    named(Text::WeekdayInitials, "Mo Di Mi Do Fr Sa So");
    named(Text::ProgressMissed, "Am häufigsten falsch");
    named(Text::ProgressNoMisses, "Noch nichts falsch beantwortet.");
    named(Text::ProgressTimes, "×");
    named(Text::ProgressPrintTitle, "Lernstand ");
    // The endings -wal and -shm are those SQLite gives to the files it keeps beside a database in
    // write-ahead mode, which is why the text has them deleted too. The range 70 to 97 appears
    // again in BadRetention.
    named(Text::HelpHistory,
          "Lernverlauf:\n"
          "  Lernquirl merkt sich jede Antwort, um fällige Begriffe wieder abzufragen,\n"
          "  nur auf diesem Rechner in der Datei\n"
          "  %1\n"
          "  Löschen der Datei (samt -wal und -shm daneben) löscht den ganzen Lernverlauf;\n"
          "  die Lerndateien bleiben, wie sie sind.\n"
          "  --behalten=PROZENT  fragt Begriffe wieder ab, bevor die Wahrscheinlichkeit,\n"
          "                 sie zu behalten, unter PROZENT fällt (70 bis 97, sonst 90)\n");
    named(Text::BadRetention, "Ungültiger Wert: %1 (erlaubt ist --behalten=70 bis --behalten=97)");

    // Keyboard focus and the accessibility tree.
    named(Text::AnswerTableName, "Antworten");
    named(Text::JudgedRight, "richtig");
    named(Text::JudgedWrong, "falsch");
    named(Text::PreviousCard, "Vorige Karte");
    named(Text::NextCard, "Nächste Karte");
    named(Text::ScrollUp, "Nach oben");
    named(Text::ScrollDown, "Nach unten");
    // Has its own heading and line breaks, so it can stand as a block by itself. It takes no
    // values.
    named(Text::HelpKeys,
          "Tasten:\n"
          "  Tab, Umschalt+Tab  zum nächsten, vorigen Knopf (und zur Antworttabelle)\n"
          "  Eingabe, Leertaste  drückt den Knopf mit dem Fokusrahmen\n"
          "  Esc              Zurück, Beenden\n"
          "  Lernen: Pfeiltasten blättern, Leertaste dreht die Karte um\n"
          "  Abfragen: 1 bis 4 antworten mit der Zeile; Buchstaben springen zur ersten\n"
          "                 Zeile, die so beginnt; Pfeil hoch/runter wählen die Zeile,\n"
          "                 Eingabe antwortet mit ihr; Rücktaste beginnt die Suche neu\n"
          "  Bild hoch/runter, Mausrad  blättern Listen\n");

    // Other programs' word lists.
    named(Text::WordListKvtml, "KDE-Vokabeldatei");
    named(Text::WordListPauker, "Pauker-Lektion");
    named(Text::WordListMnemosyne, "Mnemosyne-Kartensatz");
    named(Text::WordListAnki, "Anki-Paket");
    // The value is the name of a kind from the four texts above. Those names have no article, so
    // that they fit both after "als" here and in the brackets of the texts that follow.
    named(Text::WordListBroken,
          "Diese Datei ist als %1 nicht lesbar !|Sie ist beschädigt oder keine Datei dieser Art.");
    named(Text::WordListWithoutRecords, "Diese Datei (%1) enthält keinen Eintrag mit zwei Feldern !");
    // The kinds are written out in the plural instead of being filled in, so support for another
    // XML format means extending this sentence.
    named(Text::WordListUnknownXml,
          "Diese XML-Datei kann Lernquirl nicht lesen !|Gelesen werden KDE-Vokabeldateien, Pauker-Lektionen und "
          "Mnemosyne-Kartensätze.");
    named(Text::WordListWrongEncoding,
          "Diese Datei (%1) ist nicht lesbar:|Ihre Zeichen passen nicht zu der Kodierung, die sie angibt.");
    named(
        Text::WordListEntities,
        "Diese Datei (%1) wird nicht gelesen:|Sie enthält XML-Entitäten, die Lernquirl zum Schutz nicht auflöst.");
    named(Text::WordListTooLarge, "Diese Datei (%1) wird nicht gelesen:|Entpackt wäre sie größer als %2 MB.");
    named(Text::WordListUnsafePaths,
          "Diese Datei (%1) wird nicht gelesen:|Sie nennt Dateien außerhalb ihres eigenen Ordners.");
    // The colon and the bar lead on to what was left out, as in "12 Einträge wurden übernommen:|1
    // Ton wurde weggelassen." Without such a second part the notice would break off.
    named(Text::WordListOneTaken, "1 Eintrag wurde übernommen:|");
    named(Text::WordListTaken, "%1 Einträge wurden übernommen:|");
    named(Text::WordListFirstTaken, "Nur die ersten %1 Einträge wurden übernommen:|");
    named(Text::WordListOneBeyond, "1 weiterer Eintrag wurde weggelassen.");
    named(Text::WordListBeyond, "%1 weitere Einträge wurden weggelassen.");
    // Names the point where reading stopped, not how many entries were left out, since the rest
    // was never counted.
    named(Text::WordListNotCounted, "Nach %1 Einträgen wurde nicht weiter gelesen.");
    named(Text::WordListOneEmptyEntry, "1 Eintrag mit einem leeren Feld wurde weggelassen.");
    named(Text::WordListEmptyEntries, "%1 Einträge mit einem leeren Feld wurden weggelassen.");
    named(Text::WordListOneSound, "1 Ton wurde weggelassen.");
    named(Text::WordListSounds, "%1 Töne wurden weggelassen.");
    named(Text::WordListOneImage, "1 Bild wurde weggelassen.");
    named(Text::WordListImages, "%1 Bilder wurden weggelassen.");
    named(Text::OneEntry, "1 Eintrag");
    named(Text::Entries, "%1 Einträge");
}

// Goes through the template once and never looks again at what it inserted, so a file name
// containing "%2" comes out unchanged. A placeholder may occur several times or in any order.
// There is no escape: a literal "%1" survives only when no value is given for it.
std::string fillIn(std::string_view text, std::initializer_list<std::string_view> values)
{
    std::string out;
    // Only a first estimate; the string grows when the values are longer than their placeholders.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A string_view need not end in a zero byte, so the last character gets '\0' as its
        // neighbour instead of a read past the end. A '%' at the very end is then copied as it is.
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // '1' gives 0 and '9' gives 8. A character below '1' wraps round to a huge number, so the
        // index means something only together with the digit test in the next line.
        const std::size_t index = static_cast<std::size_t>(next - '1');
        // A number without a value stays in the text: with two values, "%3" is copied as "%3".
        // Only one digit counts, so "%12" is the first value followed by a 2.
        if (text[i] == '%' && next >= '1' && next <= '9' && index < values.size()) {
            // An initializer_list has no index operator, hence the step through begin().
            out.append(values.begin()[index]);
            // Skips the digit, and the loop's own step then moves past it. In "%1: %2" the first
            // placeholder is found at 0, i becomes 1 here, and the loop goes on with the colon at
            // 2.
            ++i;
        } else {
            // Copies byte by byte, which keeps umlauts and signs such as × whole: every byte of a
            // multi-byte UTF-8 character is 0x80 or higher and so never equals '%' or a digit.
            out += text[i];
        }
    }
    return out;
}
