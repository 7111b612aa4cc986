// `polychar-editor --help`, `--version` and wrong command lines, run as a user runs them.

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "polychar_version.h"

namespace {
// The outcome of one run. Status stays -1 when the editor crashed or didn't finish in time, which
// no expected exit code equals, so such a run fails the caller's comparison.
struct TRun {
    int Status = -1;
    QString Out;
    QString Err;
};

// Runs the editor; WithDisplay false leaves it no window system to open at all.
TRun RunEditor(const QStringList& Arguments, bool WithDisplay = true) {
    QProcess process;
    // A runtime folder of its own, so the platform has nothing to warn about on standard error.
    QTemporaryDir runtime;
    // Starts from the user's own environment, so the program still finds its libraries, and
    // changes just what the test needs.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    // offscreen draws into memory and needs no screen. xcb needs an X server, so with the
    // variables below removed any attempt to open a window fails.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                       WithDisplay ? QStringLiteral("offscreen") : QStringLiteral("xcb"));
    if (!WithDisplay) {
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    }
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(POLYCHAR_EDITOR), Arguments);
    TRun run;
    // Waits a minute at most. On a timeout or a crash the two outputs stay empty as well.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.Status = process.exitCode();
    run.Out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.Err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}
}  // namespace

class TCommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void helpAndVersion_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");  // a pattern of the whole standard output
        // \S* allows for a folder in front of the program's name. (.|\n)* skips whole lines,
        // because a plain dot doesn't match a line break.
        const QString help = QStringLiteral(
            "Usage: \\S*polychar-editor \\[options\\] \\[FILE\\]\\n(.|\\n)*-h, --help(.|\\n)*"
            "-v, --version(.|\\n)*FILE +The ROM image to open\\.\\n");
        // The version CMake's project() gives, worked out of the top CMakeLists.txt by hand.
        const QString version = QStringLiteral("polychar-editor 1\\.0\\.0\\n");
        QTest::newRow("--help") << QStringList{"--help"} << help;
        QTest::newRow("-h") << QStringList{"-h"} << help;
        QTest::newRow("--version") << QStringList{"--version"} << version;
        QTest::newRow("-v") << QStringList{"-v"} << version;
        // No test writes an x.smc: the version is printed without looking at the file.
        QTest::newRow("--version with a file") << QStringList{"--version", "x.smc"} << version;
        // The output begins with the whole of --help and goes on with Qt's options, so the pattern
        // extends the one above.
        QTest::newRow("--help-all")
            << QStringList{"--help-all"}
            << help + QStringLiteral(
                          "\\nQt's own options are taken too, among them:\\n(.|\\n)*"
                          "-platform NAME(.|\\n)*-style NAME(.|\\n)*");
        // Covers an option with its value in the next argument, one without a value, and one with
        // its value after an equals sign. None of them may hide the --help behind them.
        QTest::newRow("--help after Qt's options")
            << QStringList{"-style", "Fusion", "-reverse", "--platform=offscreen", "--help"}
            << help;
    }

    void helpAndVersion() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        // No display is needed to print them.
        const TRun run = RunEditor(arguments, false);
        QCOMPARE(run.Status, 0);
        // The anchored pattern must match the output from its first to its last character, so a
        // stray line before or after fails the test.
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(expected))
                     .match(run.Out)
                     .hasMatch(),
                 qPrintable(run.Out));
        QCOMPARE(run.Err, QString());
    }

    // Compares with the version the build defines, where the rows above have it typed by hand. The
    // two together catch a change made in one place alone.
    void versionIsTheOneOfPolychar() {
        QCOMPARE(RunEditor({"--version"}).Out,
                 QStringLiteral("polychar-editor %1\n").arg(QStringLiteral(POLYCHAR_VERSION)));
    }

    void wrongCommandLines_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("display");
        const struct {
            const char* Name;
            QStringList Arguments;
            const char* Error;
        } cases[] = {
            {"unknown long option", {"--frobnicate"}, "Unknown option 'frobnicate'."},
            {"unknown short option", {"-q"}, "Unknown option 'q'."},
            {"unknown option after a file", {"a.smc", "--zoom=3"}, "Unknown option 'zoom'."},
            {"two files", {"a.smc", "b.smc"}, "one FILE at most"},
            {"two files after Qt's options",
             {"-style", "Fusion", "a.smc", "b.smc"},
             "one FILE at most"},
        };
        // Each of the five command lines runs with a display and without one, which makes ten
        // rows.
        for (const auto& c : cases)
            for (const bool display : {true, false})
                QTest::newRow(qPrintable(
                    QString::fromLatin1(c.Name) +
                    (display ? QStringLiteral(", display") : QStringLiteral(", no display"))))
                    << c.Arguments
                    << QStringLiteral("polychar-editor: %1").arg(QLatin1String(c.Error)) << display;
    }

    // With a display and without one: a usage error never needs the window system.
    void wrongCommandLines() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        QFETCH(bool, display);
        const TRun run = RunEditor(arguments, display);
        // A usage error exits with 2, prints nothing on standard output and exactly two lines on
        // standard error.
        QCOMPARE(run.Status, 2);
        QCOMPARE(run.Out, QString());
        QCOMPARE(run.Err, error + QStringLiteral("\nTry 'polychar-editor --help'.\n"));
    }
};

// The editor runs as a separate process, so the test itself needs no window system.
QTEST_GUILESS_MAIN(TCommandLineTest)
#include "command_line_test.moc"
