// MakeBpsPatch: the actions of a BPS patch chosen by what each costs in bytes.
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "patch/bps_patch.h"
#include "patch/byte_compare.h"
#include "patch/source_index.h"
#include "rom/crc32.h"

namespace {

enum TAction : uint64_t { SourceRead = 0, TargetRead = 1, SourceCopy = 2, TargetCopy = 3 };

// The bytes of the format's variable-length number.
size_t NumberSize(uint64_t Value) {
    size_t n = 1;
    while (Value >= 0x80) {
        Value = (Value >> 7) - 1;
        ++n;
    }
    return n;
}

uint64_t StepValue(int64_t From, int64_t To) {
    const int64_t d = To - From;
    return (static_cast<uint64_t>(d < 0 ? -d : d) << 1) | (d < 0 ? 1 : 0);
}

uint64_t ActionValue(TAction Kind, size_t Length) {
    return (static_cast<uint64_t>(Length - 1) << 2) | Kind;
}

class TBpsWriter {
public:
    std::vector<uint8_t> Out;

    void Number(uint64_t Value) {
        for (;;) {
            const auto low = static_cast<uint8_t>(Value & 0x7F);
            Value >>= 7;
            if (Value == 0) {
                Out.push_back(static_cast<uint8_t>(0x80 | low));
                return;
            }
            Out.push_back(low);
            --Value;
        }
    }
    void Put32(uint32_t Value) {
        for (int b = 0; b < 4; ++b)
            Out.push_back(static_cast<uint8_t>((Value >> (8 * b)) & 0xFF));
    }
};

// A way to make the target bytes from Start on: Length bytes by one action.
struct TCandidate {
    TAction Kind = TargetRead;
    size_t Start = 0;
    size_t From = 0;  // where a copy reads
    size_t Length = 0;
    size_t Cost = 0;  // bytes of patch
    // Bytes saved against sending them as part of a TargetRead; a copy in the middle of new
    // bytes also costs the head of the TargetRead after it.
    int64_t Gain() const { return static_cast<int64_t>(Length) - static_cast<int64_t>(Cost) - 1; }
};

// Picks the actions from left to right: at each position the candidate that saves the most
// bytes, or one more byte of TargetRead. Candidates are the same offset in the source
// (SourceRead), the shifts of recent copies (records an edit moved together), any place in the
// source with the same four bytes (SourceCopy) and the byte before (a run, TargetCopy). A copy
// found reaches back over the new bytes before it as far as they agree. After many positions
// that match nothing the search steps over more bytes at a time, so images that differ
// everywhere cost about as much as reading them.
class TBpsEncoder {
public:
    TBpsEncoder(const std::vector<uint8_t>& Source, const std::vector<uint8_t>& Target)
        : s(Source.data()), t(Target.data()), S(Source.size()), T(Target.size()) {}

    std::vector<uint8_t> Encode() {
        w.Out = {'B', 'P', 'S', '1'};
        w.Number(S);
        w.Number(T);
        w.Number(0);  // no metadata
        const size_t common = std::min(S, T);
        size_t i = 0, misses = 0;
        while (i < T) {
            // The common case: a long unchanged stretch, taken at once.
            if (i < common && s[i] == t[i]) {
                const size_t end = FirstDifference(s, t, i, common);
                if (end - i >= LongSourceRead || end == T) {
                    Emit({SourceRead, i, i, end - i, 1});
                    i = end;
                    misses = 0;
                    continue;
                }
            }
            const std::optional<TCandidate> best = Best(i);
            if (best) {
                Emit(*best);
                i = best->Start + best->Length;
                misses = 0;
                continue;
            }
            ++misses;
            i += (1 + std::min<size_t>(misses >> 5, MaxSkip)) | 1;
        }
        Flush(T);
        w.Put32(Crc32Of(s, S));
        w.Put32(Crc32Of(t, T));
        w.Put32(Crc32Of(w.Out.data(), w.Out.size()));
        return std::move(w.Out);
    }

private:
    static constexpr size_t LongSourceRead = 32;
    static constexpr size_t MaxSkip = 31;

    std::optional<TCandidate> Best(size_t i) {
        TCandidate best;
        auto consider = [&](TCandidate c) {
            if (c.Length > 0 && c.Gain() > best.Gain())
                best = c;
        };
        if (i < std::min(S, T) && s[i] == t[i]) {
            const size_t length = FirstDifference(s, t, i, std::min(S, T)) - i;
            consider({SourceRead, i, i, length, NumberSize(ActionValue(SourceRead, length))});
        }
        for (const int64_t d : Deltas) {
            const int64_t from = static_cast<int64_t>(i) + d;
            if (d != 0 && from >= 0 && static_cast<size_t>(from) < S)
                consider(SourceMatch(i, static_cast<size_t>(from)));
        }
        if (T - i >= TSourceIndex::WordSize && S >= TSourceIndex::WordSize) {
            if (!Index)
                Index.emplace(s, S);
            const size_t from = Index->Candidate(t + i);
            if (from < S)
                consider(SourceMatch(i, from));
        }
        if (i > 0 && t[i] == t[i - 1]) {
            const size_t length = RunLength(t + i - 1, T - i + 1) - 1;
            const auto from = static_cast<int64_t>(i - 1);
            consider({TargetCopy, i, i - 1, length,
                      NumberSize(ActionValue(TargetCopy, length)) +
                          NumberSize(StepValue(TargetRelative, from))});
        }
        if (best.Gain() <= 0)
            return std::nullopt;
        return best;
    }

    // The copy from the source at From of the bytes at I, reaching back over pending new bytes.
    TCandidate SourceMatch(size_t I, size_t From) const {
        // Fewer than four bytes never pay for a copy: a word compare rules most out at once.
        if (S - From < 4 || T - I < 4 || std::memcmp(s + From, t + I, 4) != 0)
            return {};
        size_t length = FirstDifference(s + From, t + I, 0, std::min(S - From, T - I));
        if (length == 0)
            return {};
        size_t start = I;
        while (start > Literal && From > 0 && s[From - 1] == t[start - 1]) {
            --start;
            --From;
            ++length;
        }
        return {SourceCopy, start, From, length,
                NumberSize(ActionValue(SourceCopy, length)) +
                    NumberSize(StepValue(SourceRelative, static_cast<int64_t>(From)))};
    }

    void Flush(size_t Upto) {
        if (Literal < Upto) {
            w.Number(ActionValue(TargetRead, Upto - Literal));
            w.Out.insert(w.Out.end(), t + Literal, t + Upto);
        }
        Literal = Upto;
    }

    void Emit(const TCandidate& C) {
        Flush(C.Start);
        w.Number(ActionValue(C.Kind, C.Length));
        const auto from = static_cast<int64_t>(C.From);
        if (C.Kind == SourceCopy) {
            w.Number(StepValue(SourceRelative, from));
            SourceRelative = from + static_cast<int64_t>(C.Length);
            const int64_t delta = from - static_cast<int64_t>(C.Start);
            if (std::find(Deltas.begin(), Deltas.end(), delta) == Deltas.end()) {
                std::rotate(Deltas.rbegin(), Deltas.rbegin() + 1, Deltas.rend());
                Deltas[0] = delta;
            }
        } else if (C.Kind == TargetCopy) {
            w.Number(StepValue(TargetRelative, from));
            TargetRelative = from + static_cast<int64_t>(C.Length);
        }
        Literal = C.Start + C.Length;
    }

    const uint8_t* s;
    const uint8_t* t;
    const size_t S, T;
    TBpsWriter w;
    size_t Literal = 0;  // start of the bytes still to go out as TargetRead
    int64_t SourceRelative = 0, TargetRelative = 0;
    std::array<int64_t, 4> Deltas{};    // source minus target offsets of the latest copies
    std::optional<TSourceIndex> Index;  // built when first needed
};

}  // namespace

std::vector<uint8_t> MakeBpsPatch(const std::vector<uint8_t>& Original,
                                  const std::vector<uint8_t>& Edited) {
    return TBpsEncoder(Original, Edited).Encode();
}
