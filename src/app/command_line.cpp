/*
 * Turns the argument list into one result that says what to do, with the file to open or the text
 * to print. Qt's own options are filtered out first, then the parser sees the rest, and the first
 * matching case wins: parse error, help, full help, version, too many files, run. Nothing is
 * printed and the program is not ended here; the caller does both.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {
TEditorCommandLine Failed(const QString& Why) {
    const QString program = QCoreApplication::applicationName();
    // Both values go into one arg call, so a %1 inside Why, which can quote what the user typed,
    // is not replaced in turn.
    return {TEditorCommandLine::TAction::Error,
            {},
            QStringLiteral("%1: %2\nTry '%1 --help'.\n").arg(program, Why)};
}

// The options QGuiApplication and QApplication take for themselves, with a value or without.
const QStringList QtOptionsWithValue = {
    QStringLiteral("platform"),        QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"),   QStringLiteral("plugin"),
    QStringLiteral("qwindowgeometry"), QStringLiteral("geometry"),
    QStringLiteral("qwindowtitle"),    QStringLiteral("title"),
    QStringLiteral("qwindowicon"),     QStringLiteral("icon"),
    QStringLiteral("session"),         QStringLiteral("display"),
    QStringLiteral("style"),           QStringLiteral("stylesheet")};
const QStringList QtFlags = {QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                             QStringLiteral("testability"), QStringLiteral("nograb"),
                             QStringLiteral("dograb")};

// The arguments without Qt's own options, so the early check does not call them unknown.
QStringList WithoutQtOptions(const QStringList& Arguments) {
    // For example "prog -style Fusion --geometry=80x20 a.sfc" leaves "prog a.sfc": -style takes
    // the next argument with it, while --geometry carries its value after the equals sign.
    QStringList kept;
    for (qsizetype k = 0; k < Arguments.size(); ++k) {
        const QString& a = Arguments[k];
        if (a == QLatin1String("--")) {  // the rest are files
            // The "--" itself is kept too, so the parser also takes what follows as files, even
            // names that begin with a dash.
            kept << Arguments.mid(k);
            break;
        }
        // The program's name stays first whatever it looks like, since the parser skips the first
        // argument.
        if (k == 0 || !a.startsWith(QLatin1Char('-'))) {
            kept << a;
            continue;
        }
        // One dash or two make no difference to Qt's options, so both are stripped before the
        // lookup.
        QString name = a.mid(a.startsWith(QLatin1String("--")) ? 2 : 1);
        const qsizetype equals = name.indexOf(QLatin1Char('='));
        const bool joined = equals >= 0;
        if (joined)
            name.truncate(equals);
        if (QtOptionsWithValue.contains(name)) {
            // When the option is the last argument this steps past the end and the loop stops.
            if (!joined)
                ++k;  // its value
            continue;
        }
        if (QtFlags.contains(name) || name.startsWith(QLatin1String("qmljsdebugger")))
            continue;
        // Options not recognised here stay in the list, so the parser can accept or report them.
        kept << a;
    }
    return kept;
}
}  // namespace

TEditorCommandLine ReadEditorCommandLine(const QStringList& Arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Edits the polygonal characters of a SNES ROM image."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The ROM image to open."),
                                 QStringLiteral("[FILE]"));
    // parse only reports failure, where process would print the message and exit by itself.
    if (!parser.parse(WithoutQtOptions(Arguments)))
        return Failed(parser.errorText());
    if (parser.isSet(help))
        return {TEditorCommandLine::TAction::Help, {}, parser.helpText()};
    // addHelpOption registers help-all along with help, so it can be asked for by name.
    if (parser.isSet(QStringLiteral("help-all")))
        return {TEditorCommandLine::TAction::Help,
                {},
                parser.helpText() +
                    QStringLiteral("\nQt's own options are taken too, among them:\n"
                                   "  -platform NAME    the window system plugin (xcb, wayland, "
                                   "offscreen)\n"
                                   "  -style NAME       the widget style (Fusion, Windows)\n"
                                   "  -stylesheet FILE  a Qt style sheet\n"
                                   "  -reverse          right-to-left layout\n")};
    if (parser.isSet(version))
        return {TEditorCommandLine::TAction::Version,
                {},
                QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                              QCoreApplication::applicationVersion())};
    const QStringList files = parser.positionalArguments();
    // Checked after the help and version cases, so "--help a b" still shows the help.
    if (files.size() > 1)
        return Failed(QStringLiteral("one FILE at most"));
    return {TEditorCommandLine::TAction::Run, files.isEmpty() ? QString() : files.constFirst(), {}};
}
