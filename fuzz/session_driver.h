#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Plays bytes as a script on one editing session: a choice of synthetic image, damage to its
// character region, then the random session operations the tests share (a byte picks one, the
// next bytes its choices): editing commands, pointer gestures, history jumps, restores of the
// region of an earlier state, opens, saves and pastes of a character or of a made-up record.
// After every step it checks that the image keeps its size, that nothing outside
// CharacterRegion changed, that the image reads back as the session's table (the table read
// afresh equals the session's), and at the end that undoing everything gives back
// the opened image and redoing gives back the last state.
// Returns a description of the first broken rule, or nothing; Trace, if given, gets the names
// of the operations played.
std::optional<std::string> RunSessionScript(const uint8_t* Data, size_t Size,
                                            std::vector<std::string>* Trace = nullptr);
