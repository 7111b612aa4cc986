// The editor's settings files as hostile files: a named pipe (which would hang the start in
// open()), a folder or a device where QSettings looks is left alone with one warning, and the
// window starts and runs on the defaults.

#include <sys/stat.h>

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "app/editor_settings.h"
#include "app_test_support.h"

namespace {

class TSettingsFileTest : public QObject {
    Q_OBJECT

private slots:
    void aRegularFileOrNoneIsUsed() {
        QTemporaryDir folder;
        QCOMPARE(EditorSettings::GuardSettingsFiles({folder.path()}), QString());
        const QString name = QCoreApplication::organizationName() + QLatin1Char('/') +
                             QCoreApplication::applicationName() + QStringLiteral(".ini");
        QVERIFY(QDir(folder.path()).mkpath(QCoreApplication::organizationName()));
        QFile file(QDir(folder.path()).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QCOMPARE(EditorSettings::GuardSettingsFiles({folder.path()}), QString());
    }

    void anythingElseIsLeftAloneAndTheWindowRunsOnDefaults_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("what");
        QTest::newRow("named pipe as the application's file")
            << "pipe"
            << "It is a named pipe (FIFO), not a regular file";
        QTest::newRow("folder as the application's file") << "folder"
                                                          << "Is a directory";
        QTest::newRow("link to a device") << "device"
                                          << "It is a character device";
    }

    void anythingElseIsLeftAloneAndTheWindowRunsOnDefaults() {
        QFETCH(QString, kind);
        QFETCH(QString, what);
        // A zoom the window would show if the settings were read.
        QSettings().setValue(QStringLiteral("view/zoom"), 3);
        QSettings().sync();
        const QString folder = TestSettingsFolder();
        const QString path =
            QDir(folder).filePath(QCoreApplication::organizationName() + QLatin1Char('/') +
                                  QCoreApplication::applicationName() + QStringLiteral(".conf"));
        QVERIFY(QDir(folder).mkpath(QCoreApplication::organizationName()));
        if (kind == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == "folder")
            QVERIFY(QDir().mkpath(path));
        else
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));

        const QString warning = EditorSettings::GuardSettingsFiles({folder});
        QVERIFY2(warning.startsWith(QStringLiteral("The settings file \"") +
                                    QDir::toNativeSeparators(path) +
                                    QStringLiteral("\" is left alone: ") + what),
                 qPrintable(warning));
        {
            TWindow window = ShowWindow();
            QCOMPARE(window.Form->Features().Zoom->Zoom(), 1);  // the default, not the 3 stored before
            QTest::keyClick(window.Form.get(), Qt::Key_Plus, Qt::ControlModifier);
            QCOMPARE(window.Form->Features().Zoom->Zoom(), 2);
        }
        // Still what it was: nothing opened, read or replaced it.
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        if (kind == "pipe")
            QVERIFY(S_ISFIFO(st.st_mode));
        else if (kind == "folder")
            QVERIFY(S_ISDIR(st.st_mode));
        else
            QVERIFY(S_ISCHR(st.st_mode));

        // The next case starts from the test's own settings again.
        if (kind == "folder")
            QVERIFY(QDir(path).removeRecursively());
        else
            QVERIFY(QFile::remove(path));
        UseOwnSettings();
        ClearSettings();
    }
};

}  // namespace

QTEST_MAIN(TSettingsFileTest)
#include "settings_file_test.moc"
