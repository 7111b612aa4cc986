/*
 * Writes the edited character region of an open image to a side file and offers it back when that
 * image is opened again. Document signals drive it: a history move starts FTimer, whose timeout
 * runs WriteNow, while opening an image sets FBaseSize and FBaseCrc and then runs Offer. FWritten
 * names the file this window keeps and FLock is the lock beside it, so the two change together.
 * The base values must be set before a record is written or compared, because a restore is refused
 * when they differ.
 */
#include "app/recovery.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QLoggingCategory>
#include <QMenu>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>
#include <filesystem>
#include <string>

#include "app/editor_document.h"
#include "app/file_controller.h"
#include "model/character_document.h"
#include "rom/file_io.h"

// Off unless asked for (QT_LOGGING_RULES="polychar.recovery.info=true"): what recovery does.
Q_LOGGING_CATEGORY(RecoveryLog, "polychar.recovery", QtWarningMsg)

namespace {
// FileFor ends its names with this and Scan filters on it, so the lock files, which end in
// ".pcrecovery.lock", are not taken for recovery files.
const QString Suffix = QStringLiteral(".pcrecovery");

std::string Local(const QString& Path) {
    return QFile::encodeName(Path).toStdString();
}

QString FromLocal(const std::string& Path) {
    return QFile::decodeName(QByteArray::fromStdString(Path));
}

// "2026-12-17 13:05", or what is true of a time no date can show.
// To the second: two recovery files of one minute must not look alike.
QString DateText(int64_t Seconds) {
    const QString text =
        QDateTime::fromSecsSinceEpoch(Seconds).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return text.isEmpty() ? QStringLiteral("an unknown time") : text;
}

// Damaged recovery files already reported in this run, by any window.
QSet<QString>& ReportedThisRun() {
    static QSet<QString> reported;
    return reported;
}

// Why Folder cannot be made, in words.
QString FolderProblem(const QString& Folder) {
    // mkpath tells only that it failed, so the creation is tried again here to get the system's
    // reason. The fallback text serves when this second try reports no error.
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(Folder).toStdString(), error);
    return error ? QString::fromLocal8Bit(error.message().c_str())
                 : QStringLiteral("it cannot be created");
}
}  // namespace

// FWindowToken is the process id and a random number in eight hex digits, such as 4321-00c0ffee.
// The random part keeps two windows of one process apart.
TRecoveryKeeper::TRecoveryKeeper(QWidget* Window, QMenu* More, TEditorDocument& Document,
                                 TRecoveryDialogs& Dialogs, TFileController& Files)
    : QObject(Window),
      FWindow(Window),
      FDocument(Document),
      FDialogs(Dialogs),
      FFiles(Files),
      FWindowToken(QStringLiteral("%1-%2")
                       .arg(QCoreApplication::applicationPid())
                       .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))) {
    // Single shot, and started anew by each Touch, so a burst of edits ends in one write.
    FTimer.setSingleShot(true);
    FTimer.setInterval(DebounceMs);
    connect(&FTimer, &QTimer::timeout, this, &TRecoveryKeeper::WriteNow);
    connect(&Document, &TEditorDocument::HistoryMoved, this, &TRecoveryKeeper::Touch);
    connect(&Document, &TEditorDocument::FileOpened, this, &TRecoveryKeeper::ImageOpened);
    connect(&Document, &TEditorDocument::FileSaved, this, &TRecoveryKeeper::ImageSaved);
    connect(&Document, &TEditorDocument::ChangesDiscarded, this, &TRecoveryKeeper::Discard);
    connect(&Document, &TEditorDocument::AboutToClose, this, &TRecoveryKeeper::Closing);
    QMenu* menu = More->addMenu(QStringLiteral("Recover Unsaved Changes"));
    menu->setObjectName(QStringLiteral("RecoverMenu"));
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { FillMenu(menu); });
}

QString TRecoveryKeeper::Folder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/recovery");
}

// Defined here because destroying FLock needs the complete QLockFile, which the header only
// declares. It drops the lock but removes no recovery file; Closing does that.
TRecoveryKeeper::~TRecoveryKeeper() = default;

// The parts are 16 hex digits of the path's SHA-1, the checksum padded to eight digits and the
// window token: 0x1a2b gives HASH-00001a2b-4321-00c0ffee.pcrecovery. The name only keeps files
// apart; Offer goes by the path and checksum inside the record.
QString TRecoveryKeeper::FileFor(const QString& ImagePath, uint32_t ImageCrc32) const {
    const QByteArray hash =
        QCryptographicHash::hash(QFile::encodeName(ImagePath), QCryptographicHash::Sha1).toHex();
    return Folder() + QLatin1Char('/') + QString::fromLatin1(hash.left(16)) + QLatin1Char('-') +
           QStringLiteral("%1").arg(ImageCrc32, 8, 16, QLatin1Char('0')) + QLatin1Char('-') +
           FWindowToken + Suffix;
}

void TRecoveryKeeper::Own(const QString& File) {
    FLock = std::make_unique<QLockFile>(File + QStringLiteral(".lock"));
    FLock->setStaleLockTime(0);  // only a dead owner makes it stale, never its age
    FLock->tryLock(0);
    FWritten = File;
}

// Probes by trying to take the lock without waiting, and gives it back at once. Whatever makes
// tryLock fail counts as kept, so in doubt the file is neither offered nor listed.
bool TRecoveryKeeper::KeptByLiveWindow(const QString& File) const {
    QLockFile lock(File + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0))
        return true;
    lock.unlock();
    return false;
}

// Made absolute so that an image opened by a relative path matches the path stored in its records.
// Symbolic links are not resolved.
QString TRecoveryKeeper::ImagePath() const {
    return QFileInfo(QString::fromStdString(FDocument.Core().RomFileName())).absoluteFilePath();
}

// For example, edits dropped at history position 7 stay dropped while the position is 7. A
// modified session at 8 or at 6 clears the flag, and the next ImageOpened then leaves the recovery
// file in place.
void TRecoveryKeeper::Touch() {
    const TCharacterDocument& session = FDocument.Core();
    // An edit after "Discard" (the open that followed was refused): those edits were not
    // agreed to be dropped.
    if (FDiscarded && session.IsModified() && session.HistoryPosition() != FDiscardedAt)
        FDiscarded = false;
    if (session.HasImage())
        FTimer.start();
}

void TRecoveryKeeper::WriteNow() {
    FTimer.stop();
    TCharacterDocument& session = FDocument.Core();
    if (!session.HasImage())
        return;
    // Once the session is unmodified again, a file left behind would offer edits that no longer
    // exist.
    if (!session.IsModified()) {
        Forget();
        return;
    }
    TRecoveryRecord record;
    record.ImagePath = Local(ImagePath());
    record.ImageSize = FBaseSize;
    record.ImageCrc32 = FBaseCrc;
    record.RegionOffset = static_cast<uint32_t>(session.CharacterRegionOffset());
    record.WrittenAt = QDateTime::currentSecsSinceEpoch();
    record.Region = session.CurrentRegion();
    const QString file = FileFor(ImagePath(), FBaseCrc);
    std::string reason;
    if (!QDir().mkpath(Folder())) {
        // Crash recovery is off for this run: said once, not after every edit.
        static bool told = false;
        if (!told) {
            told = true;
            FDialogs.ShowMessage(
                FWindow, QStringLiteral("Crash recovery is off: the folder \"%1\" for recovery "
                                        "files cannot be created (%2). Unsaved edits will not "
                                        "survive a crash; save them as you go.")
                             .arg(QDir::toNativeSeparators(Folder()), FolderProblem(Folder())));
        }
        return;
    }
    if (!SaveFileAtomically(Local(file), EncodeRecovery(record), reason)) {
        // Not worth a box after every edit; the edits themselves are unharmed.
        qWarning("cannot write the recovery file %s: %s", qPrintable(file), reason.c_str());
        return;
    }
    // The old file goes only after the new one is written, so a crash in between leaves two files
    // and not none. The names differ at the first write, when FWritten is empty, and after a
    // restore took over a file with another token.
    if (FWritten != file) {
        if (!FWritten.isEmpty())
            QFile::remove(FWritten);
        Own(file);
    }
}

// The timer is stopped so that a pending write cannot bring the file back, and the lock is
// released last so that no other window finds the file without its owner.
void TRecoveryKeeper::Forget() {
    FTimer.stop();
    if (!FWritten.isEmpty())
        QFile::remove(FWritten);
    FWritten.clear();
    FLock.reset();
}

void TRecoveryKeeper::ImageOpened() {
    // The previous image's recovery file stays unless the user saved or discarded its edits.
    if (FDiscarded)
        Forget();
    FDiscarded = false;
    FTimer.stop();
    // Only the tracking ends here. With the lock released, Offer below can find the file this
    // window left if the same image was opened again.
    FWritten.clear();
    FLock.reset();
    const std::vector<uint8_t>& bytes = FDocument.Core().Rom().Bytes();
    FBaseSize = bytes.size();
    FBaseCrc = Crc32Of(bytes.data(), bytes.size());
    Offer();
}

void TRecoveryKeeper::ImageSaved() {
    Forget();
    FDiscarded = false;
    // The file, which may differ from the image by a corrected checksum.
    std::vector<uint8_t> fixed;
    const std::vector<uint8_t>& bytes = FDocument.BytesToSave(fixed);
    FBaseSize = bytes.size();
    FBaseCrc = Crc32Of(bytes.data(), bytes.size());
}

// No file is touched here. The stored position lets Touch tell a later edit from a signal that
// arrives at the same position.
void TRecoveryKeeper::Discard() {
    FDiscarded = true;
    FDiscardedAt = FDocument.Core().HistoryPosition();
}

void TRecoveryKeeper::Closing() {
    Forget();
    FDiscarded = false;
}

std::vector<TRecoveryKeeper::TFound> TRecoveryKeeper::Scan(QStringList* Damaged) {
    std::vector<TFound> found;
    const QFileInfoList files =
        QDir(Folder()).entryInfoList({QLatin1Char('*') + Suffix}, QDir::Files, QDir::Name);
    for (const QFileInfo& info : files) {
        std::vector<uint8_t> bytes;
        std::string reason;
        TRecoveryRecord record;
        const std::string path = Local(info.absoluteFilePath());
        // A file that is too large, unreadable or does not decode goes to the else branch with its
        // reason. Without Damaged, as when FillMenu calls, it is passed over silently.
        if (ReadFileBytes(path, bytes, reason, TReadSource::RegularFile, MaxRecoveryFileSize,
                          "recovery file") &&
            DecodeRecovery(bytes, record, reason))
            found.push_back({info.absoluteFilePath(), std::move(record)});
        else if (Damaged)
            *Damaged << QDir::toNativeSeparators(info.absoluteFilePath()) + QStringLiteral("\n") +
                            QString::fromStdString(reason);
    }
    return found;
}

void TRecoveryKeeper::ReportDamaged(const QStringList& Damaged) {
    QStringList files, lines;
    for (const QString& text : Damaged) {
        // The first line is the path and the rest the reason, as Scan joined them. The path alone
        // is the key, so a different reason does not bring the box back.
        const QString file = text.section(QLatin1Char('\n'), 0, 0);
        if (ReportedThisRun().contains(file))
            continue;
        ReportedThisRun().insert(file);
        files << file;
        lines << file + QStringLiteral(": ") + text.section(QLatin1Char('\n'), 1);
    }
    if (files.isEmpty())
        return;
    // One box for all of them, once per run: a folder of damaged files must not become a
    // queue of boxes at every start and open.
    const QString text =
        (files.size() == 1
             ? QStringLiteral("A recovery file was ignored because it is damaged or not one of "
                              "this editor's:")
             : QStringLiteral("%1 recovery files were ignored because they are damaged or not "
                              "this editor's:")
                   .arg(files.size())) +
        QStringLiteral("\n\n") + lines.join(QLatin1Char('\n')) +
        QStringLiteral("\n\nDelete %1?")
            .arg(files.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"));
    if (FDialogs.AskDeleteDamagedRecovery(FWindow, text))
        for (const QString& file : files)
            QFile::remove(file);
}

void TRecoveryKeeper::Offer() {
    QStringList damaged;
    const std::vector<TFound> found = Scan(&damaged);
    ReportDamaged(damaged);
    TCharacterDocument& session = FDocument.Core();
    const QString image = ImagePath();
    const QString name = QFileInfo(image).fileName();
    // These point into found, which is const and outlives the loop. Files of live windows are left
    // out because their edits are still open there.
    std::vector<const TFound*> mine;
    for (const TFound& f : found)
        if (FromLocal(f.Record.ImagePath) == image && !KeptByLiveWindow(f.File))
            mine.push_back(&f);
    std::stable_sort(mine.begin(), mine.end(), [](const TFound* A, const TFound* B) {
        return A->Record.WrittenAt > B->Record.WrittenAt;
    });
    for (const TFound* each : mine) {
        const TFound& f = *each;
        const QString date = DateText(f.Record.WrittenAt);
        // Size and checksum must both match, and then the region offset too: a record for 0x8000
        // is not applied when this session has its region at 0x10000.
        const bool sameFile = f.Record.ImageSize == FBaseSize && f.Record.ImageCrc32 == FBaseCrc;
        const auto offset = static_cast<uint32_t>(session.CharacterRegionOffset());
        if (!sameFile || f.Record.RegionOffset != offset) {
            // Never applied to other bytes than those the edits were made on.
            const QString why =
                !sameFile ? QStringLiteral("the file has changed on disk since")
                          : QStringLiteral(
                                "they are for a character region at offset 0x%1, and this "
                                "file has it at 0x%2")
                                .arg(f.Record.RegionOffset, 0, 16)
                                .arg(offset, 0, 16);
            const QString text =
                QStringLiteral(
                    "Unsaved changes to %1 from %2 were recovered, but %3, so they cannot be "
                    "applied to it.\n"
                    "Keep them for later, or discard them?")
                    .arg(name, date, why);
            if (FDialogs.AskStaleRecovery(FWindow, text) == TRecoveryDialogs::TStaleChoice::Discard)
                QFile::remove(f.File);
            continue;
        }
        const QString text =
            QStringLiteral("Unsaved changes to %1 from %2 were recovered. Restore them?")
                .arg(name, date);
        qCInfo(RecoveryLog, "asking whether to restore %s", qPrintable(f.File));
        switch (FDialogs.AskRestore(FWindow, text)) {
            case TRecoveryDialogs::TRestoreChoice::Restore:
                // When the edit is refused, the file stays and the loop goes on to the next older
                // one.
                if (FDocument.Edit([&f](TCharacterDocument& S) {
                        return S.RestoreRegion(f.Record.Region, RestoreLabel);
                    })) {
                    // The restored edits are this window's unsaved edits now.
                    Own(f.File);
                    // Starts the debounce, after which WriteNow stores the edits under this
                    // window's own name and removes the file taken over above.
                    Touch();
                    // Older files are not asked about now, since restoring one would replace the
                    // region just restored. They stay for a later opening.
                    return;
                }
                break;
            case TRecoveryDialogs::TRestoreChoice::Discard:
                QFile::remove(f.File);
                break;
            case TRecoveryDialogs::TRestoreChoice::Later:
                break;
        }
    }
}

void TRecoveryKeeper::FillMenu(QMenu* Menu) {
    Menu->clear();
    const QString current = FDocument.Core().HasImage() ? ImagePath() : QString();
    for (const TFound& f : Scan()) {
        const QString path = FromLocal(f.Record.ImagePath);
        if (path == current || KeptByLiveWindow(f.File))
            continue;
        QAction* action = Menu->addAction(QStringLiteral("%1 (%2)").arg(
            QDir::toNativeSeparators(path), DateText(f.Record.WrittenAt)));
        // The path is captured by value, as the list it came from is gone when the action
        // triggers. Once the image is open, ImageOpened asks about the restore.
        connect(action, &QAction::triggered, this,
                [this, path] { FFiles.OpenFileAskingFirst(path); });
    }
    if (Menu->isEmpty())
        Menu->addAction(QStringLiteral("No Unsaved Changes Recovered"))->setEnabled(false);
}
