#include "app/CommandLine.h"

#include "res/Version.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

#include <ostream>

namespace {

// Arguments are bytes in the file system's encoding; as Latin-1 they pass through the parser
// and come back unchanged, whatever the locale.
QString FromArgument(const char* argument)
{
    return QString::fromLatin1(argument);
}

std::string ToArgument(const QString& text)
{
    return text.toLatin1().toStdString();
}

std::string Quoted(const QString& text)
{
    return "“" + ToArgument(text) + "”";
}

// The unknown option as it was typed ("-platform", "--zoom"), without a value after '='.
QString AsTyped(const QString& name, const QStringList& arguments)
{
    for (int i = 1; i < arguments.size() && arguments[i] != QLatin1String("--"); ++i) {
        const QString option = arguments[i].section(QLatin1Char('='), 0, 0);
        int dashes = 0;
        while (dashes < option.size() && dashes < 2 && option[dashes] == QLatin1Char('-'))
            ++dashes;
        if (dashes > 0 && option.mid(dashes) == name)
            return option;
    }
    return (name.size() == 1 ? "-" : "--") + name;
}

const char* const kUsage = "用法：lumivex [选项] [文件]\n"
                           "在一张图片上尝试经典的图像处理操作。给出文件时，启动后打开这张图片"
                           "（JPEG、PNG 或 BMP）。\n"
                           "\n"
                           "选项：\n"
                           "  -h, --help     显示本帮助并退出\n"
                           "  -v, --version  显示版本信息并退出\n";

} // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << FromArgument(argv[i]);
    if (arguments.isEmpty())
        arguments << QStringLiteral("lumivex");

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);

    CommandLine result;
    if (!parser.parse(arguments)) {
        result.action = CommandLine::Action::Refuse;
        const QStringList unknown = parser.unknownOptionNames();
        result.problem = unknown.isEmpty()
                             ? "命令行有误。"
                             : "未知选项" + Quoted(AsTyped(unknown.first(), arguments)) + "。";
        return result;
    }
    if (parser.isSet(help)) {
        result.action = CommandLine::Action::Help;
        return result;
    }
    if (parser.isSet(version)) {
        result.action = CommandLine::Action::Version;
        return result;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        result.action = CommandLine::Action::Refuse;
        result.problem = "只能打开一个文件，却给出了 " + std::to_string(files.size()) + " 个。";
        return result;
    }
    if (files.size() == 1) {
        result.file = ToArgument(files.first());
        if (result.file.empty()) {
            result.action = CommandLine::Action::Refuse;
            result.problem = "文件名为空。";
        }
    }
    return result;
}

int AnswerCommandLine(const CommandLine& commandLine, std::ostream& out, std::ostream& err)
{
    switch (commandLine.action) {
    case CommandLine::Action::Help:
        out << kUsage;
        return 0;
    case CommandLine::Action::Version:
        out << res::kApplicationName << ' ' << res::kApplicationVersion << '\n';
        return 0;
    case CommandLine::Action::Refuse:
        err << "lumivex：" << commandLine.problem << '\n' << kUsage;
        return 2;
    case CommandLine::Action::Run:
        break;
    }
    return 0;
}
