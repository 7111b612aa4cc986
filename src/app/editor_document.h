#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "model/character_document.h"
#include "model/image_file.h"
#include "model/session_view.h"
#include "model/view_interaction.h"

// The image being edited, between the core (the character document and the interaction on its
// view) and everything that shows it. It owns the core, is the document's one view, and tells its
// listeners (the window, the History window, the overview, the caption, recovery) what changed,
// each in a signal of its own.
//
// Whatever changes the image runs through Edit: the history moves before the session writes
// an edit into the image, so HistoryMoved and ModifiedChanged are emitted once the command
// has returned, with the image as the command leaves it.
class TEditorDocument : public QObject, public TSessionView {
    Q_OBJECT
public:
    explicit TEditorDocument(QObject* Parent = nullptr);
    ~TEditorDocument() override;

    TCharacterDocument& Core() { return *FCore; }
    const TCharacterDocument& Core() const { return *FCore; }
    TViewInteraction& Interaction() { return *FInteraction; }
    const TViewInteraction& Interaction() const { return *FInteraction; }
    bool HasImage() const;
    bool IsModified() const;
    // The file the image was read from or last saved to; empty when none.
    QString FilePath() const;

    // Runs Command on the document, or on the interaction when it takes that; what it changed
    // is told once it has returned.
    template <typename TCommand>
    decltype(auto) Edit(TCommand&& Command) {
        const TBatch batch(*this);
        if constexpr (std::is_invocable_v<TCommand&, TCharacterDocument&>)
            return Command(*FCore);
        else
            return Command(*FInteraction);
    }

    // Takes Bytes, read from Path, as the new image; false (the session told why) when it
    // was refused, and nothing changed.
    bool Open(std::vector<uint8_t> Bytes, const QString& Path);
    // Writes the image to Path through the core's one save, with the save options: the backup
    // is made once per file and document. Empty when saved, otherwise why not.
    std::optional<TImageSaveFailure> Save(const QString& Path);
    // What Save would write now: the image, or Fixed holding it with the checksum corrected.
    const std::vector<uint8_t>& BytesToSave(std::vector<uint8_t>& Fixed) const;
    const TSaveOptions& SaveOptions() const { return FSaveOptions; }
    void SetSaveOptions(TSaveOptions Options) { FSaveOptions = Options; }

    // The user dropped the unsaved edits ("Discard" at "Save changes?").
    void DiscardChanges();
    // The window closes.
    void Close();

    // TSessionView
    void ShowCharacter(int N) override;
    void DrawCharacter(int N) override;
    void ShowMessage(const std::string& Text) override;
    void UpdateButtonsState() override;

signals:
    // Character N is shown anew (markers rebuilt), or only redrawn.
    void CharacterShown(int N);
    void CharacterDrawn(int N);
    // The history moved (an edit, undo, redo, a jump), after the image was written.
    void HistoryMoved();
    void FileOpened(const QString& Path);
    void FileSaved(const QString& Path);
    void ModifiedChanged(bool Modified);
    // A message of the session for the user ("\n" between lines).
    void Message(const QString& Text);
    void ChangesDiscarded();
    void AboutToClose();

private:
    // One command's span: notifications wait for the outermost one to end.
    class TBatch {
    public:
        explicit TBatch(TEditorDocument& Document);
        ~TBatch();
        TBatch(const TBatch&) = delete;
        TBatch& operator=(const TBatch&) = delete;

    private:
        TEditorDocument& FDocument;
    };
    void Flush();
    void NoteModified();

    std::unique_ptr<TCharacterDocument> FCore;
    std::unique_ptr<TViewInteraction> FInteraction;
    TSaveOptions FSaveOptions{.Backup = true, .FixChecksum = false};
    std::vector<std::string> FBackedUp;  // files this document has already backed up
    int FDepth = 0;
    bool FHistoryMoved = false;
    bool FModified = false;
};
