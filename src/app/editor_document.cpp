/*
 * Runs commands on the core and turns its callbacks into signals. While a TBatch is alive,
 * UpdateButtonsState only sets a flag; the end of the outermost batch flushes it as one
 * HistoryMoved, followed by ModifiedChanged if that state differs from the last one told. Open and
 * Save also check the modified state after their own signals.
 */
#include "app/editor_document.h"

#include <QFileInfo>
#include <algorithm>

#include "app/file_names.h"
#include "model/character_document.h"
#include "rom/crc32.h"

TEditorDocument::TBatch::TBatch(TEditorDocument& Document) : FDocument(Document) {
    ++FDocument.FDepth;
}

TEditorDocument::TBatch::~TBatch() {
    if (--FDocument.FDepth == 0)
        FDocument.Flush();
}

TEditorDocument::TEditorDocument(QObject* Parent) : QObject(Parent) {
    // The image buffer's modification check needs the CRC table.
    BuildCRC32Table();
    // The core comes first because the interaction holds on to it; members are destroyed in
    // reverse, so the interaction also goes first.
    FCore = std::make_unique<TCharacterDocument>(*this);
    FInteraction = std::make_unique<TViewInteraction>(*FCore);
}

TEditorDocument::~TEditorDocument() = default;

bool TEditorDocument::HasImage() const {
    return FCore->HasImage();
}

bool TEditorDocument::IsModified() const {
    return FCore->IsModified();
}

QString TEditorDocument::FilePath() const {
    return FCore->HasImage() ? QString::fromStdString(FCore->RomFileName()) : QString();
}

bool TEditorDocument::Open(std::vector<uint8_t> Bytes, const QString& Path) {
    {
        // The inner scope ends the batch before FileOpened, so a pending HistoryMoved goes out
        // ahead of it.
        const TBatch batch(*this);
        if (!FCore->OpenImage(std::move(Bytes), Path.toStdString()))
            return false;
    }
    emit FileOpened(Path);
    NoteModified();
    return true;
}

std::optional<TImageSaveFailure> TEditorDocument::Save(const QString& Path) {
    // The absolute path makes a relative and a full spelling of one file share one backup entry.
    const std::string key = LocalPath(QFileInfo(Path).absoluteFilePath());
    TSaveOptions options = FSaveOptions;
    const bool backedUp = std::find(FBackedUp.begin(), FBackedUp.end(), key) != FBackedUp.end();
    options.Backup = options.Backup && !backedUp;
    auto failure =
        SaveImageFile(LocalPath(Path), FCore->Rom().Bytes(), FCore->HasCopierHeader(), options);
    // A backup once made stays made, even when the save after it failed.
    if (options.Backup && (!failure || failure->Step != TImageSaveFailure::TStep::Backup))
        FBackedUp.push_back(key);
    if (failure)
        return failure;
    // Must precede NoteModified, which reads the core's modified state.
    FCore->MarkSaved(Path.toStdString());
    emit FileSaved(Path);
    NoteModified();
    return std::nullopt;
}

const std::vector<uint8_t>& TEditorDocument::BytesToSave(std::vector<uint8_t>& Fixed) const {
    // The image in the window, and so Undo, stays as edited.
    return ::BytesToSave(FCore->Rom().Bytes(), FCore->HasCopierHeader(), FSaveOptions.FixChecksum,
                         Fixed);
}

void TEditorDocument::DiscardChanges() {
    emit ChangesDiscarded();
}

void TEditorDocument::Close() {
    emit AboutToClose();
}

void TEditorDocument::ShowCharacter(int N) {
    if (N >= 0 && N < CharacterCount)
        emit CharacterShown(N);
}

void TEditorDocument::DrawCharacter(int N) {
    if (N >= 0 && N < CharacterCount)
        emit CharacterDrawn(N);
}

void TEditorDocument::ShowMessage(const std::string& Text) {
    QString text = QString::fromStdString(Text);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    emit Message(text);
}

void TEditorDocument::UpdateButtonsState() {
    // Several calls within one command set the same flag and so lead to a single HistoryMoved.
    FHistoryMoved = true;
    // A command of the session run outside Edit (a test, a benchmark) is told at once.
    if (FDepth == 0)
        Flush();
}

void TEditorDocument::Flush() {
    if (!FHistoryMoved)
        return;
    // Cleared before the signal, so a slot that runs another command can set it again and get its
    // own flush.
    FHistoryMoved = false;
    emit HistoryMoved();
    NoteModified();
}

void TEditorDocument::NoteModified() {
    const bool modified = FCore->IsModified();
    if (modified == FModified)
        return;
    // Stored before the signal, so a nested call compares with the new state and does not repeat
    // it.
    FModified = modified;
    emit ModifiedChanged(modified);
}
