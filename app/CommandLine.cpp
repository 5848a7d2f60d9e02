#include "app/CommandLine.h"

#include "base/AsciiText.h"
#include "base/TextFile.h"
#include "base/Utf8.h"
#include "core/TextTables.h"
#include "store/TableFormat.h"

#include <optional>
#include <string_view>

#ifndef LERNQUIRL_VERSION
#define LERNQUIRL_VERSION "0"
#endif

namespace {

// The command line is read before the program sets up its texts, and only a
// misuse or a request for help needs any, so these fill tables of their own.
std::string textWith(Text text, const std::string& value)
{
    TextTables texts;
    fillTexts(texts);
    return fillIn(texts.text(text), {value});
}

// A learning file (.LQO, .LQC, .LQM and the like) or a table: any other
// name would be written as a learning file the user did not ask for.
bool knownOutputName(const std::string& path)
{
    const std::string name = lowerAscii(fileNameOf(path));
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && name.size() - dot == 4 && name.compare(dot, 3, ".lq") == 0) return true;
    return hasTableExtension(path);
}

constexpr std::string_view kRetentionOption = "--behalten=";

// A whole percentage in the range the schedule allows, or none.
std::optional<int> retentionPercent(const std::string& digits)
{
    if (digits.empty() || digits.size() > 3) return std::nullopt;
    int value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < kMinRetentionPercent || value > kMaxRetentionPercent) return std::nullopt;
    return value;
}

}  // namespace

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
        if (!optionsEnded && arg.rfind(kRetentionOption, 0) == 0) {
            const std::optional<int> percent = retentionPercent(arg.substr(kRetentionOption.size()));
            if (!percent) {
                line.action = CommandLine::Action::Misuse;
                line.problem = textWith(Text::BadRetention, arg);
                return line;
            }
            line.retentionPercent = *percent;
            continue;
        }
        // A lone "-" is a file name here, as for most programs that open files.
        if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            line.action = CommandLine::Action::Misuse;
            line.problem = textWith(Text::UnknownOption, arg);
            return line;
        }
        if (line.action == CommandLine::Action::Convert && !line.file.empty() && line.convertTo.empty()) {
            line.convertTo = arg;
            continue;
        }
        if (!line.file.empty()) {
            line.action = CommandLine::Action::Misuse;
            line.problem = textWith(Text::SecondStartFile, arg);
            return line;
        }
        line.file = arg;
    }
    if (line.action == CommandLine::Action::Convert && line.convertTo.empty()) {
        line.action = CommandLine::Action::Misuse;
        line.problem = textWith(Text::ConvertNeedsTwoFiles, {});
    } else if (line.action == CommandLine::Action::Convert && !knownOutputName(line.convertTo)) {
        line.action = CommandLine::Action::Misuse;
        line.problem = textWith(Text::ConvertUnknownExtension, validUtf8(fileNameOf(line.convertTo)));
    }
    return line;
}

std::string usageText(const std::string& examplesFolder, const std::string& historyFile)
{
    return textWith(Text::CommandLineUsage, examplesFolder) + "\n" + textWith(Text::HelpHistory, historyFile) +
           "\n" + textWith(Text::HelpKeys, "");
}

std::string versionText()
{
    return std::string("Lernquirl ") + LERNQUIRL_VERSION + "\n";
}
