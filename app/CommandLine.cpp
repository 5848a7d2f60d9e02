#include "app/CommandLine.h"

#ifndef LERNQUIRL_VERSION
#define LERNQUIRL_VERSION "0"
#endif

CommandLine parseCommandLine(const std::vector<std::string>& args)
{
    CommandLine line;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && (arg == "--help" || arg == "-h")) {
            line.action = CommandLine::Action::Help;
            return line;
        }
        if (!optionsEnded && (arg == "--version" || arg == "-v")) {
            line.action = CommandLine::Action::Version;
            return line;
        }
        if (!optionsEnded && arg == "--convert") {
            line.action = CommandLine::Action::Convert;
            continue;
        }
        // A lone "-" is a file name here, as for most programs that open files.
        if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            line.action = CommandLine::Action::Misuse;
            line.problem = "Unbekannte Option: " + arg;
            return line;
        }
        if (line.action == CommandLine::Action::Convert && !line.file.empty() && line.convertTo.empty()) {
            line.convertTo = arg;
            continue;
        }
        if (!line.file.empty()) {
            line.action = CommandLine::Action::Misuse;
            line.problem = "Nur eine Lerndatei kann geöffnet werden: " + arg;
            return line;
        }
        line.file = arg;
    }
    if (line.action == CommandLine::Action::Convert && line.convertTo.empty()) {
        line.action = CommandLine::Action::Misuse;
        line.problem = "--convert braucht eine Eingabe- und eine Ausgabedatei.";
    }
    return line;
}

std::string usageText(const std::string& examplesFolder)
{
    return "Aufruf: lernquirl [DATEI]\n"
           "        lernquirl --convert EINGABE AUSGABE\n"
           "        lernquirl --help | --version\n"
           "\n"
           "Lernquirl übt Lernstoffe in zwei Feldern: Vokabeln, Länder und Hauptstädte,\n"
           "Herrscher und Regierungszeiten, Jahreszahlen.\n"
           "\n"
           "  DATEI          öffnet diese Lerndatei (.LQO, .LQC, .LQM) oder Tabelle\n"
           "                 (.csv, .tsv, .txt) im Lernmodus\n"
           "  --convert EINGABE AUSGABE\n"
           "                 wandelt ohne Fenster zwischen Lernquirl-Datei, Tabelle mit\n"
           "                 Tabulatoren (.tsv, .txt) und Tabelle CSV (.csv); die Endung\n"
           "                 von AUSGABE bestimmt das Format\n"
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
           "Beispieldateien: " +
           examplesFolder + "\n";
}

std::string versionText()
{
    return std::string("Lernquirl ") + LERNQUIRL_VERSION + "\n";
}
