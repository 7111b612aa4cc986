/*
 * Compares two sessions, or a snapshot with a live session, and puts the differences into words.
 * Both forms are first reduced to the same TFields, which Compare then checks one by one; the
 * table takes part as the text DescribeTable makes of it. State added to the comparison has to go
 * into TSessionSnapshot and its constructor, into TFields, into both FieldsOf overloads and into
 * Compare.
 */
#include "session_snapshot.h"

#include <algorithm>
#include <sstream>

namespace {

// The fields the comparison reads, from a snapshot or from a live session (which is not copied:
// the random tests compare two sessions after every step).
struct TFields {
    bool HasImage;
    // The reference members look into the snapshot or session they were made from, so a TFields
    // must not outlive it or be kept across a change. Table is a value because its text is built
    // on the spot for a live session.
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

// The values are matched to the members by position. Neighbours of one type, such as UndoCount and
// UndoIndex, would swap without a compile error, so the order here must follow the struct.
TFields FieldsOf(const TSessionSnapshot& S) {
    return {S.HasImage,  S.Image,     S.Table,   S.Current,       S.Header,   S.FileName,
            S.UndoCount, S.UndoIndex, S.History, S.SavedPosition, S.Modified, S.Markers};
}

// Builds the table text anew on each call, even when the sessions agree; the image, history and
// markers are only referred to.
TFields FieldsOf(const TViewInteraction& I) {
    const TCharacterDocument& S = I.Document();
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
            I.Markers()};
}

// For texts whose second lines are "b" and "c" this gives "b / c". When one text runs out before a
// difference is found, the result is "lengths".
std::string FirstDifferingLine(const std::string& A, const std::string& B) {
    std::istringstream a(A), b(B);
    std::string x, y;
    while (std::getline(a, x) && std::getline(b, y))
        if (x != y)
            return x + " / " + y;
    return "lengths";
}

// The random tests compare after every step, the sanitizer builds at -O0 too: equality is asked
// first (memcmp for the image), and a difference is described only where there is one.
std::string Compare(const TFields& A, const TFields& B) {
    std::ostringstream out;
    // What is a function, called only on a difference, so that no message is built for equal
    // fields. The separator goes in only once something has been written, as in "undo count;
    // modified".
    const auto field = [&](bool Same, const auto& What) {
        if (!Same)
            out << (out.tellp() > 0 ? "; " : "") << What();
    };
    field(A.HasImage == B.HasImage, [] { return "has image"; });
    field(A.Image.size() == B.Image.size(), [&] {
        return "image size " + std::to_string(A.Image.size()) + " / " +
               std::to_string(B.Image.size());
    });
    // Images of different sizes pass here, since the size check above has reported them. This also
    // protects the mismatch below, which reads as many bytes from B as A has.
    field(A.Image.size() != B.Image.size() || A.Image == B.Image, [&] {
        // The position counts from 0 at the start of the image, copier header included if there is
        // one.
        const auto at = std::mismatch(A.Image.begin(), A.Image.end(), B.Image.begin()).first;
        return "image from byte " + std::to_string(at - A.Image.begin());
    });
    field(A.Table == B.Table, [&] { return "table: " + FirstDifferingLine(A.Table, B.Table); });
    field(A.Current == B.Current, [] { return "character shown"; });
    field(A.Header == B.Header, [] { return "copier header"; });
    field(A.FileName == B.FileName, [&] { return "file name " + A.FileName + " / " + B.FileName; });
    field(A.UndoCount == B.UndoCount, [] { return "undo count"; });
    field(A.UndoIndex == B.UndoIndex, [] { return "history position"; });
    field(A.History == B.History, [] { return "history labels"; });
    field(A.SavedPosition == B.SavedPosition, [] { return "saved position"; });
    field(A.Modified == B.Modified, [] { return "modified"; });
    field(A.Markers == B.Markers, [] { return "markers"; });
    return out.str();
}

}  // namespace

// The members are values, so the image, history and markers are copied and later changes to the
// session do not reach the snapshot.
TSessionSnapshot::TSessionSnapshot(const TViewInteraction& I)
    : HasImage(I.Document().HasImage()),
      Image(I.Document().Rom().Bytes()),
      Table(DescribeTable(I.Document().Characters())),
      Current(I.Document().CurrentCharacter()),
      Header(I.Document().HasCopierHeader()),
      FileName(I.Document().RomFileName()),
      UndoCount(I.Document().Rom().UndoList().Count()),
      UndoIndex(I.Document().Rom().UndoIndex()),
      History(I.Document().History().Entries()),
      SavedPosition(I.Document().History().SavedPosition()),
      Modified(I.Document().IsModified()),
      Markers(I.Markers()) {}

std::string SessionDifferences(const TSessionSnapshot& Before, const TViewInteraction& After) {
    return Compare(FieldsOf(Before), FieldsOf(After));
}

std::string SessionDifferences(const TViewInteraction& A, const TViewInteraction& B) {
    return Compare(FieldsOf(A), FieldsOf(B));
}

// Writes the counts next to the lists they describe, so a count byte that disagrees with its list
// shows up as a difference.
std::string DescribeTable(const TCharacters& Table) {
    std::ostringstream out;
    for (size_t i = 0; i < Table.size(); ++i) {
        const TCharacter& c = Table[i];
        // The int conversions matter: a stream would print the byte-sized fields as characters
        // instead of numbers.
        out << i << " @" << c.Address << " v" << int(c.PointsCount) << ":";
        for (const TShortPoint& p : c.Points)
            out << int(p.X) << ',' << int(p.Y) << ' ';
        out << " g" << int(c.PolygonsCount) << ":";
        for (const TPolygon& g : c.Polygons) {
            // A polygon reads as name, character index, polygon index and corner count, then the
            // corner bytes, a slash and the parameters.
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
        // The line break after each character is what lets FirstDifferingLine narrow a difference
        // down to one character.
        out << '\n';
    }
    return out.str();
}
