#pragma once

// Shared helpers of the window tests: scripted dialogs, synthetic images and files.

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <initializer_list>
#include <memory>
#include <vector>

#include "app/character_view.h"
#include "app/editor_document.h"
#include "app/history_controller.h"
#include "app/main_form.h"
#include "app/overview_controller.h"
#include "app/recent_files.h"
#include "app/recovery.h"
#include "app/status_panels.h"
#include "app/tool_bar.h"
#include "app/user_dialogs.h"
#include "app/zoom_controller.h"
#include "model/character.h"
#include "model/rom_layout.h"
#include "sample/sample_rom.h"
#include "table_builders.h"

// Answers the window's questions from a script and records what it was told.
class TScriptedDialogs : public TUserDialogs {
public:
    QStringList Messages;             // plain messages, in order
    QStringList Errors;               // system failures, in order
    std::deque<QString> OpenAnswers;  // an empty queue answers "cancelled"
    std::deque<QString> SaveAnswers;
    std::deque<TSaveChoice> SaveChoices;
    std::deque<QString> OriginalAnswers;      // "Create Patch...": the original image
    std::deque<QString> PatchAnswers;         // and the patch file
    std::deque<TExportChoice> ExportAnswers;  // an empty queue answers "cancelled"
    QStringList ExportTitles;                 // the export dialogs' titles, in order
    int OpenDialogs = 0;
    int SaveDialogs = 0;
    int SaveQuestions = 0;
    // Recovered unsaved changes: the questions asked and the answers to give (an empty queue
    // answers Later and KeepForLater, which leave the recovery file alone).
    QStringList RestoreQuestions;
    std::deque<TRestoreChoice> RestoreChoices;
    QStringList StaleQuestions;
    std::deque<TStaleChoice> StaleChoices;
    QStringList DamagedQuestions;
    std::deque<bool> DeleteDamagedChoices;
    QStringList SaveQuestionFiles;  // the file each "Save changes?" named
    // "The file has changed on disk since ...": asked, and the answers (empty: No).
    QStringList ReplaceQuestions;
    std::deque<bool> ReplaceAnswers;
    QStringList StartFolders;  // where each file dialog was told to start
    // "Rotate...", "Scale..." and "Reference Picture...": empty queues answer "cancelled".
    std::deque<int> RotationAnswers;
    std::deque<TScaleChoice> ScaleAnswers;
    std::deque<QString> ReferenceAnswers;
    // The screen the window stands on, as its available geometry, unless a test stands in
    // another: 1920 x 1200 (the offscreen platform's own 800 x 600 holds no zoom beyond 1x),
    // centred on the offscreen screen, so that the window starts where it always did there and
    // its menus open at the pointer, not pushed back onto the real screen.
    QRect Screen{-560, -300, 1920, 1200};

    QRect AvailableArea(const QWidget&) const override { return Screen; }

    void ShowMessage(QWidget*, const QString& Text) override { Messages << Text; }
    void ShowError(QWidget*, const QString& Text) override { Errors << Text; }
    QString OpenFileName(QWidget*) override {
        ++OpenDialogs;
        return Pop(OpenAnswers);
    }
    QString SaveFileName(QWidget*) override {
        ++SaveDialogs;
        return Pop(SaveAnswers);
    }
    QString OriginalImageFileName(QWidget*) override { return Pop(OriginalAnswers); }
    QString PatchFileName(QWidget*) override { return Pop(PatchAnswers); }
    TSaveChoice AskSaveChangesTo(QWidget* Parent, const QString& FileName) override {
        SaveQuestionFiles << FileName;
        return AskSaveChanges(Parent);
    }
    void StartIn(const QString& Folder) override { StartFolders << Folder; }
    TSaveChoice AskSaveChanges(QWidget*) override {
        ++SaveQuestions;
        if (SaveChoices.empty())
            return TSaveChoice::Cancel;
        const TSaveChoice choice = SaveChoices.front();
        SaveChoices.pop_front();
        return choice;
    }

    TExportChoice ExportFileName(QWidget*, const QString& Title) override {
        ExportTitles << Title;
        if (ExportAnswers.empty())
            return {};
        TExportChoice choice = ExportAnswers.front();
        ExportAnswers.pop_front();
        return choice;
    }
    TRestoreChoice AskRestore(QWidget*, const QString& Text) override {
        RestoreQuestions << Text;
        return PopOr(RestoreChoices, TRestoreChoice::Later);
    }
    bool AskDeleteDamagedRecovery(QWidget*, const QString& Text) override {
        DamagedQuestions << Text;
        return PopOr(DeleteDamagedChoices, false);
    }
    TStaleChoice AskStaleRecovery(QWidget*, const QString& Text) override {
        StaleQuestions << Text;
        return PopOr(StaleChoices, TStaleChoice::KeepForLater);
    }
    bool AskReplaceChangedFile(QWidget*, const QString& Text) override {
        ReplaceQuestions << Text;
        return PopOr(ReplaceAnswers, false);
    }
    std::optional<int> AskRotation(QWidget*) override {
        return PopOr(RotationAnswers, std::optional<int>());
    }
    std::optional<TScaleChoice> AskScale(QWidget*) override {
        return PopOr(ScaleAnswers, std::optional<TScaleChoice>());
    }
    QString ReferencePictureFileName(QWidget*) override { return Pop(ReferenceAnswers); }

private:
    template <typename T, typename TOtherwise>
    static TOtherwise PopOr(std::deque<T>& Queue, TOtherwise Otherwise) {
        if (Queue.empty())
            return Otherwise;
        const T answer = Queue.front();
        Queue.pop_front();
        return answer;
    }
    static QString Pop(std::deque<QString>& Queue) {
        if (Queue.empty())
            return {};
        QString answer = Queue.front();
        Queue.pop_front();
        return answer;
    }
};

// The window's controls, found by their names in the design, as a user finds them: on the
// window, not in its members.
template <typename T>
T* Control(const QWidget& Form, const char* Name) {
    T* found = Form.findChild<T*>(QLatin1String(Name));
    if (!found)
        qFatal("the window has no %s", Name);
    return found;
}

#define POLYCHAR_CONTROL(Type, Name)         \
    inline Type* Name(const QWidget& Form) { \
        return Control<Type>(Form, #Name);   \
    }
POLYCHAR_CONTROL(TToolBar, tlb1)
POLYCHAR_CONTROL(TCharacterView, img1)
POLYCHAR_CONTROL(QPushButton, btnShiftUp)
POLYCHAR_CONTROL(QPushButton, btnShiftDown)
POLYCHAR_CONTROL(QPushButton, btnShiftLeft)
POLYCHAR_CONTROL(QPushButton, btnShiftRight)
POLYCHAR_CONTROL(QPushButton, btnFlipByX)
POLYCHAR_CONTROL(QPushButton, btnFlipByY)
POLYCHAR_CONTROL(QPushButton, Previous)
POLYCHAR_CONTROL(QPushButton, Next)
POLYCHAR_CONTROL(TStatusPanels, stat1)
POLYCHAR_CONTROL(TStatusPanels, stat2)
POLYCHAR_CONTROL(QMenu, PopupMenu1)
POLYCHAR_CONTROL(QMenu, pm1)
POLYCHAR_CONTROL(QMenu, MoreMenu)
POLYCHAR_CONTROL(QMenu, RecentMenu)
POLYCHAR_CONTROL(QMenu, ZoomMenu)
POLYCHAR_CONTROL(QMenu, RecoverMenu)
POLYCHAR_CONTROL(QAction, Add3DVolume1)
POLYCHAR_CONTROL(QAction, actCreatePatch)
POLYCHAR_CONTROL(QAction, actFixChecksumOnSave)
POLYCHAR_CONTROL(QAction, actKeepBackup)
POLYCHAR_CONTROL(QAction, actShortcuts)
POLYCHAR_CONTROL(QAction, actHistory)
#undef POLYCHAR_CONTROL

// "Volume Color 0" to "Volume Color 4" of the edge menu, in order.
inline std::vector<QAction*> VolumeColorItems(const QWidget& Form) {
    std::vector<QAction*> items;
    for (int item = 1; item <= 5; ++item)
        items.push_back(
            Control<QAction>(Form, qPrintable(QStringLiteral("VolumeColor%11").arg(item))));
    return items;
}

// "1x" to "4x" of the Zoom menu, in order.
inline std::vector<QAction*> ZoomItems(const QWidget& Form) {
    std::vector<QAction*> items;
    for (int k = 1; k <= TZoomController::MaxZoom; ++k)
        items.push_back(Control<QAction>(Form, qPrintable(QStringLiteral("actZoom%1").arg(k))));
    return items;
}

// Every window test keeps its settings (zoom, recent files, folders) in a folder of its own,
// never a user's: set as the application starts, before any window reads them.
inline QString TestSettingsFolder() {
    static QTemporaryDir folder;
    return folder.path();
}

inline void UseOwnSettings() {
    QCoreApplication::setOrganizationName(QStringLiteral("polychar-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("polychar-editor-tests"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, TestSettingsFolder());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, TestSettingsFolder());
}
Q_COREAPP_STARTUP_FUNCTION(UseOwnSettings)

// Forgets every setting a test made.
inline void ClearSettings() {
    QSettings().clear();
    QSettings().sync();
}

// A shown, active window with scripted dialogs.
struct TWindow {
    TScriptedDialogs* Dialogs = nullptr;
    std::unique_ptr<TForm1> Form;
};

// Recovery files of the windows under test go to a folder of this test process, never to the
// user's application data folder.
inline void IsolateAppData() {
    static QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
}

// A shown, active window whose screen's available geometry is Screen; its recovery file is
// written as soon as the events of an edit are done, so that no test waits out the second a
// user's window waits.
inline TWindow ShowWindowOn(const QRect& Screen) {
    IsolateAppData();
    auto dialogs = std::make_unique<TScriptedDialogs>();
    dialogs->Screen = Screen;
    TWindow window;
    window.Dialogs = dialogs.get();
    window.Form = std::make_unique<TForm1>(std::move(dialogs));
    window.Form->Features().Recovery->SetDebounce(0);
    window.Form->show();
    window.Form->activateWindow();
    if (!QTest::qWaitForWindowActive(window.Form.get()))
        qWarning("window did not activate");
    return window;
}

inline TWindow ShowWindow() {
    return ShowWindowOn(TScriptedDialogs().Screen);
}

inline bool WriteBytes(const QString& Path, const std::vector<uint8_t>& Bytes) {
    QFile file(Path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const auto size = static_cast<qint64>(Bytes.size());
    return file.write(reinterpret_cast<const char*>(Bytes.data()), size) == size;
}

inline std::vector<uint8_t> ReadBytes(const QString& Path) {
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    return {data.begin(), data.end()};
}

// What `polychar edit Image -o Out` writes for Script (the commands, one a line), as a second
// path to the bytes a window's edits must give; empty when polychar failed.
inline std::vector<uint8_t> PolycharEdit(const QString& Image, const QString& Script,
                                         const QString& Out) {
    const QString scriptFile = Out + QStringLiteral(".txt");
    QFile file(scriptFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(Script.toUtf8()) < 0)
        return {};
    file.close();
    QProcess process;
    process.start(QStringLiteral(POLYCHAR_CLI),
                  {QStringLiteral("edit"), Image, QStringLiteral("-o"), Out, scriptFile});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return ReadBytes(Out);
}

// A shown window that has opened Table from a file written at Path.
inline TWindow OpenWindowWith(const QString& Path, const TCharacters& Table,
                              bool CopierHeader = false) {
    TWindow window = ShowWindow();
    if (!WriteBytes(Path, ImageWith(Table, CopierHeader)))
        qFatal("cannot write the test image");
    if (!window.Form->OpenFile(Path))
        qFatal("the test image was refused");
    return window;
}

// The bytes of the character region of an image.
inline std::vector<uint8_t> RegionOf(const std::vector<uint8_t>& Image, bool CopierHeader) {
    const auto from = static_cast<size_t>(PointerTableOffset(CopierHeader));
    const size_t to = from + RomLayout::CharacterRegionSize;
    if (Image.size() < to)
        return {};
    return {Image.begin() + static_cast<std::ptrdiff_t>(from),
            Image.begin() + static_cast<std::ptrdiff_t>(to)};
}
