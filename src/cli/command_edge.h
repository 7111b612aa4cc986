#pragma once

#include <functional>

// The edge every run of polychar passes: runs Work (the whole program) and returns its status,
// except that
// - an exception that escapes it ends the run with status 1 and its message on standard error
//   ("polychar: out of memory"), never with a signal;
// - output that could not all be written (a full disk, a closed pipe) ends it with status 1 and
//   "polychar: cannot write standard output: REASON", so that no output is lost silently.
int RunAtEdge(const std::function<int()>& Work);
