#include "session_snapshot.h"

#include <algorithm>
#include <sstream>

namespace {

// The fields the comparison reads, from a snapshot or from a live session (which is not copied:
// the random tests compare two sessions after every step).
struct TFields {
    bool HasImage;
    const std::vector<uint8_t>& Image;
    std::string Table;
    int Current;
    bool Header;
    const std::string& FileName;
    int UndoCount;
    int UndoIndex;
    const std::vector<THistoryEntry>& History;
    int SavedPosition;
    bool Modified;
    const std::vector<TPoint32>& Markers;
};

TFields FieldsOf(const TSessionSnapshot& S) {
    return {S.HasImage,  S.Image,     S.Table,   S.Current,       S.Header,   S.FileName,
            S.UndoCount, S.UndoIndex, S.History, S.SavedPosition, S.Modified, S.Markers};
}

TFields FieldsOf(const TEditingSession& S) {
    return {S.HasImage(),
            S.Rom().Bytes(),
            DescribeTable(S.Characters()),
            S.CurrentCharacter(),
            S.HasCopierHeader(),
            S.RomFileName(),
            S.Rom().UndoList().Count(),
            S.Rom().UndoIndex(),
            S.History().Entries(),
            S.History().SavedPosition(),
            S.IsModified(),
            S.Markers()};
}

std::string FirstDifferingLine(const std::string& A, const std::string& B) {
    std::istringstream a(A), b(B);
    std::string x, y;
    while (std::getline(a, x) && std::getline(b, y))
        if (x != y)
            return x + " / " + y;
    return "lengths";
}

std::string Compare(const TFields& A, const TFields& B) {
    std::ostringstream out;
    const auto field = [&](bool Same, const std::string& What) {
        if (!Same)
            out << (out.tellp() > 0 ? "; " : "") << What;
    };
    field(A.HasImage == B.HasImage, "has image");
    if (A.Image.size() != B.Image.size()) {
        field(false, "image size " + std::to_string(A.Image.size()) + " / " +
                         std::to_string(B.Image.size()));
    } else {
        const auto at = std::mismatch(A.Image.begin(), A.Image.end(), B.Image.begin()).first;
        field(at == A.Image.end(), "image from byte " + std::to_string(at - A.Image.begin()));
    }
    field(A.Table == B.Table, "table: " + FirstDifferingLine(A.Table, B.Table));
    field(A.Current == B.Current, "character shown");
    field(A.Header == B.Header, "copier header");
    field(A.FileName == B.FileName, "file name " + A.FileName + " / " + B.FileName);
    field(A.UndoCount == B.UndoCount, "undo count");
    field(A.UndoIndex == B.UndoIndex, "history position");
    field(A.History == B.History, "history labels");
    field(A.SavedPosition == B.SavedPosition, "saved position");
    field(A.Modified == B.Modified, "modified");
    field(A.Markers == B.Markers, "markers");
    return out.str();
}

}  // namespace

TSessionSnapshot::TSessionSnapshot(const TEditingSession& S)
    : HasImage(S.HasImage()),
      Image(S.Rom().Bytes()),
      Table(DescribeTable(S.Characters())),
      Current(S.CurrentCharacter()),
      Header(S.HasCopierHeader()),
      FileName(S.RomFileName()),
      UndoCount(S.Rom().UndoList().Count()),
      UndoIndex(S.Rom().UndoIndex()),
      History(S.History().Entries()),
      SavedPosition(S.History().SavedPosition()),
      Modified(S.IsModified()),
      Markers(S.Markers()) {}

std::string SessionDifferences(const TSessionSnapshot& Before, const TEditingSession& After) {
    return Compare(FieldsOf(Before), FieldsOf(After));
}

std::string SessionDifferences(const TEditingSession& A, const TEditingSession& B) {
    return Compare(FieldsOf(A), FieldsOf(B));
}

std::string DescribeTable(const TCharacters& Table) {
    std::ostringstream out;
    for (size_t i = 0; i < Table.size(); ++i) {
        const TCharacter& c = Table[i];
        out << i << " @" << c.Address << " v" << int(c.PointsCount) << ":";
        for (const TShortPoint& p : c.Points)
            out << int(p.X) << ',' << int(p.Y) << ' ';
        out << " g" << int(c.PolygonsCount) << ":";
        for (const TPolygon& g : c.Polygons) {
            out << '[' << g.Name << '|' << g.CharacterIndex << '|' << g.PolygonIndex << '|'
                << int(g.PointsCount) << ':';
            for (uint8_t b : g.Points)
                out << int(b) << ' ';
            out << '/';
            for (uint8_t b : g.Parameters)
                out << int(b) << ' ';
            out << ']';
        }
        out << " u" << int(c.Unk1[0]) << ',' << int(c.Unk1[1]) << ',' << int(c.Unk1[2]) << " n";
        for (const auto& n : c.PolygonsNumbers)
            for (uint8_t b : n)
                out << int(b) << ' ';
        out << '\n';
    }
    return out.str();
}
