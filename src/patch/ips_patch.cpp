#include "patch/ips_patch.h"

#include <algorithm>
#include <cstring>

#include "patch/byte_compare.h"
#include "patch/patch_text.h"

namespace {

// One record: Length bytes of Edited from Start, or a run of Length copies of Edited[Start].
struct TPiece {
    size_t Start = 0;
    size_t Length = 0;
    bool Run = false;
};

// Two changed stretches closer than a record's 5-byte head are cheaper as one record.
constexpr size_t MergeGap = 4;

// A run record costs 8 bytes; inside a literal it also costs the 5-byte head of the literal
// after it. Runs at least this long are shorter as their own record.
size_t RunWorthIt(bool AtStart, bool AtEnd) {
    if (AtStart && AtEnd)
        return 4;
    return AtStart || AtEnd ? 9 : 14;
}

// The stretches [first, second) of Edited that differ from Original or lie past its end.
std::vector<std::pair<size_t, size_t>> ChangedRegions(const std::vector<uint8_t>& O,
                                                      const std::vector<uint8_t>& E) {
    std::vector<std::pair<size_t, size_t>> regions;
    const size_t common = std::min(O.size(), E.size());
    size_t i = FirstDifference(O.data(), E.data(), 0, common);
    while (i < E.size()) {
        size_t end = i < common ? FirstAgreement(O.data(), E.data(), i, common) : E.size();
        if (end == common)
            end = E.size();
        if (!regions.empty() && i - regions.back().second <= MergeGap)
            regions.back().second = end;
        else
            regions.emplace_back(i, end);
        i = end < common ? FirstDifference(O.data(), E.data(), end, common) : end;
    }
    return regions;
}

// A region as literal and run records, each at most MaxRecord long.
void AddPieces(const std::vector<uint8_t>& E, size_t Start, size_t End,
               std::vector<TPiece>& Pieces) {
    auto add = [&](size_t From, size_t To, bool Run) {
        for (size_t p = From; p < To; p += Ips::MaxRecord)
            Pieces.push_back({p, std::min(Ips::MaxRecord, To - p), Run});
    };
    size_t literal = Start;
    size_t p = Start;
    while (p < End) {
        const size_t run = RunLength(&E[p], End - p);
        if (run >= RunWorthIt(p == literal, p + run == End)) {
            add(literal, p, false);
            add(p, p + run, true);
            literal = p + run;
        }
        p += run;
    }
    add(literal, End, false);
}

// No record may start at 0x454F46: its offset would read as "EOF". Such a record starts one
// byte earlier instead, taking that byte from the record before it when they touch.
std::vector<TPiece> AvoidEofOffset(const std::vector<TPiece>& Pieces) {
    std::vector<TPiece> out;
    out.reserve(Pieces.size() + 2);
    for (TPiece piece : Pieces) {
        if (piece.Start != Ips::EofOffset) {
            out.push_back(piece);
            continue;
        }
        const bool touches = !out.empty() && out.back().Start + out.back().Length == piece.Start;
        if (!piece.Run) {
            if (touches && --out.back().Length == 0)
                out.pop_back();
            --piece.Start;
            ++piece.Length;
            if (piece.Length > Ips::MaxRecord) {
                out.push_back({piece.Start, Ips::MaxRecord, false});
                piece = {piece.Start + Ips::MaxRecord, piece.Length - Ips::MaxRecord, false};
            }
            out.push_back(piece);
            continue;
        }
        // A run cannot take in a byte that may differ: its first byte goes into a literal.
        if (touches && !out.back().Run && out.back().Length < Ips::MaxRecord) {
            ++out.back().Length;
        } else {
            if (touches && --out.back().Length == 0)
                out.pop_back();
            out.push_back({Ips::EofOffset - 1, 2, false});
        }
        ++piece.Start;
        if (--piece.Length > 0)
            out.push_back(piece);
    }
    return out;
}

void Put(std::vector<uint8_t>& Out, uint32_t Value, int Bytes) {
    for (int b = Bytes - 1; b >= 0; --b)
        Out.push_back(static_cast<uint8_t>((Value >> (8 * b)) & 0xFF));
}

uint32_t Get(const uint8_t* P, int Bytes) {
    uint32_t v = 0;
    for (int b = 0; b < Bytes; ++b)
        v = (v << 8) | P[b];
    return v;
}

}  // namespace

bool MakeIpsPatch(const std::vector<uint8_t>& Original, const std::vector<uint8_t>& Edited,
                  std::vector<uint8_t>& Patch, std::string& Reason) {
    const auto regions = ChangedRegions(Original, Edited);
    if (!regions.empty() && regions.back().second > Ips::MaxAddress) {
        const size_t first = std::max(regions.back().first, Ips::MaxAddress);
        Reason = "the edited image changes bytes at or past 16 MiB (from offset " + HexText(first) +
                 "), which an IPS patch cannot reach; write a BPS patch instead";
        return false;
    }
    const bool truncate = Edited.size() < Original.size();
    if (truncate && Edited.size() >= Ips::MaxAddress) {
        Reason = "the edited image is shorter than the original, and its size (" +
                 HexText(Edited.size()) +
                 " bytes) does not fit an IPS patch's 3 bytes; write a BPS patch instead";
        return false;
    }
    std::vector<TPiece> pieces;
    for (const auto& [start, end] : regions)
        AddPieces(Edited, start, end, pieces);
    pieces = AvoidEofOffset(pieces);

    std::vector<uint8_t> out = {'P', 'A', 'T', 'C', 'H'};
    for (const TPiece& piece : pieces) {
        Put(out, static_cast<uint32_t>(piece.Start), 3);
        if (piece.Run) {
            Put(out, 0, 2);
            Put(out, static_cast<uint32_t>(piece.Length), 2);
            out.push_back(Edited[piece.Start]);
        } else {
            Put(out, static_cast<uint32_t>(piece.Length), 2);
            out.insert(out.end(), Edited.begin() + static_cast<std::ptrdiff_t>(piece.Start),
                       Edited.begin() + static_cast<std::ptrdiff_t>(piece.Start + piece.Length));
        }
    }
    out.insert(out.end(), {'E', 'O', 'F'});
    if (truncate)
        Put(out, static_cast<uint32_t>(Edited.size()), 3);
    Patch = std::move(out);
    return true;
}

namespace {

// One record of a patch being applied: Length bytes from Data, or Length copies of Fill.
struct TRecord {
    size_t Offset = 0;
    size_t Length = 0;
    const uint8_t* Data = nullptr;
    uint8_t Fill = 0;
};

// Reads and checks every record of the patch. Image is the size the records apply to;
// Size becomes the size of the result.
bool ReadIpsRecords(const uint8_t* Patch, size_t n, size_t Image, std::vector<TRecord>& Records,
                    size_t& Size, std::string& Reason) {
    if (n < 5 || std::memcmp(Patch, "PATCH", 5) != 0) {
        Reason = "this is not an IPS patch: it does not start with \"PATCH\"";
        return false;
    }
    Size = Image;
    size_t pos = 5;
    for (;;) {
        if (n - pos < 3) {
            Reason = "the IPS patch is cut short: it ends at byte " + std::to_string(n) +
                     " without its \"EOF\" marker";
            return false;
        }
        if (std::memcmp(Patch + pos, "EOF", 3) == 0) {
            pos += 3;
            break;
        }
        const size_t record = pos;
        const size_t headSize = n - pos >= 5 && Get(Patch + pos + 3, 2) == 0 ? 8 : 5;
        if (n - pos < headSize) {
            Reason = "the IPS patch is cut short: the record at byte " + std::to_string(record) +
                     " ends past the patch's end";
            return false;
        }
        TRecord r;
        r.Offset = Get(Patch + pos, 3);
        r.Length = Get(Patch + pos + 3, 2);
        pos += headSize;
        if (r.Length == 0) {
            r.Length = Get(Patch + pos - 3, 2);
            r.Fill = Patch[pos - 1];
        } else {
            if (n - pos < r.Length) {
                Reason = "the IPS patch is cut short: the record at byte " +
                         std::to_string(record) + " holds " + std::to_string(r.Length) +
                         " bytes but only " + std::to_string(n - pos) + " follow";
                return false;
            }
            r.Data = Patch + pos;
            pos += r.Length;
        }
        Size = std::max(Size, r.Offset + r.Length);
        Records.push_back(r);
    }
    const size_t rest = n - pos;
    if (rest == 3) {
        const size_t size = Get(Patch + pos, 3);
        if (size > Size) {
            Reason = "the IPS patch asks to cut the image to " + std::to_string(size) +
                     " bytes, but the patched image has only " + std::to_string(Size);
            return false;
        }
        Size = size;
    } else if (rest != 0) {
        Reason = "the IPS patch has " + std::to_string(rest) +
                 " bytes after its \"EOF\" marker, where only a 3-byte size may follow";
        return false;
    }
    return true;
}

}  // namespace

bool ApplyIpsPatchInPlace(std::vector<uint8_t>& Image, size_t Base, const uint8_t* Patch, size_t n,
                          std::string& Reason) {
    std::vector<TRecord> records;
    size_t size = 0;
    if (Base > Image.size() ||
        !ReadIpsRecords(Patch, n, Image.size() - Base, records, size, Reason))
        return false;
    // Records past the end grow the image first; a cut comes after all of them.
    size_t grown = Image.size() - Base;
    for (const TRecord& r : records)
        grown = std::max(grown, r.Offset + r.Length);
    Image.resize(Base + grown);
    for (const TRecord& r : records) {
        uint8_t* at = Image.data() + Base + r.Offset;
        if (r.Data != nullptr)
            std::memcpy(at, r.Data, r.Length);
        else
            std::fill_n(at, r.Length, r.Fill);
    }
    Image.resize(Base + size);
    return true;
}

bool ApplyIpsPatch(const std::vector<uint8_t>& Source, const uint8_t* Patch, size_t n,
                   std::vector<uint8_t>& Target, std::string& Reason) {
    std::vector<uint8_t> out = Source;
    if (!ApplyIpsPatchInPlace(out, 0, Patch, n, Reason))
        return false;
    Target = std::move(out);
    return true;
}
