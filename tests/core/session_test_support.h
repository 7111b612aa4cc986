#pragma once

// Shared pieces of the editing-session tests: a session wired to a view that records what it
// asks, and small hand-made characters.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/character.h"
#include "model/character_table.h"
#include "model/rom_layout.h"
#include "model/session_view.h"
#include "model/view_interaction.h"
#include "recording_view.h"
#include "sample/sample_rom.h"
#include "table_builders.h"

// A document with its recording view and the interaction on that view, wired together.
struct TSessionBench {
    TRecordingView View;
    TCharacterDocument Document{View};
    TViewInteraction Interaction{Document};

    TSessionBench() { View.Document = &Document; }

    // Opens the image and forgets what opening logged.
    void Open(const std::vector<uint8_t>& Image) {
        Document.OpenImage(Image, "test.smc");
        View.Clear();
    }
    void Open(const TCharacters& Table, bool Header = false) { Open(ImageOf(Table, Header)); }

    bool ImageReadsAsTable() const {
        TCharacters read{};
        ReadCharacters(Document.Rom(), Document.HasCopierHeader(), read);
        return SameTable(read, Document.Characters());
    }
    int HistoryCount() const { return Document.Rom().UndoList().Count(); }
    const std::vector<uint8_t>& Image() const { return Document.Rom().Bytes(); }
};

// Four vertices of a square and one vertex no polygon uses.
inline TCharacter SquareWithSpare() {
    return CharacterFromCornerBytes({{-10, -10}, {10, -10}, {10, 10}, {-10, 10}, {0, 0}},
                                    {{0, 2, 4, 6}}, 0x11);
}

inline TCharacter Triangle() {
    return CharacterFromCornerBytes({{0, -20}, {20, 20}, {-20, 20}}, {{0, 2, 4}}, 0x21);
}
