// Special files through the window's Open and Save As: each is reported in a box naming the
// file and saying what it is, nothing on disk changes, and the editor stays as it was.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDirIterator>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "app/tool_bar.h"
#include "app_test_support.h"
#include "hostile_files.h"
#include "model/character_document.h"

namespace {

// A byte-level picture of a folder: every entry, its kind and its bytes.
QStringList Listing(const QString& Folder) {
    QStringList all;
    // The System filter brings in pipes, device nodes and links that lead nowhere. Without it the
    // entries under test would be missing from the picture.
    QDirIterator it(Folder, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // lstat looks at the link itself, so a link that loops still gives a mode and an inode
        // number instead of an error.
        struct stat st {};
        ::lstat(QFile::encodeName(path).constData(), &st);
        // The octal mode holds the file type as well as the permissions. The inode number can tell
        // a replaced file from the old one even when their bytes are equal.
        QString entry = path + QStringLiteral(" %1 %2").arg(st.st_mode, 0, 8).arg(st.st_ino);
        // Only regular files are read: opening a FIFO for reading would wait for a writer.
        if (S_ISREG(st.st_mode)) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                entry += QString::number(qHash(file.readAll()));
        }
        all << entry;
    }
    // The iterator promises no order, so two pictures can be compared only once sorted.
    all.sort();
    return all;
}

}  // namespace

class TSpecialFilesWindowTest : public QObject {
    Q_OBJECT

private slots:
    void openRefusesSpecialFiles_data() {
        QTest::addColumn<int>("input");
        // Each row carries an index into SpecialInputs, and the test looks the entry up again; a
        // plain int needs no metatype of its own.
        for (size_t i = 0; i < SpecialInputs().size(); ++i)
            QTest::newRow(SpecialInputs()[i].Name) << static_cast<int>(i);
    }

    void openRefusesSpecialFiles() {
        QFETCH(int, input);
        const TSpecialInput& special = SpecialInputs()[static_cast<size_t>(input)];
        const QString reason = QString::fromUtf8(special.Refusal);
        QTemporaryDir dir;
        const QString path = QString::fromStdString(special.Make(dir.path().toStdString()));

        const QString good = dir.filePath(QStringLiteral("good.smc"));
        QVERIFY(WriteBytes(good, BuildSampleRom()));
        TWindow window = ShowWindow();
        TForm1& form = *window.Form;
        QVERIFY(form.OpenFile(good));
        // The shift leaves an unsaved edit, and the bytes are copied after it. A refused Open must
        // keep this edited image, not the one on disk.
        QTest::mouseClick(btnShiftDown(form), Qt::LeftButton);
        const std::vector<uint8_t> image = form.Core().Rom().Bytes();

        // Through the Open button, as a user would; a hang here would never end the test.
        window.Dialogs->OpenAnswers.push_back(path);
        // The edit makes Open ask about saving first. Discard lets it go on to the special file,
        // yet the edit must survive, since the refusal comes before anything is replaced.
        window.Dialogs->SaveChoices.push_back(TUserDialogs::TSaveChoice::Discard);
        QTest::mouseClick(tlb1(form)->tbOpenFile, Qt::LeftButton);
        QCOMPARE(window.Dialogs->Errors.size(), 1);
        const QString told = window.Dialogs->Errors[0];
        QVERIFY2(told.startsWith(QStringLiteral("Cannot open file \"%1\"").arg(path)),
                 qPrintable(told));
        QVERIFY2(told.contains(reason), qPrintable(told));
        QCOMPARE(QString::fromStdString(form.Core().RomFileName()), good);
        QVERIFY(form.Core().Rom().Bytes() == image);
        QVERIFY(form.Core().IsModified());
    }

    void saveAsRefusesSpecialTargets_data() {
        QTest::addColumn<QString>("reason");
        // The row names are also read by the test to choose which target to build, and a name it
        // does not know falls through to the link loop.
        QTest::newRow("DeviceNode") << "It is a character device, not a regular file";
        QTest::newRow("Fifo") << "It is a named pipe (FIFO), not a regular file";
        QTest::newRow("Directory") << "Is a directory";
        QTest::newRow("ReadOnlyFile") << "The file is not writable";
        QTest::newRow("LinkLoop") << "Too many levels of symbolic links";
    }

    void saveAsRefusesSpecialTargets() {
        QFETCH(QString, reason);
        const QString name = QString::fromUtf8(QTest::currentDataTag());
        // The effective user decides what the system allows, and the two skips below are opposite:
        // a device node needs root, a read-only file needs anyone else.
        const bool root = ::geteuid() == 0;
        if (name == "DeviceNode" && !root)
            QSKIP("only root may make a device node");
        if (name == "ReadOnlyFile" && root)
            QSKIP("root may write a read-only file; the core tests drop root's rights for this");
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("out") + name);
        const QByteArray local = QFile::encodeName(target);
        if (name == "DeviceNode") {
            QCOMPARE(::mknod(local.constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
        } else if (name == "Fifo") {
            QCOMPARE(::mkfifo(local.constData(), 0666), 0);
        } else if (name == "Directory") {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("out") + name));
        } else if (name == "ReadOnlyFile") {
            QVERIFY(WriteBytes(target, {1, 2, 3}));
            QFile::setPermissions(target, QFile::ReadOwner);
        } else {
            // Two links that name each other: out leads to other and other back to out, so
            // following either never reaches a file.
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("other")), target));
            QVERIFY(QFile::link(target, dir.filePath(QStringLiteral("other"))));
        }
        const QString game = dir.filePath(QStringLiteral("game.smc"));
        QVERIFY(WriteBytes(game, BuildSampleRom()));
        TWindow window = ShowWindow();
        TForm1& form = *window.Form;
        QVERIFY(form.OpenFile(game));
        QTest::mouseClick(btnFlipByX(form), Qt::LeftButton);
        // Taken after the target and the game file are in place and before Save As, so any
        // difference later comes from the save alone.
        const QStringList before = Listing(dir.path());

        window.Dialogs->SaveAnswers.push_back(target);
        QTest::mouseClick(tlb1(form)->tbSaveFileAs, Qt::LeftButton);
        QCOMPARE(window.Dialogs->Errors.size(), 1);
        const QString told = window.Dialogs->Errors[0];
        QVERIFY2(told.startsWith(QStringLiteral("Cannot save file \"%1\"").arg(target)),
                 qPrintable(told));
        QVERIFY2(told.contains(reason), qPrintable(told));
        // Equal modes, inode numbers and hashes mean that the target was neither written nor
        // replaced and that no temporary file stayed behind.
        QCOMPARE(Listing(dir.path()), before);
        QCOMPARE(QString::fromStdString(form.Core().RomFileName()), game);
        QVERIFY(form.Core().IsModified());
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
QTEST_MAIN(TSpecialFilesWindowTest)
#include "special_files_window_test.moc"
