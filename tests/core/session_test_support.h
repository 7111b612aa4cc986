#pragma once

// Shared pieces of the editing-session tests: a view that records what the session asks of
// it, small hand-made characters and images laid out from them.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/character.h"
#include "model/character_table.h"
#include "model/editing_session.h"
#include "model/rom_layout.h"
#include "model/session_view.h"
#include "sample/sample_rom.h"

// Logs every call as "show N" / "draw N", each followed by ":written" when the image already
// holds the table at that moment and ":pending" when it does not, so tests can tell whether a
// command re-showed before or after its write-back.
class TRecordingView : public TSessionView {
public:
    void ShowCharacter(int N) override { Log.push_back("show " + std::to_string(N) + State()); }
    void DrawCharacter(int N) override { Log.push_back("draw " + std::to_string(N) + State()); }
    void ShowMessage(const std::string& Text) override {
        Messages.push_back(Text);
        Log.push_back("message");
    }
    void UpdateButtonsState() override { ++ButtonUpdates; }
    uint32_t PixelAt(int X, int Y) const override { return Pixel ? Pixel(X, Y) : 0xFFFFFFFFu; }

    void Clear() {
        Log.clear();
        Messages.clear();
        ButtonUpdates = 0;
    }

    const TEditingSession* Session = nullptr;
    std::function<uint32_t(int, int)> Pixel;
    std::vector<std::string> Log;
    std::vector<std::string> Messages;
    int ButtonUpdates = 0;

private:
    std::string State() const {
        if (!Session || !Session->HasImage())
            return "";
        TCharacters read{};
        ReadCharacters(Session->Rom(), Session->HasCopierHeader(), read);
        return SameTable(read, Session->Characters()) ? ":written" : ":pending";
    }
};

// A character from vertices and polygons given as corner bytes; every edge gets Parameter.
inline TCharacter MakeCharacter(const std::vector<TShortPoint>& Points,
                                const std::vector<std::vector<uint8_t>>& Polygons,
                                uint8_t Parameter = 0x00) {
    TCharacter c;
    c.PointsCount = static_cast<uint8_t>(Points.size());
    c.Points = Points;
    c.PolygonsCount = static_cast<uint8_t>(Polygons.size());
    for (size_t k = 0; k < Polygons.size(); ++k) {
        TPolygon p;
        p.PolygonIndex = static_cast<int32_t>(k);
        p.PointsCount = static_cast<uint8_t>(Polygons[k].size());
        p.Points = Polygons[k];
        p.Parameters.assign(Polygons[k].size(), Parameter);
        c.Polygons.push_back(p);
    }
    c.Unk1 = {0xA1, 0xB2, 0xC3};
    for (size_t k = 0; k < Polygons.size(); ++k)
        c.PolygonsNumbers.push_back({static_cast<uint8_t>(k), 1, 2, 3, 4, 5, 6, 7});
    return c;
}

// The given characters first, the rest empty, stored back to back in table order behind the
// pointer table with Gap filler bytes between records.
inline TCharacters LayOut(const std::vector<TCharacter>& First, bool Header, int Gap = 0) {
    TCharacters t{};
    for (size_t i = 0; i < First.size(); ++i)
        t[i] = First[i];
    int32_t at = PointerTableOffset(Header) + RomLayout::PointerTableSize;
    for (int i = 0; i < CharacterCount; ++i) {
        TCharacter& c = t[static_cast<size_t>(i)];
        for (size_t k = 0; k < c.Polygons.size(); ++k) {
            c.Polygons[k].CharacterIndex = i;
            c.Polygons[k].PolygonIndex = static_cast<int32_t>(k);
        }
        c.Address = at;
        at += c.Size() + Gap;
    }
    return t;
}

inline std::vector<uint8_t> ImageOf(const TCharacters& Table, bool Header, uint32_t Seed = 5) {
    return BuildRomWithCharacters(Table, {0x80000, Header, Seed});
}

// A session with its recording view, wired together.
struct TSessionBench {
    TRecordingView View;
    TEditingSession Session{View};

    TSessionBench() { View.Session = &Session; }

    // Opens the image and forgets what opening logged.
    void Open(const std::vector<uint8_t>& Image) {
        Session.OpenImage(Image, "test.smc");
        View.Clear();
    }
    void Open(const TCharacters& Table, bool Header = false) { Open(ImageOf(Table, Header)); }

    bool ImageReadsAsTable() const {
        TCharacters read{};
        ReadCharacters(Session.Rom(), Session.HasCopierHeader(), read);
        return SameTable(read, Session.Characters());
    }
    int HistoryCount() const { return Session.Rom().UndoList().Count(); }
    const std::vector<uint8_t>& Image() const { return Session.Rom().Bytes(); }
};

// Four vertices of a square and one vertex no polygon uses.
inline TCharacter SquareWithSpare() {
    return MakeCharacter({{-10, -10}, {10, -10}, {10, 10}, {-10, 10}, {0, 0}}, {{0, 2, 4, 6}},
                         0x11);
}

inline TCharacter Triangle() {
    return MakeCharacter({{0, -20}, {20, 20}, {-20, 20}}, {{0, 2, 4}}, 0x21);
}
