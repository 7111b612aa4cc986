#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

// Where the random operations take their choices from: a seeded generator in the tests, the
// input's bytes in the fuzz driver, or the choices another run made, replayed.
class TRandomSource {
public:
    virtual ~TRandomSource() = default;
    // A number from Low to High, both included (Low when High < Low).
    virtual int Pick(int Low, int High) = 0;
    bool Chance(int OneIn) { return Pick(0, OneIn - 1) == 0; }
};

class TSeededRandom : public TRandomSource {
public:
    explicit TSeededRandom(uint32_t Seed) : FEngine(Seed) {}
    int Pick(int Low, int High) override {
        return High < Low ? Low : std::uniform_int_distribution<int>(Low, High)(FEngine);
    }

private:
    std::mt19937 FEngine;
};

// Passes Source's choices on and keeps them, so that a second session can be given the same.
class TRecordingRandom : public TRandomSource {
public:
    explicit TRecordingRandom(TRandomSource& Source) : FSource(Source) {}
    int Pick(int Low, int High) override { return Choices.emplace_back(FSource.Pick(Low, High)); }
    std::vector<int> Choices;

private:
    TRandomSource& FSource;
};

// Gives back the choices recorded in Choices in order (Low once they run out).
class TReplayedRandom : public TRandomSource {
public:
    explicit TReplayedRandom(const std::vector<int>& Choices) : FChoices(Choices) {}
    int Pick(int Low, int) override { return FNext < FChoices.size() ? FChoices[FNext++] : Low; }
    // From the first choice again.
    void Rewind() { FNext = 0; }

private:
    const std::vector<int>& FChoices;
    size_t FNext = 0;
};
