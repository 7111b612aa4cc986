/*
 * Puts a command's output on disk through the save functions and turns a failure into one message
 * on standard error, so callers need only the returned bool. Image and plain byte output differ in
 * the save they use and in how the reason comes back.
 */
#include "cli/output_file.h"

#include <cstdio>

#include "rom/file_io.h"

namespace {
void PrintSaveFailure(const char* Command, const std::string& Path, const std::string& Reason) {
    std::fprintf(stderr, "polychar %s: Cannot save file \"%s\": %s\n", Command, Path.c_str(),
                 Reason.c_str());
}
}  // namespace

bool WriteImageOutput(const char* Command, const std::string& Path,
                      const std::vector<uint8_t>& Image, bool HasCopierHeader,
                      const TSaveOptions& Options) {
    const auto failure = SaveImageFile(Path, Image, HasCopierHeader, Options);
    if (!failure)
        return true;
    // A failed backup gets its own wording, which tells the user that the output itself was not
    // written.
    if (failure->Step == TImageSaveFailure::TStep::Backup)
        std::fprintf(stderr, "polychar %s: %s; \"%s\" was not written\n", Command,
                     failure->Reason.c_str(), Path.c_str());
    else
        PrintSaveFailure(Command, Path, failure->Reason);
    return false;
}

bool WriteOutput(const char* Command, const std::string& Path, const std::vector<uint8_t>& Bytes) {
    std::string reason;
    if (SaveFileAtomically(Path, Bytes, reason))
        return true;
    PrintSaveFailure(Command, Path, reason);
    return false;
}
