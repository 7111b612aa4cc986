// MakeBpsPatch: the actions of a BPS patch chosen by what each costs in bytes.
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <tuple>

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
            if (misses >= Patient) {
                // Far from any change found: probe, and step on faster the longer nothing is.
                if (!Best(i, misses)) {
                    ++misses;
                    i += (1 + std::min<size_t>((misses - Patient) >> 5, MaxSkip)) | 1;
                    continue;
                }
                misses = 0;
            }
            i = Island(i, misses);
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
    static constexpr size_t Patient = 256;  // misses in a row before the search skips
    static constexpr size_t Window = 1 << 16;
    static constexpr int ChainDepth = 16;
    static constexpr size_t MaxRedo = 64;      // pending new bytes an island parses again
    static constexpr size_t MaxIsland = 4096;  // positions of one island at most
    static constexpr size_t NiceLength = 64;   // a copy this long is taken whole at once
    static constexpr size_t ShortCut = 16;
    static constexpr size_t LongRun = 64;  // copies are tried cut to every length up to this

    std::optional<TCandidate> Best(size_t i, size_t misses) {
        TCandidate best;
        Candidates(i, misses, [&](const TCandidate& c) {
            if (c.Gain() > best.Gain())
                best = c;
        });
        if (best.Gain() <= 0)
            return std::nullopt;
        return best;
    }

    // Calls Consider with every way found to make the bytes at i (a copy may start before i,
    // over pending new bytes).
    template <class F>
    void Candidates(size_t i, size_t misses, F&& Found) {
        auto consider = [&](const TCandidate& c) {
            if (c.Length > 0)
                Found(c);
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
        if (T - i >= TWindowIndex::WordSize) {
            // Near a change, every earlier place of the same word: in the source around here,
            // and among the target's new bytes.
            if (misses < Patient) {
                if (Near.Empty() || (i < Near.Lo() + Window / 4 && Near.Lo() > 0) ||
                    (i + Window / 4 > Near.Hi() && Near.Hi() < S)) {
                    const size_t lo = std::min(S, i > Window / 2 ? i - Window / 2 : 0);
                    Near.Reset(s, S, lo, std::min(S, lo + Window));
                    Near.AddAll();
                }
                Near.ForEach(t + i, ChainDepth,
                             [&](size_t From) { consider(SourceMatch(i, From)); });
            }
            Written.ForEach(t + i, ChainDepth, [&](size_t From) {
                if (From < i)
                    consider(TargetMatch(i, From));
            });
            NoteWritten(i);
        }
        if (i > 0 && t[i] == t[i - 1]) {
            const size_t length = RunLength(t + i - 1, T - i + 1) - 1;
            const auto from = static_cast<int64_t>(i - 1);
            consider({TargetCopy, i, i - 1, length,
                      NumberSize(ActionValue(TargetCopy, length)) +
                          NumberSize(StepValue(TargetRelative, from))});
        }
    }

    // One way to reach a position of an island: its bytes of patch so far, the action that
    // ended there and the offsets the next copies are relative to.
    struct TState {
        size_t Price = SIZE_MAX;
        size_t Back = 0;      // the position the action started at
        size_t BackSlot = 0;  // the state there it came from
        TCandidate Action;    // Length 0: one more new byte
        int64_t SourceRelative = 0, TargetRelative = 0;
        size_t Run = 0;  // new bytes pending, for a state that ends with them
    };
    // The cheapest ways found to reach a position, one for each pair of offsets the next
    // copies are relative to and each of ending in new bytes or not: the cheapest way may leave
    // the offsets where the next copy costs more than a dearer way's.
    static constexpr size_t Slots = 3;
    static constexpr size_t Margin = 2;
    struct TNode {
        std::array<TState, Slots> States;

        bool Offer(const TState& State) {
            TState* worst = nullptr;
            for (TState& state : States) {
                if (state.Price != SIZE_MAX && (state.Run == 0) == (State.Run == 0) &&
                    state.SourceRelative == State.SourceRelative &&
                    state.TargetRelative == State.TargetRelative) {
                    // Of two as cheap, the run with more bytes left before its head grows.
                    if (State.Price < state.Price ||
                        (State.Price == state.Price && Room(State.Run) > Room(state.Run))) {
                        state = State;
                        return true;
                    }
                    return false;
                }
                if (!worst || state.Price > worst->Price)
                    worst = &state;
            }
            if (State.Price >= worst->Price)
                return false;
            *worst = State;
            return true;
        }
        size_t Cheapest() const {
            size_t best = 0;
            for (size_t slot = 1; slot < Slots; ++slot)
                if (States[slot].Price < States[best].Price)
                    best = slot;
            return best;
        }
    };

    // The cheapest actions for the changed stretch from i on, found by their cost in bytes
    // over every position of it: a shortest path whose steps are a new byte (TargetRead) or a
    // copy of any length of a candidate, each costing what it adds to the patch from where
    // the path stands (the offset of a copy is relative to the end of the copy before). The
    // stretch ends where a long copy or unchanged run starts, which is then taken whole, or
    // after Patient positions with nothing to copy. Emits the actions; returns where it ended.
    size_t Island(size_t i, size_t& misses) {
        // Pending new bytes close behind are parsed again with the rest.
        const size_t p0 = i - Literal <= MaxRedo ? Literal : i;
        Nodes.assign(1, TNode{});
        Nodes[0].States[0] = {
            0, 0, 0, {}, SourceRelative, TargetRelative, p0 == Literal ? 0 : i - Literal};
        std::optional<TCandidate> last;  // a long action that ends the stretch
        size_t end = p0, idle = 0;
        std::vector<TCandidate> found;
        for (size_t at = p0;; ++at) {
            end = at;
            if (at >= T || at - p0 >= MaxIsland)
                break;
            if (at > p0 && at < std::min(S, T) && s[at] == t[at]) {
                const size_t same = FirstDifference(s, t, at, std::min(S, T));
                if (same - at >= LongSourceRead || same == T)
                    break;  // the main loop takes it
            }
            found.clear();
            Candidates(at, 0, [&](const TCandidate& c) { found.push_back(c); });
            bool useful = false;
            for (TCandidate& c : found) {
                if (c.Length >= NiceLength && (!last || c.Gain() > last->Gain()))
                    last = c;
                if (c.Gain() > 0)
                    useful = true;
                if (c.Start < p0) {  // the path starts at p0; pending bytes before it stay new
                    c.From += p0 - c.Start;
                    c.Length -= p0 - c.Start;
                    c.Start = p0;
                }
            }
            if (last) {
                end = std::max(p0, last->Start);
                break;
            }
            idle = useful ? 0 : idle + 1;
            if (idle >= Patient) {
                misses = idle;
                break;
            }
            Grow(at + 1 - p0);
            StepLiteral(at - p0);
            // Reading on where a path's last copy ended costs the least offset there is,
            // so matches of two or three bytes pay too.
            for (const TState& state : Nodes[at - p0].States) {
                if (state.Price == SIZE_MAX)
                    continue;
                const auto from = static_cast<size_t>(state.SourceRelative);
                if (from < S)
                    found.push_back(
                        {SourceCopy, at, from,
                         FirstDifference(s + from, t + at, 0, std::min(S - from, T - at)), 0});
                const auto back = static_cast<size_t>(state.TargetRelative);
                if (back < at)
                    found.push_back(
                        {TargetCopy, at, back, FirstDifference(t + back, t + at, 0, T - at), 0});
            }
            // The searches find many copies more than once; each is tried once.
            const auto key = [](const TCandidate& c) { return std::tie(c.Kind, c.Start, c.From); };
            std::sort(found.begin(), found.end(),
                      [&](const TCandidate& a, const TCandidate& b) { return key(a) < key(b); });
            found.erase(std::unique(found.begin(), found.end(),
                                    [&](const TCandidate& a, const TCandidate& b) {
                                        return key(a) == key(b);
                                    }),
                        found.end());
            for (const TCandidate& c : found)
                Relax(c, at, p0);
        }
        // The path to the end, its actions emitted in order.
        const size_t k = end - p0;
        Grow(k);
        const TNode& node = Nodes[k];
        // The way that ends cheapest with the long action after it, if there is one.
        size_t slot = node.Cheapest();
        if (last)
            for (size_t other = 0; other < Slots; ++other)
                if (node.States[other].Price != SIZE_MAX &&
                    node.States[other].Price + CopyCost(*last, last->Length, node.States[other]) <
                        node.States[slot].Price + CopyCost(*last, last->Length, node.States[slot]))
                    slot = other;
        std::vector<TCandidate> path;
        for (size_t at = k, from = slot; at > 0;) {
            const TState& state = Nodes[at].States[from];
            if (state.Action.Length > 0)
                path.push_back(state.Action);
            from = state.BackSlot;
            at = state.Back;
        }
        for (auto a = path.rbegin(); a != path.rend(); ++a)
            Emit(*a);
        if (last) {
            Emit(Priced(*last, node.States[slot]));
            misses = 0;
            return last->Start + last->Length;
        }
        return end;
    }

    void Grow(size_t k) {
        if (Nodes.size() <= k)
            Nodes.resize(k + 1);
    }

    // What copy C costs from a state: its action and its offset, relative to the state's.
    size_t CopyCost(const TCandidate& C, size_t Length, const TState& From) const {
        size_t cost = NumberSize(ActionValue(C.Kind, Length));
        if (C.Kind == SourceCopy)
            cost += NumberSize(StepValue(From.SourceRelative, static_cast<int64_t>(C.From)));
        else if (C.Kind == TargetCopy)
            cost += NumberSize(StepValue(From.TargetRelative, static_cast<int64_t>(C.From)));
        return cost;
    }

    // C with the cost from the state From.
    TCandidate Priced(TCandidate C, const TState& From) const {
        const TState& from = From;
        C.Cost = CopyCost(C, C.Length, from);
        return C;
    }

    // How many more new bytes a run of Run takes before its head needs another byte.
    static size_t Room(size_t Run) {
        size_t limit = 32;
        for (size_t step = 32; limit < Run; step <<= 7)
            limit += step << 7;
        return limit - Run;
    }

    void StepLiteral(size_t k) {
        const TNode& node = Nodes[k];
        TNode& next = Nodes[k + 1];
        for (size_t slot = 0; slot < Slots; ++slot) {
            const TState& from = node.States[slot];
            if (from.Price == SIZE_MAX)
                continue;
            const size_t run = from.Run;
            const size_t price = from.Price + 1 + NumberSize(ActionValue(TargetRead, run + 1)) -
                                 (run == 0 ? 0 : NumberSize(ActionValue(TargetRead, run)));
            next.Offer({price, k, slot, {}, from.SourceRelative, from.TargetRelative, run + 1});
        }
    }

    // The copy C cut to every length up to ShortCut that ends past At, and whole, from each
    // way to reach where it starts.
    void Relax(const TCandidate& C, size_t At, size_t P0) {
        if (C.Length == 0)
            return;
        const size_t k = C.Start - P0;
        Grow(k + C.Length);
        const size_t shortest = At - C.Start + 1;  // a shorter one was tried from before
        const size_t cut = std::min(C.Length, ShortCut);
        const auto start = static_cast<int64_t>(C.From);
        const size_t cheapest = Nodes[k].States[Nodes[k].Cheapest()].Price;
        for (size_t slot = 0; slot < Slots; ++slot) {
            const TState& from = Nodes[k].States[slot];
            // A way much dearer than the cheapest here rarely catches up by its offsets.
            if (from.Price == SIZE_MAX || from.Price > cheapest + Margin)
                continue;
            size_t offset = 0;  // the bytes of its offset from this state
            if (C.Kind == SourceCopy)
                offset = NumberSize(StepValue(from.SourceRelative, start));
            else if (C.Kind == TargetCopy)
                offset = NumberSize(StepValue(from.TargetRelative, start));
            const auto offer = [&](size_t Length) {
                // A short copy amid a long run of new bytes splits it for a saving the run's
                // second head takes back: chance matches in data that changed throughout.
                if (from.Run >= LongRun && Length < 8)
                    return;
                const size_t cost = NumberSize(ActionValue(C.Kind, Length)) + offset;
                TCandidate action = C;
                action.Length = Length;
                action.Cost = cost;
                const auto after = start + static_cast<int64_t>(Length);
                Nodes[k + Length].Offer({from.Price + cost, k, slot, action,
                                         C.Kind == SourceCopy ? after : from.SourceRelative,
                                         C.Kind == TargetCopy ? after : from.TargetRelative, 0});
            };
            if (C.Length > ShortCut)
                offer(C.Length);
            for (size_t length = cut; length >= shortest && length >= 1; --length)
                offer(length);
        }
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

    // The copy from the target's own bytes at From (before I) of the bytes at I, reaching
    // back over pending new bytes.
    TCandidate TargetMatch(size_t I, size_t From) const {
        if (std::memcmp(t + From, t + I, 4) != 0)
            return {};
        size_t length = FirstDifference(t + From, t + I, 0, T - I);
        size_t start = I;
        while (start > Literal && From > 0 && t[From - 1] == t[start - 1]) {
            --start;
            --From;
            ++length;
        }
        return {TargetCopy, start, From, length,
                NumberSize(ActionValue(TargetCopy, length)) +
                    NumberSize(StepValue(TargetRelative, static_cast<int64_t>(From)))};
    }

    void NoteWritten(size_t At) {
        if (Written.Empty() || At >= Written.Hi())
            Written.Reset(t, T, At, std::min(T, At + 4 * Window));
        Written.Add(At);
    }

    void Flush(size_t Upto) {
        if (Literal < Upto) {
            // New bytes: a later stretch may be a copy of them (of a long run, its end: the
            // rest of data that changed throughout is not worth the time).
            for (size_t k = std::max(Literal, Upto - std::min(Upto, MaxIsland)); k < Upto; ++k)
                NoteWritten(k);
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
    TWindowIndex Near;                  // every position of the source around the search
    TWindowIndex Written;               // the target's new bytes and the places searched
    std::vector<TNode> Nodes;           // the island's positions, from its start
};

}  // namespace

std::vector<uint8_t> MakeBpsPatch(const std::vector<uint8_t>& Original,
                                  const std::vector<uint8_t>& Edited) {
    return TBpsEncoder(Original, Edited).Encode();
}
