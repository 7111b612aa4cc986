#include "rom/undo_info.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include "rom/bitstream.h"

// A difference between two snapshots of one length works on 8-byte words and is a list of
// spans of consecutive differing words, each
//   varint  words from the end of the previous span (from word 0 for the first)
//   varint  span length in words, times 4, plus the span's form
//   bytes   the kept snapshot's bytes of the span in that form:
//           whole words (the snapshot's last word may be shorter), or
//           bytes 0, 2, 4, 6 of every word when only those differ, or bytes 1, 3, 5, 7.
// A vertex is two bytes, so a move of many vertices changes every second byte: the halves keep
// such an edit as small as a mask per byte would, while copying whole words costs an edit no
// more than copying the region it replaces.

namespace {

constexpr size_t WordSize = 8;
// Equal chunks are skipped with memcmp, which the C library runs on the widest vectors the
// processor has.
constexpr size_t Chunk = 256;
constexpr size_t Block = 4 * WordSize;

enum TForm : size_t { WholeWords = 0, EvenBytes = 1, OddBytes = 2 };
constexpr uint64_t EvenMask = 0x00FF00FF00FF00FFull;

void PutVarint(uint8_t*& Out, size_t Value) {
    while (Value >= 0x80) {
        *Out++ = static_cast<uint8_t>(Value | 0x80);
        Value >>= 7;
    }
    *Out++ = static_cast<uint8_t>(Value);
}

size_t GetVarint(const uint8_t*& In) {
    size_t value = 0;
    for (int shift = 0;; shift += 7) {
        const uint8_t b = *In++;
        value |= static_cast<size_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0)
            return value;
    }
}

uint64_t LoadWord(const uint8_t* At) {
    uint64_t v;
    std::memcpy(&v, At, WordSize);
    return v;
}

bool SameBlock(const uint8_t* A, const uint8_t* B) {
    uint64_t differ = 0;
    for (size_t k = 0; k < Block; k += WordSize)
        differ |= LoadWord(A + k) ^ LoadWord(B + k);
    return differ == 0;
}

// Bytes 0, 2, 4 and 6 of X, packed into the low four.
uint32_t PackEven(uint64_t X) {
    X &= EvenMask;
    X = (X | (X >> 8)) & 0x0000FFFF0000FFFFull;
    X = (X | (X >> 16)) & 0x00000000FFFFFFFFull;
    return static_cast<uint32_t>(X);
}

// The inverse of PackEven: the low four bytes of X to bytes 0, 2, 4 and 6.
uint64_t SpreadEven(uint32_t Half) {
    uint64_t x = Half;
    x = (x | (x << 16)) & 0x0000FFFF0000FFFFull;
    x = (x | (x << 8)) & EvenMask;
    return x;
}

// The bytes of the span of Words words from word First, within Count bytes.
size_t SpanBytes(size_t First, size_t Words, size_t Count) {
    return std::min(Count, (First + Words) * WordSize) - First * WordSize;
}

// An edit that moves records changes most of the region; past a quarter of the words, the
// difference would cost more to make and to keep than the bytes.
size_t MaxDifferingWords(size_t Count) {
    return Count / WordSize / 4;
}

// The difference of Kept against Other, holding Kept's bytes; nullopt when more words than
// MaxDifferingWords differ. Only bytes From to To are compared: the rest is known to be equal.
std::optional<std::vector<uint8_t>> Difference(const uint8_t* Kept, const uint8_t* Other,
                                               size_t Count, size_t From, size_t To) {
    const size_t limit = MaxDifferingWords(Count);
    // The words, plus two varints of at most 10 bytes per span.
    thread_local std::vector<uint8_t> scratch;
    scratch.resize(limit * (WordSize + 20) + 1);
    uint8_t* out = scratch.data();
    size_t differing = 0;
    size_t previousEnd = 0;  // in words
    size_t spanStart = 0;
    size_t spanWords = 0;
    uint64_t spanDiffers = 0;  // the bits that differ anywhere in the span
    auto closeSpan = [&] {
        if (spanWords == 0)
            return;
        const size_t n = SpanBytes(spanStart, spanWords, Count);
        // The halves need whole words; a span ending in a short last word stays whole.
        TForm form = WholeWords;
        if (n == spanWords * WordSize) {
            if ((spanDiffers & ~EvenMask) == 0)
                form = EvenBytes;
            else if ((spanDiffers & EvenMask) == 0)
                form = OddBytes;
        }
        PutVarint(out, spanStart - previousEnd);
        PutVarint(out, spanWords * 4 + form);
        const uint8_t* from = Kept + spanStart * WordSize;
        if (form == WholeWords) {
            std::memcpy(out, from, n);
            out += n;
        } else {
            const unsigned shift = form == OddBytes ? 8 : 0;
            for (size_t k = 0; k < spanWords; ++k, out += 4) {
                const uint32_t half = PackEven(LoadWord(from + k * WordSize) >> shift);
                std::memcpy(out, &half, 4);
            }
        }
        previousEnd = spanStart + spanWords;
        spanWords = 0;
        spanDiffers = 0;
    };
    for (size_t chunk = From / Chunk * Chunk; chunk < To; chunk += Chunk) {
        const size_t end = std::min(Count, chunk + Chunk);
        if (end - chunk == Chunk && std::memcmp(Kept + chunk, Other + chunk, Chunk) == 0) {
            closeSpan();
            continue;
        }
        for (size_t at = chunk; at < end; at += WordSize) {
            // An edit changes a few words of a chunk: whole blocks of four are passed first.
            if (at % Block == 0 && at + Block <= Count && SameBlock(Kept + at, Other + at)) {
                closeSpan();
                at += Block - WordSize;
                continue;
            }
            uint64_t differ;
            if (at + WordSize <= Count) {
                differ = LoadWord(Kept + at) ^ LoadWord(Other + at);
            } else {
                uint64_t a = 0, b = 0;
                std::memcpy(&a, Kept + at, Count - at);
                std::memcpy(&b, Other + at, Count - at);
                differ = a ^ b;
            }
            if (differ == 0) {
                closeSpan();
                continue;
            }
            if (++differing > limit)
                return std::nullopt;
            if (spanWords++ == 0)
                spanStart = at / WordSize;
            spanDiffers |= differ;
        }
    }
    closeSpan();
    return std::vector<uint8_t>(scratch.data(), out);
}

// Calls Visit(offset, length, form, bytes) for every span of a difference of snapshots Count
// long.
template <typename TVisit>
void ForEachSpan(uint8_t* In, const uint8_t* End, size_t Count, TVisit Visit) {
    size_t word = 0;
    while (In < End) {
        const uint8_t* varints = In;
        word += GetVarint(varints);
        const size_t coded = GetVarint(varints);
        In += varints - In;
        const size_t words = coded / 4;
        const auto form = static_cast<TForm>(coded % 4);
        const size_t n = SpanBytes(word, words, Count);
        Visit(word * WordSize, n, form, In);
        In += form == WholeWords ? n : words * 4;
        word += words;
    }
}

// Exchanges the difference's bytes with Snapshot's at their positions: Snapshot becomes the
// other snapshot, and the difference then holds this one's bytes.
void SwapDifference(std::vector<uint8_t>& Difference, std::vector<uint8_t>& Snapshot) {
    ForEachSpan(Difference.data(), Difference.data() + Difference.size(), Snapshot.size(),
                [&](size_t At, size_t N, TForm Form, uint8_t* Bytes) {
                    uint8_t* to = Snapshot.data() + At;
                    if (Form == WholeWords) {
                        std::swap_ranges(to, to + N, Bytes);
                        return;
                    }
                    // A word at a time: the half comes in, the snapshot's half goes out.
                    const unsigned shift = Form == OddBytes ? 8 : 0;
                    const uint64_t mask = EvenMask << shift;
                    for (size_t at = 0; at < N; at += WordSize, Bytes += 4) {
                        const uint64_t word = LoadWord(to + at);
                        uint32_t in;
                        std::memcpy(&in, Bytes, 4);
                        const uint32_t out = PackEven(word >> shift);
                        const uint64_t swapped = (word & ~mask) | (SpreadEven(in) << shift);
                        std::memcpy(to + at, &swapped, WordSize);
                        std::memcpy(Bytes, &out, 4);
                    }
                });
}

std::vector<uint8_t> Copy(const TBitStream& Stream, int32_t Addr, int32_t Size) {
    const int64_t size = Size > 0 ? Size : 0;
    if (Addr >= 0 && int64_t{Addr} + size <= Stream.Size())
        return std::vector<uint8_t>(Stream.Data() + Addr, Stream.Data() + Addr + size);
    std::vector<uint8_t> bytes(static_cast<size_t>(size), 0);
    const int64_t from = std::max<int64_t>(Addr, 0);
    const int64_t to = std::min<int64_t>(int64_t{Addr} + size, Stream.Size());
    if (from < to)
        std::memcpy(bytes.data() + (from - Addr), Stream.Data() + from,
                    static_cast<size_t>(to - from));
    return bytes;
}

// An edit that moves records changes nearly every word behind them, and its difference would be
// given up after a quarter of the words; eight words spread over the compared part tell it first.
bool MostlyDiffers(const uint8_t* Kept, const uint8_t* Other, size_t From, size_t To) {
    constexpr size_t Samples = 8;
    const size_t words = (To - From) / WordSize;
    if (words < 8 * Samples)
        return false;
    size_t differing = 0;
    for (size_t k = 0; k < Samples; ++k) {
        const size_t at = From + (2 * k + 1) * words / (2 * Samples) * WordSize;
        differing += LoadWord(Kept + at) != LoadWord(Other + at);
    }
    return differing > Samples * 3 / 4;
}

// The part of the snapshot of Length bytes from Addr that lies in Changed, in whole words, as
// positions in the snapshot; the whole snapshot when Changed is not given.
std::pair<size_t, size_t> ComparedPart(int32_t Addr, int32_t Length, const TByteRange* Changed) {
    const auto length = static_cast<size_t>(Length);
    if (!Changed)
        return {0, length};
    const int64_t first = std::clamp<int64_t>(Changed->First - Addr, 0, Length);
    const int64_t end = std::clamp<int64_t>(Changed->End - Addr, 0, Length);
    if (first >= end)
        return {0, 0};
    return {static_cast<size_t>(first) / WordSize * WordSize, static_cast<size_t>(end)};
}

}  // namespace

void TUndoInfoList::Add(const TBitStream& Stream, int32_t Addr, int32_t Size,
                        const TByteRange* Changed) {
    const int32_t length = Size > 0 ? Size : 0;
    // A range reaching outside the image is copied once, with zeros where there is no image.
    std::vector<uint8_t> copied;
    const bool inside = Addr >= 0 && int64_t{Addr} + length <= Stream.Size();
    if (!inside)
        copied = Copy(Stream, Addr, Size);
    const uint8_t* now = inside ? Stream.Data() + Addr : copied.data();
    if (!FEntries.empty()) {
        MoveCursor(Count() - 1);
        TEntry& last = FEntries.back();
        if (last.Length == length) {
            const auto [from, to] =
                ComparedPart(Addr, length, last.Address == Addr ? Changed : nullptr);
#ifdef POLYCHAR_STRICT_CACHES
            // An empty snapshot has no buffer, which memcmp must not be given.
            const auto differs = [](const uint8_t* A, const uint8_t* B, size_t N) {
                return N > 0 && std::memcmp(A, B, N) != 0;
            };
            if (differs(last.Data.data(), now, from) ||
                differs(last.Data.data() + to, now + to, last.Data.size() - to)) {
                std::fprintf(stderr, "the image changed outside the bytes said written\n");
                std::abort();
            }
#endif
            auto difference = MostlyDiffers(last.Data.data(), now, from, to)
                                  ? std::nullopt
                                  : Difference(last.Data.data(), now, last.Data.size(), from, to);
            if (difference) {
                // The last entry's buffer becomes the new snapshot once the differing words
                // come in; the last entry keeps only what differs.
                TEntry entry{Addr, length, true, std::move(last.Data)};
                ForEachSpan(difference->data(), difference->data() + difference->size(),
                            entry.Data.size(), [&](size_t At, size_t N, TForm, const uint8_t*) {
                                std::memcpy(entry.Data.data() + At, now + At, N);
                            });
                last.Data = std::move(*difference);
                last.Whole = false;
                FEntries.push_back(std::move(entry));
                FCursor = Count() - 1;
                return;
            }
        }
    }
    FEntries.push_back(TEntry{
        Addr, length, true, inside ? std::vector<uint8_t>(now, now + length) : std::move(copied)});
    FCursor = Count() - 1;
}

void TUndoInfoList::Truncate(int Keep) {
    if (Keep <= 0) {
        Clear();
        return;
    }
    if (Keep >= Count())
        return;
    // The entries kept must not lean on one that goes.
    if (FCursor >= Keep)
        MoveCursor(Keep - 1);
    FEntries.resize(static_cast<size_t>(Keep));
}

void TUndoInfoList::Clear() {
    FEntries.clear();
    FCursor = -1;
}

void TUndoInfoList::MoveCursor(int Index) {
    while (FCursor != Index) {
        const int next = FCursor + (Index < FCursor ? -1 : 1);
        TEntry& here = FEntries[static_cast<size_t>(FCursor)];
        TEntry& there = FEntries[static_cast<size_t>(next)];
        if (!there.Whole) {
            // here's bytes become there's; the difference then leads back to here.
            SwapDifference(there.Data, here.Data);
            std::swap(here.Data, there.Data);
            here.Whole = false;
            there.Whole = true;
        }
        FCursor = next;
    }
}

const std::vector<uint8_t>& TUndoInfoList::Snapshot(int Index) {
    (void)At(Index);  // range check
    MoveCursor(Index);
    return FEntries[static_cast<size_t>(Index)].Data;
}

std::vector<uint8_t> TUndoInfoList::SnapshotCopy(int Index) const {
    (void)At(Index);
    TUndoInfoList copy = *this;
    return copy.Snapshot(Index);
}
